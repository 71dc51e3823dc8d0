/*
 * Checks the item record model against a layout written out separately: each field's name, offset
 * and width, their order through the record, and that fields plus reserved ranges claim every byte
 * exactly once. The other tests start from a record filled with a non-repeating, non-zero pattern
 * and compare it with a copy, so a write that strays outside its field shows. They cover
 * little-endian numeric writes, signed read-back, 64-byte names with and without a NUL, the ×64
 * bonus scaling and clearing.
 */
#include "item_record.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "test_files.h"

namespace kve {
namespace {

// One expected row: field and name must match what fieldInfo returns, and offset and width are in
// bytes (widths here are 1, 4 or 64).
struct Layout { Field field; std::string_view name; std::uint16_t offset; std::uint8_t width; };

// The record layout as the game defines it, written out independently of the
// model's own table, field by field.
constexpr Layout kLayout[] = {
    {Field::seed, "seed", 0, 4},
    {Field::createInfo, "createInfo", 4, 4},
    {Field::identified, "identified", 56, 4},
    {Field::quality, "quality", 60, 1},
    {Field::unidentifiedName, "unidentifiedName", 61, 64},
    {Field::identifiedName, "identifiedName", 125, 64},
    {Field::place, "place", 189, 1},
    {Field::display, "display", 190, 1},
    {Field::graphic, "graphic", 192, 4},
    {Field::unidentifiedPrice, "unidentifiedPrice", 196, 4},
    {Field::identifiedPrice, "identifiedPrice", 200, 4},
    {Field::minDamage, "minDamage", 204, 4},
    {Field::maxDamage, "maxDamage", 208, 4},
    {Field::armor, "armor", 212, 4},
    {Field::abilityFlags, "abilityFlags", 216, 4},
    {Field::magicType, "magicType", 220, 4},
    {Field::spell, "spell", 224, 4},
    {Field::currentCharges, "currentCharges", 228, 4},
    {Field::maxCharges, "maxCharges", 232, 4},
    {Field::currentDurability, "currentDurability", 236, 4},
    {Field::maxDurability, "maxDurability", 240, 4},
    {Field::damageBonus, "damageBonus", 244, 4},
    {Field::toHitBonus, "toHitBonus", 248, 4},
    {Field::armorBonus, "armorBonus", 252, 4},
    {Field::strengthBonus, "strengthBonus", 256, 4},
    {Field::magicBonus, "magicBonus", 260, 4},
    {Field::dexterityBonus, "dexterityBonus", 264, 4},
    {Field::vitalityBonus, "vitalityBonus", 268, 4},
    {Field::resistFire, "resistFire", 272, 4},
    {Field::resistLightning, "resistLightning", 276, 4},
    {Field::resistMagic, "resistMagic", 280, 4},
    {Field::manaBonus, "manaBonus", 284, 4},
    {Field::lifeBonus, "lifeBonus", 288, 4},
    {Field::extraDamage, "extraDamage", 292, 4},
    {Field::lightBonus, "lightBonus", 300, 4},
    {Field::spellBonus, "spellBonus", 304, 4},
    {Field::uniqueItem, "uniqueItem", 308, 4},
    {Field::minFireDamage, "minFireDamage", 312, 4},
    {Field::maxFireDamage, "maxFireDamage", 316, 4},
    {Field::minLightningDamage, "minLightningDamage", 320, 4},
    {Field::maxLightningDamage, "maxLightningDamage", 324, 4},
    {Field::prefix, "prefix", 332, 1},
    {Field::suffix, "suffix", 333, 1},
    {Field::baseItem, "baseItem", 360, 4},
};

// Copies the pattern into the whole record, so every byte is non-zero and differs from its
// neighbours; this relies on pattern returning exactly kItemRecordSize bytes.
ItemRecord patterned() {
  ItemRecord r;
  const auto p = test::pattern(kItemRecordSize);
  std::copy(p.begin(), p.end(), r.bytes().begin());
  return r;
}

// Asked for by its field, the table answers with that field's own row.
TEST(ItemRecord, EveryFieldSitsAtItsOffsetAndWidth) {
  // ASSERT rather than EXPECT because the loop walks only kLayout, so a field missing from it
  // would otherwise go unchecked.
  ASSERT_EQ(kFields.size(), std::size(kLayout));
  for (const auto& c : kLayout) {
    SCOPED_TRACE(std::string(c.name));
    const FieldInfo& f = fieldInfo(c.field);
    EXPECT_EQ(f.field, c.field);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.offset, c.offset);
    EXPECT_EQ(f.width, c.width);
  }
}

// The fields follow one another through the record in the enum's order, so a
// row out of its place in the table shows as an offset that goes back.
TEST(ItemRecord, FieldsInEnumOrderLieOneAfterAnother) {
  // One past the last byte of the previous field; starting at 0 lets seed at offset 0 pass. Gaps
  // are allowed and overlaps are not: after createInfo, end is 8, and identified at 56 passes.
  std::size_t end = 0;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const FieldInfo& f = fieldInfo(static_cast<Field>(i));
    SCOPED_TRACE(std::string(f.name));
    // The row found for index i must carry field i, so fieldInfo is indexed by the enum's value.
    EXPECT_EQ(static_cast<std::size_t>(f.field), i);
    EXPECT_GE(f.offset, end);
    end = std::size_t{f.offset} + f.width;
  }
  // The last field, baseItem, ends at 360 + 4 = 364, which must still lie inside the record.
  EXPECT_LE(end, kItemRecordSize);
}

