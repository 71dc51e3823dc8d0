// What `show`, `diff` and `lists` print, as text and as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tool_files.h"

namespace kvetool {

// What kvetool writes keeps its keys in order (what it reads, json_input.h,
// needs none).
using Json = nlohmann::ordered_json;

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

}  // namespace kvetool
