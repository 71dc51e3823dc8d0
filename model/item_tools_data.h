// The lists and fixed values of the item tools: the ear maker's classes, the
// custom unique item's "Unique:" and "Create As:" lists, and the values each
// tool writes into the current item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "item_lists.h"
#include "item_record.h"

namespace kve {

namespace tool_data {
// The ear maker's classes; each entry carries the graphic index of its ear.
inline constexpr std::string_view kEarClassTexts[] = {
    "13 - Sorcerror", "14 - Warrior", "15 - Rogue", "15 - Monk",
    "15 - Bard", "15 - Barbarian", "16 - Other",
};
inline constexpr std::uint32_t kEarClassValues[] = {19, 20, 21, 21, 21, 21, 22};

// The item kinds a custom unique can be created as; each entry carries the
// baseItem code at the start of its text.
inline constexpr std::string_view kCreateAsTexts[] = {
    "06 - Cleaver", "07 - The Undead Crown", "08 - Empyrean Band",
    "0A - Optic Amulet", "0B - Ring of Truth", "0D - Harlequin Crest",
    "0E - Veil of Steel", "1C - Arkaine's Valor", "1F - Griswold's Edge",
    "20 - Bovine Plate",
};
inline constexpr std::uint32_t kCreateAsValues[] = {6, 7, 8, 10, 11, 13, 14, 28, 31, 32};
}  // namespace tool_data

namespace tool_lists {
// "Class:" of the ear maker: writes graphic.
inline constexpr ItemList earClass{Field::graphic, kWholeField, ListKind::CodeMapped,
                                   tool_data::kEarClassTexts, tool_data::kEarClassValues, "Class:"};
// "Unique:" of the custom unique item: the same 110 uniques as the form's list.
inline constexpr ItemList unique{Field::uniqueItem, kWholeField, ListKind::IndexCoded, kUniqueItemTexts, {}, "Unique:"};
// "Create As:" of the custom unique item: writes baseItem.
inline constexpr ItemList createAs{Field::baseItem, kWholeField, ListKind::CodeMapped,
                                   tool_data::kCreateAsTexts, tool_data::kCreateAsValues, "Create As:"};
static_assert(earClass.staysInItsField() && unique.staysInItsField() && createAs.staysInItsField(),
              "a tool's list writes only bytes of its own field");
}  // namespace tool_lists

namespace ear {
inline constexpr std::string_view kDefaultName = "Tarsel";
inline constexpr std::int32_t kDefaultLevel = 50;
inline constexpr std::size_t kDefaultClass = 6;  // "16 - Other"
inline constexpr std::string_view kNamePrefix = "Ear of ";
// "Ear of " and a name of this length fill the 63 characters of a name.
inline constexpr std::size_t kMaxNameLength = kve::kNameMaxLength - kNamePrefix.size();
inline constexpr std::string_view kIdentifiedName = "Heart";
inline constexpr std::uint32_t kPlace = 7;       // "07 - Non-Equipped"
inline constexpr std::uint32_t kDisplay = 5;     // "05 - Ear"
inline constexpr std::int32_t kBaseItem = 23;
inline constexpr std::uint32_t kMagicType = 43;  // "2B - Ear"
}  // namespace ear

namespace custom_unique {
inline constexpr std::int32_t kCreateInfo = 516;  // 0x0204
inline constexpr std::uint32_t kQuality = 2;      // "02 - Unique"
inline constexpr std::uint32_t kIdentified = 1;   // "01 - Yes"
inline constexpr std::int32_t kChargesAndDurability = 255;
}  // namespace custom_unique

// The seed editor's only bound: baseItem is at most this.
inline constexpr std::int32_t kMaxBaseItem = 166;

// "No prefix" and "no suffix".
inline constexpr std::uint32_t kNoAffix = 255;

// The graphic selector's range: one position per picture.
inline constexpr std::uint32_t kGraphicCount = 227;
inline constexpr std::uint32_t kFirstGraphicBitmapId = 131;

}  // namespace kve
