// Texts: names between the code page and UTF-8, hex, and what messages echo.
#include "text.h"

#include <cstdio>

#include "western_text.h"

namespace kvetool {

namespace {

void appendByteEscape(std::string& out, unsigned char b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", b);
  out += buf;
}

// Text made safe for one line of a terminal: control characters (C0, DEL,
// C1, line and paragraph separators) and bytes that are not UTF-8 escaped.
std::string escaped(std::string_view text, bool quoting) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (quoting && (b == '"' || b == '\\')) {
      out += '\\';
      out += char(b);
      ++i;
      continue;
    }
    if (b == '\n') { out += "\\n"; ++i; continue; }
    if (b == '\r') { out += "\\r"; ++i; continue; }
    if (b == '\t') { out += "\\t"; ++i; continue; }
    if (b < 0x20 || b == 0x7F) { appendByteEscape(out, b); ++i; continue; }
    const auto d = kve::utf8At(text, i);
    if (d.length == 0) { appendByteEscape(out, b); ++i; continue; }
    if ((d.c >= 0x80 && d.c < 0xA0) || d.c == 0x2028 || d.c == 0x2029) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(d.c));
      out += buf;
    } else {
      out.append(text.substr(i, d.length));
    }
    i += d.length;
  }
  return out;
}

// The longest echo of a user's text in a message.
constexpr std::size_t kEchoLimit = 80;

}  // namespace

std::string echo(std::string_view text) {
  std::string out(1, '"');
  if (text.size() <= kEchoLimit) return out.append(escaped(text, true)).append(1, '"');
  // Cut at a character boundary so that the cut itself is no bad byte.
  std::size_t cut = kEchoLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return out.append(escaped(text.substr(0, cut), true))
      .append("...\" (")
      .append(std::to_string(text.size()))
      .append(" bytes)");
}

std::string printable(std::string_view text) { return escaped(text, false); }

std::string nameToUtf8(std::string_view bytes) {
  return kve::utf8FromWestern(bytes, kve::UndefinedBytes::SameControl);
}

std::optional<std::string> nameFromUtf8(std::string_view text) {
  auto western = kve::westernFromUtf8(text, kve::UndefinedBytes::SameControl);
  if (western.notUtf8) return std::string(text);  // not UTF-8: 8-bit text already
  return std::move(western.bytes);
}

std::string quotedName(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || kve::isUndefinedWestern(b)) {
      appendByteEscape(out, b);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += nameToUtf8(std::string_view(&c, 1));
    }
  }
  return out + "\"";
}

std::string toHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string hexCode(std::uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

}  // namespace kvetool
