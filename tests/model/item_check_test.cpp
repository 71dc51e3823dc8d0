/*
 * Tests checkItem, which reads an item record and returns findings in the order of the record's
 * fields. Each finding has a field, the list the value belongs to (null for bounds and names), and
 * a sentence built from a label, the shown value and a reason. Most cases start from a record with
 * nothing amiss and change it in one place. Results are compared first as text, so a failure
 * prints both sets of findings, and then field by field and list by list. The tests also check
 * that checking leaves the record as it was, that an all-zero record gives no findings, and that
 * each label matches the form's.
 */
#include "item_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kve {
namespace {

// What a test expects of one finding: its field, its list and its sentence.
struct Expected {
  // The field whose control the finding belongs to; for the ability bytes this is abilityFlags,
  // and the list then tells which byte.
  Field field;
  // Null for findings that belong to no list: a current value or minimum above its maximum, and a
  // name without a terminating zero.
  const ItemList* list;
  std::string sentence;
};

// Reduces checkItem's findings to Expected, keeping their order, so each case compares against a
// plain table.
std::vector<Expected> seen(const ItemRecord& item) {
  std::vector<Expected> out;
  for (const Finding& f : checkItem(item)) out.push_back({f.field, f.list, f.sentence()});
  return out;
}

// Writes one line per finding, giving the field's name and the sentence, so that EXPECT_EQ on two
// of these strings prints both sets when they differ. An empty set becomes "(none)", so a missing
// finding shows as a visible difference rather than as an empty string.
std::string describe(const std::vector<Expected>& all) {
  std::string out;
  for (const auto& e : all) out += "  [" + std::string(fieldInfo(e.field).name) + "] " + e.sentence + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// A record with nothing amiss: both names with a terminating zero, every
// list on an entry of its own, every current value and minimum within its
// maximum. Each case changes it in one place.
ItemRecord sound() {
  ItemRecord r;
  r.setName(Field::identifiedName, "Long Sword");
  r.setName(Field::unidentifiedName, "Sword");
  // 0xFF is an entry of the prefix list (position 20 in StoredValueToEntryShown), so the prefix
  // gives no finding.
  r.setValue(Field::prefix, 0xFF);
  r.setValue(Field::suffix, 0x17);  // "17 - +X to Dexterity"
  // 0x3C is well inside the 227 pictures, which are numbered 0 to 226.
  r.setValue(Field::graphic, 0x3C);
  r.setSignedValue(Field::minDamage, 2);
  r.setSignedValue(Field::maxDamage, 10);
  // Current durability equal to its maximum is not above it, so no finding.
  r.setSignedValue(Field::currentDurability, 40);
  r.setSignedValue(Field::maxDurability, 40);
  return r;
}

// One change to the sound record, together with the findings it must give, in order.
struct Case {
  const char* what;
  void (*change)(ItemRecord&);
  std::vector<Expected> expected;
};

TEST(ItemCheck, EachFindingNamesItsFieldItsValueAndWhy) {
  const Case cases[] = {
      {"nothing amiss", [](ItemRecord&) {}, {}},
      {"a suffix no entry carries",
       [](ItemRecord& r) { r.setValue(Field::suffix, 0x0C); },
       {{Field::suffix, &lists::suffix, "Suffix: 0C is carried by no entry of the list."}}},
      {"a prefix no entry carries (11 is a text, not a code)",
       [](ItemRecord& r) { r.setValue(Field::prefix, 0x11); },
       {{Field::prefix, &lists::prefix, "Prefix: 11 is carried by no entry of the list."}}},
      {"a magic type no entry carries",
       [](ItemRecord& r) { r.setValue(Field::magicType, 0x29); },
       {{Field::magicType, &lists::magicType, "Magic Type: 29 is carried by no entry of the list."}}},
      {"an ability byte no entry of its list carries",
       [](ItemRecord& r) { r.setU8(218, 0x03); },
       {{Field::abilityFlags, &lists::ability3, "Abilities: 03 is carried by no entry of the third list."}}},
      {"an index past the entries of an index-coded list",
       [](ItemRecord& r) { r.setValue(Field::place, 8); },
       {{Field::place, &lists::place, "Item Place: 08 is carried by no entry of the list."}}},
      {"a 4-byte index past the entries",
       [](ItemRecord& r) { r.setValue(Field::uniqueItem, 0x10000); },
       {{Field::uniqueItem, &lists::uniqueItem, "Unique Item: 10000 is carried by no entry of the list."}}},
      {"identified neither 0 nor 1",
       [](ItemRecord& r) { r.setValue(Field::identified, 2); },
       {{Field::identified, &lists::identified, "Identified: 02 is carried by no entry of the list."}}},
      {"a picture number past the library",
       [](ItemRecord& r) { r.setValue(Field::graphic, 300); },
       {{Field::graphic, &lists::graphic,
         "Graphic: 12C (300) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)."}}},
      {"the first picture number past the library",
       [](ItemRecord& r) { r.setValue(Field::graphic, 227); },
       {{Field::graphic, &lists::graphic,
         "Graphic: E3 (227) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)."}}},
      {"current durability above its maximum",
       [](ItemRecord& r) {
         r.setSignedValue(Field::currentDurability, 50);
         r.setSignedValue(Field::maxDurability, 40);
       },
       {{Field::currentDurability, nullptr, "Current Durability: 50 is above Maximum Durability: 40."}}},
      {"current charges above a maximum of none",
       [](ItemRecord& r) { r.setSignedValue(Field::currentCharges, 3); },
       {{Field::currentCharges, nullptr, "Current Charges: 3 is above Maximum Charges: 0."}}},
      {"a minimum damage above its maximum",
       [](ItemRecord& r) { r.setSignedValue(Field::minDamage, 11); },
       {{Field::minDamage, nullptr, "Minimum Damage: 11 is above Maximum Damage: 10."}}},
      {"fire damage, compared as the signed numbers the form shows",
       [](ItemRecord& r) {
         // Read unsigned, -1 would be the largest value, and 1 would not be above it. Compared
         // signed, 1 is above -1, so the minimum is found.
         r.setSignedValue(Field::minFireDamage, 1);
         r.setSignedValue(Field::maxFireDamage, -1);
       },
       {{Field::minFireDamage, nullptr, "Min.Fire Damage: 1 is above Max. Fire Damage: -1."}}},
      {"lightning damage",
       [](ItemRecord& r) { r.setSignedValue(Field::minLightningDamage, 7); },
       {{Field::minLightningDamage, nullptr, "Min. Lit. Damage: 7 is above Max. Lit. Damage: 0."}}},
      {"a name without its terminating zero",
       [](ItemRecord& r) { std::memset(r.bytesOf(Field::unidentifiedName).data(), 'A', kNameSize); },
       {{Field::unidentifiedName, nullptr,
         "Unidentified Name: 64 characters fill its 64 bytes, with no terminating zero."}}},
      // Within bounds: equal values, a zero in the last byte of a name, a
      // negative current value.
      {"bounds and names just within",
       [](ItemRecord& r) {
         // Equal charges are not "above". A minimum of -3 lies below the maximum of 0. A name of
         // 63 letters plus a zero is terminated. 226 is the last picture, and 109 is the last of
         // the 110 unique items.
         r.setSignedValue(Field::currentCharges, 5);
         r.setSignedValue(Field::maxCharges, 5);
         r.setSignedValue(Field::minLightningDamage, -3);
         std::memset(r.bytesOf(Field::identifiedName).data(), 'B', kNameSize - 1);
         r.bytesOf(Field::identifiedName)[kNameSize - 1] = 0;
         r.setValue(Field::graphic, 226);
         r.setValue(Field::uniqueItem, 109);
       },
       {}},
  };
  for (const Case& c : cases) {
    // Labels any failure inside this loop with the case's description.
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh sound record, so one case's change never carries into the
    // next.
    ItemRecord r = sound();
    c.change(r);
    // A copy taken before checking, to prove that checkItem reads the record without writing to
    // it.
    const ItemRecord before = r;
    const auto found = seen(r);
    // The text comparison gives a readable failure. The ASSERT on size then stops the test before
    // the loop below indexes past the shorter vector.
    EXPECT_EQ(describe(found), describe(c.expected));
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].field, c.expected[i].field);
      // Lists are compared by address: the finding must point at the very list object, for example
      // &lists::ability3 for byte 218.
      EXPECT_EQ(found[i].list, c.expected[i].list);
    }
    EXPECT_EQ(r, before) << "checking changed the record";
  }
}

