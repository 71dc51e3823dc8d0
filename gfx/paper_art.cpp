// Paper: scrolls, torn notes, the map and the books.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

void scroll(Canvas& c, const Look& l) {
  if (l.variant == 1) {
    // Brown paper, half unrolled, hanging from its upper roll.
    c.polygon({{6, 5}, {22, 5}, {22, 22}, {19, 24}, {14, 22.5f}, {9, 24.5f}, {6, 22}}, gradient(l.main, {6, 5}, {22, 24}, 1.15f, 0.75f));
    for (int i = 0; i < 4; ++i) c.rect(9, 9 + 3.2f * static_cast<float>(i), 19 - 2 * static_cast<float>(i % 2), 10 + 3.2f * static_cast<float>(i), solid(l.accent));
    c.rect(3, 2, 25, 7, gradient(shade(l.main, 0.9f), {0, 2}, {0, 7}, 1.3f, 0.6f));
    c.ellipse(3, 4.5f, 1.6f, 2.5f, solid(shade(l.main, 0.6f)));
    c.ellipse(25, 4.5f, 1.6f, 2.5f, solid(shade(l.main, 1.1f)));
    return;
  }
  // A rolled scroll, tied round its middle: on one diagonal with the ends of
  // its string hanging, or on the other tied in a bow.
  const bool bow = l.variant == 2;
  c.alongLine(bow ? Pt{24, 22} : Pt{3, 24}, bow ? Pt{6, 5} : Pt{25, 4});
  const float len = bow ? 24.7f : 29.7f, r = bow ? 6.5f : 6.0f;
  c.rect(0, -r, len, r, across(l.main, r));
  c.ellipse(len, 0, 2.4f, r, solid(shade(l.main, 1.1f)));
  c.ellipse(len, 0, 1.2f, r * 0.53f, solid(shade(l.main, 0.6f)));
  c.ellipse(0, 0, 2.4f, r, solid(shade(l.main, 0.75f)));
  c.rect(len / 2 - 1.4f, -r - 0.4f, len / 2 + 1.4f, r + 0.4f, across(l.accent, r));
  c.resetTransform();
  if (bow) {
    // Two loops and two ends of the bow.
    const Pt knot{14.5f, 14};
    c.ring(knot.x - 4, knot.y + 4.5f, 3.2f, 2.4f, 1.3f, solid(l.accent));
    c.ring(knot.x + 4.5f, knot.y + 3, 3.2f, 2.4f, 1.3f, solid(l.accent));
    c.curve(knot, {12, 22}, {10, 26}, 1.4f, 1.0f, solid(l.accent));
    c.curve(knot, {18, 21}, {21, 25}, 1.4f, 1.0f, solid(shade(l.accent, 0.8f)));
    return;
  }
  c.curve({14, 14}, {13, 21}, {9, 26}, 1.4f, 1.0f, solid(l.accent));
  c.curve({14, 14}, {17, 21}, {19, 26}, 1.4f, 1.0f, solid(shade(l.accent, 0.8f)));
}

namespace {

// The piece of paper a note shows: one of the three torn pieces, or the
// whole sheet put together again, a little askew (the canvas turned to it).
std::vector<Pt> notePiece(Canvas& c, int variant) {
  switch (variant) {
    case 1: return {{3, 3}, {25, 3}, {22, 9}, {25, 14}, {16, 17}, {10, 13}, {3, 16}};
    case 2: return {{3, 11}, {10, 8}, {16, 12}, {25, 9}, {22, 17}, {25, 20}, {14, 22}, {3, 20}};
    case 3: return {{3, 15}, {12, 18}, {19, 15}, {25, 17}, {25, 25}, {3, 25}};
    default: {
      const float a = -0.3f, ca = std::cos(a), sa = std::sin(a);
      c.setTransform({ca, -sa, 14 - ca * 14 + sa * 14, sa, ca, 14 - sa * 14 - ca * 14});
      return {{4.5f, 5.5f}, {23.5f, 5.5f}, {23.5f, 22.5f}, {4.5f, 22.5f}};
    }
  }
}

// Whether p lies inside the outline.
bool inside(const std::vector<Pt>& outline, Pt p) {
  int crossings = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Pt& a = outline[i];
    const Pt& b = outline[(i + 1) % outline.size()];
    if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) ++crossings;
  }
  return crossings % 2 == 1;
}

