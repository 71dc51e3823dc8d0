/*
 * Converts text between the Western Windows code page and UTF-8. Bytes below 0x80 and from 0xA0 up
 * stand for the code point of the same number; only 0x80..0x9F go through kHighCharacters. Its
 * zero entries, the undefined bytes, read as U+FFFD or as the same control number, depending on
 * UndefinedBytes. utf8FromWestern decodes byte by byte through characterOf and appendUtf8.
 * westernFromUtf8 walks utf8At's sequences and maps each back with byteOf, stopping at the first
 * bad sequence or unmapped character.
 */
#include "western_text.h"

#include <algorithm>
#include <array>

namespace kve {

namespace {

// The characters of the bytes 0x80..0x9F, which differ from Latin-1; 0 where
// the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighCharacters{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// U+FFFD is not in the table, so byteOf never turns it back into a byte.
constexpr char32_t kReplacement = 0xFFFD;

// The character of one byte of the code page.
char32_t characterOf(unsigned char b, UndefinedBytes undefined) {
  // Outside 0x80..0x9F, byte and code point are the same number; 0xE9 gives U+00E9.
  if (b < 0x80 || b > 0x9F) return b;
  if (!isUndefinedWestern(b)) return kHighCharacters[b - 0x80];
  return undefined == UndefinedBytes::SameControl ? char32_t{b} : kReplacement;
}

// The byte of the code page for a character; nothing when it has none.
std::optional<unsigned char> byteOf(char32_t c, UndefinedBytes undefined) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // Under SameControl, U+0081 gives back byte 0x81; under Replacement, these control code points
  // have no byte.
  if (c <= 0xFF && undefined == UndefinedBytes::SameControl && isUndefinedWestern(static_cast<unsigned char>(c)))
    return static_cast<unsigned char>(c);
  // The position in the table gives the byte: U+20AC at index 0 gives 0x80. The zero entries can
  // never match, since c is at least 0x80 here.
  const auto it = std::find(kHighCharacters.begin(), kHighCharacters.end(), c);
  if (it == kHighCharacters.end()) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (it - kHighCharacters.begin()));
}

}  // namespace

bool isUndefinedWestern(unsigned char b) { return b >= 0x80 && b <= 0x9F && kHighCharacters[b - 0x80] == 0; }

Utf8Char utf8At(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The lead byte decides how many continuation bytes follow: 0xxxxxxx none, 110xxxxx one,
  // 1110xxxx two, 11110xxx three; anything else, such as a stray continuation byte, is not UTF-8.
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // Needs i + extra < size, so every continuation byte is in range; i itself must already lie
  // within text.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return {0, 0};
  // 0x3F >> extra keeps the lead byte's payload bits: 5 for one extra byte, 4 for two, 3 for
  // three.
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (n & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects over-long forms by the smallest code point each length may carry (C0 80 decodes to 0,
  // but two bytes need at least 0x80), as well as surrogates and values past U+10FFFF.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, static_cast<std::size_t>(extra) + 1};
}

void appendUtf8(std::string& out, char32_t c) {
  // Writes only one-, two- and three-byte forms, so c must be below U+10000; every character that
  // characterOf gives is.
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

std::string utf8FromWestern(std::string_view western, UndefinedBytes undefined) {
  std::string out;
  out.reserve(western.size());
  for (const char byte : western) appendUtf8(out, characterOf(static_cast<unsigned char>(byte), undefined));
  return out;
}

WesternText westernFromUtf8(std::string_view utf8, UndefinedBytes undefined) {
  WesternText result;
  std::string out;
  out.reserve(utf8.size());
  // Stops at the first problem and leaves bytes empty: an undecodable sequence sets notUtf8, and a
  // character with no byte, such as U+03A9, is stored in missing.
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char d = utf8At(utf8, i);
    if (d.length == 0) {
      result.notUtf8 = true;
      return result;
    }
    i += d.length;
    const auto b = byteOf(d.c, undefined);
    if (!b) {
      result.missing = d.c;
      return result;
    }
    out += static_cast<char>(*b);
  }
  result.bytes = std::move(out);
  return result;
}

// Only spaces and tabs are removed, so newlines stay; the result views the same characters as s.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace kve
