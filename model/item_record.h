// The game's item record: a fixed 368-byte little-endian image.
//
// The record is kept as raw bytes and every field is read and written at its
// own offset with its own width, so bytes that no field names (the reserved
// ranges) pass through untouched, and a one-byte write changes one byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kve {

inline constexpr std::size_t kItemRecordSize = 368;
inline constexpr std::size_t kNameSize = 64;
inline constexpr std::size_t kNameMaxLength = 63;

enum class FieldKind : std::uint8_t {
  Signed32,    // shown and typed as a signed decimal number
  Unsigned32,  // a 32-bit code or count
  Unsigned8,   // a one-byte code
  Name,        // 64 bytes of NUL-terminated 8-bit text
};

enum class Field : std::uint8_t {
  seed, createInfo, identified, quality, unidentifiedName, identifiedName,
  place, display, graphic, unidentifiedPrice, identifiedPrice, minDamage,
  maxDamage, armor, abilityFlags, magicType, spell, currentCharges,
  maxCharges, currentDurability, maxDurability, damageBonus, toHitBonus,
  armorBonus, strengthBonus, magicBonus, dexterityBonus, vitalityBonus,
  resistFire, resistLightning, resistMagic, manaBonus, lifeBonus,
  extraDamage, lightBonus, spellBonus, uniqueItem, minFireDamage,
  maxFireDamage, minLightningDamage, maxLightningDamage, prefix, suffix,
  baseItem,
};

struct FieldInfo {
  Field field;
  std::string_view name;   // the field's name in the record
  std::uint16_t offset;
  std::uint8_t width;      // bytes
  FieldKind kind;
  std::string_view label;  // the label of the control that edits it; empty if none on the form
};

inline constexpr std::array<FieldInfo, 44> kFields{{
    {Field::seed, "seed", 0, 4, FieldKind::Signed32, ""},
    {Field::createInfo, "createInfo", 4, 4, FieldKind::Signed32, ""},
    {Field::identified, "identified", 56, 4, FieldKind::Unsigned32, "Identified:"},
    {Field::quality, "quality", 60, 1, FieldKind::Unsigned8, "Display Color:"},
    {Field::unidentifiedName, "unidentifiedName", 61, 64, FieldKind::Name, "Unidentified Name:"},
    {Field::identifiedName, "identifiedName", 125, 64, FieldKind::Name, "Identified Name:"},
    {Field::place, "place", 189, 1, FieldKind::Unsigned8, "Item Place:"},
    {Field::display, "display", 190, 1, FieldKind::Unsigned8, "Item Display:"},
    {Field::graphic, "graphic", 192, 4, FieldKind::Unsigned32, "Graphic:"},
    {Field::unidentifiedPrice, "unidentifiedPrice", 196, 4, FieldKind::Signed32, "Unidentified Price:"},
    {Field::identifiedPrice, "identifiedPrice", 200, 4, FieldKind::Signed32, "Identified Price:"},
    {Field::minDamage, "minDamage", 204, 4, FieldKind::Signed32, "Minimum Damage:"},
    {Field::maxDamage, "maxDamage", 208, 4, FieldKind::Signed32, "Maximum Damage:"},
    {Field::armor, "armor", 212, 4, FieldKind::Signed32, "Armor:"},
    {Field::abilityFlags, "abilityFlags", 216, 4, FieldKind::Unsigned32, "Abilities:"},
    {Field::magicType, "magicType", 220, 4, FieldKind::Unsigned32, "Magic Type:"},
    {Field::spell, "spell", 224, 4, FieldKind::Unsigned32, "Spell:"},
    {Field::currentCharges, "currentCharges", 228, 4, FieldKind::Signed32, "Current Charges:"},
    {Field::maxCharges, "maxCharges", 232, 4, FieldKind::Signed32, "Maximum Charges:"},
    {Field::currentDurability, "currentDurability", 236, 4, FieldKind::Signed32, "Current Durability:"},
    {Field::maxDurability, "maxDurability", 240, 4, FieldKind::Signed32, "Maximum Durability:"},
    {Field::damageBonus, "damageBonus", 244, 4, FieldKind::Signed32, "Damage Bonus (%):"},
    {Field::toHitBonus, "toHitBonus", 248, 4, FieldKind::Signed32, "To Hit Bonus(%):"},
    {Field::armorBonus, "armorBonus", 252, 4, FieldKind::Signed32, "Armor Bonus(%):"},
    {Field::strengthBonus, "strengthBonus", 256, 4, FieldKind::Signed32, "Strength Bonus:"},
    {Field::magicBonus, "magicBonus", 260, 4, FieldKind::Signed32, "Magic Bonus:"},
    {Field::dexterityBonus, "dexterityBonus", 264, 4, FieldKind::Signed32, "Dexterity Bonus:"},
    {Field::vitalityBonus, "vitalityBonus", 268, 4, FieldKind::Signed32, "Vitaility Bonus:"},
    {Field::resistFire, "resistFire", 272, 4, FieldKind::Signed32, "Resist Fire:"},
    {Field::resistLightning, "resistLightning", 276, 4, FieldKind::Signed32, "Resist Lit.:"},
    {Field::resistMagic, "resistMagic", 280, 4, FieldKind::Signed32, "Resist Magic:"},
    {Field::manaBonus, "manaBonus", 284, 4, FieldKind::Signed32, "Mana Bonus:"},
    {Field::lifeBonus, "lifeBonus", 288, 4, FieldKind::Signed32, "Life Bonus:"},
    {Field::extraDamage, "extraDamage", 292, 4, FieldKind::Signed32, "Extra Damage:"},
    {Field::lightBonus, "lightBonus", 300, 4, FieldKind::Signed32, "Light Bonus:"},
    {Field::spellBonus, "spellBonus", 304, 4, FieldKind::Signed32, "Spell Bonus:"},
    {Field::uniqueItem, "uniqueItem", 308, 4, FieldKind::Unsigned32, "Unique Item:"},
    {Field::minFireDamage, "minFireDamage", 312, 4, FieldKind::Signed32, "Min.Fire Damage:"},
    {Field::maxFireDamage, "maxFireDamage", 316, 4, FieldKind::Signed32, "Max. Fire Damage:"},
    {Field::minLightningDamage, "minLightningDamage", 320, 4, FieldKind::Signed32, "Min. Lit. Damage:"},
    {Field::maxLightningDamage, "maxLightningDamage", 324, 4, FieldKind::Signed32, "Max. Lit. Damage:"},
    {Field::prefix, "prefix", 332, 1, FieldKind::Unsigned8, "Prefix:"},
    {Field::suffix, "suffix", 333, 1, FieldKind::Unsigned8, "Suffix:"},
    {Field::baseItem, "baseItem", 360, 4, FieldKind::Signed32, ""},
}};

