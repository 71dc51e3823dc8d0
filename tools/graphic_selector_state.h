// The graphic selector's values: they outlive its dialog and are part of the
// program-wide editor state.
#pragma once

#include <cstdint>

namespace kve {

struct GraphicSelectorState {
  std::uint32_t selectedGraphic = 0;
  void* graphicsLibrary = nullptr;  // module handle of the picture library, once loaded
  std::uint32_t shownBitmapId = 131;
};

}  // namespace kve
