// The program's message box.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace ui {

// The caption of every message the program shows.
inline constexpr const char* kProgramTitle = "Orv's Quorvale Item Editor";

// What the dialog procedure says when a handler ends with an exception.
inline constexpr const char* kOutOfMemory = "The command stopped: there is not enough memory.";
inline constexpr const char* kUnexpectedError = "The command stopped: an unexpected error.";

// Shows `text` with MessageBoxW, with no owner window, the program title as
// caption and the caller's flags (an icon). Returns the button pressed.
int showMessage(UINT flags, const char* text);

// The same for a message about a file: `format` holds one %s, which stands
// for `path`. It is formatted with wvsprintfW (at most 1024 characters), so
// the path is shown whole whatever its letters.
int showMessage(UINT flags, const char* format, const std::filesystem::path& path);

// The same with `more` on the lines below the message; nothing is added when
// it is empty.
int showMessage(UINT flags, const char* format, const std::filesystem::path& path, const std::wstring& more);

}  // namespace ui
