#include "item_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "dib.h"
#include "icon_art.h"

namespace kve::gfx {

namespace {

constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- colours

constexpr Rgb kSteel{190, 200, 214};
constexpr Rgb kDarkSteel{112, 118, 132};
constexpr Rgb kIron{96, 96, 104};
constexpr Rgb kGold{232, 184, 52};
constexpr Rgb kSilver{214, 218, 226};
constexpr Rgb kBrass{204, 160, 76};
constexpr Rgb kCopper{196, 112, 64};
constexpr Rgb kWood{150, 94, 46};
constexpr Rgb kDarkWood{98, 60, 30};
constexpr Rgb kLeather{120, 74, 38};
constexpr Rgb kBone{226, 218, 186};
constexpr Rgb kPaper{236, 222, 176};
constexpr Rgb kGlass{170, 196, 210};
constexpr Rgb kRed{212, 32, 28};
constexpr Rgb kBlue{40, 84, 226};
constexpr Rgb kGreen{44, 170, 64};
constexpr Rgb kPurple{150, 52, 196};
constexpr Rgb kOrange{240, 128, 24};
constexpr Rgb kYellow{240, 220, 60};
constexpr Rgb kWhite{240, 240, 240};
constexpr Rgb kSoot{58, 56, 66};   // "black" items: dark enough to read as black, light enough to see
constexpr Rgb kCloth{170, 150, 120};

// ---------------------------------------------------------------- kinds

enum class Kind {
  Potion, Elixir, TestTube, Scroll, Note, Map, Gold, Ring, Amulet, Ankh, Ear,
  Sphere, Cube, Tetra, Stone, Brain, Claw, Tooth, Bread, Bug, Pouch, Bottle,
  Mushroom, Anvil, Sign, Bear, RuneBomb, Rune, Book,
  Dagger, Sword, Mace, Club, Flail, Hammer, Axe, Bow, Staff,
  Shield, Helm, Crown, Cap, Armour, Robe, Cloak,
};

// How one picture looks: its kind, two colours and a variant number whose
// meaning belongs to the kind.
struct Look {
  Kind kind;
  Rgb main;
  Rgb accent;
  int variant;
};

// Variants of the weapons are flags.
enum : int {
  kWide = 1, kCurved = 2, kSerrated = 4, kHoles = 8, kOrb = 16, kTwoHands = 32, kJagged = 64, kThin = 128,
};

using K = Kind;

// One look for each graphic index, in list order.
const std::array<Look, kPictureCount> kLooks{{
    {K::Potion, kBlue, kGold, 1},             // 00 Potion of Full Mana
    {K::Scroll, kPaper, kRed, 0},             // 01 Scroll
    {K::Scroll, {176, 130, 80}, {90, 50, 20}, 0},   // 02 Scroll (Brown Paper)
    {K::Scroll, {226, 226, 206}, kBlue, 0},   // 03 Scroll (Blue String)
    {K::Gold, kGold, kGold, 1},               // 04 Small Gold Pile
    {K::Gold, kGold, kGold, 2},               // 05 Medium Gold Pile
    {K::Gold, kGold, kGold, 3},               // 06 Large Gold Pile
    {K::Ring, kGold, kGold, 1},               // 07 Gold Ring
    {K::Ring, kSilver, kRed, 0},              // 08 The Bleeder
    {K::Ring, {110, 140, 60}, {60, 120, 40}, 2},    // 09 Bramble
    {K::Ring, kSilver, kWhite, 0},            // 0A Ring of Truth
    {K::Ring, kGold, kBlue, 0},               // 0B Ring of Rhega
    {K::Ring, kSilver, kSilver, 1},           // 0C Ring
    {K::Ring, kGold, {220, 240, 255}, 0},     // 0D Ring of Engagement
    {K::Ring, kDarkSteel, kPurple, 8},        // 0E Constricting Ring
    {K::Elixir, {200, 190, 240}, kSilver, 0}, // 0F Spectral Elixir
    {K::Potion, kRed, kGreen, 3},             // 10 Multicolored Potion
    {K::Elixir, kGold, kGold, 1},             // 11 Golden Elixir
    {K::Ring, {120, 190, 250}, kGold, 4},     // 12 Empyrean Band
    {K::Ear, {214, 186, 170}, kBlue, 0},      // 13 Sorcerror Ear
    {K::Ear, {226, 150, 116}, kRed, 0},       // 14 Warrior Ear
    {K::Ear, {198, 156, 104}, kGreen, 0},     // 15 Rogue Ear
    {K::Sphere, kBrass, kBrass, 0},           // 16 Brass Sphere
    {K::Cube, kBrass, kBrass, 0},             // 17 Brass Cube
    {K::Tetra, kBrass, kBrass, 0},            // 18 Brass Tetrahedron
    {K::Stone, {176, 20, 30}, {60, 110, 60}, 0},    // 19 Blood Stone
    {K::Sphere, kRed, kRed, 0},               // 1A Red Sphere
    {K::Cube, kBlue, kBlue, 0},               // 1B Blue Cube
    {K::Tetra, kOrange, kOrange, 0},          // 1C Orange Tetrahedron
    {K::TestTube, kSoot, kGlass, 0},          // 1D Black Test Tube
    {K::Potion, {200, 150, 40}, kDarkWood, 2},      // 1E Oil
    {K::Elixir, {250, 200, 60}, kRed, 0},     // 1F Elixir of Vitality
    {K::Potion, kRed, kGold, 0},              // 20 Potion of Healing
    {K::Potion, kPurple, kGold, 1},           // 21 Potion of Full Rejuvanation
    {K::Elixir, kBlue, kSilver, 0},           // 22 Elixir of Magic
    {K::Potion, kRed, kGold, 1},              // 23 Potion of Full Healing
    {K::Elixir, kGreen, kSilver, 0},          // 24 Elixir of Dexterity
    {K::Potion, kPurple, kGold, 0},           // 25 Potion of Rejuvenation
    {K::Elixir, kOrange, kSilver, 0},         // 26 Elixir of Strength
    {K::Potion, kBlue, kGold, 0},             // 27 Potion of Mana
    {K::Brain, {226, 150, 160}, {150, 70, 80}, 0},  // 28 Brain
    {K::Claw, {70, 50, 40}, kBone, 0},        // 29 Claw
    {K::Tooth, kBone, {160, 120, 90}, 0},     // 2A Tooth
    {K::Bread, {196, 132, 60}, {240, 200, 130}, 0}, // 2B Bread
    {K::Amulet, kGold, {60, 200, 90}, 1},     // 2C Optic Amulet
    {K::Amulet, kGold, kRed, 0},              // 2D Amulet
    {K::Amulet, kSoot, {90, 80, 120}, 0},     // 2E Black Amulet
    {K::Bug, {40, 110, 60}, {140, 220, 120}, 0},    // 2F Bug
    {K::Ankh, kGold, kBlue, 0},               // 30 Ankh
    {K::Pouch, kLeather, kGold, 0},           // 31 Pouch
    {K::Dagger, {150, 180, 250}, kBlue, kThin},     // 32 Wizardspike
    {K::Dagger, kSteel, kBrass, 0},           // 33 Dagger
    {K::Bottle, {60, 140, 70}, kPaper, 0},    // 34 Bottle
    {K::Dagger, kSoot, kRed, kWide},          // 35 Black Razor
    {K::Dagger, kDarkSteel, kLeather, kCurved},     // 36 Dagger (unknown)
    {K::Dagger, kSteel, kGold, kSerrated},    // 37 Snap Blade
    {K::Sword, kSteel, kBrass, 0},            // 38 Blade
    {K::Sword, kSteel, kDarkSteel, kWide | kTwoHands},  // 39 Bastard Sword
    {K::Sword, {170, 170, 180}, kRed, kWide | kTwoHands | kJagged},  // 3A The Execuioner's Blade
    {K::Mace, kSteel, kWood, 0},              // 3B Mace
    {K::Sword, kSteel, kGold, kThin},         // 3C Long Sword
    {K::Sword, kSteel, kGold, kWide},         // 3D Broad Sword / Griswold's Edge
    {K::Sword, kSteel, kBrass, kCurved | kWide},    // 3E Falchion
    {K::Mace, kDarkSteel, kWood, 1},          // 3F Morning Star
    {K::Sword, kSteel, kCopper, 0},           // 40 Short Sword
    {K::Sword, kSilver, kDarkSteel, kWide | kTwoHands},  // 41 Claymore
    {K::Club, kWood, kWood, 0},               // 42 Club
    {K::Sword, kSilver, kGold, kCurved | kThin},    // 43 Sabre
    {K::Sword, kGold, kSteel, kCurved | kSerrated}, // 44 Gryphon's Claw / Falcon's Talon
    {K::Club, kBone, kBone, 1},               // 45 Bone Club
    {K::Club, kDarkWood, kSteel, 2},          // 46 Spiked Club
    {K::Club, {170, 120, 70}, kSteel, 3},     // 47 Spiked Board
    {K::Sword, kSteel, kGold, kCurved},       // 48 Scimitar
    {K::Sword, {110, 150, 250}, kSilver, kWide},    // 49 Blue Sword
    {K::Sword, {140, 150, 120}, kLeather, kJagged}, // 4A Ugly Sword
    {K::Helm, kSteel, kSoot, 0},              // 4B Full Helm
    {K::Stone, {110, 120, 150}, {90, 220, 250}, 1}, // 4C Magic Rock
    {K::Crown, {150, 160, 120}, {80, 220, 80}, 1},  // 4D The Undead Crown
    {K::Crown, {130, 130, 150}, kRed, 1},     // 4E The Undead Crown
    {K::Crown, kGold, kBlue, 2},              // 4F Royal Circlet
    {K::Cap, kRed, kYellow, 3},               // 50 Fool's Crest
    {K::Cap, kPurple, kGreen, 3},             // 51 Harlequin Crest
    {K::Helm, kDarkSteel, kLeather, 1},       // 52 Helm
    {K::Shield, kWood, kSteel, 0},            // 53 Buckler
    {K::Helm, kSteel, kBone, 2},              // 54 Horned Helm
    {K::Helm, kSilver, kDarkSteel, 4},        // 55 Veil of Steel / Gotterdamerung
    {K::Book, kSoot, kSilver, 0},             // 56 Book (Black)
    {K::Book, {170, 30, 30}, kGold, 0},       // 57 Book (Red)
    {K::Book, {40, 70, 180}, kSilver, 0},     // 58 Book (Blue)
    {K::Mushroom, {70, 60, 80}, {200, 200, 190}, 0},// 59 Black Mushroom
    {K::Cap, kLeather, kBrass, 0},            // 5A Skull Cap
    {K::Cap, {60, 110, 60}, {200, 170, 90}, 1},     // 5B Cap
    {K::Cap, {140, 30, 36}, {90, 10, 20}, 4}, // 5C Torn Flesh of Souls
    {K::Cap, {70, 50, 160}, kYellow, 2},      // 5D Thinking Cap
    {K::Armour, {190, 40, 40}, kGold, 12},    // 5E Red Tunic
    {K::Crown, kGold, kRed, 0},               // 5F Crown
    {K::Map, kPaper, kRed, 0},                // 60 Cathedral Map
    {K::Book, {60, 120, 60}, {200, 180, 90}, 1},    // 61 Fungal Tome
    {K::Helm, kDarkSteel, kGold, 3},          // 62 Great Helm
    {K::Helm, {80, 70, 70}, kRed, 5},         // 63 OverLord's Helm
    {K::Shield, {40, 80, 210}, kSilver, 1},   // 64 Blue Shield
    {K::Axe, kSteel, kWood, 1},               // 65 Battle Axe
    {K::Bow, kWood, kLeather, 0},             // 66 Hunter's Bow
    {K::Armour, kSteel, kDarkSteel, 0},       // 67 Field Plate / Plate Mail
    {K::Axe, {140, 140, 150}, kDarkWood, 4},  // 68 Stonecleaver
    {K::Shield, kWood, kIron, 2},             // 69 Small Shield
    {K::Axe, kSteel, kWood, 3},               // 6A Cleaver
    {K::Armour, kLeather, kSteel, 6},         // 6B Studded Leather Armor
    {K::Bow, {120, 70, 40}, kBone, 1},        // 6C Composite Bow
    {K::Staff, kWood, kIron, 0},              // 6D Short Staff / Quarter Staff
    {K::Sword, kSilver, kGold, kWide | kTwoHands},  // 6E Two-Handed Sword
    {K::Armour, kSteel, kLeather, 2},         // 6F Chain Mail
    {K::Axe, kSteel, kWood, 0},               // 70 Small Axe
    {K::Shield, {200, 40, 40}, kSilver, 3},   // 71 Kite Shield
    {K::Armour, {150, 160, 120}, kLeather, 3},      // 72 Scale Mail
    {K::Shield, kDarkWood, kIron, 4},         // 73 Thick Shield
    {K::Shield, {120, 30, 30}, kBone, 5},     // 74 Split Skull Shield
    {K::Shield, {60, 60, 70}, kOrange, 6},    // 75 Dragon's Breach
    {K::Bow, {170, 120, 60}, kLeather, 2},    // 76 Short Bow
    {K::Bow, kDarkWood, kLeather, 3},         // 77 Long War Bow / Long Battle Bow
    {K::Bow, {110, 110, 120}, kRed, 0},       // 78 Bow (Unknown)
    {K::Hammer, kSteel, kWood, 0},            // 79 War Hammer
    {K::Hammer, kIron, kDarkWood, 1},         // 7A Maul
    {K::Staff, kWood, kBrass, 1},             // 7B Long Staff
    {K::Staff, kDarkWood, kSteel, 2},         // 7C War Staff
    {K::Staff, {120, 80, 150}, kGreen, 3},    // 7D Weird Staff
    {K::Sign, kWood, kGold, 0},               // 7E Tavern Sign
    {K::Armour, {140, 90, 50}, {90, 60, 30}, 5},    // 7F Hard Leather Armor
    {K::Armour, {130, 120, 100}, {90, 80, 60}, 9},  // 80 Rags
    {K::Armour, {200, 190, 160}, {140, 120, 90}, 7},// 81 Quilted Armor
    {K::Flail, kDarkSteel, kWood, 1},         // 82 Three Ball Flail
    {K::Flail, kSteel, kWood, 0},             // 83 Flail
    {K::Shield, {140, 140, 150}, kGold, 7},   // 84 Tower Shield
    {K::Bow, {150, 100, 60}, kGold, 1},       // 85 Composite Bow
    {K::Sword, kSteel, kGold, kWide | kTwoHands | kCurved},  // 86 Great Sword
    {K::Armour, {150, 100, 56}, {100, 64, 30}, 4},  // 87 Leather Armor
    {K::Armour, kDarkSteel, kLeather, 8},     // 88 Splint Mail
    {K::Robe, {70, 80, 170}, kGold, 0},       // 89 Robes
    {K::Cloak, kRed, kGold, 1},               // 8A Wisdom's Wrap / Rainbow Cloak
    {K::Armour, {190, 180, 150}, {110, 90, 60}, 10},// 8B Dirty Shirt
    {K::Anvil, kIron, kOrange, 0},            // 8C Anvil of Fury
    {K::Axe, kSteel, kWood, 2},               // 8D Broad Axe
    {K::Axe, kDarkSteel, kDarkWood, 5},       // 8E Large Axe
    {K::Axe, kSilver, kWood, 6},              // 8F Great Axe
    {K::Axe, kSteel, kLeather, 7},            // 90 Axe
    {K::Axe, {150, 120, 170}, kDarkWood, 8},  // 91 Unknown Axe
    {K::Shield, kWhite, kGold, 8},            // 92 Holy Defender / Blackoak Shield
    {K::Shield, kSteel, kBlue, 9},            // 93 Large Shield
    {K::Shield, kDarkSteel, kPurple, 10},     // 94 Gothic Shield
    {K::Cloak, {60, 110, 60}, kBrass, 0},     // 95 Cloak
    {K::Cloak, {60, 60, 140}, kSilver, 2},    // 96 Cape
    {K::Armour, kSilver, kGold, 1},           // 97 Full Plate Mail
    {K::Armour, kDarkSteel, kGold, 11},       // 98 Gothic Plate
    {K::Armour, kSteel, kBrass, 13},          // 99 Breast Plate
    {K::Armour, kSilver, kLeather, 14},       // 9A Ring Mail
    {K::Staff, kGold, kRed, 4},               // 9B Staff of Lazarus
    {K::Axe, kDarkSteel, kDarkWood, 9},       // 9C Sharp Beak
    {K::Armour, kGold, kRed, 15},             // 9D Arkaine's Valor
    {K::Sword, kSilver, kGreen, kThin | kTwoHands}, // 9E The Needler
    {K::Armour, {170, 200, 240}, kSilver, 16},// 9F Naj's Light Plate
    {K::Sword, {150, 110, 80}, kSoot, kWide | kTwoHands | kJagged},  // A0 The Grizzly
    {K::Sword, kGold, kRed, kWide | kTwoHands},     // A1 The Grandfather
    {K::Staff, kSilver, kBlue, 8},            // A2 The Protector
    {K::Axe, {200, 60, 50}, kDarkWood, 10},   // A3 Messershmidt's Reaver
    {K::Bow, kGold, kGreen, 4},               // A4 Windforce
    {K::Bow, {160, 110, 80}, kDarkSteel, 2},  // A5 Short War Bow
    {K::Staff, kDarkWood, kSilver, 5},        // A6 Composite Staff
    {K::Bow, {120, 80, 60}, kSilver, 5},      // A7 Short Battle Bow
    {K::Ring, kSilver, kGreen, 0},            // A8 Xorine's Ring
    {K::Ring, kGold, {60, 120, 250}, 32},     // A9 Blue Orb Ring
    {K::Amulet, kSilver, kBlue, 0},           // AA Amulet of Warding
    {K::Amulet, kGold, {240, 100, 160}, 2},   // AB Flower Amulet
    {K::Amulet, kBrass, {60, 140, 220}, 3},   // AC Globe Amulet
    {K::Ring, kCopper, kOrange, 0},           // AD Karik's Ring
    {K::Ring, kGold, kSilver, 16},            // AE Gold/Silver Ring
    {K::Amulet, kSilver, kRed, 4},            // AF Pentagram Amulet
    {K::Ring, {200, 210, 230}, {200, 210, 230}, 8}, // B0 Mercurial Ring
    {K::Ring, kGold, kYellow, 2},             // B1 Ring of Thunder
    {K::Amulet, kDarkSteel, {80, 70, 60}, 6}, // B2 Dark Rock Amulet
    {K::Ring, kIron, kDarkSteel, 4},          // B3 Giant's Knuckle
    {K::Amulet, kGold, kGold, 7},             // B4 Auric Amulet
    {K::Ring, kSilver, kPurple, 0},           // B5 Ring of Mystics
    {K::Ring, {140, 90, 50}, {140, 90, 50}, 1},     // B6 Brown Ring
    {K::Amulet, kBrass, kWhite, 0},           // B7 Acolyte's Amulet
    {K::Ring, kDarkSteel, kOrange, 32},       // B8 Ring of Magma
    {K::Amulet, kGold, kBlue, 5},             // B9 Hexagram Amulet
    {K::Ring, kBrass, kRed, 4},               // BA Gladiatior's Ring
    {K::RuneBomb, {100, 100, 110}, kOrange, 0},     // BB Rune Bomb
    {K::Bear, {160, 110, 60}, {90, 50, 30}, 0},     // BC Theodore
    {K::Note, kPaper, {90, 70, 50}, 1},       // BD Torn Note 1
    {K::Note, kPaper, {90, 70, 50}, 2},       // BE Torn Note 2
    {K::Note, kPaper, {90, 70, 50}, 3},       // BF Torn Note 3
    {K::Note, kPaper, {90, 70, 50}, 0},       // C0 Reconstructed Note
    {K::Rune, {120, 110, 100}, kOrange, 0},   // C1 Rune of Fire
    {K::Rune, {120, 110, 100}, kRed, 1},      // C2 Greater Rune of Fire
    {K::Rune, {110, 115, 130}, {90, 170, 255}, 2},  // C3 Rune of Lightning
    {K::Rune, {110, 115, 130}, {90, 170, 255}, 3},  // C4 Greater Rune of Lightning
    {K::Rune, {130, 120, 100}, {200, 170, 110}, 4}, // C5 Rune of Stone
    {K::Armour, {130, 130, 136}, {220, 220, 220}, 17},  // C6 Grey Suit
    {K::Armour, {130, 90, 56}, {220, 210, 180}, 17},    // C7 Brown Suit
    {K::Sword, {150, 40, 60}, kSoot, kWide | kJagged},  // C8 Eater of Souls
    {K::Sword, kSteel, kBrass, kHoles},       // C9 Hole Sword
    {K::Sword, kSteel, kDarkSteel, kSerrated | kWide},  // CA Saw Sword
    {K::Armour, {60, 56, 70}, kPurple, 18},   // CB Armor of Gloom
    {K::Armour, kBone, kDarkSteel, 19},       // CC Bone Chain Armor
    {K::Hammer, kSteel, kYellow, 4},          // CD Thunderclap
    {K::Sword, {200, 230, 250}, kSilver, kWide | kTwoHands},  // CE Diamondedge
    {K::Staff, kRed, kYellow, 6},             // CF Harlequin Staff
    {K::Staff, kSilver, {80, 180, 255}, 7},   // D0 Blue Crystal Staff
    {K::Bow, {180, 50, 30}, kOrange, 6},      // D1 Flambeau
    {K::Bow, {90, 150, 70}, kYellow, 7},      // D2 Gnat Sting
    {K::Axe, kSteel, kRed, 11},               // D3 Red Orb Axe
    {K::Mace, kSteel, kDarkWood, 2},          // D4 Spiked Orb Mace
    {K::Mace, kDarkSteel, kLeather, 3},       // D5 Steel Jagged Mace
    {K::Hammer, kBone, kBone, 2},             // D6 Backbone Hammer
    {K::Hammer, kBone, kDarkWood, 3},         // D7 Hip Hammer
    {K::Mace, kBone, kBone, 4},               // D8 Spine Mace
    {K::Mace, kBone, kDarkWood, 5},           // D9 Bone Mace
    {K::Club, kBone, kBone, 4},               // DA Bone
    {K::Hammer, kGold, {90, 170, 255}, 5},    // DB Blitzen
    {K::Mace, kSilver, kDarkWood, 6},         // DC Spiked Star Mace
    {K::Sword, kSteel, kRed, kHoles | kOrb | kWide | kTwoHands},  // DD Hole Red Orb Sword
    {K::Axe, kSteel, kRed, 12},               // DE Hole Red Orb Axe
    {K::Flail, kSilver, kDarkWood, 2},        // DF Spiked Star
    {K::Axe, kDarkSteel, kDarkWood, 13},      // E0 Multi-Blade Axe
    {K::Armour, {150, 30, 30}, kSoot, 20},    // E1 Demon Plate Armor
    {K::Armour, {130, 90, 60}, kBone, 21},    // E2 Bovine Plate
}};

// A small deterministic number source for scattered details (coins, spots).
struct Dice {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  }
};

Paint lit(Rgb c, float w, float h) { return gradient(c, {0, 0}, {w, h}, 1.3f, 0.6f); }
Paint across(Rgb c, float hw) { return gradient(c, {0, -hw}, {0, hw}, 1.35f, 0.6f); }

// ---------------------------------------------------------------- flasks

void potion(Canvas& c, const Look& l) {
  const bool big = l.variant == 1;
  const float r = big ? 11.0f : 9.5f;
  const float cy = big ? 16.5f : 17.5f;
  if (l.variant == 2) {
    // A squat oil flask with a wide body.
    c.ellipse(14, 19, 12.5f, 8.5f, lit(kGlass, 26, 28));
    c.ellipse(14, 20, 11, 7, ball(l.main, {14, 20}, 11));
    c.rect(11, 3, 17, 12, lit(kGlass, 17, 12));
    c.rect(10.5f, 1, 17.5f, 4.5f, solid(l.accent));
    return;
  }
  c.rect(10.5f, 3, 17.5f, 10, lit(kGlass, 17, 10));
  c.ellipse(14, cy, r + 1, r + 1, lit(kGlass, 26, 28));
  c.ellipse(14, cy, r, r, ball(l.main, {14, cy}, r));
  if (l.variant == 3) {
    // Swirls of two more colours.
    c.polygon({{5, cy}, {23, cy}, {21, cy + 6}, {7, cy + 6}}, solid(shade(l.accent, 1.0f)));
    c.polygon({{6, cy - 6}, {14, cy - 9}, {22, cy - 6}, {14, cy - 3}}, solid(kYellow));
    c.polygon({{8, cy + 6}, {20, cy + 6}, {17, cy + 9.5f}, {11, cy + 9.5f}}, solid(kBlue));
  }
  c.ellipse(10, cy - 4, 2, 2.6f, solid(mix(l.main, kWhite, 0.75f)));
  c.rect(10, 1, 18, 4, gradient(kLeather, {10, 0}, {18, 0}));
  if (big) c.rect(9.5f, 8.5f, 18.5f, 10.5f, solid(l.accent));
}

void elixir(Canvas& c, const Look& l) {
  c.polygon({{7, 11}, {21, 11}, {22, 26}, {6, 26}}, lit(kGlass, 22, 26));
  c.polygon({{8, 13}, {20, 13}, {20.8f, 25}, {7.2f, 25}}, gradient(l.main, {8, 13}, {21, 25}, 1.3f, 0.65f));
  c.polygon({{7, 11}, {11, 7}, {17, 7}, {21, 11}}, lit(kGlass, 21, 11));
  c.rect(11.5f, 3, 16.5f, 8, lit(kGlass, 16, 8));
  c.ellipse(14, 2.5f, 3.5f, 2.2f, ball(l.accent, {14, 2.5f}, 3.5f));
  c.rect(7.5f, 17, 20.5f, 21, solid(l.variant == 1 ? kWhite : kPaper));
  c.rect(9.5f, 18.3f, 18.5f, 19.7f, solid(shade(l.main, 0.6f)));
  c.rect(9, 13.5f, 10.5f, 24, solid(mix(l.main, kWhite, 0.6f)));
}

void testTube(Canvas& c, const Look& l) {
  c.alongLine({7, 25}, {23, 2});
  const float len = 28;
  c.rect(0, -4.2f, len, 4.2f, across(l.accent, 4));
  c.ellipse(0, 0, 4.2f, 4.2f, solid(l.accent));
  c.rect(0, -3.2f, len * 0.62f, 3.2f, across(l.main, 3));
  c.ellipse(0, 0, 3.2f, 3.2f, solid(l.main));
  c.rect(len - 1, -5.2f, len + 1, 5.2f, solid(kSilver));
  c.rect(3, -2.6f, len - 2, -1.6f, solid(mix(l.accent, kWhite, 0.6f)));
  c.resetTransform();
}

void bottle(Canvas& c, const Look& l) {
  c.rect(11, 4, 17, 20, lit(l.main, 17, 20));
  c.polygon({{11, 18}, {17, 18}, {23, 26}, {5, 26}}, lit(l.main, 23, 26));
  c.rect(5, 26, 23, 54, gradient(l.main, {5, 0}, {23, 0}, 1.4f, 0.55f));
  c.rect(10.5f, 1, 17.5f, 5.5f, solid(kLeather));
  c.rect(6, 33, 22, 45, solid(l.accent));
  c.rect(8, 36, 20, 37.5f, solid(shade(kRed, 0.8f)));
  c.rect(9, 40, 19, 41.2f, solid(kLeather));
  c.rect(7.5f, 27, 9, 52, solid(mix(l.main, kWhite, 0.5f)));
}

// ---------------------------------------------------------------- paper

void scroll(Canvas& c, const Look& l) {
  c.alongLine({3, 24}, {25, 4});
  const float len = 29.7f;
  c.rect(0, -6, len, 6, across(l.main, 6));
  c.ellipse(len, 0, 2.4f, 6, solid(shade(l.main, 1.1f)));
  c.ellipse(len, 0, 1.2f, 3.2f, solid(shade(l.main, 0.6f)));
  c.ellipse(0, 0, 2.4f, 6, solid(shade(l.main, 0.75f)));
  // The string round its middle, with its ends hanging.
  c.rect(len / 2 - 1.4f, -6.4f, len / 2 + 1.4f, 6.4f, across(l.accent, 6));
  c.resetTransform();
  c.curve({14, 14}, {13, 21}, {9, 26}, 1.4f, 1.0f, solid(l.accent));
  c.curve({14, 14}, {17, 21}, {19, 26}, 1.4f, 1.0f, solid(shade(l.accent, 0.8f)));
}

void note(Canvas& c, const Look& l) {
  // Torn notes show one piece each; the reconstructed note all three.
  std::vector<Pt> piece;
  switch (l.variant) {
    case 1: piece = {{3, 3}, {25, 3}, {22, 9}, {25, 14}, {16, 17}, {10, 13}, {3, 16}}; break;
    case 2: piece = {{3, 11}, {10, 8}, {16, 12}, {25, 9}, {22, 17}, {25, 20}, {14, 22}, {3, 20}}; break;
    case 3: piece = {{3, 15}, {12, 18}, {19, 15}, {25, 17}, {25, 25}, {3, 25}}; break;
    default: piece = {{2, 3}, {26, 3}, {26, 25}, {2, 25}}; break;
  }
  c.polygon(piece, gradient(l.main, {2, 3}, {26, 25}, 1.1f, 0.75f));
  Dice d{static_cast<std::uint32_t>(l.variant * 7 + 3)};
  for (int row = 0; row < 7; ++row) {
    const float y = 5.5f + 3 * static_cast<float>(row);
    const float x0 = 4.5f + 2 * d.next();
    const float x1 = 19 + 5 * d.next();
    // Only the writing that lands on the piece is kept.
    for (float x = x0; x < x1; x += 1.0f) {
      const Pt p{x + 0.5f, y};
      int crossings = 0;
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const Pt& a = piece[i];
        const Pt& b = piece[(i + 1) % piece.size()];
        if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) ++crossings;
      }
      if (crossings % 2 == 1) c.rect(x, y, x + 1.0f, y + 1.0f, solid(l.accent));
    }
  }
  if (l.variant == 0) {
    c.curve({2, 11}, {12, 14}, {26, 10}, 0.8f, 0.8f, solid(shade(l.main, 0.55f)));
    c.curve({2, 19}, {13, 16}, {26, 19}, 0.8f, 0.8f, solid(shade(l.main, 0.55f)));
  }
}

