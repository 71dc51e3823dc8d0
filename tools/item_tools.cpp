/*
 * Writes the fields each item tool sets into an ItemRecord, through its named, signed and unsigned
 * setters. makeEar and makeCustomUnique both clear prefix and suffix with kNoAffix, while
 * setSeedNumbers changes only its three numbers.
 */
#include "item_tools.h"

#include <algorithm>
#include <string>

#include "item_tools_data.h"

namespace kve {

void makeEar(ItemRecord& item, std::string_view name, std::int32_t level, std::uint32_t graphic) {
  std::string text(ear::kNamePrefix);
  text += name;
  item.setName(Field::unidentifiedName, text);  // keeps at most 63 characters
  // The level is stored signed in the price field.
  item.setSignedValue(Field::unidentifiedPrice, level);
  item.setValue(Field::identified, 0);
  item.setValue(Field::quality, 0);
  item.setValue(Field::place, ear::kPlace);
  item.setValue(Field::display, ear::kDisplay);
  item.setName(Field::identifiedName, ear::kIdentifiedName);
  item.setValue(Field::graphic, graphic);
  item.setSignedValue(Field::baseItem, ear::kBaseItem);
  // Durability and charges are all zeroed for an ear.
  item.setValue(Field::currentDurability, 0);
  item.setValue(Field::maxDurability, 0);
  item.setValue(Field::currentCharges, 0);
  item.setValue(Field::maxCharges, 0);
  item.setValue(Field::magicType, ear::kMagicType);
  item.setValue(Field::prefix, kNoAffix);
  item.setValue(Field::suffix, kNoAffix);
}

void setSeedNumbers(ItemRecord& item, std::int32_t seed, std::int32_t createInfo, std::int32_t baseItem) {
  item.setSignedValue(Field::seed, seed);
  item.setSignedValue(Field::createInfo, createInfo);
  // Only an upper cap: 200 becomes kMaxBaseItem, while a negative number passes unchanged.
  item.setSignedValue(Field::baseItem, std::min(baseItem, kMaxBaseItem));
}

void makeCustomUnique(ItemRecord& item, std::uint32_t unique, std::uint32_t baseItem) {
  // The seed takes the unique's own number.
  item.setValue(Field::seed, unique);
  item.setSignedValue(Field::createInfo, custom_unique::kCreateInfo);
  item.setValue(Field::uniqueItem, unique);
  item.setValue(Field::baseItem, baseItem);
  item.setValue(Field::quality, custom_unique::kQuality);
  item.setValue(Field::identified, custom_unique::kIdentified);
  // All four durability and charge fields receive the same constant.
  for (Field f : {Field::currentDurability, Field::maxDurability, Field::currentCharges, Field::maxCharges}) {
    item.setSignedValue(f, custom_unique::kChargesAndDurability);
  }
  item.setValue(Field::prefix, kNoAffix);
  item.setValue(Field::suffix, kNoAffix);
}

}  // namespace kve
