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

std::vector<Pt> scaled(Pt centre, float r, std::span<const Pt> unit) {
  std::vector<Pt> pts;
  for (const Pt& u : unit) pts.push_back({centre.x + r * u.x, centre.y + r * u.y});
  return pts;
}

// ---------------------------------------------------------------- flasks

namespace {

// Potions and elixirs: each its own bottle. The full potions are the large
// bottles of their kind; the elixirs have shapes of their own.
enum class Body { Round, Cone, Ring, Gourd, Squat, Heart, Tall, Diamond, Square, Footed, Hourglass };
enum class Stopper { Cork, Seal, Star, Crown, Wisp };

struct FlaskShape {
  Body body;
  float size;  // half-width of the body
  float cy;    // middle of the body
  float neck;  // top of the neck
  Stopper stopper;
  bool handles = false;  // a large jar with two handles
  bool bands = false;    // liquid in bands of colours
};

// clang-format off
const FlaskShape kFlasks[] = {
    {Body::Cone,      11.0f, 16.5f, 4,   Stopper::Seal, true},   // 00 Potion of Full Mana
    {Body::Hourglass, 8.5f,  16.5f, 4,   Stopper::Wisp},         // 0F Spectral Elixir
    {Body::Gourd,     10.5f, 16.5f, 2,   Stopper::Cork, false, true},  // 10 Multicolored Potion
    {Body::Footed,    9.5f,  13.0f, 2.5f, Stopper::Crown},       // 11 Golden Elixir
    {Body::Squat,     12.5f, 19.0f, 4,   Stopper::Cork},         // 1E Oil
    {Body::Heart,     12.5f, 16.5f, 3,   Stopper::Cork},         // 1F Elixir of Vitality
    {Body::Round,     7.0f,  20.0f, 5,   Stopper::Cork},         // 20 Potion of Healing
    {Body::Ring,      11.0f, 16.0f, 3,   Stopper::Seal, true},   // 21 Potion of Full Rejuvanation
    {Body::Tall,      5.0f,  16.0f, 3,   Stopper::Star},         // 22 Elixir of Magic
    {Body::Round,     10.5f, 16.5f, 3,   Stopper::Seal, true},   // 23 Potion of Full Healing
    {Body::Diamond,   10.0f, 16.0f, 3,   Stopper::Cork},         // 24 Elixir of Dexterity
    {Body::Ring,      9.0f,  17.5f, 4,   Stopper::Cork},         // 25 Potion of Rejuvenation
    {Body::Square,    10.5f, 17.5f, 5,   Stopper::Cork},         // 26 Elixir of Strength
    {Body::Cone,      9.5f,  18.0f, 4,   Stopper::Cork},         // 27 Potion of Mana
};
// clang-format on

// The outline of a bottle's body (one or more shapes), made smaller by
// `inset` for the liquid inside it.
std::vector<std::vector<Pt>> bodyShapes(const FlaskShape& f, float inset) {
  const float x = 14, cy = f.cy, r = f.size - inset;
  switch (f.body) {
    case Body::Round:
    case Body::Ring: return {ellipsePoints(x, cy, r, r)};
    case Body::Squat: return {ellipsePoints(x, cy, r, r * 0.62f)};
    case Body::Cone:
      return {{{x - 2.6f + inset * 0.3f, cy - f.size * 0.95f + inset}, {x + 2.6f - inset * 0.3f, cy - f.size * 0.95f + inset}, {x + r, cy + f.size * 0.7f},
               {x + r - 1.5f, cy + f.size * 0.85f - inset}, {x - r + 1.5f, cy + f.size * 0.85f - inset}, {x - r, cy + f.size * 0.7f}}};
    case Body::Gourd: return {ellipsePoints(x, cy - f.size * 0.75f, r * 0.55f, r * 0.55f), ellipsePoints(x, cy + f.size * 0.35f, r * 0.88f, r * 0.85f)};
    case Body::Heart:
      return {ellipsePoints(x - f.size * 0.46f, cy - f.size * 0.15f, r * 0.56f, r * 0.56f), ellipsePoints(x + f.size * 0.46f, cy - f.size * 0.15f, r * 0.56f, r * 0.56f),
              {{x - f.size * 0.98f + inset, cy}, {x + f.size * 0.98f - inset, cy}, {x, cy + f.size * 0.92f - inset * 1.4f}}};
    case Body::Tall:
      return {{{x - r, cy - f.size * 1.5f + inset}, {x + r, cy - f.size * 1.5f + inset}, {x + r, cy + f.size * 2.0f - inset}, {x - r, cy + f.size * 2.0f - inset}},
              ellipsePoints(x, cy - f.size * 1.5f + inset, r, r * 0.5f)};
    case Body::Diamond: return {{{x, cy - f.size * 1.05f + inset * 1.4f}, {x + r, cy}, {x, cy + f.size * 1.05f - inset * 1.4f}, {x - r, cy}}};
    case Body::Square:
      return {{{x - r + 2, cy - f.size * 0.8f + inset}, {x + r - 2, cy - f.size * 0.8f + inset}, {x + r, cy - f.size * 0.6f + inset}, {x + r, cy + f.size * 0.85f - inset},
               {x - r, cy + f.size * 0.85f - inset}, {x - r, cy - f.size * 0.6f + inset}}};
    case Body::Footed:
      return {ellipsePoints(x, cy, r, r * 0.8f), {{x - 1.6f + inset * 0.5f, cy}, {x + 1.6f - inset * 0.5f, cy}, {x + 1.6f - inset * 0.5f, 26}, {x - 1.6f + inset * 0.5f, 26}},
              ellipsePoints(x, 25.5f, 7 - inset, 1.8f)};
    case Body::Hourglass:
      return {{{x - r, cy - f.size * 1.15f + inset}, {x + r, cy - f.size * 1.15f + inset}, {x + r * 0.35f, cy}, {x + r, cy + f.size * 1.15f - inset},
               {x - r, cy + f.size * 1.15f - inset}, {x - r * 0.35f, cy}}};
  }
  return {};
}

// Where the neck meets the body.
float shoulderOf(const FlaskShape& f) {
  switch (f.body) {
    case Body::Squat: return f.cy - f.size * 0.62f + 1;
    case Body::Cone: return f.cy - f.size * 0.95f + 1;
    case Body::Gourd: return f.cy - f.size * 1.2f + 1;
    case Body::Heart: return f.cy - f.size * 0.6f;
    case Body::Tall: return f.cy - f.size * 1.9f + 1;
    case Body::Diamond: return f.cy - f.size * 1.05f + 1.5f;
    case Body::Square: return f.cy - f.size * 0.8f + 1;
    case Body::Hourglass: return f.cy - f.size * 1.15f + 1;
    case Body::Footed: return f.cy - f.size * 0.8f + 1;
    case Body::Round:
    case Body::Ring: return f.cy - f.size + 1;
  }
  return f.cy;
}

}  // namespace

