// The texts of the form (8-bit, system code page: what the ...A functions
// give and take) in the wide form that messages and dialogs showing a path
// use. Paths themselves are never converted: they are wide from where they
// enter to where they are opened.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::wstring wideFromAnsi(std::string_view text);
// The same for bytes of the Western code page (1252), whatever the system's.
std::wstring wideFromWestern(std::string_view text);
// The same for UTF-8 text.
std::wstring wideFromUtf8(std::string_view text);

// The text `id` of the program's string table; empty when there is none.
std::wstring loadText(unsigned id);
// The text `id` with `argument` in place of its "%s" (the first; the text
// has one), whole whatever its length and whatever it holds.
std::wstring formatText(unsigned id, const std::wstring& argument);

}  // namespace ui