// One record with much amiss: every finding, in the order of the record's
// fields, the ability bytes from the first.
TEST(ItemCheck, ARecordWithSeveralFindingsGivesThemAllInTheOrderOfItsFields) {
  // The findings come out in the order of the record's fields, not the order of these changes.
  // Display Color comes first although quality is set second.
  ItemRecord r = sound();
  std::memset(r.bytesOf(Field::identifiedName).data(), 'Z', kNameSize);
  r.setValue(Field::quality, 3);
  r.setValue(Field::graphic, 0xFFFFFFFF);
  r.setSignedValue(Field::minDamage, 20);
  // Bytes 216 and 219 are the first and fourth ability bytes. Their two findings sit between the
  // damage and the durability findings, first list before fourth.
  r.setU8(216, 0x03);
  r.setU8(219, 0x03);
  r.setSignedValue(Field::currentDurability, 41);
  // 0x00 is not among the suffix list's codes.
  r.setValue(Field::suffix, 0x00);
  const std::vector<Expected> expected = {
      {Field::quality, &lists::quality, "Display Color: 03 is carried by no entry of the list."},
      {Field::identifiedName, nullptr, "Identified Name: 64 characters fill its 64 bytes, with no terminating zero."},
      {Field::graphic, &lists::graphic,
       "Graphic: FFFFFFFF (4294967295) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)."},
      {Field::minDamage, nullptr, "Minimum Damage: 20 is above Maximum Damage: 10."},
      {Field::abilityFlags, &lists::ability1, "Abilities: 03 is carried by no entry of the first list."},
      {Field::abilityFlags, &lists::ability4, "Abilities: 03 is carried by no entry of the fourth list."},
      {Field::currentDurability, nullptr, "Current Durability: 41 is above Maximum Durability: 40."},
      {Field::suffix, &lists::suffix, "Suffix: 00 is carried by no entry of the list."},
  };
  const auto found = seen(r);
  EXPECT_EQ(describe(found), describe(expected));
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].list, expected[i].list) << i;
  // The parts of a finding make its sentence.
  const Finding f = checkItem(r)[3];
  // Index 3 is the minimum damage finding in the order above. Its sentence is label, shown value
  // and reason joined by spaces with a closing full stop: "Minimum Damage: 20 is above Maximum
  // Damage: 10."
  EXPECT_EQ(f.label, "Minimum Damage:");
  EXPECT_EQ(f.value, 20u);
  EXPECT_EQ(f.shown, "20");
  EXPECT_EQ(f.reason, "is above Maximum Damage: 10");
}

