/*
 * Tests how two versions of saved content are compared and described. For a character save,
 * compareCharacters lists the slots whose item records differ and notes other changed bytes, and
 * changeSentence or changeText turns this into a sentence. For an item file, changeText names
 * changed fields by the form's labels. versionCardText shows an item as it was in one version,
 * then how the current item differs from it.
 */
#include "version_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character.h"
#include "item_lists.h"
#include "slot_card.h"
#include "test_files.h"

namespace kve {
namespace {

using test::Bytes;
using test::pattern;

// The seed shifts the pattern, so records made with different seeds differ byte by byte.
ItemRecord patternRecord(std::uint8_t seed) {
  ItemRecord r;
  const Bytes b = pattern(kItemRecordSize, seed);
  std::copy(b.begin(), b.end(), r.bytes().begin());
  return r;
}

// Each case changes some bytes of a saved character; the sentence names the
// slots whose records changed, in slot order, and whether anything else did.
TEST(VersionChange, ACharacterNamesTheSlotsWhoseItemsChangedAndWhetherOtherBytesDid) {
  // Each case starts from a copy of this full-size save, so only the flipped bytes and any added
  // length differ.
  const Bytes base = pattern(kCharacterSaveSize);
  struct Case {
    const char* what;
    std::vector<std::size_t> flipped;  // bytes changed in the newer content
    std::size_t newerSize;
    const char* sentence;
    std::vector<int> slots;
  };
  // Slot numbers map to the names in the expected sentences: 0 is Equipment 1, 9 is Inventory 3,
  // 47 is Belt 1 and 54 is Belt 8.
  const std::size_t belt1 = slotOffset(47), inv3 = slotOffset(9), equip1 = slotOffset(0);
  // The first case touches the first byte of Inventory 3 and the last byte of Belt 1, so both
  // edges of a slot count, and the slots still come out in slot order rather than in flip order.
  const Case cases[] = {
      {"three slots, their first and last bytes", {inv3, belt1 + kItemRecordSize - 1, equip1 + 100}, kCharacterSaveSize,
       "3 slots changed: Equipment 1, Inventory 3, Belt 1", {0, 9, 47}},
      {"one slot", {slotOffset(54) + 5}, kCharacterSaveSize, "1 slot changed: Belt 8", {54}},
      {"a trailer only", {inv3 + kItemRecordSize}, kCharacterSaveSize, "no slot changed; other bytes did", {}},
      {"the 44 bytes before the belt", {slotOffset(46) + kSlotSize + 3}, kCharacterSaveSize,
       "no slot changed; other bytes did", {}},
      {"a slot and the header", {30, inv3 + 1}, kCharacterSaveSize, "1 slot changed: Inventory 3; other bytes too", {9}},
      {"a byte more at the end", {}, kCharacterImageSize, "no slot changed; other bytes did", {}},
  };
  for (const Case& c : cases) {
    Bytes newer = base;
    // Pads with 0x5A only when newerSize is larger than the base; at equal size resize changes
    // nothing.
    newer.resize(c.newerSize, 0x5A);
    // XOR with 0xFF always changes the byte, whatever the pattern holds there.
    for (std::size_t at : c.flipped) newer[at] ^= 0xFF;
    const auto change = compareCharacters(base, newer);
    ASSERT_TRUE(change) << c.what;
    EXPECT_EQ(change->slots, c.slots) << c.what;
    EXPECT_EQ(changeSentence(*change), c.sentence) << c.what;
    // ContentKind{true} marks character content, so changeText must give the same sentence as
    // changeSentence.
    EXPECT_EQ(changeText(ContentKind{true}, base, newer), c.sentence) << c.what;
  }
}

TEST(VersionChange, SameBytesShortCharactersAndUnknownKindsSayOnlyWhatIsKnown) {
  const Bytes base = pattern(kCharacterSaveSize);
  // Identical bytes are reported as such, before any slot is looked at.
  EXPECT_EQ(changeText(ContentKind{true}, base, base), "the same bytes");
  const Bytes shorter(base.begin(), base.end() - 1);
  // A side shorter than a save gives no character comparison, so changeText falls back to "other
  // bytes"; with an unknown kind it does the same even for a change inside a slot.
  EXPECT_FALSE(compareCharacters(base, shorter));
  EXPECT_EQ(changeText(ContentKind{true}, shorter, base), "other bytes");
  Bytes other = base;
  other[slotOffset(3)] ^= 1;
  EXPECT_EQ(changeText(std::nullopt, base, other), "other bytes");
}

// An item file names the fields by the form's labels in the record's order,
// a field with no control by its name, the reserved bytes once, and the
// header or trailer as other bytes.
TEST(VersionChange, AnItemFileNamesItsChangedFieldsByTheFormsLabels) {
  const ItemRecord before = patternRecord(3);
  // The trailer value 7 is written alongside the record, so changing it changes bytes outside the
  // record's fields.
  const Bytes older = itemFileBytes(ItemFileFormat::Kve, before, 7);
  struct Case {
    const char* what;
    void (*change)(ItemRecord&);
    std::int32_t trailer;
    const char* sentence;
  };
  // Changing any byte of a field counts, as with the third byte of abilityFlags. seed is named by
  // its field name, not by a form label. Bytes 8 and 364 lie in different reserved ranges but are
  // reported once as "reserved bytes". The last byte of the name field counts too.
  const Case cases[] = {
      {"armour and prefix", [](ItemRecord& r) { r.setSignedValue(Field::armor, 77); r.setU8(fieldInfo(Field::prefix).offset, 0); },
       7, "Armor, Prefix changed"},
      {"a byte of the abilities", [](ItemRecord& r) { r.setU8(fieldInfo(Field::abilityFlags).offset + 2, 9); }, 7,
       "Abilities changed"},
      {"the seed and two reserved ranges",
       [](ItemRecord& r) { r.setSignedValue(Field::seed, 1); r.setU8(8, 0); r.setU8(364, 0); }, 7,
       "seed, reserved bytes changed"},
      {"the name's bytes behind its end", [](ItemRecord& r) { r.setU8(fieldInfo(Field::identifiedName).offset + 63, 0); }, 7,
       "Identified Name changed"},
      {"the trailer", [](ItemRecord&) {}, 8, "no field changed; other bytes did"},
      {"the durability and the trailer", [](ItemRecord& r) { r.setSignedValue(Field::currentDurability, 1); }, 9,
       "Current Durability changed; other bytes too"},
  };
  for (const Case& c : cases) {
    ItemRecord after = before;
    c.change(after);
    const Bytes newer = itemFileBytes(ItemFileFormat::Kve, after, c.trailer);
    EXPECT_EQ(changeText(ContentKind{false, ItemFileFormat::Kve}, older, newer), c.sentence) << c.what;
  }
  // A newer file cut to 100 bytes cannot be compared field by field, so only "other bytes" is
  // said.
  EXPECT_EQ(changeText(ContentKind{false, ItemFileFormat::Kve}, older, Bytes(older.begin(), older.begin() + 100)),
            "other bytes");
}

TEST(VersionChange, TheCardOfAVersionTellsItsItemAndWhatIsThereNow) {
  ItemRecord sword;
  // Suffix 0xFF as the game writes it, so the item reads as a normal one.
  sword.setRaw(lists::suffix.offset(), lists::suffix.width(), 0xFF);
  sword.setName(Field::identifiedName, "Long Sword");
  sword.setValue(Field::place, 1);
  sword.setValue(Field::display, 1);
  sword.setSignedValue(Field::armor, 4);
  ItemRecord bow = sword;
  bow.setName(Field::identifiedName, "Short Bow");
  bow.setSignedValue(Field::armor, 5);
  ItemRecord dented = sword;
  dented.setSignedValue(Field::armor, 3);
  // Drops the card's first line, the slot label, so each expected card can put its own heading in
  // front.
  const std::string swordLines = slotCardText(0, sword).substr(slotCardText(0, sword).find('\n') + 1);
  struct Case {
    ItemRecord then, now;
    std::string card;
  };
  // A then-empty slot shows "Empty". Several differing fields are listed in record order with
  // "differ", and a single one with "differs".
  const Case cases[] = {
      {sword, sword, "Inventory 3, in this version:\n" + swordLines + "\nNow: the same"},
      {sword, ItemRecord{}, "Inventory 3, in this version:\n" + swordLines + "\nNow: Empty"},
      {ItemRecord{}, bow, "Inventory 3, in this version:\nEmpty\nNow: Short Bow"},
      {sword, bow, "Inventory 3, in this version:\n" + swordLines + "\nNow: Short Bow (Identified Name, Armor differ)"},
      {sword, dented, "Inventory 3, in this version:\n" + swordLines + "\nNow: Long Sword (Armor differs)"},
  };
  for (const Case& c : cases) EXPECT_EQ(versionCardText("Inventory 3, in this version:", c.then, c.now), c.card);
  // Guards against an empty swordLines, which would let the expected cards match trivially.
  EXPECT_NE(swordLines.find("Long Sword"), std::string::npos);
}

}  // namespace
}  // namespace kve
