// Swords and daggers: a blade after the name (length, curve, edge, point,
// holes), a guard, a grip and a pommel, from one row each.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

enum class Edge { Plain, Saw, Jagged, Wavy, Claws, Facets };
enum class Hilt { Bar, Down, Up, Trefoil, Disc, Wings, Knuckle, Talons, Spikes, Crude, Lugs, Cup, Diamond, Bolster };
enum class Knob { Ball, Wheel, Gem, Ring, Skull, Spike, Claw, Fishtail, Orb };

// One sword or dagger. Lengths and widths are pixels of an upright picture;
// the diagonal pictures scale them up.
struct SwordShape {
  float reach;      // where the tip ends, as a share of the frame's length
  float base, end;  // half-width of the blade at the guard and where its point begins
  float point;      // length of the point (0: a square end)
  float curve;      // how far the tip bends to the edge side (negative: to the back)
  bool oneEdge;     // a straight back, the point swept up to it
  bool hook;        // the bend comes late, like a claw
  Edge edge;
  int holes;        // holes down the middle of the blade
  Hilt hilt;
  float hiltWidth;  // half-width of the guard
  float grip;       // length of the grip
  Knob knob;
  bool orb = false; // a red orb set in the guard
};

// clang-format off
const SwordShape kSwords[] = {
    // reach base  end  point curve oneEdge hook  edge          holes hilt            width grip knob
    {1.00f, 1.5f, 0.9f, 14, 0,    false, false, Edge::Plain,  0, Hilt::Disc,     4.5f, 13, Knob::Gem},       // 32 Wizardspike
    {1.00f, 3.6f, 2.6f, 10, 0,    false, false, Edge::Plain,  0, Hilt::Bar,      8.0f, 11, Knob::Ball},      // 33 Dagger
    {0.86f, 4.4f, 5.6f, 4,  0,    true,  false, Edge::Plain,  0, Hilt::Bolster,  0.0f, 15, Knob::Fishtail},  // 35 Black Razor
    {1.00f, 3.2f, 2.4f, 8,  0,    false, false, Edge::Wavy,   0, Hilt::Down,     9.0f, 11, Knob::Ring},      // 36 Dagger (unknown)
    {0.94f, 3.4f, 3.6f, 7,  2,    true,  true,  Edge::Saw,    0, Hilt::Up,       8.0f, 10, Knob::Spike},     // 37 Snap Blade
    {0.80f, 3.0f, 2.8f, 7,  0,    false, false, Edge::Plain,  0, Hilt::Bar,      8.0f, 13, Knob::Ball},      // 38 Blade
    {0.98f, 3.6f, 2.4f, 10, 0,    false, false, Edge::Plain,  0, Hilt::Up,       10.0f, 20, Knob::Wheel},    // 39 Bastard Sword
    {0.90f, 5.2f, 6.4f, 0,  0,    false, false, Edge::Plain,  1, Hilt::Bar,      7.0f, 20, Knob::Ball},      // 3A The Execuioner's Blade
    {1.00f, 2.6f, 1.6f, 14, 0,    false, false, Edge::Plain,  0, Hilt::Down,     12.0f, 15, Knob::Wheel},    // 3C Long Sword
    {0.88f, 5.0f, 4.6f, 6,  0,    false, false, Edge::Plain,  0, Hilt::Bar,      12.5f, 13, Knob::Ball},     // 3D Broad Sword
    {0.86f, 3.0f, 5.4f, 7,  2.5f, true,  false, Edge::Plain,  0, Hilt::Down,     8.0f, 12, Knob::Ball},      // 3E Falchion
    {0.76f, 3.6f, 4.6f, 8,  0,    false, false, Edge::Plain,  0, Hilt::Disc,     6.0f, 12, Knob::Ball},      // 40 Short Sword
    {1.00f, 3.8f, 3.0f, 9,  0,    false, false, Edge::Plain,  0, Hilt::Trefoil,  12.0f, 22, Knob::Wheel},    // 41 Claymore
    {0.96f, 2.2f, 2.0f, 6,  4,    true,  false, Edge::Plain,  0, Hilt::Knuckle,  6.0f, 12, Knob::Ball},      // 43 Sabre
    {0.90f, 3.2f, 3.8f, 9,  7,    true,  true,  Edge::Claws,  0, Hilt::Talons,   10.0f, 12, Knob::Claw},     // 44 Gryphon's Claw
    {0.92f, 2.8f, 4.6f, 8,  7,    true,  false, Edge::Plain,  0, Hilt::Bar,      9.0f, 12, Knob::Ball},      // 48 Scimitar
    {0.96f, 3.8f, 3.8f, 18, 0,    false, false, Edge::Plain,  0, Hilt::Wings,    11.0f, 13, Knob::Gem},      // 49 Blue Sword
    {0.88f, 3.6f, 3.0f, 7,  -2,   false, false, Edge::Jagged, 0, Hilt::Crude,    9.0f, 13, Knob::Ball},      // 4A Ugly Sword
    {1.00f, 3.4f, 2.4f, 8,  0,    false, false, Edge::Wavy,   0, Hilt::Spikes,   11.0f, 15, Knob::Skull},    // C8 Eater of Souls
    {0.94f, 4.4f, 4.2f, 8,  0,    false, false, Edge::Plain,  5, Hilt::Bar,      10.0f, 13, Knob::Ring},     // C9 Hole Sword
    {0.94f, 4.0f, 4.0f, 4,  0,    true,  false, Edge::Saw,    0, Hilt::Bar,      9.0f, 13, Knob::Ball},      // CA Saw Sword
    {1.00f, 3.4f, 2.8f, 9,  0,    false, false, Edge::Plain,  0, Hilt::Lugs,     12.0f, 24, Knob::Wheel},    // 6E Two-Handed Sword
    {0.97f, 5.2f, 4.6f, 12, 0,    false, false, Edge::Plain,  0, Hilt::Down,     14.0f, 20, Knob::Ball},     // 86 Great Sword
    {1.00f, 1.3f, 0.8f, 16, 0,    false, false, Edge::Plain,  0, Hilt::Cup,      7.0f, 14, Knob::Ball},      // 9E The Needler
    {0.94f, 5.0f, 5.8f, 8,  0,    true,  false, Edge::Claws,  0, Hilt::Crude,    11.0f, 20, Knob::Claw},     // A0 The Grizzly
    {1.00f, 4.6f, 3.6f, 10, 0,    false, false, Edge::Plain,  0, Hilt::Wings,    15.0f, 22, Knob::Gem},      // A1 The Grandfather
    {0.96f, 4.4f, 4.4f, 14, 0,    false, false, Edge::Facets, 0, Hilt::Diamond,  10.0f, 18, Knob::Gem},      // CE Diamondedge
    {0.96f, 4.6f, 4.2f, 8,  0,    false, false, Edge::Plain,  4, Hilt::Bar,      12.0f, 20, Knob::Orb, true},  // DD Hole Red Orb Sword
};
// clang-format on

