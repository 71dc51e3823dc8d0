// The fourteen item lists of the main form: the text of every entry, the value
// each entry carries, and the field (or the byte of it) that the list writes.
//
// Index-coded lists: an entry's value is its position. Code-mapped lists: an
// entry's value is the code at the start of its text, with one exception in
// the prefix list ("11 - Extra Lightning Damage" carries 0x10).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "item_record.h"

namespace kve {

namespace list_data {
// Index-coded: the two entries carry 0 and 1, their positions.
inline constexpr std::string_view kIdentifiedTexts[] = {
    "00 - No",
    "01 - Yes",
};
// Index-coded; any stored value above 2 shows as the unlisted entry at position 3.
inline constexpr std::string_view kQualityTexts[] = {
    "00 - Mundane",
    "01 - Magical",
    "02 - Unique",
};
// Index-coded; the codes 00 to 07 equal the positions, as an index-coded list needs.
inline constexpr std::string_view kPlaceTexts[] = {
    "00 - Undefined",
    "01 - 1 Hand Weapon",
    "02 - 2 Hand Weapon",
    "03 - Body Armor",
    "04 - Helmet",
    "05 - Ring",
    "06 - Amulet",
    "07 - Non-Equipped",
};
// Index-coded, six entries carrying the values 0 to 5.
inline constexpr std::string_view kDisplayTexts[] = {
    "00 - Undefined",
    "01 - Weapon",
    "02 - Armor",
    "03 - None",
    "04 - Gold",
    "05 - Ear",
};
// Code-mapped: entry i carries kPrefixValues[i], so the two arrays are read in step and must keep
// the same length and order. Codes such as 0C and 0D are carried by no entry and show as unlisted.
inline constexpr std::string_view kPrefixTexts[] = {
    "00 - +X% To Hit",
    "01 - -X% To Hit",
    "02 - +X% Damage",
    "03 - -X% Damage",
    "04 - +X% To Hit, +Y% Damage",
    "05 - -X% To Hit, -Y% Damage",
    "06 - +X% To Armor",
    "07 - -X% To Armor",
    "08 - +X% Resist Fire",
    "09 - +X% Resist Lightning",
    "0A - +X% Resist Magic",
    "0B - +X% Resist All",
    "0E - +X Spells Level",
    "0F - Extra Charges",
    "11 - Extra Lightning Damage",
    "21 - +X Mana",
    "22 - -X Mana",
    "57 - ?Jester's?",
    "58 - ?Crystaline?",
    "59 - ?Doppleganger's?",
    "FF - None",
};
// Twenty-one values, one for each text above; position 14 holds 0x10 for the text that starts with
// "11".
inline constexpr std::uint32_t kPrefixValues[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0E, 0x0F, 0x10, 0x21, 0x22, 0x57, 0x58, 0x59, 0xFF};
// Code-mapped with kSuffixValues. Unlike the prefix list, no entry carries 0, so checkItem reports
// a suffix of 0 unless the whole record is zero.
inline constexpr std::string_view kSuffixTexts[] = {
    "13 - +X to Strength",
    "14 - -X to Strength",
    "15 - +X to Magic",
    "16 - -X to Magic",
    "17 - +X to Dexterity",
    "18 - -X to Dexterity",
    "19 - +X to Vitality",
    "1A - -X to Vitality",
    "1B - +X to All",
    "1C - -X to All",
    "1D - +X Damage",
    "1E - -X Damage",
    "1F - +X to Life",
    "20 - -X to Life",
    "23 - +X% to Durability",
    "24 - -X% to Durability",
    "25 - Indestructible",
    "26 - +X% to Light",
    "27 - -X% to Light",
    "2A - +X Fire Damage",
    "2B - +X Lightning Damage",
    "35 - Knocks Target Back",
    "37 - Steals X% Mana",
    "38 - Steals X% Life",
    "39 - Damage Target's Armor",
    "3A - Fast Attack",
    "3B - Fast Hit Recovery",
    "3C - Fast Block",
    "3D - +X Extra Damage",
    "FF - None",
};
// Thirty values, in step with the thirty texts; here each value equals the code at the start of
// its text.
inline constexpr std::uint32_t kSuffixValues[] = {0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2A, 0x2B, 0x35, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0xFF};
// Index-coded: picture n is entry n, and item_check asserts that this array's size equals
// kGraphicCount. Names repeat (two entries read "Composite Bow"), but their positions, and so
// their values, differ. entryName handles the one text written without a dash.
inline constexpr std::string_view kGraphicTextsData[] = {
    "00 - Potion of Full Mana",
    "01 - Scroll",
    "02 - Scroll (Brown Paper)",
    "03 - Scroll (Blue String)",
    "04 - Small Gold Pile",
    "05 - Medium Gold Pile",
    "06 - Large Gold Pile",
    "07 - Gold Ring",
    "08 - The Bleeder",
    "09 - Bramble",
    "0A - Ring of Truth",
    "0B - Ring of Rhega",
    "0C - Ring",
    "0D - Ring of Engagement",
    "0E - Constricting Ring",
    "0F - Spectral Elixir",
    "10 - Multicolored Potion",
    "11 - Golden Elixir",
    "12 - Empyrean Band",
    "13 - Sorcerror Ear",
    "14 - Warrior Ear",
    "15 - Rogue Ear",
    "16 - Brass Sphere",
    "17 - Brass Cube",
    "18 - Brass Tetrahedron",
    "19 - Blood Stone",
    "1A - Red Sphere",
    "1B - Blue Cube",
    "1C - Orange Tetrahedron",
    "1D - Black Test Tube",
    "1E - Oil",
    "1F - Elixir of Vitality",
    "20 - Potion of Healing",
    "21 - Potion of Full Rejuvanation",
    "22 - Elixir of Magic",
    "23 - Potion of Full Healing",
    "24 - Elixir of Dexterity",
    "25 - Potion of Rejuvenation",
    "26 - Elixir of Strength",
    "27 - Potion of Mana",
    "28 - Brain",
    "29 - Claw",
    "2A - Tooth",
    "2B - Bread",
    "2C - Optic Amulet",
    "2D - Amulet",
    "2E - Black Amulet",
    "2F - Bug",
    "30 - Ankh",
    "31 - Pouch",
    "32 - Wizardspike",
    "33 - Dagger",
    "34 - Bottle",
    "35 - Black Razor",
    "36 - Dagger (unknown)",
    "37 - Snap Blade",
    "38 - Blade",
    "39 - Bastard Sword",
    "3A - The Execuioner's Blade",
    "3B - Mace",
    "3C - Long Sword",
    "3D - Broad Sword / Griswold's Edge",
    "3E - Falchion",
    "3F - Morning Star",
    "40 - Short Sword",
    "41 - Claymore",
    "42 - Club",
    "43 - Sabre",
    "44 - Gryphon's Claw / Falcon's Talon",
    "45 - Bone Club",
    "46 - Spiked Club",
    "47 - Spiked Board",
    "48 - Scimitar",
    "49 - Blue Sword",
    "4A - Ugly Sword",
    "4B - Full Helm",
    "4C - Magic Rock",
    "4D - The Undead Crown",
    "4E - The Undead Crown",
    "4F - Royal Circlet",
    "50 - Fool's Crest",
    "51 - Harlequin Crest",
    "52 - Helm",
    "53 - Buckler",
    "54 - Horned Helm",
    "55 - Veil of Steel / Gotterdamerung",
    "56 - Book (Black)",
    "57 - Book (Red)",
    "58 - Book (Blue)",
    "59 - Black Mushroom",
    "5A - Skull Cap",
    "5B - Cap",
    "5C - Torn Flesh of Souls",
    "5D - Thinking Cap",
    "5E - Red Tunic",
    "5F - Crown",
    "60 - Cathedral Map",
    "61 - Fungal Tome",
    "62 - Great Helm",
    "63 - OverLord's Helm",
    "64 - Blue Shield",
    "65 - Battle Axe",
    "66 - Hunter's Bow",
    "67 - Field Plate / Plate Mail",
    "68 - Stonecleaver",
    "69 - Small Shield",
    "6A - Cleaver",
    "6B - Studded Leather Armor",
    "6C - Composite Bow",
    "6D - Short Staff / Quarter Staff",
    "6E - Two-Handed Sword",
    "6F - Chain Mail",
    "70 - Small Axe",
    "71 - Kite Shield",
    "72 - Scale Mail",
    "73 - Thick Shield",
    "74 - Split Skull Shield",
    "75 - Dragon's Breach",
    "76 - Short Bow",
    "77 - Long War Bow / Long Battle Bow",
    "78 - Bow (Unknown)",
    "79 - War Hammer",
    "7A - Maul",
    "7B - Long Staff",
    "7C - War Staff",
    "7D - Weird Staff",
    "7E - Tavern Sign",
    "7F - Hard Leather Armor",
    "80 - Rags",
    "81 - Quilted Armor",
    "82 - Three Ball Flail",
    "83 - Flail",
    "84 - Tower Shield",
    "85 - Composite Bow",
    "86 - Great Sword",
    "87 - Leather Armor",
    "88 - Splint Mail",
    "89 - Robes",
    "8A - Wisdom's Wrap / Rainbow Cloak",
    "8B - Dirty Shirt",
    "8C - Anvil of Fury",
    "8D - Broad Axe",
    "8E - Large Axe",
    "8F - Great Axe",
    "90 - Axe",
    "91 - Unknown Axe",
    "92 - Holy Defender / Blackoak Shield",
    "93 - Large Shield",
    "94 - Gothic Shield",
    "95 - Cloak",
    "96 - Cape",
    "97 - Full Plate Mail",
    "98 - Gothic Plate",
    "99 - Breast Plate",
    "9A - Ring Mail",
    "9B - Staff of Lazarus",
    "9C - Sharp Beak",
    "9D - Arkaine's Valor",
    "9E - The Needler",
    "9F - Naj's Light Plate",
    "A0 - The Grizzly",
    "A1 - The Grandfather",
    "A2 - The Protector",
    "A3 - Messershmidt's Reaver",
    "A4 - Windforce",
    "A5 - Short War Bow",
    "A6 - Composite Staff",
    "A7 - Short Battle Bow",
    "A8 - Xorine's Ring",
    "A9 - Blue Orb Ring",
    "AA - Amulet of Warding",
    "AB - Flower Amulet",
    "AC - Globe Amulet",
    "AD - Karik's Ring",
    "AE - Gold/Silver Ring",
    "AF - Pentagram Amulet",
    "B0 - Mercurial Ring",
    "B1 - Ring of Thunder",
    "B2 - Dark Rock Amulet",
    "B3 Giant's Knuckle",
    "B4 - Auric Amulet",
    "B5 - Ring of Mystics",
    "B6 - Brown Ring",
    "B7 - Acolyte's Amulet",
    "B8 - Ring of Magma",
    "B9 - Hexagram Amulet",
    "BA - Gladiatior's Ring",
    "BB - Rune Bomb",
    "BC - Theodore",
    "BD - Torn Note 1",
    "BE - Torn Note 2",
    "BF - Torn Note 3",
    "C0 - Reconstructed Note",
    "C1 - Rune of Fire",
    "C2 - Greater Rune of Fire",
    "C3 - Rune of Lightning",
    "C4 - Greater Rune of Lightning",
    "C5 - Rune of Stone",
    "C6 - Grey Suit",
    "C7 - Brown Suit",
    "C8 - Eater of Souls",
    "C9 - Hole Sword",
    "CA - Saw Sword",
    "CB - Armor of Gloom",
    "CC - Bone Chain Armor",
    "CD - Thunderclap",
    "CE - Diamondedge",
    "CF - Harlequin Staff",
    "D0 - Blue Crystal Staff",
    "D1 - Flambeau",
    "D2 - Gnat Sting",
    "D3 - Red Orb Axe",
    "D4 - Spiked Orb Mace",
    "D5 - Steel Jagged Mace",
    "D6 - Backbone Hammer",
    "D7 - Hip Hammer",
    "D8 - Spine Mace",
    "D9 - Bone Mace",
    "DA - Bone",
    "DB - Blitzen",
    "DC - Spiked Star Mace",
    "DD - Hole Red Orb Sword",
    "DE - Hole Red Orb Axe",
    "DF - Spiked Star",
    "E0 - Multi-Blade Axe",
    "E1 - Demon Plate Armor",
    "E2 - Bovine Plate",
};
// Index-coded, codes 00 to 33 in order; any spell number from 0x34 up shows as unlisted.
inline constexpr std::string_view kSpellTexts[] = {
    "00 - None",
    "01 - Firebolt",
    "02 - Healing",
    "03 - Lightning",
    "04 - Flash",
    "05 - Identify",
    "06 - Fire Wall",
    "07 - Town Portal",
    "08 - Stone Curse",
    "09 - Infravision",
    "0A - Phasing",
    "0B - Mana Shield",
    "0C - Fireball",
    "0D - Guardian",
    "0E - Chain Lightning",
    "0F - Flame Wave",
    "10 - Doom Serpents",
    "11 - Blood Ritual",
    "12 - Nova",
    "13 - Invisibility",
    "14 - Inferno",
    "15 - Golem",
    "16 - Blood Boil",
    "17 - Teleport",
    "18 - Apocalypse",
    "19 - Etherealize",
    "1A - Item Repair",
    "1B - Staff Recharge",
    "1C - Trap Disarm",
    "1D - Elemental",
    "1E - Charged Bolt",
    "1F - Holy Bolt",
    "20 - Resurect",
    "21 - Telekinesis",
    "22 - Heal Other",
    "23 - Blood Star",
    "24 - Bone Spirit",
    "25 - Mana",
    "26 - Magi",
    "27 - Jester",
    "28 - Lightning Wall",
    "29 - Immolation",
    "2A - Warp",
    "2B - Reflect",
    "2C - Bersek",
    "2D - Ring Of Fire",
    "2E - Search",
    "2F - Rune Of Fire",
    "30 - Rune Of Lightning",
    "31 - Greater Rune Of Lightning",
    "32 - Greater Rune Of Fire",
    "33 - Rune Of Stone",
};
// Code-mapped with kMagicTypeValues. Several texts share one code: the eight scrolls at 15 and the
// ten at 16 each write the same value. entryForValue takes the first match, so a stored 0x15 shows
// as the first scroll whichever one was chosen.
inline constexpr std::string_view kMagicTypeTexts[] = {
    "00 - None",
    "02 - Potion of Full Healing",
    "03 - Potion of Healing",
    "06 - Potion of Mana",
    "07 - Potion of Full Mana",
    "0A - Elixir of Strength",
    "0B - Elixir of Magic",
    "0C - Elixir of Dexterity",
    "12 - Potion of Rejuvenation",
    "13 - Potion of Full Rejuvenation",
    "15 - Scroll of Apocalypse",
    "15 - Scroll of Healing",
    "15 - Scroll of Identify",
    "15 - Scroll of Infravision",
    "15 - Scroll of Nova",
    "15 - Scroll of Phasing",
    "15 - Scroll of Teleport",
    "15 - Scroll of Town Portal",
    "16 - Scroll of Chain Lightning",
    "16 - Scroll of Fireball",
    "16 - Scroll of Fire Wall",
    "16 - Scroll of Flash",
    "16 - Scroll of Golem",
    "16 - Scroll of Guardian",
    "16 - Scroll of Inferno",
    "16 - Scroll of Lightning",
    "16 - Scroll of Resurect",
    "16 - Scroll of Stone Curse    ",
    "17 - Staff",
    "18 - Book",
    "19 - Ring",
    "1A - Amulet",
    "1F - Oil Of Accuracy",
    "20 - Oil Of Mastery",
    "21 - Oil Of Sharpness",
    "22 - Oil Of Death",
    "23 - Oil Of Skill",
    "24 - Blacksmith Oil",
    "25 - Oil Of Fortitude",
    "26 - Unknown",
    "27 - Oil Of Hardening",
    "28 - Oil Of Imperviousness",
    "2A - Cathedral Map",
    "2B - Ear",
    "2C - Spectral Elixir",
    "2F - Rune Of Fire",
    "30 - Rune Of Lightning",
    "31 - Greater Rune Of Lightning",
    "32 - Greater Rune Of Fire",
    "33 - Rune Of Stone",
    "35 - Auric Amulet",
    "36 - Reconstructed Note",
};
// Fifty-two values in step with the texts above, duplicates included.
inline constexpr std::uint32_t kMagicTypeValues[] = {0x00, 0x02, 0x03, 0x06, 0x07, 0x0A, 0x0B, 0x0C, 0x12, 0x13, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2A, 0x2B, 0x2C, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x35, 0x36};
// Each of the four ability lists edits one byte of abilityFlags; this one edits byte 0. Every
// entry but "None" is a single bit, so a byte with two bits set, such as 0x03, matches no entry
// and is shown and reported as unlisted.
inline constexpr std::string_view kAbilityFirstTexts[] = {
    "00 - None",
    "01 - Infravision",
    "02 - Life Stealing",
    "04 - Speed Arrows",
    "08 - Fire Damage",
    "10 - Fire Damage",
    "20 - Lightning Damage",
    "40 - Constantly Lose Hit Points",
    "80 - ???",
};
// Byte 1 of abilityFlags; it uses the same nine values as the other three ability lists.
inline constexpr std::string_view kAbilitySecondTexts[] = {
    "00 - None",
    "01 - ???",
    "02 - ???",
    "04 - ???",
    "08 - Knock Target Back",
    "10 - ???",
    "20 - Steal 3% Mana",
    "40 - Steal 5% Mana",
    "80 - Steal 3% Life",
};
// Byte 2 of abilityFlags, with the same single-bit values.
inline constexpr std::string_view kAbilityThirdTexts[] = {
    "00 - None",
    "01 - Steal 5% Life",
    "02 - Quick Attack",
    "04 - Fast Attack",
    "08 - Faster Attack",
    "10 - Fastest Attack",
    "20 - Fast Hit Recovery",
    "40 - Faster Hit Recovery",
    "80 - Fastest Hit Recovery",
};
// Byte 3 of abilityFlags, the last of the four.
inline constexpr std::string_view kAbilityFourthTexts[] = {
    "00 - None",
    "01 - Fast Block",
    "02 - Lightning Damage",
    "04 - Thorn Damage",
    "08 - Lose All Mana",
    "10 - Absorb Half Trap Damage",
    "20 - ???",
    "40 - +200% Damage vs. Demons",
    "80 - All Resistances 0%",
};
// Shared by all four ability lists: zero, then each of the eight bits of a byte from low to high.
inline constexpr std::uint32_t kAbilityValues[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
// Index-coded, 110 entries from 00 to 6D; the custom unique item dialog reads the same texts
// through kUniqueItemTexts.
inline constexpr std::string_view kUniqueItemTextsData[] = {
    "00 - The Butcher's Cleaver",
    "01 - The Undead Crown",
    "02 - Empyrean Band",
    "03 - Optic Amulet",
    "04 - Ring of Truth",
    "05 - Harlequin Crest",
    "06 - Veil of Steel",
    "07 - Arkaine's Valor",
    "08 - Griswold's Edge",
    "09 - Bovine Plate",
    "0A - The Rift Bow",
    "0B - The Needler",
    "0C - The Celestial Bow",
    "0D - Deadly Hunter",
    "0E - Bow of the Dead",
    "0F - The Blackoak Bow",
    "10 - Flamedart",
    "11 - Fleshstinger",
    "12 - Windforce",
    "13 - Eaglehorn",
    "14 - Gonnagal's Dirk",
    "15 - The Defender",
    "16 - Gryphons Claw",
    "17 - Black Razor",
    "18 - Gibbous Moon",
    "19 - Ice Shank",
    "1A - The Executioner's Blade",
    "1B - The Bonesaw",
    "1C - Shadowhawk",
    "1D - Wizardspike",
    "1E - Lightsabre",
    "1F - The Falcon's Talon",
    "20 - Inferno",
    "21 - Doombringer",
    "22 - The Grizzly",
    "23 - The Grandfather",
    "24 - The Mangler",
    "25 - Sharp Beak",
    "26 - BloodSlayer",
    "27 - The Celestial Axe",
    "28 - Wicked Axe",
    "29 - Stonecleaver",
    "2A - Anguinara's Hatchet",
    "2B - Hellslayer",
    "2C - Messerschmidt's Reaver",
    "2D - Crackrust",
    "2E - Hammer of Jholm",
    "2F - Civerb's Cludgel",
    "30 - The Celestial Star",
    "31 - Baranar's Star",
    "32 - Gnarled Root",
    "33 - The Cranium Basher",
    "34 - Schaefer's Hammer",
    "35 - Dreamflange",
    "36 - Staff of Shadows",
    "37 - Immolator",
    "38 - Storm Spire",
    "39 - Gleamsong",
    "3A - Thundercall",
    "3B - The Protector",
    "3C - Naj's Puzzler",
    "3D - Mindcry",
    "3E - Rod of Onan",
    "3F - Helm of Spirits",
    "40 - Thinking Cap",
    "41 - OverLord's Helm",
    "42 - Fool's Crest",
    "43 - Gotterdamerung",
    "44 - Royal Circlet",
    "45 - Torn Flesh of Souls",
    "46 - The Gladiator's Bane",
    "47 - The Rainbow Cloak",
    "48 - Leather of Aut",
    "49 - Wisdom's Wrap",
    "4A - Sparkling Mail",
    "4B - Scavenger's Carapace",
    "4C - Nightscape",
    "4D - Naj's Light Plate",
    "4E - Demonspike Coat",
    "4F - The Deflector",
    "50 - Split Skull Shield",
    "51 - Dragon's Breach",
    "52 - Blackoak Shield",
    "53 - Holy Defender",
    "54 - Stormshield",
    "55 - Bramble",
    "56 - Ring of Rhega",
    "57 - The Bleeder",
    "58 - Constricting Ring",
    "59 - Ring of Engagement",
    "5A - Giant's Knuckle",
    "5B - Mercurial Ring",
    "5C - Xorine's Ring",
    "5D - Karik's Ring",
    "5E - Ring of Magma",
    "5F - Ring of the Mystics",
    "60 - Ring of Thunder",
    "61 - Amulet of Warding",
    "62 - Gnat Sting",
    "63 - Flambeau",
    "64 - Armor of Gloom",
    "65 - Blitzen",
    "66 - Thunderclap",
    "67 - Shirotachi",
    "68 - Eater of Souls",
    "69 - Diamondedge",
    "6A - Bone Chain Armor",
    "6B - Demon Plate Armor",
    "6C - Acoyte's Amulet",
    "6D - Gladiator's Ring",
};
}  // namespace list_data

// The 110 unique item texts; also the custom unique item dialog's list.
inline constexpr std::span<const std::string_view> kUniqueItemTexts{list_data::kUniqueItemTextsData};
// The 227 picture names; entry n is picture n.
inline constexpr std::span<const std::string_view> kGraphicTexts{list_data::kGraphicTextsData};

// IndexCoded lists ignore `values`; CodeMapped lists take an entry's value from it.
enum class ListKind : std::uint8_t { IndexCoded, CodeMapped };

// A list writes its field whole, or one byte of it (the four ability lists
// share abilityFlags, a byte each).
inline constexpr std::uint8_t kWholeField = 0xFF;

// Describes one list control: the texts it offers, how an entry maps to a stored value, and which
// record bytes it reads and writes. Every instance is a constexpr table in `lists`, gathered in
// kItemLists.
struct ItemList {
  Field field;                     // the field it writes
  // Only the ability lists set a byte number, 0 to 3; staysInItsField checks it against the
  // field's width.
  std::uint8_t byte;               // kWholeField, or which byte of the field
  ListKind kind;
  std::span<const std::string_view> texts;
  // When kind is CodeMapped, it must hold an element for every text, because entryValue indexes it
  // by text position.
  std::span<const std::uint32_t> values;  // code-mapped lists only
  // Every list below leaves this empty, so each one shows its field's label.
  std::string_view ownLabel = {};  // a tool's own label; empty: the field's label on the form

