// The program's message box.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace ui {

// Shows the text `textId` of the program's string table with MessageBoxW,
// with no owner window, the program's title (UI_IDS_PROGRAM_TITLE) as
// caption and the caller's flags (an icon). Returns the button pressed.
int showMessage(UINT flags, UINT textId);

// The same for a message about a file: the text `formatId` holds one %s,
// which stands for `path` (formatText), so the path is shown whole whatever
// its letters and length.
int showMessage(UINT flags, UINT formatId, const std::filesystem::path& path);

// The same with `more` on the lines below the message; nothing is added when
// it is empty.
int showMessage(UINT flags, UINT formatId, const std::filesystem::path& path, const std::wstring& more);

// Tells the user that a command stopped on an exception that no handler
// took (out of memory, or anything else); for the outermost frame of a
// window procedure, which no exception may cross. Call it from a catch block.
void showCommandStopped();

}  // namespace ui