void pommel(Canvas& c, Knob knob, float r, const Look& l) {
  const Pt m{r, 0};
  const Paint metal = ball(l.accent, m, r);
  switch (knob) {
    case Knob::Ball: c.ellipse(m.x, 0, r, r, metal); break;
    case Knob::Wheel: c.ellipse(m.x, 0, r * 0.75f, r * 1.4f, across(l.accent, r * 1.4f)); break;
    case Knob::Gem:
      c.polygon({{0, 0}, {r, -r * 1.1f}, {2 * r, 0}, {r, r * 1.1f}}, across(l.accent, r));
      c.ellipse(m.x, 0, r * 0.55f, r * 0.55f, ball(mix(l.accent, kWhite, 0.3f), m, r * 0.55f));
      break;
    case Knob::Ring: c.ring(m.x, 0, r, r, r * 0.45f, across(l.accent, r)); break;
    case Knob::Skull:
      c.ellipse(m.x * 0.9f, 0, r * 1.05f, r * 1.25f, ball(kBone, m, r * 1.25f));
      c.ellipse(m.x * 0.8f, -r * 0.45f, r * 0.3f, r * 0.3f, solid(kHole));
      c.ellipse(m.x * 0.8f, r * 0.45f, r * 0.3f, r * 0.3f, solid(kHole));
      break;
    case Knob::Spike: c.polygon({{0, 0}, {2 * r, -r * 0.9f}, {2 * r, r * 0.9f}}, across(l.accent, r)); break;
    case Knob::Claw:
      for (float side : {-1.0f, 1.0f}) c.curve({2 * r, side * r * 0.6f}, {r * 0.6f, side * r * 1.5f}, {0, side * r * 0.3f}, 1.4f, 0.6f, solid(l.accent));
      c.ellipse(m.x, 0, r * 0.7f, r * 0.7f, ball(mix(l.main, kWhite, 0.2f), m, r * 0.7f));
      break;
    case Knob::Fishtail: c.polygon({{0, -r * 1.4f}, {2 * r, -r * 0.6f}, {2 * r, r * 0.6f}, {0, r * 1.4f}, {r * 0.7f, 0}}, across(l.accent, r)); break;
    case Knob::Orb: c.ellipse(m.x, 0, r * 1.1f, r * 1.1f, ball(kRed, m, r * 1.1f)); break;
  }
}