void map(Canvas& c, const Look& l) {
  c.rect(6, 6, 50, 50, gradient(l.main, {6, 6}, {50, 50}, 1.1f, 0.75f));
  c.rect(3, 3, 53, 9, across(shade(l.main, 0.85f), 3));
  c.ellipse(3, 6, 2, 3, solid(shade(l.main, 0.6f)));
  c.rect(3, 47, 53, 53, gradient(shade(l.main, 0.85f), {0, 47}, {0, 53}));
  c.ellipse(53, 50, 2, 3, solid(shade(l.main, 0.6f)));
  const Paint ink = solid({90, 60, 40});
  // Walls of the levels, a path, and the church at the end of it.
  c.line({10, 14}, {26, 14}, 1.2f, ink);
  c.line({26, 14}, {26, 26}, 1.2f, ink);
  c.line({26, 26}, {44, 26}, 1.2f, ink);
  c.line({12, 22}, {12, 42}, 1.2f, ink);
  c.line({12, 42}, {34, 42}, 1.2f, ink);
  c.line({34, 42}, {34, 34}, 1.2f, ink);
  for (int i = 0; i < 7; ++i) {
    const float t = static_cast<float>(i) / 6;
    c.ellipse(16 + 22 * t, 38 - 20 * t * t, 0.9f, 0.9f, solid(l.accent));
  }
  c.rect(40, 12, 47, 20, solid({120, 90, 70}));
  c.polygon({{39, 12}, {43.5f, 7.5f}, {48, 12}}, solid({120, 90, 70}));
  c.rect(43, 9, 44, 14.5f, solid(l.accent));
  c.rect(41.5f, 10.5f, 45.5f, 11.5f, solid(l.accent));
  c.line({40, 44}, {48, 36}, 1, solid(l.accent));
  c.line({40, 36}, {48, 44}, 1, solid(l.accent));
}