// Seven lines of writing. On the whole sheet they run from side to side; on
// a torn piece only the writing that lands on the piece is kept.
void writing(Canvas& c, const std::vector<Pt>& piece, const Look& l) {
  Dice d{static_cast<std::uint32_t>(l.variant * 7 + 3)};
  for (int row = 0; row < 7; ++row) {
    const float y = 5.5f + 3 * static_cast<float>(row);
    const float x0 = 4.5f + 2 * d.next();
    const float x1 = 19 + 5 * d.next();
    if (l.variant == 0) {
      c.line({x0 + 0.5f, y + 0.5f}, {x1, y + 0.5f}, 0.9f, solid(l.accent));
      continue;
    }
    for (float x = x0; x < x1; x += 1.0f) {
      if (inside(piece, {x + 0.5f, y})) c.rect(x, y, x + 1.0f, y + 1.0f, solid(l.accent));
    }
  }
}

// The tears across the sheet put together again, still open.
void tears(Canvas& c) {
  for (const std::vector<Pt>& tear : {std::vector<Pt>{{3, 11}, {9, 13}, {15, 10}, {20, 13.5f}, {25, 11}},
                                      std::vector<Pt>{{3, 18}, {8, 16.5f}, {13, 19.5f}, {19, 16.5f}, {25, 18.5f}}}) {
    for (std::size_t i = 0; i + 1 < tear.size(); ++i) c.line(tear[i], tear[i + 1], 1.1f, solid(kHole));
  }
}

}  // namespace