// Where a sword's guard lies along its frame, and what its kinds share.
struct GuardAt {
  float g0, gt;     // where the guard begins along the blade, and how thick it is
  float kw, kl;     // the picture's scale across and along the weapon
  float hw;         // half-width of the blade at the guard
  float gripStart;  // where the grip begins, behind the pommel
  float w;          // half-width of the guard
  float mid;        // the middle of the guard along the blade
  Paint metal;
};

// Balls at both ends of a straight guard.
void quillonEnds(Canvas& c, const GuardAt& g, float r, const Look& l) {
  c.ellipse(g.mid, -g.w, r, r, ball(l.accent, {g.mid, -g.w}, r));
  c.ellipse(g.mid, g.w, r, r, ball(l.accent, {g.mid, g.w}, r));
}

// A sleeve round the blade where a guard's arms meet it.
void collar(Canvas& c, const GuardAt& g) { c.rect(g.g0, -g.hw - 1, g.g0 + g.gt, g.hw + 1, g.metal); }

void barGuard(Canvas& c, const GuardAt& g, const Look& l) {
  c.rect(g.g0, -g.w, g.g0 + g.gt, g.w, g.metal);
  quillonEnds(c, g, g.gt * 0.55f, l);
}

// Arms curving down towards the grip, or up towards the blade.
void curvedGuard(Canvas& c, const GuardAt& g, bool down) {
  const float to = down ? g.g0 - 5 * g.kl : g.g0 + g.gt + 5 * g.kl;
  for (float side : {-1.0f, 1.0f}) c.curve({g.mid, 0}, {g.mid, side * g.w * 0.85f}, {to, side * g.w}, g.gt, g.gt * 0.55f, g.metal);
  collar(c, g);
}

// Arms ending in three balls each.
void trefoilGuard(Canvas& c, const GuardAt& g, const Look& l) {
  const float kw = g.kw, reach = g.g0 + g.gt + 4 * g.kl;
  for (float side : {-1.0f, 1.0f}) {
    c.line({g.mid, 0}, {reach, side * (g.w - 1.5f * kw)}, g.gt * 0.8f, g.metal);
    for (float a : {-0.9f, 0.0f, 0.9f}) {
      const Pt p{reach + 1.6f * kw * std::cos(a), side * (g.w - 1.5f * kw) + side * 1.6f * kw * std::sin(a + kPi / 2)};
      c.ellipse(p.x, p.y, 1.3f * kw, 1.3f * kw, ball(l.accent, p, 1.3f * kw));
    }
  }
  collar(c, g);
}

void discGuard(Canvas& c, const GuardAt& g) { c.ellipse(g.mid, 0, g.gt * 0.75f, g.w, g.metal); }

void wingsGuard(Canvas& c, const GuardAt& g) {
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{g.g0, 0}, {g.g0 - 1.5f * g.kl, side * g.w * 0.55f}, {g.g0 + g.gt + 7 * g.kl, side * g.w}, {g.g0 + g.gt + 1, side * g.hw * 0.6f}}, g.metal);
  }
}

// A guard with the bow that guards the knuckles, from the guard round to
// the pommel.
void knuckleGuard(Canvas& c, const GuardAt& g) {
  const float g0 = g.g0, gt = g.gt, w = g.w;
  c.rect(g0, -w, g0 + gt, w * 0.8f, g.metal);
  c.curve({g0 + gt * 0.5f, w}, {(g0 + g.gripStart) / 2, w + 2.5f * g.kw}, {g.gripStart - 1, 2.2f * g.kw}, 1.5f, 1.2f, g.metal);
  c.ellipse(g0 + gt * 0.5f, w * 0.9f, gt * 0.6f, gt * 0.6f, g.metal);
}

