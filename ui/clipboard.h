// The clipboard: a program's own data as bytes of a registered format, with
// a line of text beside it for other programs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

// The number of the clipboard format `name`; the same in every program that
// registers that name. 0 when the system refuses it.
UINT clipboardFormat(const wchar_t* name);

// Whether the clipboard holds data of `format`.
bool clipboardHas(UINT format);

// Empties the clipboard and puts `bytes` on it as `format` and, when `text`
// is not empty, `text` as Unicode text. False when the clipboard could not
// be opened or the data not given to it.
bool putOnClipboard(HWND owner, UINT format, std::span<const std::uint8_t> bytes, std::wstring_view text);

// The bytes of `format` on the clipboard, as many as the system says the
// data holds; nothing when there are none or the clipboard could not be
// opened.
std::optional<std::vector<std::uint8_t>> clipboardBytes(HWND owner, UINT format);

}  // namespace ui
