// The odd items of the game: spheres, cubes, stones, the brain, the claw,
// the tooth, bread, the bug, the pouch and the rest, runes and ears.
#include <cmath>

#include "art_kit.h"
#include "icon_art.h"

namespace kve::gfx::art {

void sphere(Canvas& c, const Look& l) {
  if (l.variant == 1) {
    // A red ball resting on its shadow.
    c.ellipse(14, 24.5f, 9, 2.2f, solid({60, 24, 24}));
    c.ellipse(14, 14, 9.5f, 9.5f, ball(l.main, {14, 14}, 9.5f));
    return;
  }
  // The brass sphere: a ball with a broad rim round its middle and a knob.
  c.ellipse(14, 15, 8.5f, 8.5f, ball(l.main, {14, 15}, 8.5f));
  c.ring(14, 15.5f, 13, 3.8f, 2.2f, gradient(l.main, {1, 12}, {27, 19}, 1.3f, 0.6f));
  c.ellipse(14, 5.5f, 2.2f, 1.6f, ball(l.main, {14, 5.5f}, 2.2f));
}

void cube(Canvas& c, const Look& l) {
  if (l.variant == 1) {
    // Tumbling: tipped over on one edge, seen a little from above.
    const float a = 0.38f, ca = std::cos(a), sa = std::sin(a);
    c.setTransform({ca, -sa, 14 - ca * 14 + sa * 15, sa, ca, 15 - sa * 14 - ca * 15});
    c.polygon({{4, 11}, {10, 5}, {24, 5}, {18, 11}}, solid(shade(l.main, 1.3f)));
    c.polygon({{18, 11}, {24, 5}, {24, 19}, {18, 25}}, solid(shade(l.main, 0.6f)));
    c.rect(4, 11, 18, 25, solid(shade(l.main, 0.95f)));
    c.resetTransform();
    return;
  }
  // A brass box with studs on its corners.
  c.polygon({{14, 3.5f}, {24, 8.5f}, {14, 13.5f}, {4, 8.5f}}, solid(shade(l.main, 1.3f)));
  c.polygon({{4, 8.5f}, {14, 13.5f}, {14, 25}, {4, 20}}, solid(shade(l.main, 0.9f)));
  c.polygon({{14, 13.5f}, {24, 8.5f}, {24, 20}, {14, 25}}, solid(shade(l.main, 0.6f)));
  for (Pt p : {Pt{14, 3.5f}, Pt{24, 8.5f}, Pt{24, 20}, Pt{14, 25}, Pt{4, 20}, Pt{4, 8.5f}, Pt{14, 13.5f}}) c.ellipse(p.x, p.y, 2, 2, ball(shade(l.main, 1.1f), p, 2));
}

void tetra(Canvas& c, const Look& l) {
  if (l.variant == 1) {
    // Lying low, its point turned to the right.
    c.polygon({{2, 22}, {22, 6}, {13, 26}}, solid(shade(l.main, 1.25f)));
    c.polygon({{13, 26}, {22, 6}, {26, 23}}, solid(shade(l.main, 0.65f)));
    return;
  }
  c.polygon({{14, 1.5f}, {6, 23}, {16, 27}}, solid(shade(l.main, 1.25f)));
  c.polygon({{14, 1.5f}, {16, 27}, {22, 21}}, solid(shade(l.main, 0.65f)));
}

void stone(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width());
  if (l.variant == 0) {
    // The blood stone: a smooth tilted pebble, flecked.
    c.alongLine({4, 21}, {24, 8});
    c.ellipse(12, 0, 12, 7.5f, ball(l.main, {9, -2}, 12));
    c.resetTransform();
    for (Pt p : {Pt{10, 15}, Pt{15, 12}, Pt{13, 18}, Pt{19, 14}}) c.ellipse(p.x, p.y, 1.2f, 1.2f, solid(l.accent));
    return;
  }
  const float s = w / 28;
  std::vector<Pt> pts;
  Dice d{static_cast<std::uint32_t>(l.main.r + l.main.g)};
  for (int i = 0; i < 9; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 9;
    const float r = (10.5f + 2.5f * d.next()) * s;
    pts.push_back({w / 2 + r * std::cos(a), w * 0.6f + r * 0.62f * std::sin(a)});
  }
  c.polygon(pts, lit(l.main, w, w));
  c.polygon({pts[5], pts[6], {w / 2, w * 0.6f}}, solid(shade(l.main, 1.4f)));
  c.polygon({pts[1], pts[2], {w / 2, w * 0.6f}}, solid(shade(l.main, 0.7f)));
  if (l.variant == 1) {
    // Glowing marks on the magic rock.
    c.line({18, 28}, {28, 36}, 2, solid(l.accent));
    c.line({28, 36}, {36, 29}, 2, solid(l.accent));
    c.line({22, 42}, {36, 42}, 2, solid(l.accent));
  }
}