// Two claws on each side, reaching up the blade.
void talonsGuard(Canvas& c, const GuardAt& g) {
  for (float side : {-1.0f, 1.0f}) {
    for (float k : {0.55f, 1.0f}) {
      c.curve({g.g0, side * 1.5f * g.kw}, {g.g0 + 1, side * g.w * k}, {g.g0 + g.gt + 6 * g.kl * k, side * (g.w * k - 1.5f * g.kw)}, g.gt * 0.8f, 0.6f, g.metal);
    }
  }
  collar(c, g);
}

// A bar whose ends are spikes swept back towards the grip.
void spikesGuard(Canvas& c, const GuardAt& g) {
  c.rect(g.g0, -g.w, g.g0 + g.gt, g.w, g.metal);
  for (float side : {-1.0f, 1.0f}) c.polygon({{g.g0 + g.gt, side * g.w}, {g.g0 - 6 * g.kl, side * (g.w + 0.5f * g.kw)}, {g.g0, side * (g.w - 2.5f * g.kw)}}, g.metal);
}

// A lump of metal, lopsided.
void crudeGuard(Canvas& c, const GuardAt& g) {
  const float g0 = g.g0, w = g.w;
  c.polygon({{g0 - 1, -w}, {g0 + g.gt + 1, -w * 0.75f}, {g0 + g.gt, w}, {g0 + 0.5f, w * 0.85f}, {g0 - 1.5f, w * 0.2f}}, g.metal);
}

// A bar, and parrying hooks on the unsharpened part of the blade.
void lugsGuard(Canvas& c, const GuardAt& g, const Look& l) {
  c.rect(g.g0, -g.w, g.g0 + g.gt, g.w, g.metal);
  quillonEnds(c, g, g.gt * 0.6f, l);
  const float x = g.g0 + g.gt;
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{x + 8 * g.kl, side * g.hw}, {x + 6 * g.kl, side * (g.hw + 3.5f * g.kw)}, {x + 11 * g.kl, side * g.hw}}, g.metal);
  }
}

// A bowl round the hand, and long thin quillons.
void cupGuard(Canvas& c, const GuardAt& g) {
  std::vector<Pt> bowl;
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 12;
    bowl.push_back({g.g0 + g.gt + 5 * g.kl * std::cos(a), g.w * 0.8f * std::sin(a)});
  }
  c.polygon(bowl, g.metal);
  c.rect(g.g0, -g.w * 1.5f, g.g0 + 1.5f, g.w * 1.5f, g.metal);
}

// A diamond with a bright stone in it.
void diamondGuard(Canvas& c, const GuardAt& g) {
  const float mid = g.mid, r = 1.6f * g.kw;
  c.polygon({{g.g0 - 2 * g.kl, 0}, {mid, -g.w}, {g.g0 + g.gt + 2 * g.kl, 0}, {mid, g.w}}, g.metal);
  c.ellipse(mid, 0, r, r, ball(kWhite, {mid, 0}, r));
}

// A razor's bolster: a short block on the back of the blade.
void bolsterGuard(Canvas& c, const GuardAt& g) { c.rect(g.g0, -g.hw - 0.8f, g.g0 + g.gt * 0.7f, g.hw * 0.4f, g.metal); }

void guard(Canvas& c, const SwordShape& s, const GuardAt& g, const Look& l) {
  switch (s.hilt) {
    case Hilt::Bar: barGuard(c, g, l); break;
    case Hilt::Down:
    case Hilt::Up: curvedGuard(c, g, s.hilt == Hilt::Down); break;
    case Hilt::Trefoil: trefoilGuard(c, g, l); break;
    case Hilt::Disc: discGuard(c, g); break;
    case Hilt::Wings: wingsGuard(c, g); break;
    case Hilt::Knuckle: knuckleGuard(c, g); break;
    case Hilt::Talons: talonsGuard(c, g); break;
    case Hilt::Spikes: spikesGuard(c, g); break;
    case Hilt::Crude: crudeGuard(c, g); break;
    case Hilt::Lugs: lugsGuard(c, g, l); break;
    case Hilt::Cup: cupGuard(c, g); break;
    case Hilt::Diamond: diamondGuard(c, g); break;
    case Hilt::Bolster: bolsterGuard(c, g); break;
  }
  if (s.orb) c.ellipse(g.mid, 0, 3.2f * g.kw, 3.2f * g.kw, ball(kRed, {g.mid, 0}, 3.2f * g.kw));
}

