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

void guard(Canvas& c, const SwordShape& s, float g0, float gt, float kw, float kl, float hw, float gripStart, const Look& l) {
  const float w = s.hiltWidth * kw;
  const Paint metal = across(l.accent, w);
  const float mid = g0 + gt / 2;
  auto ends = [&](float x, float r) {
    c.ellipse(x, -w, r, r, ball(l.accent, {x, -w}, r));
    c.ellipse(x, w, r, r, ball(l.accent, {x, w}, r));
  };
  switch (s.hilt) {
    case Hilt::Bar:
      c.rect(g0, -w, g0 + gt, w, metal);
      ends(mid, gt * 0.55f);
      break;
    case Hilt::Down:
    case Hilt::Up: {
      const float to = s.hilt == Hilt::Down ? g0 - 5 * kl : g0 + gt + 5 * kl;
      for (float side : {-1.0f, 1.0f}) c.curve({mid, 0}, {mid, side * w * 0.85f}, {to, side * w}, gt, gt * 0.55f, metal);
      c.rect(g0, -hw - 1, g0 + gt, hw + 1, metal);
      break;
    }
    case Hilt::Trefoil:
      for (float side : {-1.0f, 1.0f}) {
        c.line({mid, 0}, {g0 + gt + 4 * kl, side * (w - 1.5f * kw)}, gt * 0.8f, metal);
        for (float a : {-0.9f, 0.0f, 0.9f}) {
          const Pt p{g0 + gt + 4 * kl + 1.6f * kw * std::cos(a), side * (w - 1.5f * kw) + side * 1.6f * kw * std::sin(a + kPi / 2)};
          c.ellipse(p.x, p.y, 1.3f * kw, 1.3f * kw, ball(l.accent, p, 1.3f * kw));
        }
      }
      c.rect(g0, -hw - 1, g0 + gt, hw + 1, metal);
      break;
    case Hilt::Disc: c.ellipse(mid, 0, gt * 0.75f, w, metal); break;
    case Hilt::Wings:
      for (float side : {-1.0f, 1.0f}) {
        c.polygon({{g0, 0}, {g0 - 1.5f * kl, side * w * 0.55f}, {g0 + gt + 7 * kl, side * w}, {g0 + gt + 1, side * hw * 0.6f}}, metal);
      }
      break;
    case Hilt::Knuckle:
      c.rect(g0, -w, g0 + gt, w * 0.8f, metal);
      // The bow that guards the knuckles, from the guard round to the pommel.
      c.curve({g0 + gt * 0.5f, w}, {(g0 + gripStart) / 2, w + 2.5f * kw}, {gripStart - 1, 2.2f * kw}, 1.5f, 1.2f, metal);
      c.ellipse(g0 + gt * 0.5f, w * 0.9f, gt * 0.6f, gt * 0.6f, metal);
      break;
    case Hilt::Talons:
      for (float side : {-1.0f, 1.0f}) {
        for (float k : {0.55f, 1.0f}) {
          c.curve({g0, side * 1.5f * kw}, {g0 + 1, side * w * k}, {g0 + gt + 6 * kl * k, side * (w * k - 1.5f * kw)}, gt * 0.8f, 0.6f, metal);
        }
      }
      c.rect(g0, -hw - 1, g0 + gt, hw + 1, metal);
      break;
    case Hilt::Spikes:
      c.rect(g0, -w, g0 + gt, w, metal);
      for (float side : {-1.0f, 1.0f}) c.polygon({{g0 + gt, side * w}, {g0 - 6 * kl, side * (w + 0.5f * kw)}, {g0, side * (w - 2.5f * kw)}}, metal);
      break;
    case Hilt::Crude:
      c.polygon({{g0 - 1, -w}, {g0 + gt + 1, -w * 0.75f}, {g0 + gt, w}, {g0 + 0.5f, w * 0.85f}, {g0 - 1.5f, w * 0.2f}}, metal);
      break;
    case Hilt::Lugs:
      c.rect(g0, -w, g0 + gt, w, metal);
      ends(mid, gt * 0.6f);
      // Parrying hooks on the unsharpened part of the blade.
      for (float side : {-1.0f, 1.0f}) {
        c.polygon({{g0 + gt + 8 * kl, side * hw}, {g0 + gt + 6 * kl, side * (hw + 3.5f * kw)}, {g0 + gt + 11 * kl, side * hw}}, metal);
      }
      break;
    case Hilt::Cup: {
      // A bowl round the hand, and long thin quillons.
      std::vector<Pt> bowl;
      for (int i = 0; i <= 12; ++i) {
        const float a = kPi / 2 + kPi * static_cast<float>(i) / 12;
        bowl.push_back({g0 + gt + 5 * kl * std::cos(a), w * 0.8f * std::sin(a)});
      }
      c.polygon(bowl, metal);
      c.rect(g0, -w * 1.5f, g0 + 1.5f, w * 1.5f, metal);
      break;
    }
    case Hilt::Diamond:
      c.polygon({{g0 - 2 * kl, 0}, {mid, -w}, {g0 + gt + 2 * kl, 0}, {mid, w}}, metal);
      c.ellipse(mid, 0, 1.6f * kw, 1.6f * kw, ball(kWhite, {mid, 0}, 1.6f * kw));
      break;
    case Hilt::Bolster: c.rect(g0, -hw - 0.8f, g0 + gt * 0.7f, hw * 0.4f, metal); break;
  }
  if (s.orb) c.ellipse(mid, 0, 3.2f * kw, 3.2f * kw, ball(kRed, {mid, 0}, 3.2f * kw));
}

