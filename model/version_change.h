// What changed between two contents of one file, in the words that the
// editor's versions window and kvetool's `versions` give it: for a character
// the slots whose items differ, by their labels; for an item file the fields
// by the form's labels. Both read only bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "item_file.h"
#include "item_record.h"

namespace kve {

// Two characters compared: the slots (0..54, in slot order) whose 368-byte
// item records differ, and whether any other byte does (a slot's trailer,
// the bytes around the slots, the length).
struct CharacterChange {
  std::vector<int> slots;
  bool otherBytes = false;
};
// Nothing when either is shorter than a save (21243 bytes).
std::optional<CharacterChange> compareCharacters(std::span<const std::uint8_t> older,
                                                 std::span<const std::uint8_t> newer);

// The labels of the fields in which two records differ, each once in the
// record's order: the form's label without its colon ("Armor", "Prefix",
// "Abilities"), the record's name for a field that no control of the form
// edits ("seed"), then "reserved bytes" when any byte that no field names
// differs.
std::vector<std::string> changedFieldLabels(const ItemRecord& a, const ItemRecord& b);

// Two item files of one format compared: the changed fields, and whether the
// header or what follows the record differs.
struct ItemChange {
  std::vector<std::string> fields;
  bool otherBytes = false;
};
// Nothing when either lacks a whole header and record.
std::optional<ItemChange> compareItemFiles(ItemFileFormat format, std::span<const std::uint8_t> older,
                                           std::span<const std::uint8_t> newer);

// "3 slots changed: Equipment 1, Inventory 3, Belt 1", "no slot changed;
// other bytes did", "1 slot changed: Belt 2; other bytes too".
std::string changeSentence(const CharacterChange& change);
// "Armor, Prefix changed", "no field changed; other bytes did".
std::string changeSentence(const ItemChange& change);

// What a file holds, for the words of its changes.
struct ContentKind {
  bool character = false;
  ItemFileFormat item = ItemFileFormat::Kve;  // when not a character
};

// What the newer of two contents of one file changed: "the same bytes", the
// sentence of its kind, or "other bytes" when its kind is not known or a
// content is not whole.
std::string changeText(const std::optional<ContentKind>& kind, std::span<const std::uint8_t> older,
                       std::span<const std::uint8_t> newer);

// A card that compares the item of a version with the item now, one line
// each, separated by '\n': `heading`; the version's item as a slot's card
// tells it (its name and the lines below it, or "Empty"); then what is there
// now: "Now: the same", "Now: Empty", or "Now: Short Bow (Identified Name,
// Graphic differ)".
std::string versionCardText(std::string_view heading, const ItemRecord& then, const ItemRecord& now);

}  // namespace kve