void note(Canvas& c, const Look& l) {
  // Torn notes show one piece each; the reconstructed note all three.
  const std::vector<Pt> piece = notePiece(c, l.variant);
  c.polygon(piece, gradient(l.main, {2, 3}, {26, 25}, 1.1f, 0.75f));
  writing(c, piece, l);
  if (l.variant == 0) {
    tears(c);
    c.resetTransform();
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

namespace {

// Open: two pages on a curved spine, the cover showing round them.
void openBook(Canvas& c, const Look& l) {
  c.polygon({{2, 16}, {27, 21}, {28, 48}, {3, 43}}, lit(l.main, 28, 48));
  c.polygon({{54, 16}, {29, 21}, {28, 48}, {53, 43}}, lit(l.main, 56, 48));
  c.polygon({{4, 13}, {16, 12}, {27, 17}, {27, 44}, {16, 40}, {4, 41}}, solid(kPaper));
  c.polygon({{52, 13}, {40, 12}, {29, 17}, {29, 44}, {40, 40}, {52, 41}}, solid(shade(kPaper, 0.92f)));
  for (int i = 0; i < 6; ++i) {
    const float y = 18 + 4 * static_cast<float>(i);
    c.line({7, y}, {24, y + 3}, 0.9f, solid(shade(kPaper, 0.55f)));
    c.line({32, y + 3}, {49, y}, 0.9f, solid(shade(kPaper, 0.55f)));
  }
  c.rect(27, 17, 29, 46, solid(shade(l.main, 0.6f)));
  c.polygon({{30, 44}, {33, 44}, {33, 54}, {31.5f, 52}, {30, 54}}, solid(l.accent));
}

// Leaning, turned a little: its spine and the edge of its pages show.
void leaningBook(Canvas& c, const Look& l) {
  const float ang = 0.3f, ca = std::cos(ang), sa = std::sin(ang);
  c.setTransform({ca, -sa, 28 - ca * 28 + sa * 29, sa, ca, 29 - sa * 28 - ca * 29});
  c.polygon({{17, 4}, {35, 8}, {35, 54}, {17, 50}}, lit(l.main, 35, 54));
  c.polygon({{35, 8}, {44, 4}, {44, 48}, {35, 54}}, solid(kPaper));
  for (int i = 0; i < 6; ++i) c.line({36, 12 + 7 * static_cast<float>(i)}, {43, 9 + 6.5f * static_cast<float>(i)}, 0.6f, solid(shade(kPaper, 0.7f)));
  c.polygon({{17, 4}, {12, 7}, {12, 53}, {17, 50}}, solid(shade(l.main, 0.6f)));
  c.ring(26, 29, 5.5f, 8, 1.4f, solid(l.accent));
  c.polygon({{26, 22}, {29, 29}, {26, 36}, {23, 29}}, solid(l.accent));
  c.resetTransform();
}

// A tome lying flat, overgrown: mushrooms have sprouted from its cover.
void overgrownTome(Canvas& c, const Look& l) {
  c.polygon({{4, 36}, {18, 48}, {18, 52}, {4, 40}}, solid(kPaper));
  c.polygon({{18, 48}, {52, 40}, {52, 44}, {18, 52}}, solid(shade(kPaper, 0.8f)));
  c.polygon({{4, 36}, {38, 28}, {52, 40}, {18, 48}}, lit(l.main, 52, 48));
  Dice d{97};
  for (int i = 0; i < 6; ++i) {
    const float t = d.next(), u = d.next();
    const Pt p{4 + 34 * t + 14 * u, 36 - 8 * t + 12 * u};
    c.ellipse(p.x, p.y, 2.5f, 1.8f, ball(l.accent, p, 2.5f));
  }
  for (Pt p : {Pt{16, 14}, Pt{29, 6}, Pt{40, 18}}) {
    c.rect(p.x - 1.5f, p.y, p.x + 1.5f, p.y + 22, solid({230, 220, 200}));
    c.ellipse(p.x, p.y, 8, 5, ball({200, 110, 60}, p, 8));
    c.ellipse(p.x - 3, p.y - 1, 1.2f, 1, solid({240, 220, 190}));
  }
}

// A thick tome standing closed: a framed emblem on the cover, metal
// corners and two clasps.
void closedTome(Canvas& c, const Look& l) {
  c.polygon({{18, 8}, {44, 6}, {44, 50}, {18, 52}}, solid(kPaper));
  for (int i = 0; i < 5; ++i) c.rect(41, 10 + 8 * static_cast<float>(i), 44, 11 + 8 * static_cast<float>(i), solid(shade(kPaper, 0.7f)));
  c.polygon({{11, 6}, {40, 4}, {40, 48}, {11, 50}}, lit(l.main, 40, 50));
  c.rect(11, 5, 17, 50, gradient(shade(l.main, 0.7f), {11, 0}, {17, 0}, 1.2f, 0.6f));
  for (float y : {10.0f, 44.0f}) c.rect(11, y, 17, y + 2, solid(l.accent));
  c.ring(28.5f, 27, 7.5f, 11, 1.6f, solid(l.accent));
  c.polygon({{28.5f, 18}, {33, 27}, {28.5f, 36}, {24, 27}}, solid(l.accent));
  c.polygon({{28.5f, 22}, {31, 27}, {28.5f, 32}, {26, 27}}, solid(shade(l.main, 0.5f)));
  for (Pt p : {Pt{13, 7}, Pt{38, 6}, Pt{38, 46}, Pt{13, 48}}) c.ellipse(p.x, p.y, 2.5f, 2.5f, solid(l.accent));
  for (float y : {16.0f, 38.0f}) c.rect(38, y, 48, y + 4, solid(l.accent));
}

}  // namespace

void book(Canvas& c, const Look& l) {
  // The black book closed and clasped, the red one lying open, the blue one
  // standing half turned, the fungal tome overgrown.
  switch (l.variant) {
    case 1: overgrownTome(c, l); break;
    case 2: openBook(c, l); break;
    case 3: leaningBook(c, l); break;
    default: closedTome(c, l); break;
  }
}

}  // namespace kve::gfx::art
