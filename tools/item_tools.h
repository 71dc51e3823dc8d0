// What each item tool writes into the current item when it is confirmed.
// Every field not named here keeps its bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "item_record.h"

namespace kve {

// Turns the item into the ear of the named character: "Ear of " and the name
// (cut to the 63 characters of a name), "Heart", the level in
// unidentifiedPrice and the ear's picture in graphic.
void makeEar(ItemRecord& item, std::string_view name, std::int32_t level, std::uint32_t graphic);

// The seed editor's three numbers; baseItem is bounded above by 166 only.
void setSeedNumbers(ItemRecord& item, std::int32_t seed, std::int32_t createInfo, std::int32_t baseItem);

// Turns the item into the unique `unique` (0 to 109) created as `baseItem`.
void makeCustomUnique(ItemRecord& item, std::uint32_t unique, std::uint32_t baseItem);

}  // namespace kve