void potion(Canvas& c, const Look& l) {
  const FlaskShape& f = row(kFlasks, l.variant);
  const float top = shoulderOf(f);
  if (f.handles) {
    for (float side : {-1.0f, 1.0f}) c.curve({14 + side * 3, top + 2}, {14 + side * 13.5f, top - 2}, {14 + side * f.size * 0.85f, top + f.size * 0.55f}, 1.8f, 1.8f, lit(kGlass, 26, 28));
  }
  // The neck, the glass and the liquid in it.
  c.rect(11.2f, f.neck, 16.8f, top + 1, lit(kGlass, 17, top));
  for (const auto& shape : bodyShapes(f, 0)) c.polygon(shape, lit(kGlass, 26, 28));
  Paint liquid = ball(l.main, {14, f.cy}, f.size * 1.1f);
  if (f.bands) {
    const Rgb main = l.main, accent = l.accent;
    liquid = [main, accent](float, float y) {
      constexpr Rgb kOthers[] = {{240, 220, 60}, {40, 84, 226}};
      const int band = static_cast<int>(y / 4.5f) % 4;
      return band == 0 ? main : band == 1 ? kOthers[0] : band == 2 ? accent : kOthers[1];
    };
  }
  for (const auto& shape : bodyShapes(f, 1.3f)) c.polygon(shape, liquid);
  if (f.body == Body::Ring) {
    // A ring flask: the liquid runs round a hole through the glass.
    const float hole = f.size * 0.46f;
    c.ellipse(14, f.cy, hole + 1.3f, hole + 1.3f, lit(kGlass, 26, 28));
    c.ellipse(14, f.cy, hole, hole, solid(kHole));
  }
  c.ellipse(14 - f.size * 0.45f - (f.body == Body::Ring ? 1.0f : 0.0f), f.cy - f.size * 0.35f, 1.4f, 2.2f, solid(mix(l.main, kWhite, 0.75f)));
  // The stopper.
  const float n = f.neck;
  switch (f.stopper) {
    case Stopper::Cork: c.rect(10.6f, n - 3, 17.4f, n + 0.5f, gradient(kLeather, {10, 0}, {18, 0})); break;
    case Stopper::Seal:
      c.rect(10.6f, n - 3, 17.4f, n + 0.5f, gradient(kLeather, {10, 0}, {18, 0}));
      c.rect(9.8f, n + 1.5f, 18.2f, n + 3.5f, solid(l.accent));
      break;
    case Stopper::Star: c.polygon(starPoints({14, n - 0.5f}, 3.6f, 1.5f, 10), solid(l.accent)); break;
    case Stopper::Crown: c.polygon({{10.5f, n + 0.5f}, {10.5f, n - 3}, {12.3f, n - 1.2f}, {14, n - 3.2f}, {15.7f, n - 1.2f}, {17.5f, n - 3}, {17.5f, n + 0.5f}}, solid(l.accent)); break;
    case Stopper::Wisp:
      c.rect(11.2f, n - 1.5f, 16.8f, n + 0.5f, solid(kSilver));
      c.curve({14, n - 1}, {9, n - 2}, {11, n - 3}, 1.2f, 0.6f, solid(mix(l.main, kWhite, 0.5f)));
      break;
  }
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

void note(Canvas& c, const Look& l) {
  // Torn notes show one piece each; the reconstructed note all three.
  std::vector<Pt> piece;
  switch (l.variant) {
    case 1: piece = {{3, 3}, {25, 3}, {22, 9}, {25, 14}, {16, 17}, {10, 13}, {3, 16}}; break;
    case 2: piece = {{3, 11}, {10, 8}, {16, 12}, {25, 9}, {22, 17}, {25, 20}, {14, 22}, {3, 20}}; break;
    case 3: piece = {{3, 15}, {12, 18}, {19, 15}, {25, 17}, {25, 25}, {3, 25}}; break;
    default: {
      // The pieces put together again, a little askew, the tears still open.
      const float a = -0.3f, ca = std::cos(a), sa = std::sin(a);
      c.setTransform({ca, -sa, 14 - ca * 14 + sa * 14, sa, ca, 14 - sa * 14 - ca * 14});
      piece = {{4.5f, 5.5f}, {23.5f, 5.5f}, {23.5f, 22.5f}, {4.5f, 22.5f}};
      break;
    }
  }
  c.polygon(piece, gradient(l.main, {2, 3}, {26, 25}, 1.1f, 0.75f));
  Dice d{static_cast<std::uint32_t>(l.variant * 7 + 3)};
  for (int row = 0; row < 7; ++row) {
    const float y = 5.5f + 3 * static_cast<float>(row);
    const float x0 = 4.5f + 2 * d.next();
    const float x1 = 19 + 5 * d.next();
    if (l.variant == 0) {
      // The whole sheet: its lines of writing run from side to side.
      c.line({x0 + 0.5f, y + 0.5f}, {x1, y + 0.5f}, 0.9f, solid(l.accent));
      continue;
    }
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
    for (const std::vector<Pt>& tear : {std::vector<Pt>{{3, 11}, {9, 13}, {15, 10}, {20, 13.5f}, {25, 11}},
                                        std::vector<Pt>{{3, 18}, {8, 16.5f}, {13, 19.5f}, {19, 16.5f}, {25, 18.5f}}}) {
      for (std::size_t i = 0; i + 1 < tear.size(); ++i) c.line(tear[i], tear[i + 1], 1.1f, solid(kHole));
    }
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

void book(Canvas& c, const Look& l) {
  // The black book closed and clasped, the red one lying open, the blue one
  // standing half turned, the fungal tome overgrown.
  if (l.variant == 2) {
    // Open: two pages on a curved spine, the cover showing round them.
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
    return;
  }
  if (l.variant == 3) {
    // Leaning, turned a little: its spine and the edge of its pages show.
    const float ang = 0.3f, ca = std::cos(ang), sa = std::sin(ang);
    c.setTransform({ca, -sa, 28 - ca * 28 + sa * 29, sa, ca, 29 - sa * 28 - ca * 29});
    c.polygon({{17, 4}, {35, 8}, {35, 54}, {17, 50}}, lit(l.main, 35, 54));
    c.polygon({{35, 8}, {44, 4}, {44, 48}, {35, 54}}, solid(kPaper));
    for (int i = 0; i < 6; ++i) c.line({36, 12 + 7 * static_cast<float>(i)}, {43, 9 + 6.5f * static_cast<float>(i)}, 0.6f, solid(shade(kPaper, 0.7f)));
    c.polygon({{17, 4}, {12, 7}, {12, 53}, {17, 50}}, solid(shade(l.main, 0.6f)));
    c.ring(26, 29, 5.5f, 8, 1.4f, solid(l.accent));
    c.polygon({{26, 22}, {29, 29}, {26, 36}, {23, 29}}, solid(l.accent));
    c.resetTransform();
    return;
  }
  if (l.variant == 1) {
    // A tome lying flat, overgrown: mushrooms have sprouted from its cover.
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
    return;
  }
  // A thick tome standing closed: a framed emblem on the cover, metal
  // corners and two clasps.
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

namespace {

// Rings: a band seen face-on or tilted, thin or thick, and what sits on it.
enum class Band { Plain, Thorns, Drops, Bolts, Coil, Twin, Tube, Waves, Grain };
enum class Setting { None, Round, Square, Marquise, Brilliant, Triangle, Trefoil, Orb, Shield, Plate, Flame, Prongs };

struct RingShape {
  float cy, rx, ry, thick;  // the band, centred across the picture
  Band band;
  Setting setting;
  float size;               // size of the setting
};

// clang-format off
const RingShape kRings[] = {
    {14.0f, 12.0f, 12.0f, 4.5f, Band::Plain,  Setting::None,      0},     // 07 Gold Ring
    {13.0f, 8.0f,  8.0f,  2.8f, Band::Drops,  Setting::Round,     3.6f},  // 08 The Bleeder
    {14.5f, 8.0f,  8.0f,  3.0f, Band::Thorns, Setting::None,      0},     // 09 Bramble
    {18.5f, 8.5f,  8.0f,  2.4f, Band::Plain,  Setting::Square,    4.0f},  // 0A Ring of Truth
    {19.5f, 10.5f, 6.5f,  2.8f, Band::Plain,  Setting::Prongs,    4.0f},  // 0B Ring of Rhega
    {14.0f, 11.5f, 5.5f,  2.4f, Band::Plain,  Setting::None,      0},     // 0C Ring
    {19.5f, 7.0f,  7.0f,  1.8f, Band::Plain,  Setting::Brilliant, 6.5f},  // 0D Ring of Engagement
    {14.5f, 9.5f,  5.0f,  2.4f, Band::Coil,   Setting::None,      0},     // 0E Constricting Ring
    {14.5f, 11.5f, 5.0f,  2.4f, Band::Tube,   Setting::None,      0},     // 12 Empyrean Band
    {18.5f, 9.0f,  8.0f,  2.8f, Band::Plain,  Setting::Marquise,  7.0f},  // A8 Xorine's Ring
    {20.5f, 7.0f,  6.0f,  2.6f, Band::Plain,  Setting::Orb,       7.0f},  // A9 Blue Orb Ring
    {19.0f, 10.5f, 7.0f,  3.0f, Band::Plain,  Setting::Triangle,  7.5f},  // AD Karik's Ring
    {14.0f, 8.0f,  8.0f,  2.6f, Band::Twin,   Setting::None,      0},     // AE Gold/Silver Ring
    {14.5f, 10.0f, 10.0f, 3.2f, Band::Waves,  Setting::None,      0},     // B0 Mercurial Ring
    {14.0f, 7.0f,  7.0f,  2.8f, Band::Bolts,  Setting::None,      0},     // B1 Ring of Thunder
    {19.5f, 9.5f,  7.0f,  4.5f, Band::Plain,  Setting::Plate,     11.0f}, // B3 Giant's Knuckle
    {19.0f, 8.5f,  7.5f,  2.6f, Band::Plain,  Setting::Trefoil,   3.2f},  // B5 Ring of Mystics
    {14.0f, 10.5f, 10.5f, 6.5f, Band::Grain,  Setting::None,      0},     // B6 Brown Ring
    {20.0f, 8.0f,  6.0f,  3.0f, Band::Plain,  Setting::Flame,     6.0f},  // B8 Ring of Magma
    {19.0f, 9.0f,  7.5f,  3.0f, Band::Plain,  Setting::Shield,    5.5f},  // BA Gladiatior's Ring
};
// clang-format on

// A band whose edges ripple like quicksilver.
void wavyRing(Canvas& c, float cx, float cy, float r, float thick, const Paint& paint) {
  std::vector<Pt> pts;
  constexpr int n = 60;
  for (int i = 0; i <= n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / n;
    const float rr = r + 1.6f * std::sin(7 * a);
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  for (int i = n; i >= 0; --i) {
    const float a = 2 * kPi * static_cast<float>(i) / n;
    const float rr = r - thick + 1.6f * std::sin(7 * a);
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.polygon(pts, paint);
}

void setting(Canvas& c, const RingShape& s, const Look& l) {
  const float top = s.cy - s.ry;
  const float r = s.size;
  const Paint metal = solid(shade(l.main, 0.8f));
  const Paint stone = ball(l.accent, {14, top - r * 0.5f}, r);
  switch (s.setting) {
    case Setting::None: break;
    case Setting::Round:
      c.rect(14 - r * 0.8f, top - 1, 14 + r * 0.8f, top + 2, metal);
      c.ellipse(14, top - r * 0.5f, r, r, stone);
      break;
    case Setting::Square:
      c.rect(14 - r, top - r * 1.7f, 14 + r, top + 0.8f, metal);
      c.rect(14 - r + 1, top - r * 1.7f + 1, 14 + r - 1, top - 0.2f, gradient(l.accent, {14 - r, top - r * 2}, {14 + r, top}, 1.2f, 0.7f));
      c.line({14 - r + 1, top - r * 1.7f + 1}, {14 + r - 1, top - 0.2f}, 0.6f, solid(kWhite));
      break;
    case Setting::Marquise:
      c.ellipse(14, top - 1.5f, r + 1, r * 0.5f, metal);
      c.polygon({{14 - r, top - 1.5f}, {14 - r * 0.4f, top - 1.5f - r * 0.42f}, {14 + r * 0.4f, top - 1.5f - r * 0.42f}, {14 + r, top - 1.5f},
                 {14 + r * 0.4f, top - 1.5f + r * 0.42f}, {14 - r * 0.4f, top - 1.5f + r * 0.42f}},
                gradient(l.accent, {14 - r, top - 4}, {14 + r, top + 2}, 1.4f, 0.6f));
      break;
    case Setting::Brilliant:
      // A large cut stone: its table, its crown and its point.
      c.polygon({{14 - r, top - r * 0.9f}, {14 - r * 0.55f, top - r * 1.55f}, {14 + r * 0.55f, top - r * 1.55f}, {14 + r, top - r * 0.9f}, {14, top + 0.5f}},
                gradient(l.accent, {14 - r, top - r * 1.5f}, {14 + r, top}, 1.1f, 0.7f));
      c.polygon({{14 - r, top - r * 0.9f}, {14 + r, top - r * 0.9f}, {14, top + 0.5f}}, solid(shade(l.accent, 0.8f)));
      c.line({14 - r * 0.5f, top - r * 0.9f}, {14, top}, 0.5f, solid(kWhite));
      break;
    case Setting::Triangle:
      c.polygon({{14 - r, top + 1}, {14, top - r * 1.5f}, {14 + r, top + 1}}, metal);
      c.polygon({{14 - r + 1.8f, top}, {14, top - r * 1.5f + 2.2f}, {14 + r - 1.8f, top}}, gradient(l.accent, {14, top - r}, {14, top}, 1.4f, 0.7f));
      break;
    case Setting::Trefoil:
      for (Pt p : {Pt{14, top - r * 1.5f}, Pt{14 - r, top - r * 0.2f}, Pt{14 + r, top - r * 0.2f}}) c.ellipse(p.x, p.y, r, r, ball(l.accent, p, r));
      break;
    case Setting::Orb:
      c.rect(14 - 2.5f, top - 2, 14 + 2.5f, top + 1.5f, metal);
      c.ellipse(14, top - r * 0.8f, r, r, ball(l.accent, {14, top - r * 0.8f}, r));
      break;
    case Setting::Shield:
      c.polygon({{14 - r, top - r * 1.6f}, {14 + r, top - r * 1.6f}, {14 + r, top - r * 0.5f}, {14, top + 1.5f}, {14 - r, top - r * 0.5f}}, metal);
      c.polygon({{14 - r + 1.3f, top - r * 1.6f + 1.3f}, {14 + r - 1.3f, top - r * 1.6f + 1.3f}, {14 + r - 1.3f, top - r * 0.55f}, {14, top - 0.5f},
                 {14 - r + 1.3f, top - r * 0.55f}},
                gradient(l.accent, {14, top - r * 1.6f}, {14, top}, 1.3f, 0.7f));
      c.line({14, top - r * 1.6f + 1.3f}, {14, top - 0.5f}, 0.9f, solid(l.main));
      break;
    case Setting::Plate:
      // A knuckle plate with studs.
      c.rect(14 - r, top - r * 0.7f, 14 + r, top + 1.5f, gradient(l.main, {14 - r, top - r}, {14 + r, top + 2}, 1.35f, 0.6f));
      for (int i = 0; i < 4; ++i) {
        const Pt p{14 - r * 0.75f + r * 0.5f * static_cast<float>(i), top - r * 0.7f};
        c.ellipse(p.x, p.y, 1.6f, 1.6f, ball(l.accent, p, 1.6f));
      }
      break;
    case Setting::Flame:
      // A stone in a flame rising from the band.
      c.polygon({{14 - r, top + 1}, {14 - r * 1.1f, top - r * 0.8f}, {14 - r * 0.5f, top - r * 0.6f}, {14 - r * 0.6f, top - r * 1.6f}, {14 - r * 0.1f, top - r * 1.1f},
                 {14 + r * 0.2f, top - r * 2.1f}, {14 + r * 0.5f, top - r * 1.0f}, {14 + r * 1.0f, top - r * 1.5f}, {14 + r * 1.0f, top - r * 0.6f}, {14 + r, top + 1}},
                gradient(kOrange, {14, top - r * 2}, {14, top}, 1.2f, 0.8f));
      c.ellipse(14, top - r * 0.45f, r * 0.5f, r * 0.5f, ball(l.accent, {14, top - r * 0.45f}, r * 0.5f));
      break;
    case Setting::Prongs:
      // A crown of prongs round the stone.
      c.polygon({{14 - r * 1.2f, top + 1}, {14 - r * 1.3f, top - r * 1.5f}, {14 - r * 0.6f, top - r * 0.6f}, {14, top - r * 1.8f}, {14 + r * 0.6f, top - r * 0.6f},
                 {14 + r * 1.3f, top - r * 1.5f}, {14 + r * 1.2f, top + 1}},
                solid(l.main));
      c.ellipse(14, top - r * 0.2f, r * 0.75f, r * 0.75f, ball(l.accent, {14, top - r * 0.2f}, r * 0.75f));
      break;
  }
}

}  // namespace

void ring(Canvas& c, const Look& l) {
  const RingShape& s = row(kRings, l.variant);
  const Paint metal = gradient(l.main, {4, 4}, {24, 26}, 1.35f, 0.55f);
  switch (s.band) {
    case Band::Twin:
      // Two bands linked, one of each metal.
      c.ring(10.5f, s.cy, s.rx, s.ry, s.thick, metal);
      c.ring(17.5f, s.cy, s.rx, s.ry, s.thick, gradient(l.accent, {4, 4}, {24, 26}, 1.35f, 0.55f));
      c.polygon(ellipsePoints(10.5f + s.rx - s.thick / 2, s.cy - 2.5f, s.thick / 2, 2.5f), metal);
      break;
    case Band::Coil:
      // A snake coiled twice round the finger, its head raised.
      c.ring(14, s.cy + 3, s.rx, s.ry, s.thick, metal);
      c.ring(14, s.cy - 3, s.rx, s.ry, s.thick, gradient(shade(l.main, 1.1f), {4, 4}, {24, 26}, 1.35f, 0.55f));
      c.ellipse(14 + s.rx + 0.5f, s.cy - 6, 3, 2.2f, solid(l.main));
      c.ellipse(14 + s.rx + 1.2f, s.cy - 6.5f, 0.8f, 0.8f, solid(l.accent));
      break;
    case Band::Tube: {
      // A wide band seen from above its edge: a short tube.
      const float h = 8;
      c.ellipse(14, s.cy + h / 2, s.rx, s.ry, metal);
      c.rect(14 - s.rx, s.cy - h / 2, 14 + s.rx, s.cy + h / 2, metal);
      c.ellipse(14, s.cy - h / 2, s.rx, s.ry, solid(shade(l.main, 1.2f)));
      c.ellipse(14, s.cy - h / 2, s.rx - s.thick, s.ry - s.thick * 0.6f, solid(kHole));
      for (float x : {8.0f, 14.0f, 20.0f}) c.polygon(starPoints({x, s.cy + h / 2 + 1}, 2.2f, 0.8f, 8), solid(l.accent));
      break;
    }
    case Band::Waves: wavyRing(c, 14, s.cy, s.rx, s.thick, metal); break;
    default: c.ring(14, s.cy, s.rx, s.ry, s.thick, metal); break;
  }
  const Paint deco = solid(l.accent);
  switch (s.band) {
    case Band::Thorns:
      for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 8;
        const Pt base{14 + (s.rx - 0.5f) * std::cos(a), s.cy + (s.ry - 0.5f) * std::sin(a)};
        const Pt tip{14 + 13 * std::cos(a + 0.25f), s.cy + 12.5f * std::sin(a + 0.25f)};
        c.polygon({{base.x - 1.3f * std::sin(a), base.y + 1.3f * std::cos(a)}, tip, {base.x + 1.3f * std::sin(a), base.y - 1.3f * std::cos(a)}}, deco);
      }
      break;
    case Band::Drops:
      // Blood running from the band.
      for (Pt p : {Pt{10.5f, s.cy + s.ry + 3.5f}, Pt{17, s.cy + s.ry + 5.5f}}) {
        c.polygon({{p.x - 1.8f, p.y}, {p.x, p.y - 4.5f}, {p.x + 1.8f, p.y}}, solid(kRed));
        c.ellipse(p.x, p.y, 1.8f, 1.8f, ball(kRed, p, 1.8f));
      }
      c.polygon({{9.8f, s.cy + s.ry - 1}, {11.2f, s.cy + s.ry - 1}, {10.5f, s.cy + s.ry + 2}}, solid(kRed));
      break;
    case Band::Bolts:
      // Lightning leaping from the band to the corners.
      for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
        const float ca = std::cos(a), sa = std::sin(a);
        auto at = [&](float along, float side) { return Pt{14 + ca * along - sa * side, s.cy + sa * along + ca * side}; };
        c.polygon({at(s.rx - 1, -1.2f), at(s.rx + 3.5f, 1.5f), at(s.rx + 3.2f, -0.5f), at(s.rx + 8, 0.8f), at(s.rx + 4.5f, 2.8f), at(s.rx + 4.8f, 0.9f), at(s.rx - 0.5f, 1.2f)},
                  deco);
      }
      break;
    case Band::Grain:
      for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 10;
        c.line({14 + (s.rx - s.thick + 0.8f) * std::cos(a), s.cy + (s.ry - s.thick + 0.8f) * std::sin(a)},
               {14 + (s.rx - 0.8f) * std::cos(a + 0.3f), s.cy + (s.ry - 0.8f) * std::sin(a + 0.3f)}, 0.7f, solid(shade(l.main, 0.6f)));
      }
      break;
    default: break;
  }
  setting(c, s, l);
}

namespace {

// Amulets: a chain and a pendant, each after the amulet's name.
enum class Chain { Links, Beads, Cord };
enum class Pendant { Eye, Diamond, Drop, Shield, Flower, Globe, Pentagram, Rock, Sun, Cross, Hexagram };

struct AmuletShape {
  Chain chain;
  float x0, x1;  // where the chain leaves the top of the picture
  float sag;     // how far the chain bows outwards (0: straight, a V)
  Pendant pendant;
  float cy;      // middle of the pendant
  float size;
};

// clang-format off
const AmuletShape kAmulets[] = {
    {Chain::Links, 2,  26, 5, Pendant::Eye,       19.5f, 9.5f},  // 2C Optic Amulet
    {Chain::Links, 4,  24, 0, Pendant::Diamond,   18.0f, 8.0f},  // 2D Amulet
    {Chain::Cord,  8,  20, 0, Pendant::Drop,      19.0f, 5.0f},  // 2E Black Amulet
    {Chain::Links, 3,  25, 4, Pendant::Shield,    18.5f, 6.5f},  // AA Amulet of Warding
    {Chain::Beads, 6,  22, 1, Pendant::Flower,    17.5f, 8.5f},  // AB Flower Amulet
    {Chain::Links, 4,  24, 3, Pendant::Globe,     18.5f, 6.5f},  // AC Globe Amulet
    {Chain::Cord,  5,  23, 0, Pendant::Pentagram, 18.0f, 8.5f},  // AF Pentagram Amulet
    {Chain::Cord,  9,  19, 0, Pendant::Rock,      18.0f, 8.5f},  // B2 Dark Rock Amulet
    {Chain::Links, 9,  19, 0, Pendant::Sun,       17.5f, 10.0f}, // B4 Auric Amulet
    {Chain::Beads, 3,  25, 3, Pendant::Cross,     18.0f, 8.5f},  // B7 Acolyte's Amulet
    {Chain::Links, 5,  23, 2, Pendant::Hexagram,  18.0f, 9.0f},  // B9 Hexagram Amulet
};
// clang-format on

constexpr float kMiddle = 14;       // the amulets hang down the middle of the picture
constexpr float kChainTop = 1.5f;   // where the chain leaves the top of the picture
constexpr float kBead = 1.3f;       // radius of a link or a bead of the chain
constexpr float kLoop = 1.6f;       // radius of the loop that holds the pendant

// The outlines of the pendants, in units of the pendant's size.
constexpr Pt kEyeLids[] = {{-1, 0}, {-0.45f, -0.6f}, {0.45f, -0.6f}, {1, 0}, {0.45f, 0.6f}, {-0.45f, 0.6f}};
constexpr Pt kDrop[] = {{-0.45f, -1.1f}, {0.45f, -1.1f}, {1, 0.4f}, {0, 1.75f}, {-1, 0.4f}};
constexpr Pt kShieldFace[] = {{-1, -1}, {1, -1}, {1, 0.2f}, {0, 1.35f}, {-1, 0.2f}};
constexpr Pt kRock[] = {{-1, -0.2f}, {-0.4f, -0.9f}, {0.5f, -0.8f}, {1, -0.1f}, {0.8f, 0.8f}, {0.1f, 1.1f}, {-0.7f, 0.8f}};
constexpr Pt kRockFacet[] = {{-0.4f, -0.9f}, {0.5f, -0.8f}, {0.05f, -0.1f}};
constexpr Pt kTriangleUp[] = {{0, -1}, {0.87f, 0.5f}, {-0.87f, 0.5f}};
constexpr Pt kTriangleDown[] = {{0, 1}, {0.87f, -0.5f}, {-0.87f, -0.5f}};

// One run of the chain, from the top of the picture bowing down to the loop.
void chainRun(Canvas& c, const AmuletShape& s, float x, Pt loop, Rgb metal, const Look& l) {
  const Pt from{x, kChainTop};
  const Pt bend{x + (x < kMiddle ? -s.sag : s.sag), (from.y + loop.y) * 0.7f};
  if (s.chain == Chain::Cord) {
    c.curve(from, bend, loop, 1.0f, 1.0f, solid(s.pendant == Pendant::Drop ? Rgb{110, 100, 90} : kLeather));
    return;
  }
  const int n = s.chain == Chain::Beads ? 7 : 9;
  for (int i = 0; i <= n; ++i) {
    const Pt p = onCurve(from, bend, loop, static_cast<float>(i) / static_cast<float>(n));
    if (s.chain == Chain::Links) {
      c.ring(p.x, p.y, kBead, kBead, 0.7f, solid(shade(metal, i % 2 ? 1.2f : 0.85f)));
    } else {
      c.ellipse(p.x, p.y, kBead, kBead, ball(i % 2 ? l.accent : metal, p, kBead));
    }
  }
}

void eyePendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kEyeLids), solid(l.main));
  c.ellipse(m.x, m.y, r * 0.72f, r * 0.42f, solid(kWhite));
  c.ellipse(m.x, m.y, r * 0.36f, r * 0.36f, solid(l.accent));
  c.ellipse(m.x, m.y, r * 0.16f, r * 0.16f, solid({10, 10, 10}));
}

void diamondPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon({{m.x, m.y - r - 1}, {m.x + r, m.y}, {m.x, m.y + r + 1}, {m.x - r, m.y}}, lit(l.main, 22, 28));
  c.ellipse(m.x, m.y, r * 0.55f, r * 0.55f, ball(l.accent, m, r * 0.55f));
}