// Where a blade lies along its frame: from x0 at the guard to its tip at x1,
// its point beginning at xp; kw scales it across.
struct BladeAt {
  float x0, x1, xp, kw;
  float curve;  // how far the tip bends to the edge side, in pixels
  bool hook;    // the bend comes late
  // The middle of the blade at x.
  float centre(float x) const {
    const float u = (x - x0) / (x1 - x0);
    return curve * (hook ? u * u * u : u * u);
  }
};

constexpr int kBladeSteps = 32;  // steps from the guard to where the point begins

// One step along a blade: its middle, its half-width, and how far its back
// and its edge stand out of the line.
struct BladeStep {
  float hw, mid;
  float back = 0, edge = 0;
};

// What the kind of edge does to step i of the blade (t = i / kBladeSteps).
void shapeEdge(Edge kind, int i, float t, float kw, Dice& d, BladeStep& step) {
  constexpr int n = kBladeSteps;
  switch (kind) {
    case Edge::Saw:
      if (i % 2 == 1 && i < n) step.edge = 2.0f * kw;
      break;
    case Edge::Jagged:
      if (i > 0 && i < n) {
        step.back = -1.8f * kw * d.next();
        step.edge = 1.8f * kw * d.next();
      }
      break;
    case Edge::Wavy: step.mid += 1.3f * kw * std::sin(t * 2 * kPi * 3); break;
    case Edge::Claws:
      if (i % 5 == 2 && i < n - 1) step.edge = 3.8f * kw;
      if (i % 5 == 3 && i < n - 1) step.edge = 1.5f * kw;
      break;
    case Edge::Facets: {
      // Long diamond facets: the width swings between narrow and broad.
      const float phase = std::fabs(std::fmod(static_cast<float>(i), 8.0f) - 4.0f) / 4.0f;
      step.hw *= 0.8f + 0.35f * (1 - phase);
      break;
    }
    case Edge::Plain: break;
  }
}

// The two sides of a blade from the guard to where its point begins.
struct BladeSides {
  std::vector<Pt> top, bottom;
};

BladeSides bladeSides(const SwordShape& s, const BladeAt& b, const Look& l) {
  Dice d{static_cast<std::uint32_t>(l.main.r * 3 + l.main.b + static_cast<int>(s.base * 10))};
  BladeSides sides;
  for (int i = 0; i <= kBladeSteps; ++i) {
    const float t = static_cast<float>(i) / kBladeSteps;
    const float x = b.x0 + (b.xp - b.x0) * t;
    BladeStep step{(s.base + (s.end - s.base) * t) * b.kw, b.centre(x)};
    shapeEdge(s.edge, i, t, b.kw, d, step);
    if (s.oneEdge && s.edge == Edge::Saw) std::swap(step.back, step.edge), step.back = -step.back;
    sides.top.push_back({x, step.mid - step.hw + step.back});
    sides.bottom.push_back({x, step.mid + step.hw + step.edge});
  }
  return sides;
}

// The whole outline of a blade: up its back, round its point (or square
// end) and down its edge.
std::vector<Pt> bladeOutline(const SwordShape& s, const BladeAt& b, const BladeSides& sides) {
  const float x1 = b.x1, hwEnd = s.end * b.kw;
  std::vector<Pt> pts(sides.top.begin(), sides.top.end());
  if (s.point <= 0) {
    // A square end with its corners taken off.
    pts.push_back({x1, b.centre(x1) - hwEnd * 0.8f});
    pts.push_back({x1, b.centre(x1) + hwEnd * 0.8f});
  } else {
    const Pt tip{x1, b.centre(x1) - (s.oneEdge ? hwEnd * 0.75f : 0.0f)};
    // The point swells a little before it narrows: a few points on a curve.
    const Pt p = sides.top.back(), q = sides.bottom.back();
    for (int i = 1; i < 4; ++i) {
      const float t = static_cast<float>(i) / 4;
      if (!s.oneEdge) pts.push_back(onCurve(p, {p.x + (tip.x - p.x) * 0.5f, p.y}, tip, t));
    }
    pts.push_back(tip);
    for (int i = 3; i > 0; --i) {
      const float t = static_cast<float>(i) / 4;
      pts.push_back(onCurve(q, {q.x + (tip.x - q.x) * 0.5f, q.y}, tip, t));
    }
  }
  pts.insert(pts.end(), sides.bottom.rbegin(), sides.bottom.rend());
  return pts;
}

