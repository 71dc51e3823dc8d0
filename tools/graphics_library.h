// The picture library kvegfx.dll: loaded once, by its full path in the
// program's own folder, as resources only (none of its code runs), and asked
// for single bitmaps by id.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kve {

inline constexpr const char* kGraphicsLibraryName = "kvegfx.dll";

// "<folder of the running program>\kvegfx.dll".
std::string graphicsLibraryPath();

// Loads the library at the full path `path` as an image resource; nullptr
// when it is missing or not loadable, and for a bare or relative name, which
// the loader would look for along its search order.
HMODULE loadGraphicsLibrary(const std::string& path);

// The bitmap with `id` from `library` as a device-dependent bitmap the caller
// owns; nullptr when there is no library or no such picture.
HBITMAP loadPicture(HMODULE library, std::uint16_t id);

}  // namespace kve
