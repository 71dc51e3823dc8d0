/*
 * Lookups over the list tables: which list edits a field, reading and writing a list's bytes in a
 * record, and which entry a stored value shows as.
 */
#include "item_lists.h"

#include <cstdio>

namespace kve {

const ItemList* listForField(Field f) {
  for (const auto* l : kItemLists)
    if (l->field == f && l->writesWholeField()) return l;
  return nullptr;
}

std::uint32_t storedValue(const ItemRecord& r, const ItemList& list) {
  return r.raw(list.offset(), list.width());
}

void chooseEntry(ItemRecord& r, const ItemList& list, std::size_t position) {
  r.setRaw(list.offset(), list.width(), list.entryValue(position));
}

std::string_view entryName(std::string_view text) {
  const auto dash = text.find(" - ");
  if (dash != std::string_view::npos) return text.substr(dash + 3);
  const auto blank = text.find(' ');
  // With no dash, the name is what follows the first blank; with neither, it is the whole text.
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

EntryShown entryForValue(const ItemList& list, std::uint32_t value) {
  if (list.kind == ListKind::IndexCoded) {
    // In the eight-entry place list, value 5 is position 5, and value 8 is Unlisted at position 8.
    if (value < list.size()) return {EntryShown::Entry, value};
    return {EntryShown::Unlisted, list.size()};
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list.values[i] == value) return {EntryShown::Entry, i};
  return {EntryShown::Unlisted, list.size()};
}

std::string unlistedEntryText(std::uint32_t value) {
  char code[12] = {};
  std::snprintf(code, sizeof code, "%02X", static_cast<unsigned>(value));
  return std::string(code) + " - " + std::string(kUnlistedName);
}

}  // namespace kve
