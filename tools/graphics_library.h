// The picture library kvegfx.dll: loaded once, by its full path in the
// program's own folder (a folder of any name), as resources only (none of its
// code runs), and asked for single bitmaps by id.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>

#include "module_path.h"

namespace kve {

inline constexpr const wchar_t* kGraphicsLibraryName = L"kvegfx.dll";

// The largest picture of the library (56 x 84 pixels): every window that
// shows pictures has room for it.
inline constexpr SIZE kLargestPicture{56, 84};

// "<folder of `program`>\kvegfx.dll"; empty when `program` names no folder.
std::filesystem::path graphicsLibraryPath(const std::filesystem::path& program = ui::modulePath());

// Loads the library at the full path `path` as an image resource; nullptr
// when it is missing or not loadable, and for a bare or relative name, which
// the loader would look for along its search order.
HMODULE loadGraphicsLibrary(const std::filesystem::path& path);

// The bitmap with `id` from `library` as a device-dependent bitmap the caller
// owns; nullptr when there is no library or no such picture.
HBITMAP loadPicture(HMODULE library, std::uint16_t id);

}  // namespace kve
