// Where a module of this process lives: the one place a program's own path
// enters, wide and whole (any folder name, any length the system allows).
#pragma once

#include <windows.h>

#include <filesystem>

namespace ui {

// The full path of `module` (nullptr: the running program); empty when the
// system cannot say.
std::filesystem::path modulePath(HMODULE module = nullptr);

}  // namespace ui