void book(Canvas& c, const Look& l) {
  c.polygon({{12, 8}, {50, 6}, {50, 50}, {12, 52}}, solid(kPaper));
  for (int i = 0; i < 5; ++i) c.rect(47, 10 + 8 * static_cast<float>(i), 50, 11 + 8 * static_cast<float>(i), solid(shade(kPaper, 0.7f)));
  c.polygon({{6, 6}, {46, 4}, {46, 48}, {6, 50}}, lit(l.main, 46, 50));
  c.rect(6, 5, 12, 50, gradient(shade(l.main, 0.7f), {6, 0}, {12, 0}, 1.2f, 0.6f));
  for (float y : {10.0f, 44.0f}) c.rect(6, y, 12, y + 2, solid(l.accent));
  if (l.variant == 1) {
    // A tome overgrown with fungus.
    Dice d{97};
    for (int i = 0; i < 9; ++i) {
      const float x = 16 + 26 * d.next(), y = 9 + 36 * d.next(), r = 2 + 3 * d.next();
      c.ellipse(x, y, r, r * 0.8f, ball(l.accent, {x, y}, r));
    }
    c.ellipse(28, 27, 7, 5, ball({200, 110, 60}, {28, 27}, 7));
    c.rect(27, 27, 29.5f, 34, solid({230, 220, 200}));
    return;
  }
  // A framed emblem on the cover.
  c.ring(27, 27, 10, 12, 1.6f, solid(l.accent));
  c.polygon({{27, 18}, {33, 27}, {27, 36}, {21, 27}}, solid(l.accent));
  c.polygon({{27, 22}, {30, 27}, {27, 32}, {24, 27}}, solid(shade(l.main, 0.5f)));
  for (Pt p : {Pt{8, 7}, Pt{44, 6}, Pt{44, 46}, Pt{8, 48}}) c.ellipse(p.x, p.y, 2, 2, solid(l.accent));
}

// ---------------------------------------------------------------- treasure

void gold(Canvas& c, const Look& l) {
  const int coins = l.variant == 1 ? 3 : l.variant == 2 ? 8 : 16;
  Dice d{static_cast<std::uint32_t>(41 + l.variant)};
  // A heap: coins lower and wider first, the top ones last.
  for (int i = 0; i < coins; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(coins);
    const float spread = l.variant == 1 ? 7.0f : 10.5f * (1 - t * 0.7f);
    const float x = 14 + (d.next() * 2 - 1) * spread;
    const float y = (l.variant == 1 ? 17.0f : 23.0f - 16.0f * t) + d.next() * 2;
    const float rx = l.variant == 1 ? 6.5f : 4.5f;
    c.ellipse(x, y + 1.2f, rx, rx * 0.55f, solid(shade(l.main, 0.5f)));
    c.ellipse(x, y, rx, rx * 0.55f, ball(l.main, {x, y}, rx));
    c.ring(x, y, rx * 0.75f, rx * 0.4f, 0.6f, solid(shade(l.main, 0.75f)));
  }
}

void ring(Canvas& c, const Look& l) {
  const bool wide = l.variant & 4;
  const bool plain = l.variant & 1;
  const float cy = plain ? 14.0f : 16.5f;
  const float grow = plain ? 2.0f : 0.0f;
  c.ring(14, cy, 10 + grow, 9 + grow, wide ? 4.5f : 3.2f, gradient(l.main, {4, 8}, {24, 26}, 1.35f, 0.55f));
  if (l.variant & 16) c.ring(14, cy, 8, 7, 1.3f, solid(kSilver));
  if (l.variant & 8) {
    // A twisted band.
    for (int i = 0; i < 12; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 12;
      c.line({14 + 7.3f * std::cos(a), cy + 6.4f * std::sin(a)}, {14 + 9.6f * std::cos(a + 0.25f), cy + 8.6f * std::sin(a + 0.25f)}, 0.9f,
             solid(shade(l.accent, 0.8f)));
    }
  }
  if (l.variant & 2) {
    // Thorns or sparks around the band.
    for (int i = 0; i < 8; ++i) {
      const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 8;
      const Pt base{14 + 9.5f * std::cos(a), cy + 8.5f * std::sin(a)};
      const Pt tip{14 + 13 * std::cos(a + 0.2f), cy + 12 * std::sin(a + 0.2f)};
      c.polygon({{base.x - 1.2f * std::sin(a), base.y + 1.2f * std::cos(a)}, tip,
                 {base.x + 1.2f * std::sin(a), base.y - 1.2f * std::cos(a)}},
                solid(l.accent));
    }
  }
  if (l.variant & 1) return;  // a plain band
  // A stone in its setting on top of the band.
  const float r = (l.variant & 32) ? 6.0f : 4.6f;
  c.rect(14 - r * 0.9f, 6.5f, 14 + r * 0.9f, 9.5f, solid(shade(l.main, 0.8f)));
  c.ellipse(14, 6.5f, r, r * 0.9f, ball(l.accent, {14, 6.5f}, r));
}

void amulet(Canvas& c, const Look& l) {
  const Rgb metal = l.variant == 6 ? kSilver : l.main;
  c.curve({2, 1}, {14, 21}, {26, 1}, 1.4f, 1.4f, solid(shade(metal, 0.8f)));
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8;
    const float u = 1 - t;
    const Pt p{u * u * 2 + 2 * u * t * 14 + t * t * 26, u * u * 1 + 2 * u * t * 21 + t * t * 1};
    c.ellipse(p.x, p.y, 1.1f, 1.1f, solid(shade(metal, 1.2f)));
  }
  const Pt m{14, 18.5f};
  const float r = 8;
  switch (l.variant) {
    case 1:  // an eye
      c.ellipse(m.x, m.y, r, r, ball(l.main, m, r));
      c.ellipse(m.x, m.y, 6.5f, 4.2f, solid(kWhite));
      c.ellipse(m.x, m.y, 3.2f, 3.2f, solid(l.accent));
      c.ellipse(m.x, m.y, 1.5f, 1.5f, solid({10, 10, 10}));
      break;
    case 2:  // a flower
      for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
        const Pt p{m.x + 4.8f * std::cos(a), m.y + 4.8f * std::sin(a)};
        c.ellipse(p.x, p.y, 3.6f, 3.6f, ball(l.accent, p, 3.6f));
      }
      c.ellipse(m.x, m.y, 2.8f, 2.8f, ball(kYellow, m, 2.8f));
      break;
    case 3:  // a globe
      c.ellipse(m.x, m.y, r, r, ball(l.accent, m, r));
      c.ring(m.x, m.y, 4, r, 0.8f, solid(l.main));
      c.rect(m.x - r, m.y - 0.4f, m.x + r, m.y + 0.4f, solid(l.main));
      c.ring(m.x, m.y, r, r, 1.1f, solid(l.main));
      break;
    case 4:  // a pentagram
    case 5:  // a hexagram
    {
      c.ellipse(m.x, m.y, r, r, solid(shade(l.accent, 0.45f)));
      c.ring(m.x, m.y, r, r, 1.4f, solid(l.main));
      const int n = l.variant == 4 ? 5 : 6;
      const int step = l.variant == 4 ? 2 : 0;
      std::vector<Pt> pts;
      for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) - kPi / 2;
        pts.push_back({m.x + 6.2f * std::cos(a), m.y + 6.2f * std::sin(a)});
      }
      for (int i = 0; i < n; ++i) {
        if (step) {
          c.line(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + step) % n)], 1.0f, solid(l.main));
        } else if (i % 2 == 0) {
          c.polygon({pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 2) % n)], pts[static_cast<std::size_t>((i + 4) % n)]},
                    solid(i == 0 ? l.main : shade(l.main, 0.85f)));
        }
      }
      if (!step) {
        c.polygon({pts[1], pts[3], pts[5]}, solid(shade(l.main, 0.8f)));
        c.ellipse(m.x, m.y, 2, 2, solid(l.accent));
      }
      break;
    }
    case 6:  // a rough dark stone
      c.polygon({{6, 14}, {11, 10}, {18, 11}, {22, 16}, {21, 23}, {15, 27}, {8, 24}}, lit(l.accent, 22, 27));
      c.polygon({{11, 10}, {18, 11}, {15, 16}}, solid(shade(l.accent, 1.4f)));
      break;
    case 7:  // a sun
      for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        c.polygon({{m.x + 5 * std::cos(a - 0.25f), m.y + 5 * std::sin(a - 0.25f)},
                   {m.x + 9.3f * std::cos(a), m.y + 9.3f * std::sin(a)},
                   {m.x + 5 * std::cos(a + 0.25f), m.y + 5 * std::sin(a + 0.25f)}},
                  solid(shade(l.main, 1.15f)));
      }
      c.ellipse(m.x, m.y, 5.5f, 5.5f, ball(l.main, m, 5.5f));
      break;
    default:  // a stone in a frame
      c.polygon({{m.x, m.y - r - 1}, {m.x + r, m.y}, {m.x, m.y + r + 1}, {m.x - r, m.y}}, lit(l.main, 22, 28));
      c.ellipse(m.x, m.y, 4.6f, 4.6f, ball(l.accent, m, 4.6f));
      break;
  }
}

