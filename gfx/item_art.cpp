#include "item_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art_kit.h"
#include "dib.h"

namespace kve::gfx {

namespace {

using namespace art;
using K = Kind;

// One look for each graphic index, in list order: the kind, two colours
// and the item's row in its family's table.
const std::array<Look, kPictureCount> kLooks{{
    {K::Potion, kBlue, kGold, 0},                       // 00 Potion of Full Mana
    {K::Scroll, kPaper, kRed, 0},                       // 01 Scroll
    {K::Scroll, {176, 130, 80}, {90, 50, 20}, 1},       // 02 Scroll (Brown Paper)
    {K::Scroll, {226, 226, 206}, kBlue, 2},             // 03 Scroll (Blue String)
    {K::Gold, kGold, kGold, 1},                         // 04 Small Gold Pile
    {K::Gold, kGold, kGold, 2},                         // 05 Medium Gold Pile
    {K::Gold, kGold, kGold, 3},                         // 06 Large Gold Pile
    {K::Ring, kGold, kGold, 0},                         // 07 Gold Ring
    {K::Ring, kSilver, kRed, 1},                        // 08 The Bleeder
    {K::Ring, {110, 140, 60}, {60, 120, 40}, 2},        // 09 Bramble
    {K::Ring, kSilver, kWhite, 3},                      // 0A Ring of Truth
    {K::Ring, kGold, kBlue, 4},                         // 0B Ring of Rhega
    {K::Ring, kSilver, kSilver, 5},                     // 0C Ring
    {K::Ring, kGold, {220, 240, 255}, 6},               // 0D Ring of Engagement
    {K::Ring, kDarkSteel, kPurple, 7},                  // 0E Constricting Ring
    {K::Potion, {200, 190, 240}, kSilver, 1},           // 0F Spectral Elixir
    {K::Potion, kRed, kGreen, 2},                       // 10 Multicolored Potion
    {K::Potion, kGold, kGold, 3},                       // 11 Golden Elixir
    {K::Ring, {120, 190, 250}, kGold, 8},               // 12 Empyrean Band
    {K::Ear, {214, 186, 170}, kBlue, 0},                // 13 Sorcerror Ear
    {K::Ear, {226, 150, 116}, kRed, 1},                 // 14 Warrior Ear
    {K::Ear, {198, 156, 104}, kGreen, 2},               // 15 Rogue Ear
    {K::Sphere, kBrass, kBrass, 0},                     // 16 Brass Sphere
    {K::Cube, kBrass, kBrass, 0},                       // 17 Brass Cube
    {K::Tetra, kBrass, kBrass, 0},                      // 18 Brass Tetrahedron
    {K::Stone, {176, 20, 30}, {60, 110, 60}, 0},        // 19 Blood Stone
    {K::Sphere, kRed, kRed, 1},                         // 1A Red Sphere
    {K::Cube, kBlue, kBlue, 1},                         // 1B Blue Cube
    {K::Tetra, kOrange, kOrange, 1},                    // 1C Orange Tetrahedron
    {K::TestTube, kSoot, kGlass, 0},                    // 1D Black Test Tube
    {K::Potion, {200, 150, 40}, kDarkWood, 4},          // 1E Oil
    {K::Potion, {250, 200, 60}, kRed, 5},               // 1F Elixir of Vitality
    {K::Potion, kRed, kGold, 6},                        // 20 Potion of Healing
    {K::Potion, kPurple, kGold, 7},                     // 21 Potion of Full Rejuvanation
    {K::Potion, kBlue, kSilver, 8},                     // 22 Elixir of Magic
    {K::Potion, kRed, kGold, 9},                        // 23 Potion of Full Healing
    {K::Potion, kGreen, kSilver, 10},                   // 24 Elixir of Dexterity
    {K::Potion, kPurple, kGold, 11},                    // 25 Potion of Rejuvenation
    {K::Potion, kOrange, kSilver, 12},                  // 26 Elixir of Strength
    {K::Potion, kBlue, kGold, 13},                      // 27 Potion of Mana
    {K::Brain, {226, 150, 160}, {150, 70, 80}, 0},      // 28 Brain
    {K::Claw, {70, 50, 40}, kBone, 0},                  // 29 Claw
    {K::Tooth, kBone, {160, 120, 90}, 0},               // 2A Tooth
    {K::Bread, {196, 132, 60}, {240, 200, 130}, 0},     // 2B Bread
    {K::Amulet, kGold, {60, 200, 90}, 0},               // 2C Optic Amulet
    {K::Amulet, kGold, kRed, 1},                        // 2D Amulet
    {K::Amulet, kSoot, {90, 80, 120}, 2},               // 2E Black Amulet
    {K::Bug, {40, 110, 60}, {140, 220, 120}, 0},        // 2F Bug
    {K::Ankh, kGold, kBlue, 0},                         // 30 Ankh
    {K::Pouch, kLeather, kGold, 0},                     // 31 Pouch
    {K::Sword, {150, 180, 250}, kBlue, 0},              // 32 Wizardspike
    {K::Sword, kSteel, kBrass, 1},                      // 33 Dagger
    {K::Bottle, {60, 140, 70}, kPaper, 0},              // 34 Bottle
    {K::Sword, kSoot, kRed, 2},                         // 35 Black Razor
    {K::Sword, kDarkSteel, kLeather, 3},                // 36 Dagger (unknown)
    {K::Sword, kSteel, kGold, 4},                       // 37 Snap Blade
    {K::Sword, kSteel, kBrass, 5},                      // 38 Blade
    {K::Sword, kSteel, kDarkSteel, 6},                  // 39 Bastard Sword
    {K::Sword, {170, 170, 180}, kRed, 7},               // 3A The Execuioner's Blade
    {K::Mace, kSteel, kWood, 0},                        // 3B Mace
    {K::Sword, kSteel, kGold, 8},                       // 3C Long Sword
    {K::Sword, kSteel, kGold, 9},                       // 3D Broad Sword / Griswold's Edge
    {K::Sword, kSteel, kBrass, 10},                     // 3E Falchion
    {K::Mace, kDarkSteel, kWood, 1},                    // 3F Morning Star
    {K::Sword, kSteel, kCopper, 11},                    // 40 Short Sword
    {K::Sword, kSilver, kDarkSteel, 12},                // 41 Claymore
    {K::Club, kWood, kWood, 0},                         // 42 Club
    {K::Sword, kSilver, kGold, 13},                     // 43 Sabre
    {K::Sword, kGold, kSteel, 14},                      // 44 Gryphon's Claw / Falcon's Talon
    {K::Club, kBone, kBone, 1},                         // 45 Bone Club
    {K::Club, kDarkWood, kSteel, 2},                    // 46 Spiked Club
    {K::Club, {170, 120, 70}, kSteel, 3},               // 47 Spiked Board
    {K::Sword, kSteel, kGold, 15},                      // 48 Scimitar
    {K::Sword, {110, 150, 250}, kSilver, 16},           // 49 Blue Sword
    {K::Sword, {140, 150, 120}, kLeather, 17},          // 4A Ugly Sword
    {K::Helm, kSteel, kSoot, 0},                        // 4B Full Helm
    {K::Stone, {110, 120, 150}, {90, 220, 250}, 1},     // 4C Magic Rock
    {K::Helm, {150, 160, 120}, {80, 220, 80}, 1},       // 4D The Undead Crown
    {K::Helm, {130, 130, 150}, kRed, 2},                // 4E The Undead Crown
    {K::Helm, kGold, kBlue, 3},                         // 4F Royal Circlet
    {K::Helm, kRed, kYellow, 4},                        // 50 Fool's Crest
    {K::Helm, kPurple, kGreen, 5},                      // 51 Harlequin Crest
    {K::Helm, kDarkSteel, kLeather, 6},                 // 52 Helm
    {K::Shield, kWood, kSteel, 0},                      // 53 Buckler
    {K::Helm, kSteel, kBone, 7},                        // 54 Horned Helm
    {K::Helm, kSilver, kDarkSteel, 8},                  // 55 Veil of Steel / Gotterdamerung
    {K::Book, kSoot, kSilver, 0},                       // 56 Book (Black)
    {K::Book, {170, 30, 30}, kGold, 2},                 // 57 Book (Red)
    {K::Book, {40, 70, 180}, kSilver, 3},               // 58 Book (Blue)
    {K::Mushroom, {70, 60, 80}, {200, 200, 190}, 0},    // 59 Black Mushroom
    {K::Helm, kLeather, kBrass, 9},                     // 5A Skull Cap
    {K::Helm, {60, 110, 60}, {200, 170, 90}, 10},       // 5B Cap
    {K::Helm, {140, 30, 36}, {90, 10, 20}, 11},         // 5C Torn Flesh of Souls
    {K::Helm, {70, 50, 160}, kYellow, 12},              // 5D Thinking Cap
    {K::Armour, {190, 40, 40}, kGold, 0},               // 5E Red Tunic
    {K::Helm, kGold, kRed, 13},                         // 5F Crown
    {K::Map, kPaper, kRed, 0},                          // 60 Cathedral Map
    {K::Book, {60, 120, 60}, {200, 180, 90}, 1},        // 61 Fungal Tome
    {K::Helm, kDarkSteel, kGold, 14},                   // 62 Great Helm
    {K::Helm, {80, 70, 70}, kRed, 15},                  // 63 OverLord's Helm
    {K::Shield, {40, 80, 210}, kSilver, 1},             // 64 Blue Shield
    {K::Axe, kSteel, kWood, 0},                         // 65 Battle Axe
    {K::Bow, kWood, kLeather, 0},                       // 66 Hunter's Bow
    {K::Armour, kSteel, kDarkSteel, 1},                 // 67 Field Plate / Plate Mail
    {K::Axe, {140, 140, 150}, kDarkWood, 1},            // 68 Stonecleaver
    {K::Shield, kWood, kIron, 2},                       // 69 Small Shield
    {K::Axe, kSteel, kWood, 2},                         // 6A Cleaver
    {K::Armour, kLeather, kSteel, 2},                   // 6B Studded Leather Armor
    {K::Bow, {120, 70, 40}, kBone, 1},                  // 6C Composite Bow
    {K::Staff, kWood, kIron, 0},                        // 6D Short Staff / Quarter Staff
    {K::Sword, kSilver, kGold, 21},                     // 6E Two-Handed Sword
    {K::Armour, kSteel, kLeather, 3},                   // 6F Chain Mail
    {K::Axe, kSteel, kWood, 3},                         // 70 Small Axe
    {K::Shield, {200, 40, 40}, kSilver, 3},             // 71 Kite Shield
    {K::Armour, {150, 160, 120}, kLeather, 4},          // 72 Scale Mail
    {K::Shield, kDarkWood, kIron, 4},                   // 73 Thick Shield
    {K::Shield, {120, 30, 30}, kBone, 5},               // 74 Split Skull Shield
    {K::Shield, {60, 60, 70}, kOrange, 6},              // 75 Dragon's Breach
    {K::Bow, {170, 120, 60}, kLeather, 2},              // 76 Short Bow
    {K::Bow, kDarkWood, kLeather, 3},                   // 77 Long War Bow / Long Battle Bow
    {K::Bow, {110, 110, 120}, kRed, 4},                 // 78 Bow (Unknown)
    {K::Mace, kSteel, kWood, 2},                        // 79 War Hammer
    {K::Mace, kIron, kDarkWood, 3},                     // 7A Maul
    {K::Staff, kWood, kBrass, 1},                       // 7B Long Staff
    {K::Staff, kDarkWood, kSteel, 2},                   // 7C War Staff
    {K::Staff, {120, 80, 150}, kGreen, 3},              // 7D Weird Staff
    {K::Sign, kWood, kGold, 0},                         // 7E Tavern Sign
    {K::Armour, {140, 90, 50}, {90, 60, 30}, 5},        // 7F Hard Leather Armor
    {K::Armour, {130, 120, 100}, {90, 80, 60}, 6},      // 80 Rags
    {K::Armour, {200, 190, 160}, {140, 120, 90}, 7},    // 81 Quilted Armor
    {K::Flail, kDarkSteel, kWood, 0},                   // 82 Three Ball Flail
    {K::Flail, kSteel, kWood, 1},                       // 83 Flail
    {K::Shield, {140, 140, 150}, kGold, 7},             // 84 Tower Shield
    {K::Bow, {150, 100, 60}, kGold, 5},                 // 85 Composite Bow
    {K::Sword, kSteel, kGold, 22},                      // 86 Great Sword
    {K::Armour, {150, 100, 56}, {100, 64, 30}, 8},      // 87 Leather Armor
    {K::Armour, kDarkSteel, kLeather, 9},               // 88 Splint Mail
    {K::Armour, {70, 80, 170}, kGold, 10},              // 89 Robes
    {K::Armour, kRed, kGold, 11},                       // 8A Wisdom's Wrap / Rainbow Cloak
    {K::Armour, {190, 180, 150}, {110, 90, 60}, 12},    // 8B Dirty Shirt
    {K::Anvil, kIron, kOrange, 0},                      // 8C Anvil of Fury
    {K::Axe, kSteel, kWood, 4},                         // 8D Broad Axe
    {K::Axe, kDarkSteel, kDarkWood, 5},                 // 8E Large Axe
    {K::Axe, kSilver, kWood, 6},                        // 8F Great Axe
    {K::Axe, kSteel, kLeather, 7},                      // 90 Axe
    {K::Axe, {150, 120, 170}, kDarkWood, 8},            // 91 Unknown Axe
    {K::Shield, kWhite, kGold, 8},                      // 92 Holy Defender / Blackoak Shield
    {K::Shield, kSteel, kBlue, 9},                      // 93 Large Shield
    {K::Shield, kDarkSteel, kPurple, 10},               // 94 Gothic Shield
    {K::Armour, {60, 110, 60}, kBrass, 13},             // 95 Cloak
    {K::Armour, {60, 60, 140}, kSilver, 14},            // 96 Cape
    {K::Armour, kSilver, kGold, 15},                    // 97 Full Plate Mail
    {K::Armour, kDarkSteel, kGold, 16},                 // 98 Gothic Plate
    {K::Armour, kSteel, kBrass, 17},                    // 99 Breast Plate
    {K::Armour, kSilver, kLeather, 18},                 // 9A Ring Mail
    {K::Staff, kGold, kRed, 4},                         // 9B Staff of Lazarus
    {K::Axe, kDarkSteel, kDarkWood, 9},                 // 9C Sharp Beak
    {K::Armour, kGold, kRed, 19},                       // 9D Arkaine's Valor
    {K::Sword, kSilver, kGreen, 23},                    // 9E The Needler
    {K::Armour, {170, 200, 240}, kSilver, 20},          // 9F Naj's Light Plate
    {K::Sword, {150, 110, 80}, kSoot, 24},              // A0 The Grizzly
    {K::Sword, {205, 210, 222}, kGold, 25},             // A1 The Grandfather
    {K::Staff, kSilver, kBlue, 5},                      // A2 The Protector
    {K::Axe, {200, 60, 50}, kDarkWood, 10},             // A3 Messershmidt's Reaver
    {K::Bow, kGold, kGreen, 6},                         // A4 Windforce
    {K::Bow, {160, 110, 80}, kDarkSteel, 7},            // A5 Short War Bow
    {K::Staff, kDarkWood, kSilver, 6},                  // A6 Composite Staff
    {K::Bow, {120, 80, 60}, kSilver, 8},                // A7 Short Battle Bow
    {K::Ring, kSilver, kGreen, 9},                      // A8 Xorine's Ring
    {K::Ring, kGold, {60, 120, 250}, 10},               // A9 Blue Orb Ring
    {K::Amulet, kSilver, kBlue, 3},                     // AA Amulet of Warding
    {K::Amulet, kGold, {240, 100, 160}, 4},             // AB Flower Amulet
    {K::Amulet, kBrass, {60, 140, 220}, 5},             // AC Globe Amulet
    {K::Ring, kCopper, kOrange, 11},                    // AD Karik's Ring
    {K::Ring, kGold, kSilver, 12},                      // AE Gold/Silver Ring
    {K::Amulet, kSilver, kRed, 6},                      // AF Pentagram Amulet
    {K::Ring, {200, 210, 230}, {200, 210, 230}, 13},    // B0 Mercurial Ring
    {K::Ring, kGold, kYellow, 14},                      // B1 Ring of Thunder
    {K::Amulet, kDarkSteel, {80, 70, 60}, 7},           // B2 Dark Rock Amulet
    {K::Ring, kIron, kDarkSteel, 15},                   // B3 Giant's Knuckle
    {K::Amulet, kGold, kGold, 8},                       // B4 Auric Amulet
    {K::Ring, kSilver, kPurple, 16},                    // B5 Ring of Mystics
    {K::Ring, {140, 90, 50}, {140, 90, 50}, 17},        // B6 Brown Ring
    {K::Amulet, kBrass, kWhite, 9},                     // B7 Acolyte's Amulet
    {K::Ring, kDarkSteel, kOrange, 18},                 // B8 Ring of Magma
    {K::Amulet, kGold, kBlue, 10},                      // B9 Hexagram Amulet
    {K::Ring, kBrass, kRed, 19},                        // BA Gladiatior's Ring
    {K::RuneBomb, {100, 100, 110}, kOrange, 0},         // BB Rune Bomb
    {K::Bear, {160, 110, 60}, {90, 50, 30}, 0},         // BC Theodore
    {K::Note, kPaper, {90, 70, 50}, 1},                 // BD Torn Note 1
    {K::Note, kPaper, {90, 70, 50}, 2},                 // BE Torn Note 2
    {K::Note, kPaper, {90, 70, 50}, 3},                 // BF Torn Note 3
    {K::Note, kPaper, {90, 70, 50}, 0},                 // C0 Reconstructed Note
    {K::Rune, {120, 110, 100}, kOrange, 0},             // C1 Rune of Fire
    {K::Rune, {120, 110, 100}, kRed, 1},                // C2 Greater Rune of Fire
    {K::Rune, {110, 115, 130}, {90, 170, 255}, 2},      // C3 Rune of Lightning
    {K::Rune, {110, 115, 130}, {90, 170, 255}, 3},      // C4 Greater Rune of Lightning
    {K::Rune, {130, 120, 100}, {200, 170, 110}, 4},     // C5 Rune of Stone
    {K::Armour, {130, 130, 136}, {220, 220, 220}, 21},  // C6 Grey Suit
    {K::Armour, {130, 90, 56}, {220, 210, 180}, 22},    // C7 Brown Suit
    {K::Sword, {150, 40, 60}, kSoot, 18},               // C8 Eater of Souls
    {K::Sword, kSteel, kBrass, 19},                     // C9 Hole Sword
    {K::Sword, kSteel, kDarkSteel, 20},                 // CA Saw Sword
    {K::Armour, {60, 56, 70}, kPurple, 23},             // CB Armor of Gloom
    {K::Armour, kBone, kDarkSteel, 24},                 // CC Bone Chain Armor
    {K::Mace, kSteel, kYellow, 4},                      // CD Thunderclap
    {K::Sword, {200, 230, 250}, kSilver, 26},           // CE Diamondedge
    {K::Staff, kRed, kYellow, 7},                       // CF Harlequin Staff
    {K::Staff, kSilver, {80, 180, 255}, 8},             // D0 Blue Crystal Staff
    {K::Bow, {180, 50, 30}, kOrange, 9},                // D1 Flambeau
    {K::Bow, {90, 150, 70}, kYellow, 10},               // D2 Gnat Sting
    {K::Axe, kSteel, kRed, 11},                         // D3 Red Orb Axe
    {K::Mace, kSteel, kDarkWood, 5},                    // D4 Spiked Orb Mace
    {K::Mace, kDarkSteel, kLeather, 6},                 // D5 Steel Jagged Mace
    {K::Mace, kBone, kBone, 7},                         // D6 Backbone Hammer
    {K::Mace, kBone, kDarkWood, 8},                     // D7 Hip Hammer
    {K::Mace, kBone, kBone, 9},                         // D8 Spine Mace
    {K::Mace, kBone, kDarkWood, 10},                    // D9 Bone Mace
    {K::Club, kBone, kBone, 4},                         // DA Bone
    {K::Mace, kGold, {90, 170, 255}, 11},               // DB Blitzen
    {K::Mace, kSilver, kDarkWood, 12},                  // DC Spiked Star Mace
    {K::Sword, kSteel, kRed, 27},                       // DD Hole Red Orb Sword
    {K::Axe, kSteel, kRed, 12},                         // DE Hole Red Orb Axe
    {K::Flail, kSilver, kDarkWood, 2},                  // DF Spiked Star
    {K::Axe, kDarkSteel, kDarkWood, 13},                // E0 Multi-Blade Axe
    {K::Armour, {150, 30, 30}, {110, 90, 80}, 25},      // E1 Demon Plate Armor
    {K::Armour, {130, 90, 60}, kBone, 26},              // E2 Bovine Plate
}};

void drawLook(Canvas& c, const Look& l) {
  switch (l.kind) {
    case K::Potion: potion(c, l); break;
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
    case K::Stone: stone(c, l); break;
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
    case K::Sword: sword(c, l); break;
    case K::Mace: mace(c, l); break;
    case K::Club: club(c, l); break;
    case K::Flail: flail(c, l); break;
    case K::Axe: axe(c, l); break;
    case K::Bow: bow(c, l); break;
    case K::Staff: staff(c, l); break;
    case K::Shield: shield(c, l); break;
    case K::Helm: helm(c, l); break;
    case K::Armour: armour(c, l); break;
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
