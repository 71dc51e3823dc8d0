// The program-wide state of the editor: owned by the application, handed to
// the form and the tools by reference. A test makes its own fresh one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "character.h"
#include "item_record.h"

namespace kve {

// The scratch file through which every copy between a slot and the current
// item passes.
inline constexpr const char* kScratchFile = "C:\\Temp.ORV";

// The graphic selector's values; they outlive its dialog.
struct GraphicSelectorState {
  std::uint32_t selectedGraphic = 0;
  void* graphicsLibrary = nullptr;  // module handle of the picture library, once loaded
  std::uint32_t shownBitmapId = 131;
};

struct EditorState {
  ItemRecord item;           // the current item, all zero at start
  Character character;       // the character image and the current slot number
  std::string rememberedPath;  // the item file Save writes to (system code page)
  GraphicSelectorState graphics;
  std::filesystem::path scratchFile{kScratchFile};
};

}  // namespace kve
