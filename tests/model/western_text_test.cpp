#include "western_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kve {
namespace {

// Both readings of the code page: every byte goes to UTF-8 and back, the five
// undefined ones only as the control characters of the same number.
TEST(WesternText, EveryByteGoesToUtf8AndBack) {
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(isUndefinedWestern(static_cast<unsigned char>(b)), undefined);
    const std::string asControl = utf8FromWestern(byte, UndefinedBytes::SameControl);
    EXPECT_EQ(westernFromUtf8(asControl, UndefinedBytes::SameControl).bytes, byte);
    const std::string replaced = utf8FromWestern(byte, UndefinedBytes::Replacement);
    if (undefined) {
      EXPECT_EQ(replaced, "\xEF\xBF\xBD");
      EXPECT_EQ(westernFromUtf8(asControl, UndefinedBytes::Replacement).missing, char32_t(b));
    } else {
      EXPECT_EQ(replaced, asControl);
      EXPECT_EQ(westernFromUtf8(replaced, UndefinedBytes::Replacement).bytes, byte);
    }
  }
  EXPECT_EQ(utf8FromWestern("\x80\x93\xE9", UndefinedBytes::Replacement), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xA9");
}

TEST(WesternText, WhatTheCodePageCannotTakeIsSaid) {
  struct Case { std::string utf8; bool notUtf8; char32_t missing; };
  const Case cases[] = {
      {"\xE2\x82\xAC\xE2\x98\x83", false, 0x2603},  // the euro sign, then a snowman
      {"a\xC2\x80", false, 0x80},                  // U+0080 has no byte, whatever the reading
      {"\xC3", true, 0},                           // cut short
      {"\xC0\xAF", true, 0},                       // over-long
      {"\xED\xA0\x80", true, 0},                   // a surrogate
      {"\xF4\x90\x80\x80", true, 0},               // past U+10FFFF
  };
  for (const auto& c : cases) {
    for (const auto undefined : {UndefinedBytes::Replacement, UndefinedBytes::SameControl}) {
      const WesternText t = westernFromUtf8(c.utf8, undefined);
      EXPECT_FALSE(t.bytes.has_value());
      EXPECT_EQ(t.notUtf8, c.notUtf8);
      EXPECT_EQ(t.missing, c.missing);
    }
  }
}

TEST(WesternText, TrimmedTakesBlanksAndTabsAtTheEndsOnly) {
  EXPECT_EQ(trimmed(" \t a b \t"), "a b");
  EXPECT_EQ(trimmed("\t\t"), "");
  EXPECT_EQ(trimmed("\na\n"), "\na\n");
}

}  // namespace
}  // namespace kve