// A long black drop.
void dropPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kDrop), gradient(l.accent, {m.x - r, m.y - r}, {m.x + r, m.y + r}, 1.5f, 0.7f));
  c.ellipse(m.x - r * 0.35f, m.y, r * 0.2f, r * 0.5f, solid(mix(l.accent, kWhite, 0.4f)));
}

// A shield with a rim and a white cross.
void shieldPendant(Canvas& c, Pt m, float r, const Look& l) {
  constexpr float kRim = 1.2f;
  c.polygon(scaled(m, r, kShieldFace), lit(l.main, 22, 28));
  c.polygon({{m.x - r + kRim, m.y - r + kRim}, {m.x + r - kRim, m.y - r + kRim}, {m.x + r - kRim, m.y + r * 0.15f}, {m.x, m.y + r * 1.1f},
             {m.x - r + kRim, m.y + r * 0.15f}},
            solid(l.accent));
  c.rect(m.x - 0.8f, m.y - r + 2, m.x + 0.8f, m.y + r * 0.8f, solid(kWhite));
  c.rect(m.x - r * 0.6f, m.y - r * 0.4f, m.x + r * 0.6f, m.y - r * 0.4f + 1.6f, solid(kWhite));
}

// Five petals round a yellow heart.
void flowerPendant(Canvas& c, Pt m, float r, const Look& l) {
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
    const Pt p{m.x + r * 0.55f * std::cos(a), m.y + r * 0.55f * std::sin(a)};
    c.ellipse(p.x, p.y, r * 0.45f, r * 0.45f, ball(l.accent, p, r * 0.45f));
  }
  c.ellipse(m.x, m.y, r * 0.33f, r * 0.33f, ball(kYellow, m, r * 0.33f));
}

