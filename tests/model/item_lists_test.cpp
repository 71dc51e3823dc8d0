/*
 * Tests the item lists, the tables of entries behind the form's drop-down controls. Each list
 * knows the field and bytes it writes, its label and its entry texts. An index-coded list stores
 * an entry's position as its value, while a code-mapped list stores a value from its own table.
 * Choosing an entry writes that value into the record, and a stored value maps back to the entry
 * shown. A value that no entry carries is shown at an extra position just past the list's entries,
 * under a generated text.
 */
#include "item_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "item_tools_data.h"

namespace kve {
namespace {

// Each list names the field it writes (the ability lists a byte of it), and
// takes where it writes, how wide, and its label from that field.
TEST(ItemLists, EachListWritesItsFieldAtItsWidth) {
  // The expected place, width and label of a list, all taken from its field or, for ability lists,
  // from one byte of it.
  struct Case { const ItemList& list; Field field; std::uint16_t offset; std::uint8_t width;
                std::string_view label; std::size_t size; ListKind kind; };
  // The tool lists reuse form fields under labels of their own: earClass writes the graphic field
  // as "Class:", and createAs writes baseItem.
  const Case cases[] = {
      {lists::identified, Field::identified, 56, 4, "Identified:", 2, ListKind::IndexCoded},
      {lists::quality, Field::quality, 60, 1, "Display Color:", 3, ListKind::IndexCoded},
      {lists::place, Field::place, 189, 1, "Item Place:", 8, ListKind::IndexCoded},
      {lists::display, Field::display, 190, 1, "Item Display:", 6, ListKind::IndexCoded},
      {lists::prefix, Field::prefix, 332, 1, "Prefix:", 21, ListKind::CodeMapped},
      {lists::suffix, Field::suffix, 333, 1, "Suffix:", 30, ListKind::CodeMapped},
      {lists::graphic, Field::graphic, 192, 4, "Graphic:", 227, ListKind::IndexCoded},
      {lists::spell, Field::spell, 224, 4, "Spell:", 52, ListKind::IndexCoded},
      {lists::magicType, Field::magicType, 220, 4, "Magic Type:", 52, ListKind::CodeMapped},
      {lists::uniqueItem, Field::uniqueItem, 308, 4, "Unique Item:", 110, ListKind::IndexCoded},
      {lists::ability1, Field::abilityFlags, 216, 1, "Abilities:", 9, ListKind::CodeMapped},
      {lists::ability2, Field::abilityFlags, 217, 1, "Abilities:", 9, ListKind::CodeMapped},
      {lists::ability3, Field::abilityFlags, 218, 1, "Abilities:", 9, ListKind::CodeMapped},
      {lists::ability4, Field::abilityFlags, 219, 1, "Abilities:", 9, ListKind::CodeMapped},
      {tool_lists::earClass, Field::graphic, 192, 4, "Class:", 7, ListKind::CodeMapped},
      {tool_lists::unique, Field::uniqueItem, 308, 4, "Unique:", 110, ListKind::IndexCoded},
      {tool_lists::createAs, Field::baseItem, 360, 4, "Create As:", 10, ListKind::CodeMapped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.offset));
    EXPECT_EQ(c.list.field, c.field);
    EXPECT_EQ(c.list.offset(), c.offset);
    EXPECT_EQ(c.list.width(), c.width);
    EXPECT_EQ(c.list.label(), c.label);
    EXPECT_EQ(c.list.size(), c.size);
    EXPECT_EQ(c.list.kind, c.kind);
    // Only code-mapped lists carry a value table, one value per entry; for index-coded lists the
    // position is the value.
    if (c.kind == ListKind::CodeMapped) {
      EXPECT_EQ(c.list.values.size(), c.size);
    }
  }
}

// A field has its list only when one list writes all of it.
TEST(ItemLists, TheListOfAField) {
  struct Case { Field field; const ItemList* list; };
  // abilityFlags is split over four lists, one per byte, so no single list is its list. Fields
  // that no list writes give null as well.
  const Case cases[] = {
      {Field::identified, &lists::identified}, {Field::quality, &lists::quality},
      {Field::place, &lists::place},           {Field::display, &lists::display},
      {Field::prefix, &lists::prefix},         {Field::suffix, &lists::suffix},
      {Field::graphic, &lists::graphic},       {Field::spell, &lists::spell},
      {Field::magicType, &lists::magicType},   {Field::uniqueItem, &lists::uniqueItem},
      {Field::abilityFlags, nullptr},          {Field::armor, nullptr},
      {Field::baseItem, nullptr},              {Field::identifiedName, nullptr},
      {Field::seed, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(fieldInfo(c.field).name));
    EXPECT_EQ(listForField(c.field), c.list);
  }
}

// Every text starts with its value as two upper-case hex digits (the codes of
// index-coded lists are their positions), except the one prefix entry whose
// value is 0x10 while its text says 11.
TEST(ItemLists, TextsCarryTheirCodeExceptTheOnePrefixEntry) {
  for (const auto* list : kItemLists) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string text(list->texts[i]);
      SCOPED_TRACE(text);
      ASSERT_GE(text.size(), 4u);
      // The first two characters are read as a hex number; this is the entry's code.
      const auto code = std::strtoul(text.substr(0, 2).c_str(), nullptr, 16);
      // The first non-hex character must be at position 2, so every code has exactly two digits.
      EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), 2u);
      // Position 14 is the prefix entry whose text says 11 but whose value is 0x10.
      if (list == &lists::prefix && i == 14) {
        EXPECT_EQ(text, "11 - Extra Lightning Damage");
        EXPECT_EQ(list->entryValue(i), 0x10u);
      } else {
        EXPECT_EQ(list->entryValue(i), code);
      }
      // A one-byte list cannot store a value above 0xFF.
      if (list->width() == 1) {
        EXPECT_LE(list->entryValue(i), 0xFFu);
      }
    }
  }
}