  constexpr bool writesWholeField() const { return byte == kWholeField; }
  // The record bytes it writes: where they start, and how many (1 or 4).
  constexpr std::uint16_t offset() const {
    // For ability3, the field's offset plus 2; a whole-field list starts at the field's own
    // offset.
    return static_cast<std::uint16_t>(fieldInfo(field).offset + (writesWholeField() ? 0 : byte));
  }
  // A byte list is always one byte wide, whatever the width of its field.
  constexpr std::uint8_t width() const { return writesWholeField() ? fieldInfo(field).width : 1; }
  // The label beside the list's control.
  constexpr std::string_view label() const { return ownLabel.empty() ? fieldInfo(field).label : ownLabel; }
  // Whether the bytes it writes lie inside its field.
  constexpr bool staysInItsField() const {
    const auto& f = fieldInfo(field);
    // Name fields are refused outright. A byte list's byte must also fall below the field's width,
    // so byte 4 of a 4-byte field fails.
    return f.kind != FieldKind::Name && (writesWholeField() || byte < f.width);
  }

  // Counts the texts only; this is also the position at which an unlisted value's entry is shown.
  std::size_t size() const { return texts.size(); }
  // The value written when the entry at `position` is chosen.
  std::uint32_t entryValue(std::size_t position) const {
    // For a code-mapped list, `position` must be below values.size(), since the value is read
    // without a bounds check.
    return kind == ListKind::IndexCoded ? static_cast<std::uint32_t>(position) : values[position];
  }
};

namespace lists {
using namespace list_data;
// The trailing {} leaves values empty for an index-coded list; ownLabel keeps its empty default in
// every row.
inline constexpr ItemList identified{Field::identified, kWholeField, ListKind::IndexCoded, kIdentifiedTexts, {}};
inline constexpr ItemList quality{Field::quality, kWholeField, ListKind::IndexCoded, kQualityTexts, {}};
inline constexpr ItemList place{Field::place, kWholeField, ListKind::IndexCoded, kPlaceTexts, {}};
inline constexpr ItemList display{Field::display, kWholeField, ListKind::IndexCoded, kDisplayTexts, {}};
// Position 14 of this list writes 0x10, although its text starts with "11".
inline constexpr ItemList prefix{Field::prefix, kWholeField, ListKind::CodeMapped, kPrefixTexts, kPrefixValues};
inline constexpr ItemList suffix{Field::suffix, kWholeField, ListKind::CodeMapped, kSuffixTexts, kSuffixValues};
// checkPicture also uses this list, and it reports the picture against the library size instead of
// through checkList.
inline constexpr ItemList graphic{Field::graphic, kWholeField, ListKind::IndexCoded, kGraphicTextsData, {}};
inline constexpr ItemList spell{Field::spell, kWholeField, ListKind::IndexCoded, kSpellTexts, {}};
inline constexpr ItemList magicType{Field::magicType, kWholeField, ListKind::CodeMapped, kMagicTypeTexts, kMagicTypeValues};
inline constexpr ItemList uniqueItem{Field::uniqueItem, kWholeField, ListKind::IndexCoded, kUniqueItemTextsData, {}};
// The four ability lists differ only in their byte number and their texts; all four share
// kAbilityValues.
inline constexpr ItemList ability1{Field::abilityFlags, 0, ListKind::CodeMapped, kAbilityFirstTexts, kAbilityValues};
inline constexpr ItemList ability2{Field::abilityFlags, 1, ListKind::CodeMapped, kAbilitySecondTexts, kAbilityValues};
inline constexpr ItemList ability3{Field::abilityFlags, 2, ListKind::CodeMapped, kAbilityThirdTexts, kAbilityValues};
inline constexpr ItemList ability4{Field::abilityFlags, 3, ListKind::CodeMapped, kAbilityFourthTexts, kAbilityValues};
}  // namespace lists

// All fourteen, in the form's tab order.
inline constexpr std::array<const ItemList*, 14> kItemLists{
    &lists::quality, &lists::place, &lists::display, &lists::identified,
    &lists::prefix, &lists::suffix, &lists::graphic, &lists::spell,
    &lists::magicType, &lists::uniqueItem, &lists::ability1, &lists::ability2,
    &lists::ability3, &lists::ability4};

// Runs at compile time through the static_assert below, so a list that writes outside its field,
// or a byte list on a name field, stops the build.
constexpr bool eachListStaysInItsField() {
  for (const auto* l : kItemLists)
    if (!l->staysInItsField()) return false;
  return true;
}
static_assert(eachListStaysInItsField(), "a list writes only bytes of its own field");

// The text of an entry without its code: what follows " - ", or the first
// blank ("B3 Giant's Knuckle" has no dash).
std::string_view entryName(std::string_view text);

// The one list that edits this field, if any (the ability bytes have four).
const ItemList* listForField(Field f);

// The value a list's field holds now: the one byte of an 8-bit field, or the
// whole 32-bit field.
std::uint32_t storedValue(const ItemRecord& r, const ItemList& list);

// Writes the value of the entry at `position` into the list's field, at the
// list's width; neighbouring bytes stay as they were.
void chooseEntry(ItemRecord& r, const ItemList& list, std::size_t position);

// The name of the entry a list shows for a stored value that none of its own
// entries carries, after the value in the list's numbering.
inline constexpr std::string_view kUnlistedName = "(not in this list)";

// The text of that entry: the value as the list numbers its entries, at
// least two upper-case hexadecimal digits, then " - " and kUnlistedName:
// "0C - (not in this list)", "12C - (not in this list)".
std::string unlistedEntryText(std::uint32_t value);

// Which entry a list shows for the value in the record.
struct EntryShown {
  enum Kind : std::uint8_t {
    Entry,     // the entry at `position`
    Unlisted,  // no entry carries the value: an entry of its own names it
               // (unlistedEntryText), after the list's own, at `position`
               // (the list's size)
  } kind;
  // For Entry, the index into texts; for Unlisted, always size(), one past the last text, where
  // the unlisted entry is shown.
  std::size_t position;
  // Two results are equal only when both kind and position match.
  friend bool operator==(const EntryShown&, const EntryShown&) = default;
};
// Index-coded: a value below the size is its own position. Code-mapped: the first position whose
// value matches. Anything else gives Unlisted.
EntryShown entryForValue(const ItemList& list, std::uint32_t value);
inline EntryShown entryShown(const ItemRecord& r, const ItemList& list) {
  // The same storedValue then entryForValue pair that checkList applies.
  return entryForValue(list, storedValue(r, list));
}

}  // namespace kve