// A globe with its ring round it.
void globePendant(Canvas& c, Pt m, float r, const Look& l) {
  c.ellipse(m.x, m.y, r, r, ball(l.accent, m, r));
  c.ring(m.x, m.y, r * 0.5f, r, 0.8f, solid(l.main));
  c.ring(m.x, m.y, r * 1.9f, r * 0.55f, 1.4f, solid(l.main));
}

// A star drawn in a ring, the background showing through.
void pentagramPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.ring(m.x, m.y, r, r, 1.4f, solid(l.main));
  std::vector<Pt> pts;
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
    pts.push_back({m.x + (r - 1) * std::cos(a), m.y + (r - 1) * std::sin(a)});
  }
  for (int i = 0; i < 5; ++i) c.line(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 2) % 5)], 1.1f, solid(l.accent));
}

// A rough stone with one bright facet, bound by a wire.
void rockPendant(Canvas& c, Pt m, float r, Rgb metal, const Look& l) {
  c.polygon(scaled(m, r, kRock), lit(l.accent, 22, 27));
  c.polygon(scaled(m, r, kRockFacet), solid(shade(l.accent, 1.4f)));
  c.line({m.x - r * 0.9f, m.y}, {m.x + r * 0.9f, m.y + r * 0.2f}, 0.8f, solid(metal));
}

void sunPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(starPoints(m, r, r * 0.55f, 24), solid(shade(l.main, 1.15f)));
  c.ellipse(m.x, m.y, r * 0.55f, r * 0.55f, ball(l.main, m, r * 0.55f));
}

void crossPendant(Canvas& c, Pt m, float r, const Look& l) {
  constexpr float kHalfBar = 1.5f;  // half the width of the bars
  c.rect(m.x - kHalfBar, m.y - r, m.x + kHalfBar, m.y + r, lit(l.main, 22, 28));
  c.rect(m.x - r * 0.65f, m.y - r * 0.45f, m.x + r * 0.65f, m.y - r * 0.45f + 2 * kHalfBar, lit(l.main, 22, 28));
  c.ellipse(m.x, m.y - r * 0.45f + kHalfBar, 1.2f, 1.2f, solid(l.accent));
}

void hexagramPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kTriangleUp), solid(l.main));
  c.polygon(scaled(m, r, kTriangleDown), solid(shade(l.main, 0.8f)));
  c.ellipse(m.x, m.y, r * 0.3f, r * 0.3f, solid(l.accent));
}

}  // namespace

void amulet(Canvas& c, const Look& l) {
  const AmuletShape& s = row(kAmulets, l.variant);
  const Rgb metal = s.pendant == Pendant::Rock ? kSilver : l.main;
  const Pt loop{kMiddle, s.cy - s.size - 1};
  for (float x : {s.x0, s.x1}) chainRun(c, s, x, loop, metal, l);
  c.ring(loop.x, loop.y, kLoop, kLoop, 0.8f, solid(metal));
  const Pt m{kMiddle, s.cy};
  const float r = s.size;
  switch (s.pendant) {
    case Pendant::Eye: eyePendant(c, m, r, l); break;
    case Pendant::Diamond: diamondPendant(c, m, r, l); break;
    case Pendant::Drop: dropPendant(c, m, r, l); break;
    case Pendant::Shield: shieldPendant(c, m, r, l); break;
    case Pendant::Flower: flowerPendant(c, m, r, l); break;
    case Pendant::Globe: globePendant(c, m, r, l); break;
    case Pendant::Pentagram: pentagramPendant(c, m, r, l); break;
    case Pendant::Rock: rockPendant(c, m, r, metal, l); break;
    case Pendant::Sun: sunPendant(c, m, r, l); break;
    case Pendant::Cross: crossPendant(c, m, r, l); break;
    case Pendant::Hexagram: hexagramPendant(c, m, r, l); break;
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

void rune(Canvas& c, const Look& l) {
  // Each rune is a stone of its own shape: fire a flame, lightning a
  // diamond, stone a square block. A greater rune is larger and sends out
  // what it holds.
  const bool greater = l.variant == 1 || l.variant == 3;
  const Paint glow = solid(l.accent);
  const Paint rock = lit(l.main, 26, 26);
  switch (l.variant) {
    case 0:
    case 1: {
      const float k = greater ? 1.0f : 0.92f;
      auto P = [&](float x, float y) { return Pt{14 + (x - 14) * k, 27 - (27 - y) * k}; };
      if (greater) {
        // Tongues of flame round the stone.
        c.polygon({P(2, 26), P(1, 14), P(5, 17), P(5, 6), P(9, 10), P(14, 0.5f), P(19, 10), P(23, 6), P(23, 17), P(27, 14), P(26, 26)}, solid(shade(l.accent, 0.85f)));
      }
      c.polygon({P(5, 26), P(4, 18), P(8, 9), P(14, 2), P(20, 9), P(24, 18), P(23, 26)}, rock);
      c.polygon({P(14, 8), P(18.5f, 15), P(18, 21), P(14, 24), P(10, 21), P(9.5f, 15)}, glow);
      c.polygon({P(14, 14), P(16, 18), P(14, 22), P(12, 18)}, solid(kYellow));
      break;
    }
    case 2:
    case 3: {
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
      break;
    }
    default:
      // A square block with its corners worn.
      // A low slab with its corners worn.
      c.polygon({{5, 8}, {23, 8}, {26, 11}, {26, 20}, {23, 23}, {5, 23}, {2, 20}, {2, 11}}, rock);
      c.line({9, 11.5f}, {19, 11.5f}, 1.8f, glow);
      c.line({14, 11.5f}, {14, 19.5f}, 1.8f, glow);
      c.line({9, 19.5f}, {19, 19.5f}, 1.8f, glow);
      break;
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