void ankh(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 24, 27);
  c.ring(14, 7.5f, 5.5f, 6.5f, 2.6f, metal);
  c.rect(4, 13, 24, 16.5f, metal);
  c.polygon({{12.2f, 13}, {15.8f, 13}, {17, 27}, {11, 27}}, metal);
  c.ellipse(14, 14.8f, 1.8f, 1.8f, ball(l.accent, {14, 14.8f}, 1.8f));
}

void sphere(Canvas& c, const Look& l) {
  c.ellipse(14, 14, 12.5f, 12.5f, ball(l.main, {14, 14}, 12.5f));
}

void cube(Canvas& c, const Look& l) {
  c.polygon({{14, 2}, {26, 8}, {14, 14}, {2, 8}}, solid(shade(l.main, 1.3f)));
  c.polygon({{2, 8}, {14, 14}, {14, 27}, {2, 21}}, solid(shade(l.main, 0.9f)));
  c.polygon({{14, 14}, {26, 8}, {26, 21}, {14, 27}}, solid(shade(l.main, 0.6f)));
}

void tetra(Canvas& c, const Look& l) {
  c.polygon({{14, 2}, {2, 22}, {16, 27}}, solid(shade(l.main, 1.25f)));
  c.polygon({{14, 2}, {16, 27}, {26, 20}}, solid(shade(l.main, 0.65f)));
}

void stone(Canvas& c, const Look& l, float w) {
  const float s = w / 28;
  std::vector<Pt> pts;
  Dice d{static_cast<std::uint32_t>(l.main.r + l.main.g)};
  for (int i = 0; i < 9; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 9;
    const float r = (10.5f + 2.5f * d.next()) * s;
    pts.push_back({w / 2 + r * std::cos(a), w / 2 + r * 0.9f * std::sin(a)});
  }
  c.polygon(pts, lit(l.main, w, w));
  c.polygon({pts[5], pts[6], {w / 2, w / 2}}, solid(shade(l.main, 1.4f)));
  c.polygon({pts[1], pts[2], {w / 2, w / 2}}, solid(shade(l.main, 0.7f)));
  if (l.variant == 1) {
    // Glowing marks on the magic rock.
    c.line({18, 20}, {28, 30}, 2, solid(l.accent));
    c.line({28, 30}, {36, 22}, 2, solid(l.accent));
    c.line({22, 36}, {36, 36}, 2, solid(l.accent));
  } else {
    for (Pt p : {Pt{10, 12}, Pt{17, 17}, Pt{12, 20}}) c.ellipse(p.x, p.y, 1.5f, 1.5f, solid(l.accent));
  }
}

// ---------------------------------------------------------------- odd things

void brain(Canvas& c, const Look& l) {
  c.ellipse(14, 13, 12.5f, 10, lit(l.main, 26, 24));
  c.rect(12.5f, 19, 16.5f, 27, solid(shade(l.accent, 1.1f)));
  const Paint fold = solid(l.accent);
  c.line({14, 4}, {14, 21}, 1.1f, fold);
  c.curve({4, 10}, {8, 6}, {11, 10}, 1, 1, fold);
  c.curve({5, 16}, {9, 13}, {11, 17}, 1, 1, fold);
  c.curve({17, 9}, {20, 5}, {24, 10}, 1, 1, fold);
  c.curve({17, 16}, {21, 12}, {24, 16}, 1, 1, fold);
  c.curve({7, 20}, {10, 18}, {12, 21}, 1, 1, fold);
}

void claw(Canvas& c, const Look& l) {
  c.ellipse(9, 21, 7, 6, lit(l.main, 16, 27));
  const Paint horn = gradient(l.accent, {0, 0}, {28, 28}, 1.2f, 0.6f);
  c.curve({7, 17}, {8, 4}, {20, 2}, 4, 0.5f, horn);
  c.curve({11, 19}, {17, 9}, {26, 10}, 4, 0.5f, horn);
  c.curve({13, 23}, {21, 20}, {26, 26}, 3.5f, 0.5f, horn);
}

void tooth(Canvas& c, const Look& l) {
  c.polygon({{7, 3}, {21, 3}, {23, 8}, {20, 13}, {17, 26}, {15, 14}, {13, 14}, {10, 26}, {7, 13}, {5, 8}},
            lit(l.main, 23, 26));
  c.polygon({{7, 3}, {21, 3}, {23, 8}, {5, 8}}, solid(shade(l.main, 1.1f)));
  c.curve({8, 10}, {9, 18}, {10, 24}, 1, 0.6f, solid(l.accent));
}

void bread(Canvas& c, const Look& l) {
  c.ellipse(14, 17, 13, 8.5f, lit(l.main, 27, 26));
  c.ellipse(13, 14, 10, 5, solid(shade(l.main, 1.15f)));
  for (int i = 0; i < 3; ++i) {
    const float x = 8 + 5 * static_cast<float>(i);
    c.line({x, 12}, {x + 3, 17}, 1.4f, solid(l.accent));
  }
}

void bug(Canvas& c, const Look& l) {
  const Paint leg = solid(shade(l.main, 0.6f));
  for (int i = 0; i < 3; ++i) {
    const float y = 12 + 4 * static_cast<float>(i);
    c.line({14, y}, {3, y - 3 + 3 * static_cast<float>(i)}, 1.2f, leg);
    c.line({14, y}, {25, y - 3 + 3 * static_cast<float>(i)}, 1.2f, leg);
  }
  c.line({12, 5}, {8, 1}, 0.9f, leg);
  c.line({16, 5}, {20, 1}, 0.9f, leg);
  c.ellipse(14, 6, 3.2f, 2.8f, ball(l.main, {14, 6}, 3.2f));
  c.ellipse(14, 11, 4.5f, 3, ball(l.main, {14, 11}, 4.5f));
  c.ellipse(14, 19, 7, 8.5f, ball(l.main, {14, 19}, 8));
  c.line({14, 12}, {14, 27}, 0.8f, solid(shade(l.main, 0.4f)));
  c.ellipse(11.5f, 17, 1.5f, 3, solid(l.accent));
}

void pouch(Canvas& c, const Look& l) {
  c.ellipse(14, 18.5f, 12, 9, lit(l.main, 26, 28));
  c.polygon({{9, 11}, {19, 11}, {23, 3}, {5, 3}}, lit(shade(l.main, 0.9f), 24, 12));
  c.rect(8, 9.5f, 20, 12, solid(l.accent));
  c.curve({20, 11}, {24, 13}, {22, 18}, 1, 1, solid(l.accent));
  c.ellipse(22, 18.5f, 1.5f, 1.5f, solid(l.accent));
}

void mushroom(Canvas& c, const Look& l) {
  c.polygon({{22, 28}, {34, 28}, {36, 52}, {20, 52}}, lit(l.accent, 36, 52));
  c.ellipse(28, 52, 8, 2.5f, solid(shade(l.accent, 0.7f)));
  std::vector<Pt> cap;
  for (int i = 0; i <= 24; ++i) {
    const float a = kPi + kPi * static_cast<float>(i) / 24;
    cap.push_back({28 + 26 * std::cos(a), 30 + 26 * std::sin(a)});
  }
  c.polygon(cap, ball(l.main, {28, 18}, 26));
  c.rect(2, 28, 54, 32, solid(shade(l.main, 0.6f)));
  Dice d{59};
  for (int i = 0; i < 7; ++i) {
    const float a = kPi + 0.4f + (kPi - 0.8f) * d.next();
    const float r = 8 + 14 * d.next();
    c.ellipse(28 + r * std::cos(a), 28 + r * std::sin(a), 2.2f, 1.8f, solid(shade(l.accent, 0.7f)));
  }
}

void anvil(Canvas& c, const Look& l) {
  const Paint iron = gradient(l.main, {0, 20}, {0, 70}, 1.4f, 0.6f);
  c.polygon({{2, 30}, {14, 26}, {54, 26}, {54, 38}, {40, 40}, {14, 40}}, iron);
  c.polygon({{18, 40}, {38, 40}, {34, 54}, {22, 54}}, iron);
  c.polygon({{10, 54}, {46, 54}, {50, 66}, {6, 66}}, iron);
  c.rect(14, 25, 54, 28, solid(mix(l.main, l.accent, 0.7f)));
  // Flames and sparks above it.
  c.polygon({{16, 25}, {20, 12}, {24, 19}, {28, 4}, {32, 18}, {36, 10}, {40, 25}}, solid(l.accent));
  c.polygon({{21, 25}, {25, 16}, {28, 20}, {31, 14}, {35, 25}}, solid(kYellow));
  for (Pt p : {Pt{10, 14}, Pt{46, 12}, Pt{8, 22}, Pt{48, 20}}) c.ellipse(p.x, p.y, 1.2f, 1.2f, solid(kYellow));
}

void sign(Canvas& c, const Look& l) {
  c.rect(2, 4, 54, 9, lit(kDarkWood, 54, 9));
  c.rect(2, 4, 6, 26, solid(kDarkWood));
  for (float x : {14.0f, 42.0f}) {
    for (int i = 0; i < 4; ++i) c.ring(x, 12 + 4 * static_cast<float>(i), 1.5f, 2.2f, 0.8f, solid(kIron));
  }
  c.rect(6, 26, 50, 72, lit(l.main, 50, 72));
  c.rect(8, 28, 48, 70, solid(shade(l.main, 0.8f)));
  for (int i = 1; i < 4; ++i) c.rect(8, 28 + 10.5f * static_cast<float>(i), 48, 29 + 10.5f * static_cast<float>(i), solid(shade(l.main, 0.55f)));
  // A painted tankard.
  c.rect(18, 38, 34, 62, lit(l.accent, 34, 62));
  c.rect(17, 36, 35, 41, solid(kWhite));
  c.ring(37, 50, 5, 7, 2, solid(l.accent));
}

void bear(Canvas& c, const Look& l) {
  const Paint fur = lit(l.main, 28, 28);
  c.ellipse(14, 19, 7.5f, 8, fur);
  c.ellipse(6, 17, 3, 4, fur);
  c.ellipse(22, 17, 3, 4, fur);
  c.ellipse(9, 26, 3.5f, 2.5f, fur);
  c.ellipse(19, 26, 3.5f, 2.5f, fur);
  c.ellipse(7.5f, 3.5f, 3, 3, fur);
  c.ellipse(20.5f, 3.5f, 3, 3, fur);
  c.ellipse(14, 8.5f, 7, 6.5f, fur);
  c.ellipse(14, 11, 3, 2.2f, solid(mix(l.main, kWhite, 0.4f)));
  c.ellipse(14, 10, 1.2f, 0.9f, solid({20, 10, 10}));
  c.ellipse(11, 7, 1, 1, solid({20, 10, 10}));
  c.ellipse(17, 7, 1, 1, solid({20, 10, 10}));
  c.ellipse(14, 20, 3.5f, 4, solid(mix(l.main, kWhite, 0.3f)));
  c.rect(9, 13.5f, 19, 15, solid(kRed));
}

void runeBomb(Canvas& c, const Look& l) {
  c.ellipse(14, 15.5f, 11.5f, 11.5f, ball(l.main, {14, 15.5f}, 11.5f));
  c.rect(11.5f, 1.5f, 16.5f, 5, solid(kIron));
  const Paint glow = solid(l.accent);
  c.line({9, 10}, {19, 21}, 1.8f, glow);
  c.line({19, 10}, {9, 21}, 1.8f, glow);
  c.line({14, 8}, {14, 23}, 1.8f, glow);
  c.ellipse(14, 15.5f, 2.5f, 2.5f, solid(kYellow));
}

