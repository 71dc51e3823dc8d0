#include "graphics_library.h"

namespace kve {

std::filesystem::path graphicsLibraryPath(const std::filesystem::path& program) {
  if (!program.has_parent_path()) return {};  // no folder of our own to load from
  return program.parent_path() / kGraphicsLibraryName;
}

HMODULE loadGraphicsLibrary(const std::filesystem::path& path) {
  // "C:\..." or "\\server\share\...": a name the loader takes as it is,
  // without looking through the search order.
  if (!path.is_absolute()) return nullptr;
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

HBITMAP loadPicture(HMODULE library, std::uint16_t id) {
  if (!library) return nullptr;
  return static_cast<HBITMAP>(LoadImageA(library, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace kve
