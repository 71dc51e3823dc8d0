// The program's help file: the program's own path with the extension ".HLP",
// shown and closed through the help engine.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "module_path.h"

namespace kve {

inline constexpr const char* kHelpFailed = "Failed to launch help.";

// The help engine's entry point; WinHelpW in the program.
using HelpEngine = BOOL(WINAPI*)(HWND, LPCWSTR, UINT, ULONG_PTR);

// `program` with the extension of its file name replaced by ".HLP".
std::filesystem::path helpFileFor(const std::filesystem::path& program);
// The file name of `program` without folder and extension.
std::wstring applicationNameFor(const std::filesystem::path& program);

// Shows the contents of the help file; on failure "Failed to launch help."
// with the exclamation icon and the application name as caption.
void showHelpContents(HWND owner, HelpEngine engine = &WinHelpW,
                      const std::filesystem::path& program = ui::modulePath());
// Tells the help engine to close the help file.
void closeHelp(HWND owner, HelpEngine engine = &WinHelpW, const std::filesystem::path& program = ui::modulePath());

}  // namespace kve
