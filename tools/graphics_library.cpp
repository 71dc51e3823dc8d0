#include "graphics_library.h"

#include <cctype>

namespace kve {

namespace {

// "C:\..." or "\\server\...": a name the loader takes as it is, without
// looking through the search order.
bool isFullPath(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  const bool drive = path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                     separator(path[2]);
  const bool share = path.size() > 2 && separator(path[0]) && separator(path[1]);
  return drive || share;
}

}  // namespace

std::string graphicsLibraryPath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};  // no folder of our own to load from
  std::string path(buffer, n);
  const auto slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  path.erase(slash + 1);
  return path + kGraphicsLibraryName;
}

HMODULE loadGraphicsLibrary(const std::string& path) {
  if (!isFullPath(path)) return nullptr;
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

HBITMAP loadPicture(HMODULE library, std::uint16_t id) {
  if (!library) return nullptr;
  return static_cast<HBITMAP>(LoadImageA(library, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace kve
