#include "item_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "test_files.h"

namespace kve {
namespace {

struct Layout { std::uint16_t offset; std::uint8_t width; };

// The record layout as the game defines it, written out independently of the
// model's own table.
const std::map<std::string, Layout> kLayout = {
    {"seed", {0, 4}}, {"createInfo", {4, 4}}, {"identified", {56, 4}}, {"quality", {60, 1}},
    {"unidentifiedName", {61, 64}}, {"identifiedName", {125, 64}}, {"place", {189, 1}},
    {"display", {190, 1}}, {"graphic", {192, 4}}, {"unidentifiedPrice", {196, 4}},
    {"identifiedPrice", {200, 4}}, {"minDamage", {204, 4}}, {"maxDamage", {208, 4}},
    {"armor", {212, 4}}, {"abilityFlags", {216, 4}}, {"magicType", {220, 4}}, {"spell", {224, 4}},
    {"currentCharges", {228, 4}}, {"maxCharges", {232, 4}}, {"currentDurability", {236, 4}},
    {"maxDurability", {240, 4}}, {"damageBonus", {244, 4}}, {"toHitBonus", {248, 4}},
    {"armorBonus", {252, 4}}, {"strengthBonus", {256, 4}}, {"magicBonus", {260, 4}},
    {"dexterityBonus", {264, 4}}, {"vitalityBonus", {268, 4}}, {"resistFire", {272, 4}},
    {"resistLightning", {276, 4}}, {"resistMagic", {280, 4}}, {"manaBonus", {284, 4}},
    {"lifeBonus", {288, 4}}, {"extraDamage", {292, 4}}, {"lightBonus", {300, 4}},
    {"spellBonus", {304, 4}}, {"uniqueItem", {308, 4}}, {"minFireDamage", {312, 4}},
    {"maxFireDamage", {316, 4}}, {"minLightningDamage", {320, 4}}, {"maxLightningDamage", {324, 4}},
    {"prefix", {332, 1}}, {"suffix", {333, 1}}, {"baseItem", {360, 4}},
};

ItemRecord patterned() {
  ItemRecord r;
  const auto p = test::pattern(kItemRecordSize);
  std::copy(p.begin(), p.end(), r.bytes().begin());
  return r;
}

TEST(ItemRecord, EveryFieldSitsAtItsOffsetAndWidth) {
  ASSERT_EQ(kFields.size(), kLayout.size());
  for (const auto& f : kFields) {
    SCOPED_TRACE(std::string(f.name));
    ASSERT_TRUE(kLayout.count(std::string(f.name)));
    EXPECT_EQ(f.offset, kLayout.at(std::string(f.name)).offset);
    EXPECT_EQ(f.width, kLayout.at(std::string(f.name)).width);
    EXPECT_EQ(fieldByName(f.name), f.field);
  }
}

TEST(ItemRecord, NumericWriteChangesExactlyItsOwnBytesLittleEndian) {
  for (const auto& f : kFields) {
    if (f.kind == FieldKind::Name) continue;
    SCOPED_TRACE(std::string(f.name));
    ItemRecord r = patterned();
    const ItemRecord before = r;
    r.setValue(f.field, 0x11223344u);
    for (std::size_t i = 0; i < kItemRecordSize; ++i) {
      const bool inside = i >= f.offset && i < f.offset + f.width;
      if (!inside) {
        EXPECT_EQ(r.u8(i), before.u8(i)) << "byte " << i;
      }
    }
    if (f.width == 1) {
      EXPECT_EQ(r.u8(f.offset), 0x44);
      EXPECT_EQ(r.value(f.field), 0x44u);
    } else {
      EXPECT_EQ(r.u8(f.offset), 0x44);
      EXPECT_EQ(r.u8(f.offset + 3), 0x11);
      EXPECT_EQ(r.value(f.field), 0x11223344u);
    }
  }
}

TEST(ItemRecord, FieldsAndReservedRangesCoverTheRecordOnce) {
  std::array<int, kItemRecordSize> owners{};
  for (const auto& f : kFields)
    for (int i = 0; i < f.width; ++i) ++owners[f.offset + i];
  for (const auto& r : kReservedRanges)
    for (int i = 0; i < r.length; ++i) ++owners[r.offset + i];
  for (std::size_t i = 0; i < kItemRecordSize; ++i) EXPECT_EQ(owners[i], 1) << "byte " << i;
}

TEST(ItemRecord, SignedFieldsReadBackNegative) {
  ItemRecord r;
  r.setSignedValue(Field::resistMagic, -25);
  EXPECT_EQ(r.signedValue(Field::resistMagic), -25);
  EXPECT_EQ(r.u8(280), 0xE7);
  EXPECT_EQ(r.u8(283), 0xFF);
}

TEST(ItemRecord, NameOf64BytesWithoutNulReadsAll64) {
  ItemRecord r;
  std::fill_n(r.bytes().begin() + 125, 64, std::uint8_t{'A'});
  EXPECT_EQ(r.name(Field::identifiedName), std::string(64, 'A'));
  // The neighbouring name ends at its own field even when it holds no NUL.
  std::fill_n(r.bytes().begin() + 61, 64, std::uint8_t{'B'});
  EXPECT_EQ(r.name(Field::unidentifiedName), std::string(64, 'B'));
}

TEST(ItemRecord, NameWriteStoresAtMost63AndLeavesBytesBehindTheNul) {
  struct Case { std::string text; std::size_t stored; };
  const Case cases[] = {{"", 0}, {"Heart", 5}, {std::string(63, 'x'), 63}, {std::string(64, 'y'), 63},
                        {std::string(200, 'z'), 63}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    ItemRecord r = patterned();
    const ItemRecord before = r;
    r.setName(Field::identifiedName, c.text);
    EXPECT_EQ(r.name(Field::identifiedName), c.text.substr(0, c.stored));
    EXPECT_EQ(r.u8(125 + c.stored), 0);
    for (std::size_t i = 0; i < kItemRecordSize; ++i)
      if (i < 125 || i > 125 + c.stored) {
        EXPECT_EQ(r.u8(i), before.u8(i)) << "byte " << i;
      }
  }
}

TEST(ItemRecord, ScaledBonusesShowTruncatedAndStoreTimes64) {
  struct Case { std::int32_t stored; std::int32_t shown; };
  const Case shown[] = {{0, 0}, {64, 1}, {100, 1}, {127, 1}, {-100, -1}, {-63, 0}, {-64, -1},
                        {INT32_MIN, INT32_MIN / 64}};
  for (const auto& c : shown) EXPECT_EQ(shownBonus(c.stored), c.shown) << c.stored;
  EXPECT_EQ(storedBonus(1), 64);
  EXPECT_EQ(storedBonus(-1), -64);
  // ×64 wraps around in 32 bits instead of overflowing.
  EXPECT_EQ(storedBonus(0x04000000), 0);
  EXPECT_EQ(storedBonus(0x02000000), INT32_MIN);
  EXPECT_EQ(storedBonus(INT32_MAX), -64);
}

TEST(ItemRecord, ClearZeroesEveryByteIncludingReserved) {
  ItemRecord r = patterned();
  r.clear();
  for (auto b : r.bytes()) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace kve
