// The program's message box.
#pragma once

#include <windows.h>

namespace ui {

// The caption of every message the program shows.
inline constexpr const char* kProgramTitle = "Orv's Quorvale Item Editor";

// Formats `format` printf-style with wvsprintfA (at most 1024 characters) into
// a 2048-byte buffer and shows it with MessageBoxA, with no owner window, the
// program title as caption and the caller's flags (an icon). Returns the
// button pressed.
int showMessage(UINT flags, const char* format, ...);

}  // namespace ui