// A fuller down the middle, or a bright edge on a one-edged blade.
void fullerOrEdge(Canvas& c, const SwordShape& s, const BladeAt& b, const BladeSides& sides, const Look& l) {
  const float kw = b.kw;
  if (s.oneEdge) {
    std::vector<Pt> edgeLine;
    for (const Pt& p : sides.bottom) edgeLine.push_back(p);
    for (auto it = sides.bottom.rbegin(); it != sides.bottom.rend(); ++it) edgeLine.push_back({it->x, it->y - 1.1f * kw});
    c.polygon(edgeLine, solid(mix(l.main, kWhite, 0.5f)));
  } else if (s.holes == 0 && s.curve == 0 && s.edge != Edge::Wavy) {
    c.rect(b.x0 + 1, -0.35f * s.base * kw, b.xp - 1, 0.1f * s.base * kw, solid(shade(l.main, 0.78f)));
  }
}

// The facets catch the light: bright towards the top edge, a ridge down the middle.
void facetLights(Canvas& c, const BladeAt& b, const BladeSides& sides, const Look& l) {
  const std::vector<Pt>& top = sides.top;
  for (int i = 0; i + 8 <= kBladeSteps; i += 8) {
    const Pt p = top[static_cast<std::size_t>(i)], m = top[static_cast<std::size_t>(i + 4)], q = top[static_cast<std::size_t>(i + 8)];
    c.polygon({{p.x, 0}, p, m, q, {q.x, 0}}, solid(mix(l.main, kWhite, 0.45f)));
  }
  c.line({b.x0, 0}, {b.xp, 0}, 0.8f, solid(kWhite));
}

// Holes down the middle of the blade.
void bladeHoles(Canvas& c, const SwordShape& s, const BladeAt& b) {
  const float x0 = b.x0, xp = b.xp;
  for (int i = 0; i < s.holes; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(s.holes);
    const float x = x0 + (xp - x0) * (0.1f + 0.85f * t);
    const float hw = (s.base + (s.end - s.base) * (x - x0) / (xp - x0)) * b.kw;
    c.ellipse(x, b.centre(x), std::min(hw * 0.55f, (xp - x0) / static_cast<float>(s.holes) * 0.3f), hw * 0.5f, solid(kHole));
  }
}

void blade(Canvas& c, const SwordShape& s, const BladeAt& b, const Look& l) {
  const BladeSides sides = bladeSides(s, b, l);
  const float hwMax = std::max(s.base, s.end) * b.kw;
  c.polygon(bladeOutline(s, b, sides), gradient(l.main, {0, -hwMax}, {0, hwMax}, 1.35f, 0.6f));
  fullerOrEdge(c, s, b, sides, l);
  if (s.edge == Edge::Facets) facetLights(c, b, sides, l);
  bladeHoles(c, s, b);
}

}  // namespace

void sword(Canvas& c, const Look& l) {
  const SwordShape& s = row(kSwords, l.variant);
  const float len = weaponFrame(c);
  const bool diagonal = c.width() == 56;
  const float kw = diagonal ? 1.35f : 1.0f, kl = diagonal ? 1.1f : 1.0f;
  const float r = 2.3f * kw;
  const float gripStart = 2 * r - 0.5f;
  const float g0 = gripStart + s.grip * kl;
  const float gt = 3.0f * kl;
  const Rgb gripColour = l.main == kSoot || l.main.r < 80 ? shade(l.accent, 0.8f) : kLeather;
  pommel(c, s.knob, r * (s.knob == Knob::Skull ? 1.2f : 1.0f), l);
  grip(c, gripStart, g0 + 0.5f, (diagonal ? 2.2f : 1.8f), gripColour);
  const float x0 = g0 + gt - 0.5f, x1 = len * s.reach;
  blade(c, s, {x0, x1, x1 - s.point * kl, kw, s.curve * kw, s.hook}, l);
  const float w = s.hiltWidth * kw;
  guard(c, s, {g0, gt, kw, kl, s.base * kw, gripStart, w, g0 + gt / 2, across(l.accent, w)}, l);
  c.resetTransform();
}

}  // namespace kve::gfx::art