// ---------------------------------------------------------------- odd things

void brain(Canvas& c, const Look& l) {
  c.ellipse(14, 12.5f, 13, 9.5f, lit(l.main, 26, 24));
  c.rect(12.5f, 19, 16.5f, 27, solid(shade(l.accent, 1.1f)));
  const Paint fold = solid(l.accent);
  // The cleft between its halves.
  c.line({14, 3.5f}, {14, 17}, 1.1f, solid(kHole));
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
  // A sack tied at the neck, its mouth frilled above the cord.
  c.ellipse(14, 19.5f, 11, 7.5f, lit(l.main, 26, 28));
  c.polygon({{10, 13}, {18, 13}, {16.5f, 10}, {11.5f, 10}}, lit(l.main, 18, 13));
  c.polygon({{7, 3.5f}, {10.5f, 5.5f}, {14, 2.5f}, {17.5f, 5.5f}, {21, 3.5f}, {17, 10}, {11, 10}}, lit(shade(l.main, 0.9f), 21, 10));
  c.rect(10, 9.2f, 18, 11.4f, solid(l.accent));
  c.curve({18, 10.5f}, {22, 12}, {21, 17}, 1, 1, solid(l.accent));
  c.ellipse(21, 17.5f, 1.5f, 1.5f, solid(l.accent));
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
  // A round bomb with its rune, its cap and a burning fuse.
  c.ellipse(13, 17, 9.5f, 9.5f, ball(l.main, {13, 17}, 9.5f));
  c.alongLine({13, 8}, {19, 3});
  c.rect(-1, -3, 3, 3, solid(kIron));
  c.resetTransform();
  c.curve({17, 5}, {21, 1.5f}, {24, 4}, 1.2f, 1, solid(kCloth));
  c.polygon(starPoints({24.5f, 4.5f}, 3.2f, 1.2f, 10), solid(kYellow));
  const Paint glow = solid(l.accent);
  c.line({8.5f, 12.5f}, {17.5f, 21.5f}, 1.6f, glow);
  c.line({17.5f, 12.5f}, {8.5f, 21.5f}, 1.6f, glow);
  c.line({13, 10.5f}, {13, 23.5f}, 1.6f, glow);
  c.ellipse(13, 17, 2.2f, 2.2f, solid(kYellow));
}

