// What `show`, `diff` and `lists` print, as text and as JSON, and the item
// that `from-json` rebuilds from that JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tool.h"

namespace kvetool {

// What kvetool writes keeps its keys in order; what it reads is checked for
// unknown and repeated keys and needs no order.
using Json = nlohmann::ordered_json;
using InJson = nlohmann::json;

std::string itemText(std::string_view name, const ItemFile& file);
std::string slotText(std::string_view name, const CharacterFile& file, int slot);
std::string characterText(std::string_view name, const CharacterFile& file);

// kvetool ls: one line per item file, or per filled slot of a character
// (a character with none gets one line): the name, the format, the
// identified name, the kind (Item Place) and the picture (Graphic), separated
// by tabs.
std::string briefText(std::string_view name, const ItemFile& file);
std::string briefText(std::string_view name, const CharacterFile& file);

Json itemJson(std::string_view name, const ItemFile& file);
Json slotJson(std::string_view name, const CharacterFile& file, int slot);
Json characterJson(std::string_view name, const CharacterFile& file);
// Two blanks of indent; a file name that is not UTF-8 has its bad bytes replaced.
std::string dumpJson(const Json& json);

// The fields, ability bytes and reserved bytes in which two records differ,
// one line each with the form's labels; empty when they are the same.
std::string diffText(const kve::ItemRecord& a, const kve::ItemRecord& b);

// The entries of one list (by the name of the field, or abilityFlags.216 to
// .219) or of all; fails with kExitUsage for a name without a list.
std::string listsText(const std::optional<std::string>& name);

// ---- from JSON ---------------------------------------------------------------

// Parses JSON of at most kJsonSizeLimit bytes and kJsonDepthLimit levels,
// refusing repeated keys. Fails with kExitRead naming `name` and, where it can,
// the key; no text of the JSON library reaches the message.
InJson parseJsonInput(std::string_view text, std::string_view name);

// The item that show --json described (an item, or a character's slot).
struct JsonItem {
  ItemFile file;              // header and what follows the record as the JSON gave them
  bool formatGiven = false;   // the JSON named the item's format
  std::optional<int> slot;    // the slot a slot's JSON came from
};
// Every key is checked: unknown and misplaced keys are refused, and so are two
// keys that say the same thing differently. `fallback` is the format taken
// when the JSON names none. Fails with kExitRead naming `name` and the key.
JsonItem itemFromJson(const InJson& json, std::string_view name, kve::ItemFileFormat fallback);

}  // namespace kvetool
