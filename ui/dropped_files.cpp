/*
 * Collects the drop point and the full wide path of each file in a shell drop.
 */
#include "dropped_files.h"

#include <shellapi.h>

#include <string>

namespace ui {

DroppedFiles readDroppedFiles(HDROP drop) {
  DroppedFiles out;
  out.inClient = DragQueryPoint(drop, &out.point) != FALSE;
  // Index 0xFFFFFFFF asks for the number of files.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
    // The length excludes the terminating null, so the buffer gets one more character and is cut
    // back to the characters copied.
    name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
    if (!name.empty()) out.paths.emplace_back(name);
  }
  return out;
}

}  // namespace ui