namespace {

// The runes: each a stone of its own shape, glowing with what it holds. A
// greater rune is larger and sends out what it holds.

// Fire: a stone shaped like a flame.
void fireRune(Canvas& c, bool greater, const Paint& rock, const Look& l) {
  const float k = greater ? 1.0f : 0.92f;
  auto P = [&](float x, float y) { return Pt{14 + (x - 14) * k, 27 - (27 - y) * k}; };
  if (greater) {
    // Tongues of flame round the stone.
    c.polygon({P(2, 26), P(1, 14), P(5, 17), P(5, 6), P(9, 10), P(14, 0.5f), P(19, 10), P(23, 6), P(23, 17), P(27, 14), P(26, 26)}, solid(shade(l.accent, 0.85f)));
  }
  c.polygon({P(5, 26), P(4, 18), P(8, 9), P(14, 2), P(20, 9), P(24, 18), P(23, 26)}, rock);
  c.polygon({P(14, 8), P(18.5f, 15), P(18, 21), P(14, 24), P(10, 21), P(9.5f, 15)}, solid(l.accent));
  c.polygon({P(14, 14), P(16, 18), P(14, 22), P(12, 18)}, solid(kYellow));
}

// Lightning: a diamond with a bolt across it.
void lightningRune(Canvas& c, bool greater, const Paint& rock, const Look& l) {
  const Paint glow = solid(l.accent);
  const float k = greater ? 1.0f : 0.8f;
  auto P = [&](float x, float y) { return Pt{14 + (x - 14) * k, 14 + (y - 14) * k}; };
  if (greater) {
    // Bolts leaping from the corners.
    for (int i = 0; i < 4; ++i) {
      const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
      const float ca = std::cos(a), sa = std::sin(a);
      auto at = [&](float along, float side) { return Pt{14 + ca * along - sa * side, 14 + sa * along + ca * side}; };
      c.polygon({at(8, -1.5f), at(13, 1.5f), at(12.5f, -0.5f), at(18.5f, 1), at(14, 3), at(14.5f, 1), at(8, 1.5f)}, glow);
    }
  }
  c.polygon({P(14, 1), P(24, 14), P(14, 27), P(4, 14)}, rock);
  c.polygon({P(16.5f, 5), P(10, 15), P(14, 15), P(11.5f, 23), P(18.5f, 12), P(14.5f, 12)}, glow);
}

// Stone: a low slab with its corners worn, marked with its sign.
void stoneRune(Canvas& c, const Paint& rock, const Look& l) {
  const Paint glow = solid(l.accent);
  c.polygon({{5, 8}, {23, 8}, {26, 11}, {26, 20}, {23, 23}, {5, 23}, {2, 20}, {2, 11}}, rock);
  c.line({9, 11.5f}, {19, 11.5f}, 1.8f, glow);
  c.line({14, 11.5f}, {14, 19.5f}, 1.8f, glow);
  c.line({9, 19.5f}, {19, 19.5f}, 1.8f, glow);
}

}  // namespace

void rune(Canvas& c, const Look& l) {
  const bool greater = l.variant == 1 || l.variant == 3;
  const Paint rock = lit(l.main, 26, 26);
  switch (l.variant) {
    case 0:
    case 1: fireRune(c, greater, rock, l); break;
    case 2:
    case 3: lightningRune(c, greater, rock, l); break;
    default: stoneRune(c, rock, l); break;
  }
}

void ear(Canvas& c, const Look& l) {
  // The three ears by their owners: a sorcerer's small and pointed, a
  // warrior's large and torn, a rogue's with a ring in it.
  struct EarShape {
    float scale, dx, dy;
  };
  constexpr EarShape kEars[] = {{0.7f, 5, 6}, {0.87f, 0, 0}, {0.72f, 2, 0}};
  const EarShape& e = row(kEars, l.variant);
  c.setTransform({e.scale, 0, e.dx, 0, e.scale, e.dy});
  if (l.variant == 0) c.polygon({{17, 4}, {31, -5}, {26, 10}}, gradient(l.main, {20, -4}, {28, 8}, 1.1f, 0.8f));
  earShape(c, l.main);
  if (l.variant == 1) {
    // A piece bitten out of the rim, and an old scar.
    c.polygon({{22, 1}, {29, 4}, {27, 9}, {24, 5}}, solid(kHole));
    c.line({13, 21}, {20, 27}, 1.2f, solid(shade(l.main, 0.6f)));
  }
  c.resetTransform();
  if (l.variant == 2) {
    // A gold ring through the lobe.
    const float x = 2 + 0.72f * 15, y = 0.72f * 29;
    c.ring(x, y + 2.5f, 3.2f, 3.8f, 1.2f, solid(kGold));
  }
  // The class shows in the colour of a bead on the cut.
  const Pt bead{e.dx + e.scale * 6.3f, e.dy + e.scale * 25.7f};
  c.ellipse(bead.x, bead.y, 2.3f, 2.3f, ball(l.accent, bead, 2.3f));
}

}  // namespace kve::gfx::art
