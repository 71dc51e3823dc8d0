// Text in the Western Windows code page, the 8-bit text of the records'
// names and of the help file, and UTF-8, which the terminal, JSON and the
// guide speak: the one decoder of UTF-8 and the one table of the code page,
// for kvetool and the help file's generator alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kve {

// The character of the UTF-8 sequence at text[i] and its length in bytes; a
// length of 0 when the bytes there are not UTF-8 (cut short, over-long, a
// surrogate or past U+10FFFF).
struct Utf8Char {
  char32_t c;
  std::size_t length;
};
Utf8Char utf8At(std::string_view text, std::size_t i);

// `c` (below U+10000) as UTF-8 at the end of `out`.
void appendUtf8(std::string& out, char32_t c);

// How the five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) read.
enum class UndefinedBytes : std::uint8_t {
  Replacement,  // as U+FFFD, and no character gives them back
  SameControl,  // as the control characters of the same number, and back
};

// Whether the code page leaves a byte undefined.
bool isUndefinedWestern(unsigned char b);

// Code page bytes as UTF-8.
std::string utf8FromWestern(std::string_view western, UndefinedBytes undefined);

// UTF-8 as code page bytes, or why not.
struct WesternText {
  std::optional<std::string> bytes;  // nothing when the text is not UTF-8 or holds a character the code page lacks
  bool notUtf8 = false;              // the text is not UTF-8
  char32_t missing = 0;              // else the first character the code page lacks
};
WesternText westernFromUtf8(std::string_view utf8, UndefinedBytes undefined);

// `s` without the blanks and tabs at its ends.
std::string_view trimmed(std::string_view s);

}  // namespace kve
