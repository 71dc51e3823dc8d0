// Texts: names between the code page and UTF-8, hex, and what messages echo.
#include <algorithm>
#include <array>
#include <cstdio>

#include "tool.h"

namespace kvetool {

void fail(int code, std::string message) { throw Failure{code, std::move(message)}; }

void failFile(int code, std::string_view file, std::string_view reason) {
  fail(code, printable(file) + ": " + std::string(reason));
}

namespace {

// Bytes 0x80..0x9F of the Western Windows code page; the five it leaves
// undefined stand for the control characters of the same number.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The code point of the UTF-8 sequence at text[i] and its length, or a
// length of 0 when the bytes there are not UTF-8.
struct Decoded {
  char32_t c;
  std::size_t length;
};
Decoded decodeAt(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return {0, 0};
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (n & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, static_cast<std::size_t>(extra) + 1};
}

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
    const auto d = decodeAt(text, i);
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
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
  }
  return out;
}

std::optional<std::string> nameFromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto d = decodeAt(text, i);
    if (d.length == 0) return std::string(text);  // not UTF-8: 8-bit text already
    i += d.length;
    if (d.c < 0x80 || (d.c >= 0xA0 && d.c <= 0xFF)) {
      out += char(d.c);
      continue;
    }
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), d.c);
    if (it == kHighControls.end()) return std::nullopt;
    out += char(0x80 + (it - kHighControls.begin()));
  }
  return out;
}

std::string quotedName(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    if (b < 0x20 || b == 0x7F || undefined) {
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
