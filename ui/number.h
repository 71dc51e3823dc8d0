// Numbers typed into edits, read by one rule on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {

// The signed 32-bit number at the start of an edit's text: blanks (spaces and
// tabs) are skipped, an optional minus sign and decimal digits are read, and
// whatever follows the digits is ignored ("12abc" is 12). Nothing when the
// text holds no number ("", "-", "abc", "+5") or one outside the signed
// 32-bit range. The result depends on the text alone, never on an earlier
// read.
std::optional<std::int32_t> editNumber(std::string_view text);

// The same, with 0 for a text that gives no number in range: how the form and
// the tools store what is typed.
inline std::int32_t editNumberOrZero(std::string_view text) { return editNumber(text).value_or(0); }

}  // namespace ui
