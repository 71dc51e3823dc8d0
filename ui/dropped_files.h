// Files dropped from the shell on a window that accepts them (WM_DROPFILES).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <vector>

namespace ui {

struct DroppedFiles {
  std::vector<std::filesystem::path> paths;  // wide, every name whole, in the order given
  POINT point{};                             // where they were dropped, in the window's client coordinates
  bool inClient = false;                     // on the client area (not the caption or frame)
};

// The files and the point of a drop. The drop stays the caller's to finish
// (DragFinish).
DroppedFiles readDroppedFiles(HDROP drop);

}  // namespace ui