TEST(ItemLists, TextsThatDifferFromThePattern) {
  // These texts are kept exactly as the form shows them, including a missing dash, trailing spaces
  // and "Of" in capitals.
  EXPECT_EQ(lists::graphic.texts[0xB3], "B3 Giant's Knuckle");
  EXPECT_EQ(lists::magicType.texts[27], "16 - Scroll of Stone Curse    ");
  EXPECT_EQ(lists::graphic.texts[226], "E2 - Bovine Plate");
  EXPECT_EQ(lists::spell.texts[51], "33 - Rune Of Stone");
  EXPECT_EQ(kUniqueItemTexts[109], "6D - Gladiator's Ring");
  EXPECT_EQ(lists::ability4.texts[8], "80 - All Resistances 0%");
  // The custom unique item's "Unique:" list offers what the form's list does.
  ASSERT_EQ(tool_lists::unique.size(), lists::uniqueItem.size());
  for (std::size_t i = 0; i < lists::uniqueItem.size(); ++i)
    EXPECT_EQ(tool_lists::unique.texts[i], lists::uniqueItem.texts[i]) << i;
  EXPECT_EQ(lists::uniqueItem.texts[0], "00 - The Butcher's Cleaver");
  EXPECT_EQ(lists::uniqueItem.texts[109], "6D - Gladiator's Ring");
}

TEST(ItemLists, ChoosingAnEntryWritesItsValueAndNothingElse) {
  struct Case { const ItemList& list; std::size_t position; std::uint32_t value; };
  const Case cases[] = {
      {lists::prefix, 20, 0xFF},   {lists::prefix, 14, 0x10},   {lists::suffix, 18, 0x27},
      {lists::suffix, 19, 0x2A},   {lists::suffix, 29, 0xFF},   {lists::display, 3, 3},
      {lists::display, 5, 5},      {lists::graphic, 226, 226},  {lists::spell, 51, 51},
      {lists::uniqueItem, 109, 109}, {lists::magicType, 34, 0x21}, {lists::magicType, 44, 0x2C},
      {lists::ability4, 8, 0x80},  {lists::quality, 2, 2},     {lists::identified, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list.texts[c.position]));
    ItemRecord r;
    r.bytes().fill(0xA5);
    const ItemRecord before = r;
    // The record is filled with 0xA5 first, so a stray write outside the list's bytes shows.
    // Positions and values differ for code-mapped lists, for example magicType position 34 writes
    // 0x21.
    chooseEntry(r, c.list, c.position);
    EXPECT_EQ(storedValue(r, c.list), c.value);
    for (std::size_t i = 0; i < kItemRecordSize; ++i)
      if (i < c.list.offset() || i >= std::size_t{c.list.offset()} + c.list.width()) {
        EXPECT_EQ(r.u8(i), before.u8(i)) << "byte " << i;
      }
  }
}

TEST(ItemLists, AnEntrysNameIsItsTextWithoutTheCode) {
  struct Case { std::string_view text; std::string_view name; };
  const Case cases[] = {
      {"01 - 1 Hand Weapon", "1 Hand Weapon"},
      {"05 - Ear", "Ear"},
      {"B3 Giant's Knuckle", "Giant's Knuckle"},  // the one entry without a dash
      {"16 - Scroll of Stone Curse    ", "Scroll of Stone Curse    "},
      {"3D - Broad Sword / Griswold's Edge", "Broad Sword / Griswold's Edge"},
      {"Bare", "Bare"},
      {"", ""},
  };
  // The code and the " - " after it are removed, or the code and a space where there is no dash.
  // Trailing spaces are kept, and a text with no code comes back unchanged.
  for (const Case& c : cases) EXPECT_EQ(entryName(c.text), c.name) << c.text;
}

