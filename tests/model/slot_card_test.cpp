#include "slot_card.h"

#include <gtest/gtest.h>

#include <string>

#include "item_lists.h"

namespace kve {
namespace {

struct Item {
  std::string name;
  std::uint8_t place = 0, display = 0;
  std::int32_t minDamage = 0, maxDamage = 0, armor = 0, durability = 0, maxDurability = 0;
};

// An item as the game makes it: its suffix "FF - None" (00 is no suffix).
ItemRecord record(const Item& i) {
  ItemRecord r;
  r.setRaw(lists::suffix.offset(), lists::suffix.width(), 0xFF);
  r.setName(Field::identifiedName, i.name);
  r.setValue(Field::place, i.place);
  r.setValue(Field::display, i.display);
  r.setSignedValue(Field::minDamage, i.minDamage);
  r.setSignedValue(Field::maxDamage, i.maxDamage);
  r.setSignedValue(Field::armor, i.armor);
  r.setSignedValue(Field::currentDurability, i.durability);
  r.setSignedValue(Field::maxDurability, i.maxDurability);
  return r;
}

TEST(SlotCard, SaysWhatTheItemIsAndOnlyTheNumbersItHas) {
  struct Case {
    int slot;
    Item item;
    const char* card;
  };
  const Case cases[] = {
      {9, {"Long Sword", 1, 1, 2, 12, 0, 20, 40},
       "Inventory 3\nLong Sword\nItem Place: 1 Hand Weapon\nItem Display: Weapon\nDamage: 2-12\nDurability: 20/40"},
      {2, {"Breast Plate", 3, 2, 0, 0, 40, 60, 60},
       "Equipment 3\nBreast Plate\nItem Place: Body Armor\nItem Display: Armor\nArmor: 40\nDurability: 60/60"},
      // A shield may both strike and guard.
      {1, {"Spiked Shield", 1, 2, 1, 3, 7, 0, 0},
       "Equipment 2\nSpiked Shield\nItem Place: 1 Hand Weapon\nItem Display: Armor\nDamage: 1-3\nArmor: 7"},
      {5, {"Ring", 5, 3}, "Equipment 6\nRing\nItem Place: Ring\nItem Display: None"},
      {47, {"Potion of Healing", 7, 3}, "Belt 1\nPotion of Healing\nItem Place: Non-Equipped\nItem Display: None"},
      // Either number of a pair is enough to show the pair.
      {54, {"Worn", 0, 0, 0, 4, 0, 0, 12},
       "Belt 8\nWorn\nItem Place: Undefined\nItem Display: Undefined\nDamage: 0-4\nDurability: 0/12"},
      {46, {"Cursed", 2, 1, -3, 0, -5, 0, 0},
       "Inventory 40\nCursed\nItem Place: 2 Hand Weapon\nItem Display: Weapon\nDamage: -3-0\nArmor: -5"},
      // Codes the lists do not have read as the form's lists show them, and
      // the item check's findings follow, one line each.
      {7, {"Odd", 8, 0xFF},
       "Inventory 1\nOdd\nItem Place: 08 - (not in this list)\nItem Display: FF - (not in this list)\n"
       "! Item Place: 08 is carried by no entry of the list.\n! Item Display: FF is carried by no entry of the list."},
      {9, {"Worn Out", 1, 1, 9, 3, 0, 30, 20},
       "Inventory 3\nWorn Out\nItem Place: 1 Hand Weapon\nItem Display: Weapon\nDamage: 9-3\nDurability: 30/20\n"
       "! Minimum Damage: 9 is above Maximum Damage: 3.\n! Current Durability: 30 is above Maximum Durability: 20."},
      {0, {"", 6, 5}, "Equipment 1\n(no name)\nItem Place: Amulet\nItem Display: Ear"},
  };
  for (const Case& c : cases) EXPECT_EQ(slotCardText(c.slot, record(c.item)), c.card) << c.slot;
}

TEST(SlotCard, AnEmptySlotIsOneWhoseEveryByteIsZero) {
  EXPECT_EQ(slotCardText(9, ItemRecord{}), "Inventory 3\nEmpty");
  EXPECT_EQ(slotCellName(48, ItemRecord{}), "Belt 2: Empty");
  // Any one byte, named by a field or not, makes an item.
  for (std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{191}, kItemRecordSize - 1}) {
    ItemRecord r;
    r.bytes()[at] = 1;
    EXPECT_FALSE(isEmptyItem(r)) << at;
    EXPECT_EQ(slotCellName(48, r), "Belt 2: (no name)") << at;
  }
  EXPECT_TRUE(isEmptyItem(ItemRecord{}));
}

TEST(SlotCard, NamesStayOnOneLineWithTheirWesternLetters) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"Long Sword", "Long Sword"},
      {"Two\nLines\tand\rmore", "Two Lines and more"},
      {"Ep\xE9" "e & Co", "Ep\xE9" "e & Co"},  // bytes of the Western code page pass as they are
      {std::string(63, 'x'), std::string(63, 'x')},
  };
  for (const Case& c : cases) {
    const ItemRecord r = record({c.name, 1, 1});
    EXPECT_EQ(shownName(r), c.shown);
    EXPECT_EQ(slotCellName(9, r), "Inventory 3: " + c.shown);
    EXPECT_EQ(slotCardText(9, r).substr(0, 12 + c.shown.size() + 1), "Inventory 3\n" + c.shown + "\n");
  }
  // A name of all 64 bytes, with no NUL, is shown whole.
  ItemRecord full = record({"", 1, 1});
  for (std::uint8_t& b : full.bytesOf(Field::identifiedName)) b = 'n';
  EXPECT_EQ(shownName(full), std::string(64, 'n'));
}

}  // namespace
}  // namespace kve