TEST(ItemRecord, NumericWriteChangesExactlyItsOwnBytesLittleEndian) {
  for (const auto& f : kFields) {
    // Name fields are written through setName, which is tested separately below.
    if (f.kind == FieldKind::Name) continue;
    SCOPED_TRACE(std::string(f.name));
    ItemRecord r = patterned();
    const ItemRecord before = r;
    // Every byte of 0x11223344 differs, so order shows: little-endian puts 0x44 at the offset and
    // 0x11 three bytes on, and a 1-byte field keeps only the low byte 0x44 without spilling into
    // its neighbour.
    r.setValue(f.field, 0x11223344u);
    for (std::size_t i = 0; i < kItemRecordSize; ++i) {
      // Bytes inside the field are checked through the value assertions below; every other byte
      // must still equal the pattern copy.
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
  // Counts how many fields or reserved ranges claim each byte: a gap leaves 0 and an overlap gives
  // 2.
  std::array<int, kItemRecordSize> owners{};
  for (const auto& f : kFields)
    for (int i = 0; i < f.width; ++i) ++owners[f.offset + i];
  for (const auto& r : kReservedRanges)
    for (int i = 0; i < r.length; ++i) ++owners[r.offset + i];
  for (std::size_t i = 0; i < kItemRecordSize; ++i) EXPECT_EQ(owners[i], 1) << "byte " << i;
}

TEST(ItemRecord, SignedFieldsReadBackNegative) {
  ItemRecord r;
  // -25 in 32-bit two's complement is 0xFFFFFFE7, so resistMagic at 280 gets the low byte 0xE7 and
  // byte 283 gets 0xFF.
  r.setSignedValue(Field::resistMagic, -25);
  EXPECT_EQ(r.signedValue(Field::resistMagic), -25);
  EXPECT_EQ(r.u8(280), 0xE7);
  EXPECT_EQ(r.u8(283), 0xFF);
}

TEST(ItemRecord, NameOf64BytesWithoutNulReadsAll64) {
  ItemRecord r;
  // identifiedName starts at 125; with all 64 bytes set and no NUL, the read must stop at the
  // field's width and not run on into place at 189.
  std::fill_n(r.bytes().begin() + 125, 64, std::uint8_t{'A'});
  EXPECT_EQ(r.name(Field::identifiedName), std::string(64, 'A'));
  // The neighbouring name ends at its own field even when it holds no NUL.
  std::fill_n(r.bytes().begin() + 61, 64, std::uint8_t{'B'});
  EXPECT_EQ(r.name(Field::unidentifiedName), std::string(64, 'B'));
}

TEST(ItemRecord, NameWriteStoresAtMost63AndLeavesBytesBehindTheNul) {
  struct Case { std::string text; std::size_t stored; };
  // Empty, short and exactly 63 characters are stored whole; 64 and 200 are both cut to 63, which
  // leaves the field's last byte for the NUL.
  const Case cases[] = {{"", 0}, {"Heart", 5}, {std::string(63, 'x'), 63}, {std::string(64, 'y'), 63},
                        {std::string(200, 'z'), 63}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    ItemRecord r = patterned();
    const ItemRecord before = r;
    r.setName(Field::identifiedName, c.text);
    EXPECT_EQ(r.name(Field::identifiedName), c.text.substr(0, c.stored));
    // The NUL follows the stored text; for 63 characters it is byte 188, the field's last.
    EXPECT_EQ(r.u8(125 + c.stored), 0);
    for (std::size_t i = 0; i < kItemRecordSize; ++i)
      if (i < 125 || i > 125 + c.stored) {
        EXPECT_EQ(r.u8(i), before.u8(i)) << "byte " << i;
      }
  }
}

TEST(ItemRecord, ScaledBonusesShowTruncatedAndStoreTimes64) {
  struct Case { std::int32_t stored; std::int32_t shown; };
  // Division by 64 truncates toward zero: 100 gives 1, -100 gives -1 rather than -2, and -63 gives
  // 0 rather than -1.
  const Case shown[] = {{0, 0}, {64, 1}, {100, 1}, {127, 1}, {-100, -1}, {-63, 0}, {-64, -1},
                        {INT32_MIN, INT32_MIN / 64}};
  for (const auto& c : shown) EXPECT_EQ(shownBonus(c.stored), c.shown) << c.stored;
  EXPECT_EQ(storedBonus(1), 64);
  EXPECT_EQ(storedBonus(-1), -64);
  // ×64 wraps around in 32 bits instead of overflowing.
  EXPECT_EQ(storedBonus(0x04000000), 0);
  // 0x02000000 × 64 is 2^31, which wraps to INT32_MIN; INT32_MAX × 64 is 2^37 − 64, whose low 32
  // bits are 0xFFFFFFC0, that is -64.
  EXPECT_EQ(storedBonus(0x02000000), INT32_MIN);
  EXPECT_EQ(storedBonus(INT32_MAX), -64);
}

TEST(ItemRecord, ClearZeroesEveryByteIncludingReserved) {
  // Starts patterned so that clear has a non-zero value to erase in every byte, the reserved
  // ranges included.
  ItemRecord r = patterned();
  r.clear();
  for (auto b : r.bytes()) EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace kve
