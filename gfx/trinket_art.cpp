// The small things: flasks, paper, treasure (gold, rings, amulets) and the
// odd items of the game (ears, stones, brain, claw, runes ...).
#include <algorithm>
#include <cmath>

#include "art_kit.h"
#include "icon_art.h"

namespace kve::gfx::art {

Pt onCurve(Pt p0, Pt p1, Pt p2, float t) {
  const float u = 1 - t;
  return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

std::vector<Pt> starPoints(Pt centre, float r1, float r2, int n, float turn, float squash) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float r = i % 2 ? r2 : r1;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * squash * std::sin(a)});
  }
  return pts;
}

namespace {
void flask(Canvas& c, const Look& l);
void elixirBottle(Canvas& c, const Look& l);
}  // namespace

void potion(Canvas& c, const Look& l) {
  if (l.variant >= 100) elixirBottle(c, {l.kind, l.main, l.accent, l.variant - 100});
  else flask(c, l);
}

// ---------------------------------------------------------------- flasks

namespace {

void flask(Canvas& c, const Look& l) {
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

void elixirBottle(Canvas& c, const Look& l) {
  c.polygon({{7, 11}, {21, 11}, {22, 26}, {6, 26}}, lit(kGlass, 22, 26));
  c.polygon({{8, 13}, {20, 13}, {20.8f, 25}, {7.2f, 25}}, gradient(l.main, {8, 13}, {21, 25}, 1.3f, 0.65f));
  c.polygon({{7, 11}, {11, 7}, {17, 7}, {21, 11}}, lit(kGlass, 21, 11));
  c.rect(11.5f, 3, 16.5f, 8, lit(kGlass, 16, 8));
  c.ellipse(14, 2.5f, 3.5f, 2.2f, ball(l.accent, {14, 2.5f}, 3.5f));
  c.rect(7.5f, 17, 20.5f, 21, solid(l.variant == 1 ? kWhite : kPaper));
  c.rect(9.5f, 18.3f, 18.5f, 19.7f, solid(shade(l.main, 0.6f)));
  c.rect(9, 13.5f, 10.5f, 24, solid(mix(l.main, kWhite, 0.6f)));
}

}  // namespace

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

void stone(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width());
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


}  // namespace kve::gfx::art