void rune(Canvas& c, const Look& l) {
  const bool greater = l.variant == 1 || l.variant == 3;
  if (greater) c.ellipse(14, 14, 13.5f, 13.5f, solid(shade(l.accent, 0.55f)));
  c.polygon({{6, 3}, {22, 3}, {25, 8}, {24, 22}, {20, 26}, {8, 26}, {3, 21}, {3, 7}}, lit(l.main, 25, 26));
  const Paint glow = solid(l.accent);
  const float k = greater ? 2.2f : 1.7f;
  switch (l.variant) {
    case 0:
    case 1:  // fire: a flame
      c.polygon({{14, 5}, {19, 13}, {19, 19}, {14, 23}, {9, 19}, {9, 13}}, glow);
      c.polygon({{14, 11}, {16.5f, 16}, {14, 21}, {11.5f, 16}}, solid(kYellow));
      break;
    case 2:
    case 3:  // lightning: a bolt
      c.polygon({{17, 4}, {9, 15}, {14, 15}, {11, 25}, {20, 12}, {15, 12}}, glow);
      break;
    default:  // stone: a block sign
      c.line({8, 8}, {20, 8}, k, glow);
      c.line({14, 8}, {14, 21}, k, glow);
      c.line({8, 21}, {20, 21}, k, glow);
      break;
  }
  if (greater) c.ring(14, 14, 10.5f, 10.5f, 1.2f, glow);
}

void ear(Canvas& c, const Look& l) {
  c.setScale(28.0f / 32.0f);
  earShape(c, l.main);
  c.setScale(1);
  // The class shows in the colour of a bead on the cut.
  c.ellipse(5.5f, 22.5f, 2.4f, 2.4f, ball(l.accent, {5.5f, 22.5f}, 2.4f));
}

// ---------------------------------------------------------------- weapons

// Sets up a frame along the picture's long side: x runs from the butt (0) to
// the tip (the returned length), y across. Tall narrow pictures hold the
// weapon upright, 56 x 84 pictures hold it on the diagonal.
float weaponFrame(Canvas& c, bool diagonal) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  Pt butt{w / 2, h - 1.5f}, tip{w / 2, 1.5f};
  if (diagonal) {
    butt = {6, h - 6};
    tip = {w - 6, 6};
  }
  c.alongLine(butt, tip);
  return std::sqrt((tip.x - butt.x) * (tip.x - butt.x) + (tip.y - butt.y) * (tip.y - butt.y));
}

void grip(Canvas& c, float x0, float x1, float hw, Rgb colour) {
  c.rect(x0, -hw, x1, hw, across(colour, hw));
  for (float x = x0 + 1.5f; x < x1 - 0.5f; x += 2.5f) c.rect(x, -hw, x + 0.6f, hw, solid(shade(colour, 0.55f)));
}

void blade(Canvas& c, float x0, float x1, float hw, const Look& l) {
  const int v = l.variant;
  const float tip = std::min(hw * 2.8f, (x1 - x0) * 0.3f);
  std::vector<Pt> top, bottom;
  constexpr int n = 16;
  Dice d{static_cast<std::uint32_t>(l.main.r * 3 + l.main.b)};
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float x = x0 + (x1 - tip - x0) * t;
    const float bend = (v & kCurved) ? hw * 2.2f * t * t : 0.0f;
    float upper = -hw + bend, lower = hw + bend;
    if (v & kCurved) lower += hw * 0.5f * t;
    if ((v & kSerrated) && i % 2 == 1) lower += 1.6f;
    if ((v & kJagged) && i > 0) upper -= 2.2f * d.next();
    top.push_back({x, upper});
    bottom.push_back({x, lower});
  }
  const float bendTip = (v & kCurved) ? hw * 2.2f - hw * 0.2f : 0.0f;
  std::vector<Pt> pts(top.begin(), top.end());
  pts.push_back({x1, (v & kCurved) ? bendTip - hw * 0.6f : 0.0f});
  pts.insert(pts.end(), bottom.rbegin(), bottom.rend());
  c.polygon(pts, across(l.main, hw));
  // The fuller down the middle, or the holes.
  if (v & kHoles) {
    for (float x = x0 + hw * 2; x < x1 - tip - hw; x += hw * 3) c.ellipse(x, 0, hw * 0.6f, hw * 0.5f, solid({0, 0, 0}));
  } else if (!(v & kCurved)) {
    c.rect(x0 + 1, -0.35f * hw, x1 - tip - 1, 0.1f * hw, solid(shade(l.main, 0.8f)));
  }
}

void sword(Canvas& c, const Look& l) {
  const bool diagonal = c.width() == 56;
  const float len = weaponFrame(c, diagonal);
  const int v = l.variant;
  const float scale = diagonal ? 1.35f : 1.0f;
  const float hw = ((v & kWide) ? 4.3f : (v & kThin) ? 2.6f : 3.4f) * scale;
  const float gripEnd = len * ((v & kTwoHands) ? 0.22f : 0.16f);
  c.ellipse(2.5f, 0, 2.6f * scale, 2.6f * scale, ball(l.accent, {2.5f, 0}, 2.6f * scale));
  grip(c, 2.5f, gripEnd, 1.8f * scale, kLeather);
  const float guard = (v & kWide) ? 10.0f : 8.0f;
  c.polygon({{gripEnd, -guard * scale}, {gripEnd + 3.5f * scale, -guard * scale + 1}, {gripEnd + 3.5f * scale, guard * scale - 1},
             {gripEnd, guard * scale}},
            across(l.accent, guard * scale));
  blade(c, gripEnd + 3.5f * scale, len, hw, l);
  if (v & kOrb) c.ellipse(gripEnd + 1.75f * scale, 0, 3.2f * scale, 3.2f * scale, ball(kRed, {gripEnd + 1.75f * scale, 0}, 3.2f * scale));
  c.resetTransform();
}

void dagger(Canvas& c, const Look& l) {
  const float len = weaponFrame(c, false);
  const int v = l.variant;
  const float hw = (v & kThin) ? 2.4f : (v & kWide) ? 4.6f : 3.6f;
  c.ellipse(2.5f, 0, 2.6f, 2.6f, ball(l.accent, {2.5f, 0}, 2.6f));
  grip(c, 2.5f, 14, 2, (v & kThin) ? shade(l.accent, 0.8f) : kLeather);
  c.polygon({{14, -9}, {17, -8}, {17, 8}, {14, 9}}, across(l.accent, 9));
  blade(c, 17, len, hw, l);
  c.resetTransform();
}

// The head of a mace at the tip of the frame: flanges, a spiked ball, a
// star, bones.
void maceHead(Canvas& c, float x, float r, const Look& l) {
  const Paint metal = ball(l.main, {x + r * 0.2f, -r * 0.2f}, r);
  switch (l.variant) {
    case 0:  // flanges
      for (int i = 0; i < 3; ++i) {
        const float y = -r + r * static_cast<float>(i);
        c.polygon({{x - r, y * 0.9f}, {x + r * 0.9f, y * 1.2f}, {x + r * 0.7f, y * 1.2f + 1.5f}, {x - r * 0.8f, y * 0.9f + 1.5f}}, metal);
      }
      c.ellipse(x, 0, r * 0.8f, r * 0.65f, metal);
      c.ellipse(x + r, 0, 2, 2, metal);
      break;
    case 1:  // spiked ball
    case 2:
    case 6: {
      const int spikes = l.variant == 6 ? 8 : 10;
      const float reach = l.variant == 6 ? 1.75f : 1.4f;
      for (int i = 0; i < spikes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(spikes);
        c.polygon({{x + r * 0.7f * std::cos(a - 0.3f), r * 0.7f * std::sin(a - 0.3f)},
                   {x + r * reach * std::cos(a), r * reach * std::sin(a)},
                   {x + r * 0.7f * std::cos(a + 0.3f), r * 0.7f * std::sin(a + 0.3f)}},
                  solid(shade(l.main, 0.9f)));
      }
      c.ellipse(x, 0, r, r, metal);
      if (l.variant == 2) c.ellipse(x, 0, r * 0.45f, r * 0.45f, ball(kRed, {x, 0}, r * 0.45f));
      break;
    }
    case 3:  // jagged steel
      c.polygon({{x - r, -r * 0.5f}, {x - r * 0.4f, -r * 1.3f}, {x, -r * 0.6f}, {x + r * 0.5f, -r * 1.4f}, {x + r * 1.2f, -r * 0.3f},
                 {x + r * 0.8f, 0}, {x + r * 1.3f, r * 0.5f}, {x + r * 0.3f, r * 1.3f}, {x - r * 0.2f, r * 0.6f}, {x - r * 0.8f, r * 1.2f},
                 {x - r * 1.1f, r * 0.3f}},
                metal);
      break;
    case 4:  // a spine
      for (int i = 0; i < 5; ++i) {
        const float xi = x - r * 1.6f + r * 0.8f * static_cast<float>(i);
        c.ellipse(xi, 0, r * 0.36f, r * 0.75f, ball(l.main, {xi, 0}, r * 0.75f));
        c.polygon({{xi - 1, -r * 0.6f}, {xi + 1.5f, -r * 1.25f}, {xi + 1.5f, -r * 0.6f}}, solid(l.main));
      }
      break;
    default:  // a knobbed bone end
      c.ellipse(x, -r * 0.45f, r * 0.7f, r * 0.6f, metal);
      c.ellipse(x, r * 0.45f, r * 0.7f, r * 0.6f, metal);
      c.ellipse(x + r * 0.5f, 0, r * 0.5f, r * 0.5f, metal);
      break;
  }
}

void mace(Canvas& c, const Look& l) {
  const bool diagonal = c.width() == 56;
  const float len = weaponFrame(c, diagonal);
  const float r = diagonal ? 11.0f : 8.0f;
  const bool bony = l.variant == 4 || l.variant == 5;
  c.rect(0, -2, len - r, 2, across(bony ? l.main : l.accent, 2));
  if (!bony) grip(c, 0, len * 0.25f, 2.4f, kLeather);
  maceHead(c, len - r * 1.1f, r, l);
  c.resetTransform();
}

void club(Canvas& c, const Look& l) {
  const bool diagonal = c.width() == 56;
  const float len = weaponFrame(c, diagonal);
  const float s = diagonal ? 1.5f : 1.0f;
  const Paint body = across(l.main, 8 * s);
  switch (l.variant) {
    case 1:  // a bone club
    case 4:  // a bone
      c.rect(4 * s, -2.2f * s, len - 4 * s, 2.2f * s, body);
      for (float x : {3.0f * s, len - 3.5f * s}) {
        c.ellipse(x, -3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, -3 * s}, 3.2f * s));
        c.ellipse(x, 3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, 3 * s}, 3.2f * s));
      }
      if (l.variant == 1) grip(c, 8 * s, len * 0.3f, 2.6f * s, kLeather);
      break;
    case 3:  // a board with nails
      c.rect(0, -4, len, 4, body);
      for (float x = len * 0.45f; x < len - 2; x += 5) {
        c.polygon({{x, -4}, {x + 1, -9}, {x + 2, -4}}, solid(l.accent));
        c.polygon({{x + 2.5f, 4}, {x + 3.5f, 9}, {x + 4.5f, 4}}, solid(l.accent));
      }
      grip(c, 0, len * 0.25f, 4, shade(l.main, 0.8f));
      break;
    default:  // a club thickening towards its head, perhaps spiked
      c.polygon({{0, -2.2f * s}, {len * 0.5f, -3.5f * s}, {len - 6 * s, -7.5f * s}, {len, -4 * s}, {len, 4 * s}, {len - 6 * s, 7.5f * s},
                 {len * 0.5f, 3.5f * s}, {0, 2.2f * s}},
                body);
      for (int i = 0; i < 3; ++i) {
        const float x = len * (0.45f + 0.15f * static_cast<float>(i));
        c.ellipse(x, (i % 2 ? 1.5f : -1.5f) * s, 1.3f * s, 0.9f * s, solid(shade(l.main, 0.55f)));
      }
      if (l.variant == 2) {
        for (int i = 0; i < 6; ++i) {
          const float x = len * 0.62f + len * 0.06f * static_cast<float>(i);
          const float side = i % 2 ? 1.0f : -1.0f;
          const float y = side * (4.5f + 3 * static_cast<float>(i) / 5) * s;
          c.polygon({{x - 1.3f, y}, {x, y + side * 5 * s}, {x + 1.3f, y}}, solid(l.accent));
        }
      }
      break;
  }
  c.resetTransform();
}

void flail(Canvas& c, const Look& l) {
  // The handle on the diagonal, chains down to the heads.
  c.alongLine({6, 78}, {30, 30});
  c.rect(0, -2.5f, 54, 2.5f, across(l.accent, 2.5f));
  grip(c, 0, 16, 2.8f, kLeather);
  c.rect(50, -3.5f, 54, 3.5f, solid(kIron));
  c.resetTransform();
  const Pt top{31, 28};
  std::vector<Pt> heads;
  if (l.variant == 1) heads = {{10, 12}, {30, 7}, {47, 17}};
  else heads = {{40, 13}};
  for (Pt h : heads) {
    for (int i = 1; i < 6; ++i) {
      const float t = static_cast<float>(i) / 6;
      c.ring(top.x + (h.x - top.x) * t, top.y + (h.y - top.y) * t, 1.8f, 1.8f, 0.8f, solid(kSilver));
    }
    const float r = l.variant == 1 ? 6.0f : 8.5f;
    const int spikes = l.variant == 2 ? 5 : 8;
    for (int i = 0; i < spikes; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(spikes);
      const float reach = l.variant == 2 ? 1.9f : 1.45f;
      c.polygon({{h.x + r * 0.7f * std::cos(a - 0.35f), h.y + r * 0.7f * std::sin(a - 0.35f)},
                 {h.x + r * reach * std::cos(a), h.y + r * reach * std::sin(a)},
                 {h.x + r * 0.7f * std::cos(a + 0.35f), h.y + r * 0.7f * std::sin(a + 0.35f)}},
                solid(shade(l.main, 0.85f)));
    }
    c.ellipse(h.x, h.y, r, r, ball(l.main, h, r));
  }
}

