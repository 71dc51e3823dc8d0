// The program's help file: the program's own path with the extension ".HLP",
// shown and closed through the help engine.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kve {

inline constexpr const char* kHelpFailed = "Failed to launch help.";

// The help engine's entry point; WinHelpA in the program.
using HelpEngine = BOOL(WINAPI*)(HWND, LPCSTR, UINT, ULONG_PTR);

// The running program's full path.
std::string programPath();
// `path` with the extension of its file name replaced by ".HLP".
std::string helpFileFor(std::string_view path);
// The file name of `path` without folder and extension.
std::string applicationNameFor(std::string_view path);

// Shows the contents of the help file; on failure "Failed to launch help."
// with the exclamation icon and the application name as caption.
void showHelpContents(HWND owner, HelpEngine engine = &WinHelpA, const std::string& program = programPath());
// Tells the help engine to close the help file.
void closeHelp(HWND owner, HelpEngine engine = &WinHelpA, const std::string& program = programPath());

}  // namespace kve
