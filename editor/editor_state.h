// The program-wide state of the editor: owned by the application, handed to
// the form and the tools by reference. A test makes its own fresh one.
#pragma once

#include <filesystem>
#include <string>

#include "character.h"
#include "documents.h"
#include "graphic_selector_state.h"
#include "history.h"
#include "item_record.h"

namespace kve {

// The scratch file through which every copy between a slot and the current
// item passes.
inline constexpr const char* kScratchFile = "C:\\Temp.ORV";

// Where the user's own settings live, under HKEY_CURRENT_USER: the recent
// files, the character window's place.
inline constexpr const char* kUserSettingsKey = "Software\\Vantrel\\Orv's Quorvale Item Editor\\v1.01b";

struct EditorState {
  ItemRecord item;           // the current item, all zero at start
  Character character;       // the character image and the current slot number
  // A character is loaded: one was opened, or a slot of the all-zero one was
  // chosen. From then on the Character menu marks the current slot.
  bool characterLoaded = false;
  std::filesystem::path rememberedPath;  // the item file Save writes to; empty: none
  // The item file the item was last read from or written to (Open, Import
  // Item, Save, Save As, Export Item); empty when it came from none.
  std::filesystem::path itemFile;
  // The character's file once it was opened or saved, and the image as last
  // read from or written to it (a new character's, all zero, before).
  std::filesystem::path characterFile;
  CharacterImage savedCharacter;
  KnownFiles files;  // what each file held when kve last read or wrote it
  History history;   // Undo and Redo
  GraphicSelectorState graphics;
  std::filesystem::path scratchFile{kScratchFile};
  // The user's settings key under HKEY_CURRENT_USER; a test gives its own.
  std::string userSettingsKey{kUserSettingsKey};
};

}  // namespace kve
