#include "western.h"

#include <cstdio>
#include <iterator>

namespace kve::help {

namespace {

// The characters of the bytes 0x80..0x9F, which differ from Latin-1; 0 where
// the code page leaves the byte undefined.
constexpr char32_t kHighCharacters[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// What an undefined byte reads as: the replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// The byte of the code page for a character above U+00FF, or 0 when it has none.
unsigned char highByteFor(char32_t c) {
  for (unsigned i = 0; i < std::size(kHighCharacters); ++i) {
    if (kHighCharacters[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return 0;
}

std::string codePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

std::optional<std::string> westernFromUtf8(std::string_view utf8, std::string* bad) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    char32_t c = ok ? char32_t(extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kShortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      if (bad) *bad = "bytes that are not UTF-8";
      return std::nullopt;
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
    } else if (const unsigned char b = highByteFor(c)) {
      out += static_cast<char>(b);
    } else {
      if (bad) *bad = codePointName(c);
      return std::nullopt;
    }
  }
  return out;
}

std::string utf8FromWestern(std::string_view western) {
  std::string out;
  out.reserve(western.size());
  for (const char byte : western) {
    const auto b = static_cast<unsigned char>(byte);
    char32_t c = b;
    if (b >= 0x80 && b <= 0x9F) c = kHighCharacters[b - 0x80] ? kHighCharacters[b - 0x80] : kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace kve::help
