/*
 * Builds the hover card and the screen-reader cell name for a slot from its item record.
 * slotCardText gathers one line per fact and then joins the lines with newlines: the label, the
 * name, place and display through their lists, damage, armor and durability when they are not
 * zero, and each item-check finding. A record whose bytes are all zero stops early at "Empty".
 * slotCardText and hasFindings each call checkItem on their own.
 */
#include "slot_card.h"

#include <algorithm>
#include <vector>

#include "character.h"
#include "item_check.h"
#include "item_lists.h"

namespace kve {
namespace {

// "Item Place: 1 Hand Weapon"; a value the list has no entry for reads as
// the form's list shows it: "Item Place: 0C - (not in this list)".
std::string listLine(const ItemRecord& item, const ItemList& list) {
  std::string line(list.label());
  line += ' ';
  const std::uint32_t value = storedValue(item, list);
  const EntryShown shown = entryForValue(list, value);
  // A value that the list carries gets its entry's name. Any other value falls through to
  // unlistedEntryText.
  if (shown.kind == EntryShown::Entry) return line + std::string(entryName(list.texts[shown.position]));
  return line + unlistedEntryText(value);
}

// "Damage: 2-12", "Durability: 20/40".
std::string pairLine(const char* label, std::int32_t first, char between, std::int32_t second) {
  // The label is a plain char pointer, and adding it to the std::string from to_string gives a
  // std::string. For example, ("Damage: ", 2, '-', 12) yields "Damage: 2-12".
  return label + std::to_string(first) + between + std::to_string(second);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    // The separator goes only between lines, so there is no trailing newline. An empty list gives
    // "".
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace

bool isEmptyItem(const ItemRecord& item) {
  // A single nonzero byte anywhere, even in a reserved range, makes the slot count as not empty.
  return std::all_of(item.bytes().begin(), item.bytes().end(), [](std::uint8_t b) { return b == 0; });
}

std::string shownName(const ItemRecord& item) {
  std::string name = item.name(Field::identifiedName);
  if (name.empty()) return kNoNameText;
  for (char& c : name) {
    // Bytes below 0x20 become blanks so that an embedded newline cannot split the card line. The
    // unsigned cast keeps bytes of 0x80 and up as they are.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return name;
}

std::string slotCardText(int slot, const ItemRecord& item) {
  std::vector<std::string> lines{slotLabel(slot)};
  if (isEmptyItem(item)) {
    lines.emplace_back(kEmptySlotText);
    return joined(lines);
  }
  lines.push_back(shownName(item));
  lines.push_back(listLine(item, lists::place));
  lines.push_back(listLine(item, lists::display));
  const std::int32_t minDamage = item.signedValue(Field::minDamage), maxDamage = item.signedValue(Field::maxDamage);
  // The line appears when either value is not zero. For example, min 0 and max 5 gives "Damage:
  // 0-5".
  if (minDamage != 0 || maxDamage != 0) lines.push_back(pairLine(kDamageText, minDamage, '-', maxDamage));
  if (const std::int32_t armor = item.signedValue(Field::armor); armor != 0) {
    lines.push_back(kArmorText + std::to_string(armor));
  }
  const std::int32_t current = item.signedValue(Field::currentDurability);
  const std::int32_t most = item.signedValue(Field::maxDurability);
  if (current != 0 || most != 0) lines.push_back(pairLine(kDurabilityText, current, '/', most));
  for (const Finding& f : checkItem(item)) lines.push_back(kFindingMark + f.sentence());
  return joined(lines);
}

bool hasFindings(const ItemRecord& item) { return !checkItem(item).empty(); }

std::string slotCellName(int slot, const ItemRecord& item) {
  // The empty check comes first, so an all-zero record reads "Empty" rather than "(no name)".
  return slotLabel(slot) + ": " + (isEmptyItem(item) ? std::string(kEmptySlotText) : shownName(item));
}

}  // namespace kve