// An all-zero record is no item (an empty slot, a new item): nothing is
// amiss, though its suffix 00 is none of the suffix list's codes. One byte
// set makes it an item, and then the suffix is found.
TEST(ItemCheck, AnAllZeroRecordHasNoFindings) {
  // A default record is all zeros, which counts as no item at all.
  ItemRecord r;
  EXPECT_TRUE(checkItem(r).empty());
  // Once the record holds one name letter, it is checked as an item. Of all its zero values, only
  // the suffix is then found.
  r.setName(Field::identifiedName, "A");
  EXPECT_EQ(describe(seen(r)), describe({{Field::suffix, &lists::suffix,
                                          "Suffix: 00 is carried by no entry of the list."}}));
}

// Every finding's label is the label of the form's control it belongs to.
TEST(ItemCheck, EveryLabelIsTheFormsLabelOfItsField) {
  ItemRecord r;
  r.bytes().fill(0xEE);  // every list off its entries, no name with a zero
  r.setSignedValue(Field::maxDamage, -1);
  const auto found = checkItem(r);
  ASSERT_FALSE(found.empty());
  for (const Finding& f : found) {
    SCOPED_TRACE(f.sentence());
    // A finding with a list takes the list's label, which the four ability lists share as
    // "Abilities:". Any other finding takes its field's label from fieldInfo.
    if (f.list) {
      EXPECT_EQ(f.label, f.list->label());
    } else {
      EXPECT_EQ(f.label, fieldInfo(f.field).label);
    }
    EXPECT_FALSE(f.label.empty());
    // rfind with position 0 is a starts-with test: the sentence must begin with the label, a
    // space, the shown value and a space.
    EXPECT_EQ(f.sentence().rfind(std::string(f.label) + " " + f.shown + " ", 0), 0u);
  }
}

}  // namespace
}  // namespace kve
