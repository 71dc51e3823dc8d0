// What the drawings of the item pictures share: the colours, the look of one
// picture, a few paints and helpers, and one drawing function per family.
// Each family draws from a table with one row of parameters per item; a
// look's `variant` is its row in its family's table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"

namespace kve::gfx::art {

inline constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- colours

inline constexpr Rgb kSteel{190, 200, 214};
inline constexpr Rgb kDarkSteel{112, 118, 132};
inline constexpr Rgb kIron{96, 96, 104};
inline constexpr Rgb kGold{232, 184, 52};
inline constexpr Rgb kSilver{214, 218, 226};
inline constexpr Rgb kBrass{204, 160, 76};
inline constexpr Rgb kCopper{196, 112, 64};
inline constexpr Rgb kWood{150, 94, 46};
inline constexpr Rgb kDarkWood{98, 60, 30};
inline constexpr Rgb kLeather{120, 74, 38};
inline constexpr Rgb kBone{226, 218, 186};
inline constexpr Rgb kPaper{236, 222, 176};
inline constexpr Rgb kGlass{170, 196, 210};
inline constexpr Rgb kRed{212, 32, 28};
inline constexpr Rgb kBlue{40, 84, 226};
inline constexpr Rgb kGreen{44, 170, 64};
inline constexpr Rgb kPurple{150, 52, 196};
inline constexpr Rgb kOrange{240, 128, 24};
inline constexpr Rgb kYellow{240, 220, 60};
inline constexpr Rgb kWhite{240, 240, 240};
inline constexpr Rgb kSoot{58, 56, 66};  // "black" items: dark enough to read as black, light enough to see
inline constexpr Rgb kCloth{170, 150, 120};
inline constexpr Rgb kHole{0, 0, 0};      // background showing through the item

// ---------------------------------------------------------------- looks

// The families that have a table of their own are potions (with the
// elixirs), rings, amulets, swords (with the daggers), maces (with the
// hammers), clubs, flails, axes, bows, staves, shields, helms (with the
// crowns and caps) and armours (with the robes and cloaks).
enum class Kind {
  Potion, TestTube, Scroll, Note, Map, Gold, Ring, Amulet, Ankh, Ear,
  Sphere, Cube, Tetra, Stone, Brain, Claw, Tooth, Bread, Bug, Pouch, Bottle,
  Mushroom, Anvil, Sign, Bear, RuneBomb, Rune, Book,
  Sword, Mace, Club, Flail, Axe, Bow, Staff,
  Shield, Helm, Armour,
};

// How one picture looks: its kind, two colours and its row in the table of
// its family (or a small number whose meaning belongs to the kind).
struct Look {
  Kind kind;
  Rgb main;
  Rgb accent;
  int variant;
};

// The row of a family's table that a look names.
template <typename Row, std::size_t N>
const Row& row(const Row (&table)[N], int variant) {
  if (variant < 0 || static_cast<std::size_t>(variant) >= N) throw std::out_of_range("no row " + std::to_string(variant) + " in a table of " + std::to_string(N));
  return table[variant];
}

// A small deterministic number source for scattered details (coins, spots).
struct Dice {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  }
};

// Lit from the upper left over a w x h area.
inline Paint lit(Rgb c, float w, float h) { return gradient(c, {0, 0}, {w, h}, 1.3f, 0.6f); }
// Lit across a long shape of half-width hw drawn along a line.
inline Paint across(Rgb c, float hw) { return gradient(c, {0, -hw}, {0, hw}, 1.35f, 0.6f); }

// A point on the quadratic curve p0-p1-p2 at t.
Pt onCurve(Pt p0, Pt p1, Pt p2, float t);
// A star or a toothed wheel: n points alternating between radius r1 and r2.
std::vector<Pt> starPoints(Pt centre, float r1, float r2, int n, float turn = -kPi / 2, float squash = 1.0f);
// An outline given in units of r about a centre: each point u lands at
// centre + r * u.
std::vector<Pt> scaled(Pt centre, float r, std::span<const Pt> unit);
// The distance from a to b.
float dist(Pt a, Pt b);

// What the weapons with a long shaft share (swords, maces, clubs, staves).
// Sets up a frame along the picture's long side: x runs from the butt (0) to
// the far end (the returned length), y across, positive to the right of the
// way up. Narrow pictures hold the weapon upright, 56 x 84 pictures hold it on
// the diagonal from the lower left to the upper right.
float weaponFrame(Canvas& c);
// A wrapped grip between x0 and x1, hw to each side of the middle.
void grip(Canvas& c, float x0, float x1, float hw, Rgb colour);

// ---------------------------------------------------------------- families

// Flasks (flask_art.cpp).
void potion(Canvas& c, const Look& l);
void testTube(Canvas& c, const Look& l);
void bottle(Canvas& c, const Look& l);
// Paper (paper_art.cpp).
void scroll(Canvas& c, const Look& l);
void note(Canvas& c, const Look& l);
void map(Canvas& c, const Look& l);
void book(Canvas& c, const Look& l);
// Treasure (ring_art.cpp, amulet_art.cpp).
void gold(Canvas& c, const Look& l);
void ring(Canvas& c, const Look& l);
void amulet(Canvas& c, const Look& l);
void ankh(Canvas& c, const Look& l);
// Odd things (oddity_art.cpp).
void ear(Canvas& c, const Look& l);
void sphere(Canvas& c, const Look& l);
void cube(Canvas& c, const Look& l);
void tetra(Canvas& c, const Look& l);
void stone(Canvas& c, const Look& l);
void brain(Canvas& c, const Look& l);
void claw(Canvas& c, const Look& l);
void tooth(Canvas& c, const Look& l);
void bread(Canvas& c, const Look& l);
void bug(Canvas& c, const Look& l);
void pouch(Canvas& c, const Look& l);
void mushroom(Canvas& c, const Look& l);
void anvil(Canvas& c, const Look& l);
void sign(Canvas& c, const Look& l);
void bear(Canvas& c, const Look& l);
void runeBomb(Canvas& c, const Look& l);
void rune(Canvas& c, const Look& l);

// Weapons (sword_art.cpp, mace_art.cpp with the clubs and flails,
// axe_art.cpp, bow_art.cpp, staff_art.cpp).
void sword(Canvas& c, const Look& l);
void mace(Canvas& c, const Look& l);
void club(Canvas& c, const Look& l);
void flail(Canvas& c, const Look& l);
void axe(Canvas& c, const Look& l);
void bow(Canvas& c, const Look& l);
void staff(Canvas& c, const Look& l);

// Armour and clothes (shield_art.cpp, helm_art.cpp, armour_art.cpp).
void shield(Canvas& c, const Look& l);
void helm(Canvas& c, const Look& l);
void armour(Canvas& c, const Look& l);

}  // namespace kve::gfx::art