void hammer(Canvas& c, const Look& l) {
  const float len = weaponFrame(c, true);
  const bool bony = l.variant == 2 || l.variant == 3;
  c.rect(0, -2.2f, len - 4, 2.2f, across(bony ? l.main : l.accent, 2.2f));
  if (!bony) grip(c, 0, len * 0.22f, 2.6f, kLeather);
  const float x = len - 12;
  const Paint metal = gradient(l.main, {x - 8, -14}, {x + 8, 14}, 1.35f, 0.55f);
  switch (l.variant) {
    case 1:  // a maul: one huge block
      c.rect(x - 10, -15, x + 10, 15, metal);
      c.rect(x - 10, -15, x + 10, -12, solid(shade(l.main, 1.3f)));
      break;
    case 2:  // backbone: vertebrae across the haft
      for (int i = 0; i < 4; ++i) {
        const float y = -13.5f + 9 * static_cast<float>(i);
        c.ellipse(x, y, 7, 4, ball(l.main, {x, y}, 7));
        c.polygon({{x - 1.5f, y}, {x - 12, y - 1}, {x - 1.5f, y + 2}}, solid(shade(l.main, 0.8f)));
      }
      break;
    case 3:  // a hip bone
      c.polygon({{x - 8, -4}, {x - 2, -16}, {x + 9, -14}, {x + 6, -4}, {x + 9, 6}, {x + 2, 15}, {x - 7, 12}, {x - 4, 3}}, metal);
      c.ellipse(x + 1, 2, 3, 3, solid({0, 0, 0}));
      break;
    default:  // a head on one side, a spike on the other
      c.rect(x - 7, -15, x + 7, 3, metal);
      c.polygon({{x - 5, 3}, {x, 15}, {x + 5, 3}}, metal);
      if (l.variant == 4 || l.variant == 5) {
        // Lightning on the head.
        c.polygon({{x + 3, -14}, {x - 3, -6}, {x + 1, -6}, {x - 3, 2}, {x + 5, -8}, {x + 1, -8}}, solid(l.accent));
      }
      if (l.variant == 5) c.ellipse(x, 0, 3, 3, ball(kWhite, {x, 0}, 3));
      break;
  }
  c.resetTransform();
}

void axe(Canvas& c, const Look& l) {
  // Upright: the haft to the right of the middle, the blade reaching left.
  const int v = l.variant;
  const bool doubleBlade = v == 1 || v == 6 || v == 10 || v == 13;
  const float haftX = doubleBlade ? 28.0f : 38.0f;
  c.alongLine({haftX, 82}, {haftX, 2});
  const float len = 80;
  c.rect(0, -2.3f, len, 2.3f, across(l.accent == kRed ? kDarkWood : l.accent, 2.3f));
  grip(c, 0, 18, 2.6f, kLeather);
  const Paint metal = gradient(l.main, {len, -30}, {len - 30, 0}, 1.35f, 0.6f);
  const float reachLeft = -(haftX - 3);
  const float reachRight = 56 - haftX - 3;
  auto crescent = [&](float top, float bottom, float reach) {
    // A blade fixed to the haft between top and bottom by a narrow neck,
    // widening to a curved edge taller than the neck (negative reach: to
    // the left of the haft).
    const float span = top - bottom;
    const float edgeTop = top + span * 0.1f, edgeBottom = bottom - span * 0.45f;
    std::vector<Pt> pts{{top, 0}, {top - span * 0.2f, reach * 0.45f}, {std::min(edgeTop, len - 1), reach * 0.92f}};
    for (int i = 1; i < 12; ++i) {
      const float t = static_cast<float>(i) / 12;
      const float x = std::min(edgeTop, len - 1) + (edgeBottom - std::min(edgeTop, len - 1)) * t;
      pts.push_back({x, reach * (0.92f + 0.08f * std::sin(kPi * t))});
    }
    pts.push_back({edgeBottom, reach * 0.92f});
    pts.push_back({bottom + span * 0.15f, reach * 0.45f});
    pts.push_back({bottom, 0});
    c.polygon(pts, metal);
    // The bright ground edge.
    std::vector<Pt> edge;
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12;
      const float x = std::min(edgeTop, len - 1) + (edgeBottom - std::min(edgeTop, len - 1)) * t;
      edge.push_back({x, reach * (0.92f + 0.08f * std::sin(kPi * t))});
    }
    for (int i = 12; i >= 0; --i) {
      const float t = static_cast<float>(i) / 12;
      const float x = std::min(edgeTop, len - 1) + (edgeBottom - std::min(edgeTop, len - 1)) * t;
      edge.push_back({x, reach * (0.8f + 0.08f * std::sin(kPi * t))});
    }
    c.polygon(edge, solid(mix(l.main, kWhite, 0.55f)));
  };
  switch (v) {
    case 0:  // small axe
      crescent(len - 8, len - 20, reachLeft * 0.75f);
      break;
    case 3:  // cleaver: a square blade
      c.polygon({{len - 4, 0}, {len - 4, reachLeft * 0.9f}, {len - 36, reachLeft}, {len - 32, 0}}, metal);
      c.polygon({{len - 4, reachLeft * 0.9f}, {len - 36, reachLeft}, {len - 35, reachLeft + 3}, {len - 4, reachLeft * 0.9f + 3}},
                solid(mix(l.main, kWhite, 0.55f)));
      c.ellipse(len - 8, reachLeft * 0.35f, 2, 2, solid({0, 0, 0}));
      break;
    case 4:  // stonecleaver: heavy and chipped
      c.polygon({{len - 4, 0}, {len - 6, reachLeft * 0.5f}, {len - 2, reachLeft}, {len - 14, reachLeft * 0.9f}, {len - 22, reachLeft},
                 {len - 38, reachLeft * 0.95f}, {len - 30, reachLeft * 0.5f}, {len - 28, 0}},
                metal);
      c.line({len - 2, reachLeft + 1}, {len - 38, reachLeft * 0.95f + 1}, 1.6f, solid(mix(l.main, kWhite, 0.5f)));
      break;
    case 9:  // a beak: a long curved spike
      c.curve({len - 10, 0}, {len - 4, reachLeft * 0.7f}, {len - 30, reachLeft}, 10, 1, metal);
      c.polygon({{len - 4, 0}, {len - 14, 0}, {len - 9, reachRight}}, metal);
      break;
    case 13:  // many blades
      crescent(len - 5, len - 13, reachLeft);
      crescent(len - 26, len - 34, reachLeft * 0.85f);
      crescent(len - 5, len - 13, reachRight);
      crescent(len - 26, len - 34, reachRight * 0.85f);
      break;
    default:
      crescent(len - 6, len - (v == 2 || v == 5 ? 32.0f : 26.0f), reachLeft);
      if (doubleBlade) crescent(len - 6, len - 26, reachRight);
      else c.polygon({{len - 10, 0}, {len - 13, reachRight * 0.8f}, {len - 18, 0}}, metal);
      if (v == 8) c.polygon({{len - 12, reachLeft * 0.4f}, {len - 20, reachLeft * 0.7f}, {len - 8, reachLeft * 0.75f}}, solid({0, 0, 0}));
      if (v == 12) {
        for (float x : {len - 10.0f, len - 18.0f}) c.ellipse(x, reachLeft * 0.6f, 2.6f, 2.6f, solid({0, 0, 0}));
      }
      break;
  }
  if (v == 11 || v == 12) c.ellipse(len - 1, 0, 4.5f, 4.5f, ball(kRed, {len - 1, 0}, 4.5f));
  else c.rect(len - 1, -3, len + 1, 3, solid(kIron));
  c.resetTransform();
}

void bow(Canvas& c, const Look& l) {
  const int v = l.variant;
  const float inset = (v == 2 || v == 5) ? 8.0f : 2.0f;  // short bows
  const float bend = v == 3 ? 34.0f : 28.0f;
  const float stringX = 40;
  const Pt top{stringX, inset}, bottom{stringX, 84 - inset}, mid{stringX - bend, 42};
  const Paint wood = gradient(l.main, {0, 0}, {56, 84}, 1.35f, 0.6f);
  c.line(top, bottom, 0.9f, solid(kWhite));
  c.curve(top, {mid.x, top.y + 12}, {mid.x, 42}, 2.2f, 5.5f, wood);
  c.curve({mid.x, 42}, {mid.x, bottom.y - 12}, bottom, 5.5f, 2.2f, wood);
  if (v == 1 || v == 4) {
    // Recurved tips and horn bands of a composite bow.
    c.curve(top, {stringX + 6, top.y}, {stringX + 8, top.y + 5}, 2.2f, 1.2f, wood);
    c.curve(bottom, {stringX + 6, bottom.y}, {stringX + 8, bottom.y - 5}, 2.2f, 1.2f, wood);
    for (float y : {22.0f, 30.0f, 54.0f, 62.0f}) c.rect(mid.x - 6, y, mid.x + 6 + (y < 42 ? -1.0f : 0.0f), y + 1.8f, solid(l.accent));
  }
  if (v == 4 || v == 6 || v == 7) {
    // Magic bows: a glow along the string.
    c.line({stringX + 2, top.y + 8}, {stringX + 2, bottom.y - 8}, 1.0f, solid(l.accent));
  }
  c.rect(mid.x - 3.5f, 37, mid.x + 3.5f, 47, across(l.accent == kLeather ? kLeather : shade(l.accent, 0.9f), 3.5f));
  // An arrow nocked.
  c.line({mid.x - 6, 42}, {stringX + 6, 42}, 1.2f, solid(kWood));
  c.polygon({{mid.x - 12, 42}, {mid.x - 6, 39.5f}, {mid.x - 6, 44.5f}}, solid(kSteel));
  c.polygon({{stringX, 42}, {stringX + 7, 38.5f}, {stringX + 7, 45.5f}}, solid(kWhite));
}

void staff(Canvas& c, const Look& l) {
  const float len = weaponFrame(c, true);
  const int v = l.variant;
  const float hw = 2.6f;
  if (v == 6) {
    // Harlequin: bands of two colours.
    for (float x = 0; x < len - 6; x += 6) c.rect(x, -hw, x + 6, hw, across(static_cast<int>(x / 6) % 2 ? l.main : l.accent, hw));
  } else if (v == 3) {
    c.curve({0, 0}, {len * 0.5f, 6}, {len - 6, 0}, hw * 2, hw * 1.6f, across(l.main, hw));
    for (float x = 6; x < len - 8; x += 7) c.line({x, -hw}, {x + 4, hw}, 1.2f, solid(shade(l.main, 0.6f)));
  } else {
    c.rect(0, -hw, len - 6, hw, across(l.main, hw));
  }
  if (v == 5 || v == 1) {
    for (float x = 10; x < len - 10; x += 12) c.rect(x, -hw - 0.5f, x + 2, hw + 0.5f, solid(l.accent));
  }
  c.rect(0, -hw - 0.6f, 4, hw + 0.6f, solid(l.accent));
  const float x = len - 6;
  switch (v) {
    case 0:  // a plain knob
    case 1:
    case 5:
      c.rect(x - 4, -hw - 0.6f, x, hw + 0.6f, solid(l.accent));
      c.ellipse(x + 2, 0, 4, 4, ball(l.accent, {x + 2, 0}, 4));
      break;
    case 2:  // war staff: an iron head with spikes
      c.rect(x - 10, -4.5f, x + 4, 4.5f, gradient(l.accent, {x, -4}, {x, 4}));
      for (int i = 0; i < 3; ++i) {
        const float xi = x - 8 + 5 * static_cast<float>(i);
        c.polygon({{xi, -4.5f}, {xi + 1.5f, -9}, {xi + 3, -4.5f}}, solid(l.accent));
        c.polygon({{xi, 4.5f}, {xi + 1.5f, 9}, {xi + 3, 4.5f}}, solid(l.accent));
      }
      c.polygon({{x + 4, -3}, {x + 9, 0}, {x + 4, 3}}, solid(l.accent));
      break;
    case 4:  // a crook with a jewel
      c.curve({x - 4, 0}, {x + 10, 0}, {x + 4, 12}, hw * 2, hw * 1.5f, across(l.main, hw));
      c.ellipse(x + 1, 8, 3.5f, 3.5f, ball(l.accent, {x + 1, 8}, 3.5f));
      break;
    case 7:  // a cluster of crystals
      for (int i = -2; i <= 2; ++i) {
        const float a = static_cast<float>(i) * 0.35f;
        c.polygon({{x - 4, -2.5f + static_cast<float>(i)}, {x + 12 * std::cos(a), 12 * std::sin(a) - 2},
                   {x + 13 * std::cos(a), 12 * std::sin(a) + 1.5f}, {x - 4, 2.5f + static_cast<float>(i)}},
                  gradient(l.accent, {x, -10}, {x + 10, 10}, 1.5f, 0.7f));
      }
      break;
    case 8: {  // protector: a winged head with a jewel
      const Paint metal = across(l.main, 10);
      c.polygon({{x - 8, 0}, {x + 2, -12}, {x + 6, -4}}, metal);
      c.polygon({{x - 8, 0}, {x + 2, 12}, {x + 6, 4}}, metal);
      c.ellipse(x + 2, 0, 5, 5, ball(l.accent, {x + 2, 0}, 5));
      break;
    }
    default:  // weird and harlequin: an orb held in prongs
      c.polygon({{x - 6, -hw}, {x + 4, -7}, {x + 2, -hw}}, solid(l.main));
      c.polygon({{x - 6, hw}, {x + 4, 7}, {x + 2, hw}}, solid(l.main));
      c.ellipse(x + 3, 0, 5.5f, 5.5f, ball(l.accent, {x + 3, 0}, 5.5f));
      break;
  }
  c.resetTransform();
}

