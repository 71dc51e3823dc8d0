// The item that `from-json` rebuilds from the JSON that show --json writes.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tool_files.h"

namespace kvetool {

// What kvetool reads is checked for unknown and repeated keys and needs no order.
using InJson = nlohmann::json;

// The deepest nesting that from-json reads: show --json never writes deeper.
inline constexpr int kJsonDepthLimit = 8;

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
