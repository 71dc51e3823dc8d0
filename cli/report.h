// What `show` prints, as text and as JSON, and the item that `from-json`
// rebuilds from that JSON.
#pragma once

#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "tool.h"

namespace kvetool {

using Json = nlohmann::ordered_json;

void showItemText(std::ostream& out, const std::filesystem::path& path, const ItemFile& file);
Json itemJson(const ItemFile& file);

void showCharacterText(std::ostream& out, const std::filesystem::path& path, const CharacterFile& file);
Json characterJson(const std::filesystem::path& path, const CharacterFile& file);

// The item file that `itemJson` described, byte for byte. `fallback` is the
// format taken when the JSON names none. Fails with kExitRead naming
// `jsonPath` and what is wrong in it.
ItemFile itemFromJson(const Json& json, const std::filesystem::path& jsonPath, kve::ItemFileFormat fallback);

}  // namespace kvetool