// ---------------------------------------------------------------- armour

void shield(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float cx = w / 2;
  std::vector<Pt> outline;
  auto round = [&](float cy, float rx, float ry) { outline = ellipsePoints(cx, cy, rx, ry, 48); };
  switch (l.variant) {
    case 0: round(h / 2, w / 2 - 2, h / 2 - 2); break;       // buckler
    case 2: round(h / 2, w / 2 - 1, w / 2 - 1); break;       // small shield
    case 4: round(h / 2, w / 2 - 1, w / 2 + 4); break;       // thick shield
    case 3:                                                  // kite
      outline = {{cx, 2}, {w - 2, 16}, {w - 5, 46}, {cx, h - 2}, {5, 46}, {2, 16}};
      break;
    case 7:  // tower
      outline = {{4, 10}, {cx, 2}, {w - 4, 10}, {w - 4, h - 4}, {4, h - 4}};
      break;
    case 10:  // gothic: pointed arch top and bottom
      outline = {{cx, 2}, {w - 3, 18}, {w - 3, 56}, {cx, h - 2}, {3, 56}, {3, 18}};
      break;
    default:  // heater shields
      outline = {{2, 4}, {w - 2, 4}, {w - 2, 40}, {w - 8, 62}, {cx, h - 2}, {8, 62}, {2, 40}};
      break;
  }
  c.polygon(outline, lit(l.accent, w, h));
  // The face, a little inside the rim.
  std::vector<Pt> face;
  const float k = l.variant == 4 ? 0.78f : 0.88f;
  for (const Pt& p : outline) face.push_back({cx + (p.x - cx) * k, h / 2 + (p.y - h / 2) * k});
  c.polygon(face, lit(l.main, w, h));
  const Pt m{cx, l.variant == 0 || l.variant == 2 || l.variant == 4 ? h / 2 : h * 0.42f};
  switch (l.variant) {
    case 5: {  // a split skull
      c.ellipse(m.x, m.y, 13, 12, lit(l.accent, 40, 50));
      c.rect(m.x - 8, m.y + 8, m.x + 8, m.y + 16, solid(l.accent));
      c.ellipse(m.x - 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.ellipse(m.x + 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.polygon({{m.x - 1, m.y - 12}, {m.x + 2, m.y - 4}, {m.x - 1, m.y + 4}, {m.x + 1.5f, m.y + 16}, {m.x - 2, m.y + 16}, {m.x - 3, m.y}},
                solid({20, 0, 0}));
      break;
    }
    case 6:  // a dragon's head
      c.polygon({{m.x - 14, m.y - 8}, {m.x + 10, m.y - 12}, {m.x + 16, m.y - 4}, {m.x + 2, m.y}, {m.x + 14, m.y + 6}, {m.x - 6, m.y + 12},
                 {m.x - 14, m.y + 4}},
                solid(l.accent));
      c.polygon({{m.x - 10, m.y - 8}, {m.x - 16, m.y - 20}, {m.x - 4, m.y - 10}}, solid(l.accent));
      c.ellipse(m.x - 2, m.y - 6, 2, 2, solid(kYellow));
      break;
    case 8:  // a cross
      c.rect(m.x - 4, m.y - 20, m.x + 4, m.y + 26, solid(l.accent));
      c.rect(m.x - 16, m.y - 8, m.x + 16, m.y, solid(l.accent));
      break;
    case 1:
    case 9:  // a band across and a boss
      c.polygon({{4, m.y - 5}, {w - 4, m.y - 5}, {w - 4, m.y + 5}, {4, m.y + 5}}, solid(l.accent));
      c.ellipse(m.x, m.y, 8, 8, ball(kSilver, m, 8));
      break;
    case 10:  // pointed arches
      for (float dx : {-9.0f, 9.0f}) {
        c.polygon({{m.x + dx - 6, m.y + 20}, {m.x + dx - 6, m.y - 4}, {m.x + dx, m.y - 14}, {m.x + dx + 6, m.y - 4}, {m.x + dx + 6, m.y + 20}},
                  solid(l.accent));
      }
      break;
    default:  // a boss with rivets
      c.ellipse(m.x, m.y, w * 0.18f, w * 0.18f, ball(kSilver, m, w * 0.18f));
      for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        c.ellipse(m.x + w * 0.33f * std::cos(a), m.y + w * 0.33f * std::sin(a) * (h / w), 1.6f, 1.6f, solid(kSilver));
      }
      break;
  }
}

void helm(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 56, 56);
  const int v = l.variant;
  if (v == 2 || v == 5) {
    // Horns.
    const Rgb horn = v == 2 ? l.accent : shade(l.main, 0.8f);
    c.curve({14, 20}, {2, 18}, {3, 2}, 8, 1, lit(horn, 56, 56));
    c.curve({42, 20}, {54, 18}, {53, 2}, 8, 1, lit(horn, 56, 56));
  }
  if (v == 3 || v == 4) {
    // A great helm: a tall bucket.
    c.polygon({{10, 12}, {18, 4}, {38, 4}, {46, 12}, {47, 50}, {9, 50}}, metal);
    c.rect(12, 22, 44, 26, solid({10, 10, 14}));
    c.rect(26, 26, 30, 40, solid(shade(l.main, 0.6f)));
    for (int i = 0; i < 4; ++i) c.ellipse(16 + 8 * static_cast<float>(i), 42, 1.4f, 1.4f, solid({10, 10, 14}));
    if (v == 4) {
      // A veil of mail below it.
      c.polygon({{9, 44}, {47, 44}, {52, 54}, {4, 54}}, [&](float x, float y) {
        return ((static_cast<int>(x) + static_cast<int>(y)) % 2) ? shade(l.main, 1.1f) : shade(l.accent, 0.9f);
      });
    }
    c.rect(8, 12, 48, 15, solid(l.accent));
    return;
  }
  c.ellipse(28, 26, 20, 20, metal);
  c.rect(8, 26, 48, 44, metal);
  if (v == 0) {
    // A full helm: a closed face with an eye slit and breaths.
    c.rect(12, 22, 44, 26, solid({10, 10, 14}));
    c.rect(26, 26, 30, 44, solid(shade(l.main, 0.7f)));
    for (int i = 0; i < 3; ++i) c.rect(18 + 4 * static_cast<float>(i), 32, 19.5f + 4 * static_cast<float>(i), 40, solid(l.accent));
  } else {
    // An open face with a nose guard.
    c.polygon({{15, 24}, {41, 24}, {40, 44}, {16, 44}}, solid({14, 10, 10}));
    c.rect(26, 18, 30, 38, metal);
  }
  c.rect(6, 42, 50, 48, solid(shade(l.main, 0.75f)));
  c.rect(26, 6, 30, 24, solid(v == 5 ? l.accent : shade(l.main, 1.25f)));
  for (float x : {10.0f, 46.0f}) c.ellipse(x, 45, 1.5f, 1.5f, solid(l.accent));
  if (v == 5) {
    for (float x : {14.0f, 22.0f, 34.0f, 42.0f}) c.polygon({{x - 3, 12}, {x, 2}, {x + 3, 12}}, solid(shade(l.main, 1.2f)));
  }
}

void crown(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 56, 56);
  if (l.variant == 2) {
    // A circlet: a thin band with one stone.
    c.ring(28, 30, 25, 12, 4, metal);
    c.ellipse(28, 42, 5, 5, ball(l.accent, {28, 42}, 5));
    return;
  }
  c.polygon({{4, 18}, {13, 30}, {19, 8}, {28, 26}, {37, 8}, {43, 30}, {52, 18}, {50, 46}, {6, 46}}, metal);
  c.rect(6, 38, 50, 48, solid(shade(l.main, 0.8f)));
  if (l.variant == 1) {
    // Undead: skulls on the band.
    for (float x : {16.0f, 28.0f, 40.0f}) {
      c.ellipse(x, 42, 4, 4, solid(kBone));
      c.ellipse(x - 1.5f, 42, 1.1f, 1.3f, solid(l.accent));
      c.ellipse(x + 1.5f, 42, 1.1f, 1.3f, solid(l.accent));
    }
    return;
  }
  for (Pt p : {Pt{4, 18}, Pt{19, 8}, Pt{37, 8}, Pt{52, 18}}) c.ellipse(p.x, p.y, 2.5f, 2.5f, ball(kWhite, p, 2.5f));
  for (float x : {16.0f, 28.0f, 40.0f}) c.ellipse(x, 43, 3.5f, 3, ball(x == 28 ? l.accent : kBlue, {x, 43}, 3.5f));
}

void cap(Canvas& c, const Look& l) {
  const Paint cloth = lit(l.main, 56, 56);
  switch (l.variant) {
    case 2: {  // a pointed hat with stars
      c.polygon({{30, 2}, {44, 40}, {12, 40}}, cloth);
      c.ellipse(28, 42, 26, 8, lit(shade(l.main, 0.9f), 56, 56));
      for (Pt p : {Pt{26, 20}, Pt{33, 30}, Pt{22, 33}}) {
        c.polygon({{p.x, p.y - 3}, {p.x + 1, p.y - 1}, {p.x + 3, p.y}, {p.x + 1, p.y + 1}, {p.x, p.y + 3}, {p.x - 1, p.y + 1}, {p.x - 3, p.y},
                   {p.x - 1, p.y - 1}},
                  solid(l.accent));
      }
      break;
    }
    case 3: {  // a jester's hat, points with bells
      c.polygon({{14, 42}, {2, 8}, {22, 28}}, solid(l.main));
      c.polygon({{20, 30}, {28, 2}, {36, 30}}, solid(l.accent));
      c.polygon({{42, 42}, {54, 8}, {34, 28}}, solid(l.main));
      c.ellipse(28, 40, 18, 10, [&](float x, float) { return x < 28 ? l.accent : l.main; });
      c.rect(8, 42, 48, 50, solid(kGold));
      for (Pt p : {Pt{3, 8}, Pt{28, 4}, Pt{53, 8}}) c.ellipse(p.x, p.y, 3, 3, ball(kGold, p, 3));
      break;
    }
    case 4: {  // a torn hood of flesh
      c.polygon({{8, 50}, {6, 24}, {16, 6}, {40, 6}, {50, 24}, {48, 50}, {42, 42}, {38, 52}, {30, 44}, {24, 52}, {18, 42}, {12, 52}}, cloth);
      c.ellipse(28, 30, 12, 14, solid({12, 4, 6}));
      c.curve({12, 12}, {18, 28}, {14, 44}, 1.5f, 1, solid(l.accent));
      c.curve({44, 12}, {38, 26}, {42, 42}, 1.5f, 1, solid(l.accent));
      break;
    }
    default: {  // a round cap with a band
      std::vector<Pt> dome;
      for (int i = 0; i <= 24; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 24;
        dome.push_back({28 + 24 * std::cos(a), 40 + 32 * std::sin(a)});
      }
      c.polygon(dome, cloth);
      c.rect(3, 36, 53, 46, lit(l.accent, 53, 46));
      if (l.variant == 0) {
        for (float x : {12.0f, 28.0f, 44.0f}) c.ellipse(x, 41, 2, 2, solid(shade(l.accent, 1.3f)));
        for (int i = 1; i < 4; ++i) c.line({28, 8}, {28 + (static_cast<float>(i) - 2) * 18, 36}, 1.2f, solid(shade(l.main, 0.6f)));
      } else {
        c.ellipse(28, 8, 4, 4, ball(l.accent, {28, 8}, 4));
        c.polygon({{30, 44}, {54, 44}, {48, 52}, {30, 50}}, solid(shade(l.main, 0.8f)));
      }
      break;
    }
  }
}