// A value that no entry carries is shown by an entry of its own after the
// list's entries, for code-mapped and index-coded lists alike.
TEST(ItemLists, StoredValueToEntryShown) {
  using K = EntryShown::Kind;
  struct Case { const ItemList& list; std::uint32_t value; EntryShown shown; };
  // The unlisted position equals the list's size: 21 for prefix, 30 for suffix, 227 for graphic
  // and 8 for place. 0x11 is unlisted for prefix although an entry's text starts with 11. On
  // four-byte lists, values past 0xFF such as 0x100 are also unlisted.
  const Case cases[] = {
      {lists::prefix, 0x10, {K::Entry, 14}},      {lists::prefix, 0x11, {K::Unlisted, 21}},
      {lists::prefix, 0x0C, {K::Unlisted, 21}},   {lists::prefix, 0x0D, {K::Unlisted, 21}},
      {lists::prefix, 0xFF, {K::Entry, 20}},      {lists::suffix, 0x13, {K::Entry, 0}},
      {lists::suffix, 0, {K::Unlisted, 30}},
      {lists::magicType, 0x15, {K::Entry, 10}},   {lists::magicType, 0x16, {K::Entry, 18}},
      {lists::magicType, 0x36, {K::Entry, 51}},   {lists::magicType, 0x29, {K::Unlisted, 52}},
      {lists::magicType, 0x100, {K::Unlisted, 52}},
      {lists::ability1, 0x03, {K::Unlisted, 9}},  {lists::ability2, 0x40, {K::Entry, 7}},
      {lists::identified, 1, {K::Entry, 1}},      {lists::identified, 2, {K::Unlisted, 2}},
      {lists::quality, 3, {K::Unlisted, 3}},      {lists::graphic, 226, {K::Entry, 226}},
      {lists::graphic, 227, {K::Unlisted, 227}},  {lists::graphic, 0xFFFFFFFF, {K::Unlisted, 227}},
      {lists::place, 7, {K::Entry, 7}},           {lists::place, 255, {K::Unlisted, 8}},
      {lists::uniqueItem, 110, {K::Unlisted, 110}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list.label()) + " " + std::to_string(c.value));
    EXPECT_EQ(entryForValue(c.list, c.value), c.shown);
  }
}

// The entry of a value no entry carries reads like the list's own, in its
// numbering, and says that it is none of them.
TEST(ItemLists, AnUnlistedValueIsNamedInTheListsNumbering) {
  struct Case { std::uint32_t value; std::string_view text; };
  const Case cases[] = {
      {0x0C, "0C - (not in this list)"},
      {0x00, "00 - (not in this list)"},
      {300, "12C - (not in this list)"},
      {0xFF, "FF - (not in this list)"},
      {0xFFFFFFFF, "FFFFFFFF - (not in this list)"},
  };
  // The value is written in upper-case hex with at least two digits and no upper limit: 300 gives
  // 12C, and 0xFFFFFFFF gives eight digits.
  for (const auto& c : cases) EXPECT_EQ(unlistedEntryText(c.value), c.text);
  // No list has an entry of that name, so it is never taken for one of theirs.
  for (const auto* list : kItemLists)
    for (const auto text : list->texts) EXPECT_EQ(entryName(text).find(kUnlistedName), std::string_view::npos) << text;
  // The generated entry's name is kUnlistedName, which no real entry contains, so it cannot be
  // mistaken for one of them.
  const std::string unlisted = unlistedEntryText(0x0C);
  EXPECT_EQ(entryName(unlisted), kUnlistedName);
}

TEST(ItemLists, EntryShownReadsOnlyTheListsOwnByte) {
  ItemRecord r;
  r.setU8(332, 0x21);  // prefix
  // A neighbouring byte of 0xFF must not affect the prefix, which reads 0x21 as entry 15.
  r.setU8(333, 0xFF);  // suffix right behind it
  EXPECT_EQ(entryShown(r, lists::prefix), (EntryShown{EntryShown::Entry, 15}));
  // Each ability list reads its own byte: 0x02 at 219 is entry 2 of the fourth list, and 0x80 at
  // 216 is entry 8 of the first.
  r.setU8(219, 0x02);
  r.setU8(216, 0x80);
  EXPECT_EQ(entryShown(r, lists::ability4), (EntryShown{EntryShown::Entry, 2}));
  EXPECT_EQ(entryShown(r, lists::ability1), (EntryShown{EntryShown::Entry, 8}));
  EXPECT_EQ(listForField(Field::prefix), &lists::prefix);
  EXPECT_EQ(listForField(Field::abilityFlags), nullptr);
  EXPECT_EQ(listForField(Field::armor), nullptr);
}

}  // namespace
}  // namespace kve