// The table is indexed by the field: each row sits at its field's place in the
// enum, and every field has its row.
constexpr bool eachRowSitsAtItsField() {
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (static_cast<std::size_t>(kFields[i].field) != i) return false;
  return static_cast<std::size_t>(Field::baseItem) + 1 == kFields.size();
}
static_assert(eachRowSitsAtItsField(), "kFields must hold one row per Field, in the enum's order");

constexpr const FieldInfo& fieldInfo(Field f) { return kFields[static_cast<std::size_t>(f)]; }

// Byte ranges that no field names; they are carried through untouched.
struct ByteRange { std::uint16_t offset; std::uint16_t length; };
inline constexpr std::array<ByteRange, 6> kReservedRanges{{
    {8, 48}, {191, 1}, {296, 4}, {328, 4}, {334, 26}, {364, 4},
}};

class ItemRecord {
 public:
  using Bytes = std::array<std::uint8_t, kItemRecordSize>;

  ItemRecord() = default;
  explicit ItemRecord(const Bytes& b) : bytes_(b) {}

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  void clear() { bytes_.fill(0); }

  // Raw little-endian access at any offset.
  std::uint8_t u8(std::size_t offset) const { return bytes_[offset]; }
  void setU8(std::size_t offset, std::uint8_t v) { bytes_[offset] = v; }
  // Reads or writes `width` (1 or 4) bytes.
  std::uint32_t raw(std::size_t offset, std::size_t width) const;
  void setRaw(std::size_t offset, std::size_t width, std::uint32_t v);

  // Numeric fields at their own width; one-byte fields read as 0..255.
  std::uint32_t value(Field f) const;
  std::int32_t signedValue(Field f) const { return static_cast<std::int32_t>(value(f)); }
  void setValue(Field f, std::uint32_t v);
  void setSignedValue(Field f, std::int32_t v) { setValue(f, static_cast<std::uint32_t>(v)); }

  // The bytes a field or a range of the record takes, to read or fill whole.
  std::span<const std::uint8_t> bytesOf(Field f) const;
  std::span<std::uint8_t> bytesOf(Field f);
  std::span<const std::uint8_t> bytesOf(ByteRange range) const { return std::span(bytes_).subspan(range.offset, range.length); }
  std::span<std::uint8_t> bytesOf(ByteRange range) { return std::span(bytes_).subspan(range.offset, range.length); }

  // A name is the bytes up to the first NUL, or all 64 bytes without one.
  std::string name(Field f) const;
  // Stores at most 63 characters and a NUL; bytes behind the NUL stay.
  void setName(Field f, std::string_view text);

  friend bool operator==(const ItemRecord&, const ItemRecord&) = default;

 private:
  Bytes bytes_{};
};

// Mana and life bonuses are stored as 64 times what the player sees.
// Shown: quotient truncated toward zero. Stored: ×64 with 32-bit wrap-around.
constexpr std::int32_t shownBonus(std::int32_t stored) { return stored / 64; }
constexpr std::int32_t storedBonus(std::int32_t shown) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(shown) * 64u);
}
constexpr bool isScaledBonus(Field f) { return f == Field::manaBonus || f == Field::lifeBonus; }

}  // namespace kve