// Body armour: a torso with sleeves, its surface by kind.
void armour(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float sx = w / 56, sy = h / 84;
  auto P = [&](float x, float y) { return Pt{x * sx, y * sy}; };
  const int v = l.variant;
  const Rgb m = l.main;
  Paint surface = lit(m, w, h);
  switch (v) {
    case 2:
    case 14:  // chain and ring mail: rows of rings
      surface = [m](float x, float y) {
        const int row = static_cast<int>(y / 2.5f);
        const float fx = x / 2.5f + (row % 2 ? 0.5f : 0.0f);
        const float d = std::fabs(fx - std::floor(fx) - 0.5f);
        return shade(m, d < 0.22f ? 0.55f : 1.1f - y / 200.0f);
      };
      break;
    case 3:  // scales
      surface = [m](float x, float y) {
        const int row = static_cast<int>(y / 4);
        const float fx = (x + (row % 2 ? 2.5f : 0.0f)) / 5;
        const float u = fx - std::floor(fx) - 0.5f, t = y / 4 - std::floor(y / 4);
        return shade(m, (u * u * 4 + (1 - t)) < 0.8f ? 1.2f : 0.7f);
      };
      break;
    case 6:  // studs
      surface = [m](float x, float y) {
        const float u = x / 6 - std::floor(x / 6), t = y / 6 - std::floor(y / 6);
        return (u - 0.5f) * (u - 0.5f) + (t - 0.5f) * (t - 0.5f) < 0.05f ? Rgb{200, 200, 210} : shade(m, 1.0f - y / 300.0f);
      };
      break;
    case 7:  // quilting
      surface = [m](float x, float y) {
        const float a = (x + y) / 7, b = (x - y) / 7;
        const bool seam = std::fabs(a - std::round(a)) < 0.08f || std::fabs(b - std::round(b)) < 0.08f;
        return shade(m, seam ? 0.6f : 1.05f);
      };
      break;
    case 8:  // splints
      surface = [m](float x, float y) {
        const float u = x / 5 - std::floor(x / 5);
        return shade(m, u < 0.15f ? 0.5f : 0.9f + 0.5f * u - y / 300.0f);
      };
      break;
    case 19:  // bones over mail
      surface = [m](float x, float y) {
        const float t = y / 8 - std::floor(y / 8);
        return t < 0.45f ? shade(m, 1.1f) : shade(Rgb{90, 90, 100}, ((static_cast<int>(x) + static_cast<int>(y)) % 2) ? 1.2f : 0.7f);
      };
      break;
    default:
      break;
  }
  const bool sleeveless = v == 13;
  const bool robeLength = v == 9 || v == 10 || v == 12;
  std::vector<Pt> body;
  if (sleeveless) {
    body = {P(6, 8), P(20, 4), P(28, 10), P(36, 4), P(50, 8), P(52, 32), P(46, 70), P(28, 80), P(10, 70), P(4, 32)};
  } else {
    body = {P(18, 4), P(28, 10), P(38, 4), P(52, 10), P(55, 38), P(46, 40), P(44, 24), P(44, robeLength ? 82 : 76),
            P(12, robeLength ? 82 : 76), P(12, 24), P(10, 40), P(1, 38), P(4, 10)};
  }
  if (v == 9) {
    // Rags: a torn hem.
    body.erase(body.begin() + 7, body.begin() + 9);
    const std::vector<Pt> hem{P(44, 70), P(40, 82), P(34, 72), P(28, 82), P(22, 70), P(17, 82), P(12, 72)};
    body.insert(body.begin() + 7, hem.begin(), hem.end());
  }
  c.polygon(body, surface);
  // Neck opening.
  c.polygon({P(20, 4), P(28, 16), P(36, 4)}, solid({0, 0, 0}));
  const Paint trim = solid(l.accent);
  switch (v) {
    case 0:
    case 1:
    case 11:
    case 15:
    case 16:
    case 18:
    case 20:
    case 21: {
      // Plate: breastplate ridges, pauldrons, a skirt of lames.
      c.polygon({P(16, 18), P(40, 18), P(38, 46), P(28, 52), P(18, 46)}, lit(shade(m, 1.1f), w, h));
      c.line(P(28, 18), P(28, 50), 1.2f, solid(shade(m, 0.65f)));
      for (int i = 0; i < 3; ++i) {
        const float y = 56 + 7 * static_cast<float>(i);
        c.rect(12 * sx, y * sy, 44 * sx, (y + 5) * sy, lit(shade(m, 0.95f), w, h));
        c.rect(12 * sx, (y + 5) * sy, 44 * sx, (y + 6) * sy, solid(shade(m, 0.4f)));
      }
      for (float x : {10.0f, 46.0f}) c.ellipse(x * sx, 14 * sy, 10 * sx, 9 * sy, ball(v == 21 ? m : shade(m, 1.05f), P(x, 12), 10 * sx));
      if (v == 1 || v == 11 || v == 15) {
        c.rect(12 * sx, 52 * sy, 44 * sx, 55 * sy, trim);
        c.ellipse(28 * sx, 32 * sy, 4 * sx, 4 * sx, ball(l.accent, P(28, 32), 4 * sx));
      }
      if (v == 11 || v == 18 || v == 20) {
        for (float x : {6.0f, 14.0f, 42.0f, 50.0f}) c.polygon({P(x - 3, 8), P(x, -2), P(x + 3, 8)}, trim);
      }
      if (v == 21) {
        c.curve(P(6, 8), P(-4, 0), P(4, -8), 5, 1, solid(l.accent));
        c.curve(P(50, 8), P(60, 0), P(52, -8), 5, 1, solid(l.accent));
      }
      break;
    }
    case 13:  // breast plate
      c.line(P(28, 14), P(28, 74), 1.2f, solid(shade(m, 0.6f)));
      for (Pt p : {P(12, 12), P(44, 12), P(13, 64), P(43, 64)}) c.ellipse(p.x, p.y, 1.5f, 1.5f, trim);
      c.rect(6 * sx, 40 * sy, 50 * sx, 45 * sy, solid(kLeather));
      break;
    case 17:  // a suit: lapels, buttons and a shirt
      c.polygon({P(22, 6), P(28, 16), P(34, 6), P(32, 30), P(28, 36), P(24, 30)}, solid(l.accent));
      c.polygon({P(20, 4), P(26, 24), P(22, 26)}, solid(shade(m, 0.7f)));
      c.polygon({P(36, 4), P(30, 24), P(34, 26)}, solid(shade(m, 0.7f)));
      for (float y : {42.0f, 52.0f, 62.0f}) c.ellipse(28 * sx, y * sy, 1.6f, 1.6f, solid(shade(m, 0.4f)));
      break;
    default:
      // Cloth, leather and mail: a belt and trim.
      c.rect(12 * sx, 46 * sy, 44 * sx, 51 * sy, solid(v == 12 ? kGold : shade(l.accent, 0.9f)));
      c.rect(25 * sx, 45 * sy, 31 * sx, 52 * sy, solid(kBrass));
      if (v == 10) {
        for (Pt p : {P(20, 30), P(35, 60), P(24, 66)}) c.ellipse(p.x, p.y, 4 * sx, 3 * sy, solid(shade(m, 0.6f)));
      }
      if (v == 5 || v == 4) {
        for (float y : {20.0f, 32.0f, 60.0f}) c.rect(12 * sx, y * sy, 44 * sx, (y + 1) * sy, solid(shade(m, 0.6f)));
      }
      break;
  }
}

void robe(Canvas& c, const Look& l) {
  const Paint cloth = lit(l.main, 56, 84);
  c.polygon({{16, 4}, {40, 4}, {54, 30}, {44, 34}, {40, 24}, {50, 82}, {6, 82}, {16, 24}, {12, 34}, {2, 30}}, cloth);
  c.ellipse(28, 8, 10, 7, solid(shade(l.main, 0.7f)));
  c.ellipse(28, 9, 6, 5, solid({0, 0, 0}));
  c.rect(14, 40, 42, 44, solid(l.accent));
  c.curve({30, 44}, {33, 54}, {30, 62}, 1.6f, 1.2f, solid(l.accent));
  c.rect(27, 14, 29, 82, solid(shade(l.main, 0.6f)));
  for (float y : {70.0f, 76.0f}) c.rect(8, y, 48, y + 1.5f, solid(l.accent));
}

void cloak(Canvas& c, const Look& l) {
  const bool cape = l.variant == 2;
  const float bottom = cape ? 66.0f : 82.0f;
  Paint cloth = lit(l.main, 56, 84);
  if (l.variant == 1) {
    // Rainbow: bands of colour down the cloak.
    cloth = [](float, float y) {
      constexpr Rgb bands[] = {{220, 40, 40}, {240, 140, 30}, {230, 210, 50}, {60, 180, 70}, {50, 90, 220}, {130, 60, 190}};
      const int i = std::clamp(static_cast<int>(y / 14), 0, 5);
      return bands[i];
    };
  }
  c.polygon({{18, 6}, {38, 6}, {54, bottom}, {2, bottom}}, cloth);
  // Folds.
  for (float x : {16.0f, 28.0f, 40.0f}) c.polygon({{x - 1, 14}, {x + 1, 14}, {x + (x - 28) * 0.45f + 1.5f, bottom}, {x + (x - 28) * 0.45f - 1.5f, bottom}},
                                                  solid(l.variant == 1 ? Rgb{40, 20, 40} : shade(l.main, 0.6f)));
  // The collar and its clasp.
  c.polygon({{12, 8}, {28, 2}, {44, 8}, {40, 14}, {16, 14}}, solid(shade(l.main, l.variant == 1 ? 0.9f : 1.2f)));
  c.ellipse(28, 11, 3.5f, 3.5f, ball(l.accent, {28, 11}, 3.5f));
}

void drawLook(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width());
  switch (l.kind) {
    case K::Potion: potion(c, l); break;
    case K::Elixir: elixir(c, l); break;
    case K::TestTube: testTube(c, l); break;
    case K::Scroll: scroll(c, l); break;
    case K::Note: note(c, l); break;
    case K::Map: map(c, l); break;
    case K::Gold: gold(c, l); break;
    case K::Ring: ring(c, l); break;
    case K::Amulet: amulet(c, l); break;
    case K::Ankh: ankh(c, l); break;
    case K::Ear: ear(c, l); break;
    case K::Sphere: sphere(c, l); break;
    case K::Cube: cube(c, l); break;
    case K::Tetra: tetra(c, l); break;
    case K::Stone: stone(c, l, w); break;
    case K::Brain: brain(c, l); break;
    case K::Claw: claw(c, l); break;
    case K::Tooth: tooth(c, l); break;
    case K::Bread: bread(c, l); break;
    case K::Bug: bug(c, l); break;
    case K::Pouch: pouch(c, l); break;
    case K::Bottle: bottle(c, l); break;
    case K::Mushroom: mushroom(c, l); break;
    case K::Anvil: anvil(c, l); break;
    case K::Sign: sign(c, l); break;
    case K::Bear: bear(c, l); break;
    case K::RuneBomb: runeBomb(c, l); break;
    case K::Rune: rune(c, l); break;
    case K::Book: book(c, l); break;
    case K::Dagger: dagger(c, l); break;
    case K::Sword: sword(c, l); break;
    case K::Mace: mace(c, l); break;
    case K::Club: club(c, l); break;
    case K::Flail: flail(c, l); break;
    case K::Hammer: hammer(c, l); break;
    case K::Axe: axe(c, l); break;
    case K::Bow: bow(c, l); break;
    case K::Staff: staff(c, l); break;
    case K::Shield: shield(c, l); break;
    case K::Helm: helm(c, l); break;
    case K::Crown: crown(c, l); break;
    case K::Cap: cap(c, l); break;
    case K::Armour: armour(c, l); break;
    case K::Robe: robe(c, l); break;
    case K::Cloak: cloak(c, l); break;
  }
}

void checkIndex(int index) {
  if (index < 0 || index >= kPictureCount) throw std::out_of_range("graphic index " + std::to_string(index));
}

}  // namespace

PictureSize pictureSize(int index) {
  checkIndex(index);
  // The shapes by graphic index, in runs.
  struct Run {
    int last;
    PictureSize size;
  };
  static constexpr Run kRuns[] = {
      {49, {28, 28}}, {55, {28, 56}}, {74, {28, 84}}, {99, {56, 56}}, {167, {56, 84}},
      {197, {28, 28}}, {199, {56, 56}}, {202, {28, 84}}, {226, {56, 84}},
  };
  for (const Run& r : kRuns) {
    if (index <= r.last) return r.size;
  }
  return {};
}

bool colourCountReadsZero(int bitmapId) {
  return bitmapId == 135 || bitmapId == 136 || bitmapId == 336 || bitmapId == 351;
}

Image drawItem(int index) {
  const PictureSize size = pictureSize(index);
  const Look& look = kLooks[static_cast<std::size_t>(index)];
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  Canvas c(size.width, size.height);
  drawLook(c, look);
  // The whole item stays inside its frame with a black pixel all round: a
  // drawing that reaches into the outermost pixels is drawn again, smaller,
  // rather than cut off.
  constexpr float kMargin = 1.0f;
  float k = 1;
  Pt offset{};
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Canvas::Box b = c.shapeBounds();
    if (b.x0 >= kMargin && b.y0 >= kMargin && b.x1 <= w - kMargin && b.y1 <= h - kMargin) break;
    const float fit = std::min({1.0f, (w - 2 * kMargin) / (b.x1 - b.x0), (h - 2 * kMargin) / (b.y1 - b.y0)});
    // Shrink about the middle of the drawing, then move it off the edges.
    const Pt mid{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    Pt move{mid.x - fit * mid.x, mid.y - fit * mid.y};
    move.x += std::max(0.0f, kMargin - (fit * b.x0 + move.x)) - std::max(0.0f, fit * b.x1 + move.x - (w - kMargin));
    move.y += std::max(0.0f, kMargin - (fit * b.y0 + move.y)) - std::max(0.0f, fit * b.y1 + move.y - (h - kMargin));
    k *= fit;
    offset = {fit * offset.x + move.x, fit * offset.y + move.y};
    c = Canvas(size.width, size.height);
    c.setView(k, offset);
    drawLook(c, look);
  }
  Image img = c.resolve();
  // The corners are always background, whatever reaches into them.
  const int wi = size.width, hi = size.height;
  for (int corner : {0, wi - 1, (hi - 1) * wi, hi * wi - 1}) img.pixels[static_cast<std::size_t>(corner)] = Rgb{};
  return img;
}

std::vector<std::uint8_t> itemDib(int index) {
  return makeDib(quantize(drawItem(index)), colourCountReadsZero(kFirstBitmapId + index));
}

}  // namespace kve::gfx
