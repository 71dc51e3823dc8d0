// The editor's two documents, the item on the form and the character, and
// whether each holds work that no file has. Changed means different bytes:
// each is compared with what was last read from or written to its file (or,
// without a file, with an empty item or a new character), never marked by a
// flag. Taking a change back with Undo makes a document unchanged again.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "character.h"
#include "files.h"
#include "item_record.h"

namespace kve {

struct EditorState;

// What kve last read from or wrote to each file: the file's bytes, and for an
// item file the item it held.
class KnownFiles {
 public:
  struct Entry {
    FileSeen seen;
    std::optional<ItemRecord> item;
  };
  void remember(const std::filesystem::path& file, FileSeen seen, std::optional<ItemRecord> item = std::nullopt);
  const Entry* find(const std::filesystem::path& file) const;

 private:
  // By the file's full name in one letter case, as Windows tells names apart.
  static std::wstring key(const std::filesystem::path& file);
  std::map<std::wstring, Entry> entries_;
};

// The character as Save Character would write it now: its image with the
// form's item stored into the current slot.
CharacterImage characterAsSaved(const EditorState& state);

// The character holds changes no file has: a character was opened or a slot
// chosen, and its image as saved would differ from what its file holds (or,
// before it has one, from a new character).
bool characterChanged(const EditorState& state);

// The item differs from the item file it was last read from or written to
// (from an all-zero item when there is none).
bool itemChanged(const EditorState& state);

// The item is a document of its own that holds changes: it came from an item
// file, or no character takes it in, and it is changed. (An item taken from
// a slot goes back with the character.)
bool itemNeedsSaving(const EditorState& state);

// The names the questions and titles give: the file's name, or "Untitled".
std::wstring itemDocumentName(const EditorState& state);
std::wstring characterDocumentName(const EditorState& state);

// The form's title: the program's name, the item's identified name, and while
// a character is loaded the current slot and the character ("Long Sword -
// Inventory 2 of hero.KVC"); "*" before a changed document's name.
std::wstring formTitle(const EditorState& state);

// The character window's title: "Character", or "Character - hero.KVC" once
// the character has a file; "*" before its name while it is changed.
std::wstring characterWindowTitle(const EditorState& state);

}  // namespace kve