void drawBlade(Canvas& c, const SwordShape& s, float x0, float x1, float kw, float kl, const Look& l) {
  const float xp = x1 - s.point * kl;
  const float curve = s.curve * kw;
  auto centre = [&](float x) {
    const float u = (x - x0) / (x1 - x0);
    return curve * (s.hook ? u * u * u : u * u);
  };
  constexpr int n = 32;
  Dice d{static_cast<std::uint32_t>(l.main.r * 3 + l.main.b + static_cast<int>(s.base * 10))};
  std::vector<Pt> top, bottom;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float x = x0 + (xp - x0) * t;
    float hw = (s.base + (s.end - s.base) * t) * kw;
    float mid = centre(x);
    float back = 0, edge = 0;
    switch (s.edge) {
      case Edge::Saw:
        if (i % 2 == 1 && i < n) edge = 2.0f * kw;
        break;
      case Edge::Jagged:
        if (i > 0 && i < n) {
          back = -1.8f * kw * d.next();
          edge = 1.8f * kw * d.next();
        }
        break;
      case Edge::Wavy: mid += 1.3f * kw * std::sin(t * 2 * kPi * 3); break;
      case Edge::Claws:
        if (i % 5 == 2 && i < n - 1) edge = 3.8f * kw;
        if (i % 5 == 3 && i < n - 1) edge = 1.5f * kw;
        break;
      case Edge::Facets: {
        // Long diamond facets: the width swings between narrow and broad.
        const float phase = std::fabs(std::fmod(static_cast<float>(i), 8.0f) - 4.0f) / 4.0f;
        hw *= 0.8f + 0.35f * (1 - phase);
        break;
      }
      case Edge::Plain: break;
    }
    if (s.oneEdge && s.edge == Edge::Saw) std::swap(back, edge), back = -back;
    top.push_back({x, mid - hw + back});
    bottom.push_back({x, mid + hw + edge});
  }
  const float hwEnd = s.end * kw;
  std::vector<Pt> pts(top.begin(), top.end());
  if (s.point <= 0) {
    // A square end with its corners taken off.
    pts.push_back({x1, centre(x1) - hwEnd * 0.8f});
    pts.push_back({x1, centre(x1) + hwEnd * 0.8f});
  } else {
    const Pt tip{x1, centre(x1) - (s.oneEdge ? hwEnd * 0.75f : 0.0f)};
    // The point swells a little before it narrows: a few points on a curve.
    const Pt a = top.back(), b = bottom.back();
    for (int i = 1; i < 4; ++i) {
      const float t = static_cast<float>(i) / 4;
      if (!s.oneEdge) pts.push_back(onCurve(a, {a.x + (tip.x - a.x) * 0.5f, a.y}, tip, t));
    }
    pts.push_back(tip);
    for (int i = 3; i > 0; --i) {
      const float t = static_cast<float>(i) / 4;
      pts.push_back(onCurve(b, {b.x + (tip.x - b.x) * 0.5f, b.y}, tip, t));
    }
  }
  pts.insert(pts.end(), bottom.rbegin(), bottom.rend());
  const float hwMax = std::max(s.base, s.end) * kw;
  c.polygon(pts, gradient(l.main, {0, -hwMax}, {0, hwMax}, 1.35f, 0.6f));
  // A fuller down the middle, or a bright edge on a one-edged blade.
  if (s.oneEdge) {
    std::vector<Pt> edgeLine;
    for (const Pt& p : bottom) edgeLine.push_back(p);
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) edgeLine.push_back({it->x, it->y - 1.1f * kw});
    c.polygon(edgeLine, solid(mix(l.main, kWhite, 0.5f)));
  } else if (s.holes == 0 && s.curve == 0 && s.edge != Edge::Wavy) {
    c.rect(x0 + 1, -0.35f * s.base * kw, xp - 1, 0.1f * s.base * kw, solid(shade(l.main, 0.78f)));
  }
  if (s.edge == Edge::Facets) {
    // The facets catch the light: bright towards the top edge, a ridge down the middle.
    for (int i = 0; i + 8 <= n; i += 8) {
      const Pt a = top[static_cast<std::size_t>(i)], m = top[static_cast<std::size_t>(i + 4)], b = top[static_cast<std::size_t>(i + 8)];
      c.polygon({{a.x, 0}, a, m, b, {b.x, 0}}, solid(mix(l.main, kWhite, 0.45f)));
    }
    c.line({x0, 0}, {xp, 0}, 0.8f, solid(kWhite));
  }
  for (int i = 0; i < s.holes; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(s.holes);
    const float x = x0 + (xp - x0) * (0.1f + 0.85f * t);
    const float hw = (s.base + (s.end - s.base) * (x - x0) / (xp - x0)) * kw;
    c.ellipse(x, centre(x), std::min(hw * 0.55f, (xp - x0) / static_cast<float>(s.holes) * 0.3f), hw * 0.5f, solid(kHole));
  }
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
  drawBlade(c, s, g0 + gt - 0.5f, len * s.reach, kw, kl, l);
  guard(c, s, g0, gt, kw, kl, s.base * kw, gripStart, l);
  c.resetTransform();
}

}  // namespace kve::gfx::art
