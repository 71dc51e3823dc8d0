// The weapons: swords and daggers, maces and hammers, clubs, flails, axes,
// bows and staves. Every item is one row of its family's table; the rows say
// what the name says (length, curve, head, guard, ornaments), so that no two
// weapons share an outline.
#include <algorithm>
#include <cmath>
#include <span>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

float dist(Pt a, Pt b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

// Sets up a frame along the picture's long side: x runs from the butt (0) to
// the far end (the returned length), y across, positive to the right of the
// way up. Narrow pictures hold the weapon upright, 56 x 84 pictures hold it on
// the diagonal from the lower left to the upper right.
float weaponFrame(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  Pt butt{w / 2, h - 1}, tip{w / 2, 1};
  if (c.width() == 56) {
    butt = {5, h - 5};
    tip = {w - 5, 5};
  }
  c.alongLine(butt, tip);
  return dist(butt, tip);
}

// A wrapped grip between x0 and x1.
void grip(Canvas& c, float x0, float x1, float hw, Rgb colour) {
  c.rect(x0, -hw, x1, hw, across(colour, hw));
  for (float x = x0 + 1.5f; x < x1 - 0.5f; x += 2.5f) c.rect(x, -hw, x + 0.6f, hw, solid(shade(colour, 0.55f)));
}

// ---------------------------------------------------------------- swords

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

namespace {

// ---------------------------------------------------------------- maces and hammers

enum class Head { Flanged, Spiked, Star, Jagged, Block, Hammer, Drums, Bolt, Vertebra, Hip, Spine, Knobs };
enum class Haft { Wood, Bone, Backbone, Metal };

struct MaceShape {
  Head head;
  float at;     // where the middle of the head sits, as a share of the frame's length
  float size;   // the head's radius
  float haft;   // half-width of the haft
  Haft kind;
  float grip;   // length of the wrapped grip (0: none)
  int count;    // spikes, flanges or bones of the head
};

// clang-format off
const MaceShape kMaces[] = {
    {Head::Flanged,  0.82f, 7.0f, 1.8f, Haft::Wood,     24, 3},   // 3B Mace
    {Head::Spiked,   0.86f, 7.5f, 1.6f, Haft::Wood,     16, 10},  // 3F Morning Star
    {Head::Hammer,   0.80f, 10,   2.2f, Haft::Wood,     20, 0},   // 79 War Hammer
    {Head::Block,    0.84f, 13,   2.8f, Haft::Wood,     24, 0},   // 7A Maul
    {Head::Drums,    0.80f, 11,   2.4f, Haft::Metal,    18, 0},   // CD Thunderclap
    {Head::Spiked,   0.82f, 8.5f, 2.2f, Haft::Wood,     20, 8},   // D4 Spiked Orb Mace
    {Head::Jagged,   0.84f, 10,   2.2f, Haft::Metal,    20, 0},   // D5 Steel Jagged Mace
    {Head::Vertebra, 0.84f, 12,   2.6f, Haft::Backbone, 0,  0},   // D6 Backbone Hammer
    {Head::Hip,      0.80f, 13,   2.2f, Haft::Bone,     0,  0},   // D7 Hip Hammer
    {Head::Spine,    0.78f, 9,    2.0f, Haft::Bone,     0,  5},   // D8 Spine Mace
    {Head::Knobs,    0.86f, 8,    2.6f, Haft::Bone,     18, 0},   // D9 Bone Mace
    {Head::Bolt,     0.82f, 12,   2.2f, Haft::Metal,    18, 0},   // DB Blitzen
    {Head::Star,     0.80f, 13,   2.2f, Haft::Wood,     20, 6},   // DC Spiked Star Mace
};
// clang-format on

// Where a head sits: its middle on the haft, its radius, and the two paints
// of its metal, round (lit like a ball) and flat (lit like a plate).
struct HeadAt {
  float x, r;
  Paint metal, plate;
  // A point given in units of the radius about the head's middle.
  Pt at(float ux, float uy) const { return {x + r * ux, r * uy}; }
  std::vector<Pt> outline(std::span<const Pt> unit) const { return scaled({x, 0}, r, unit); }
};

// The outlines of the heads, in units of the head's radius.
constexpr Pt kFlangeFace[] = {{-1.4f, 0}, {-0.6f, -0.45f}, {0.9f, -0.45f}, {1.4f, 0}, {0.9f, 0.45f}, {-0.6f, 0.45f}};
constexpr Pt kJaggedLump[] = {{-1, -0.4f}, {-0.5f, -1.2f}, {-0.1f, -0.55f}, {0.3f, -1.5f}, {0.6f, -0.6f}, {1.3f, -0.9f}, {0.9f, -0.1f},
                              {1.5f, 0.3f}, {0.7f, 0.6f},  {0.9f, 1.4f},   {0.1f, 0.8f},  {-0.4f, 1.3f}, {-0.5f, 0.5f}, {-1.2f, 0.6f}};
constexpr Pt kJaggedGleam[] = {{-0.3f, -0.2f}, {0.4f, -0.4f}, {0.2f, 0.3f}};
constexpr Pt kHammerSpike[] = {{0.55f, -0.35f}, {1.4f, -0.15f}, {0.55f, 0.1f}};
constexpr Pt kDrumSpark[] = {{0.3f, 0}, {0.9f, -0.3f}, {0.8f, 0}, {1.4f, -0.15f}, {0.9f, 0.25f}, {1.0f, 0}};
constexpr Pt kBolt[] = {{-0.2f, -1.3f}, {0.5f, -1.1f}, {0.1f, -0.3f}, {0.6f, -0.2f}, {-0.1f, 1.3f}, {0.1f, 0.1f}, {-0.5f, 0}};
constexpr Pt kVertebraSpur[] = {{0.3f, -0.25f}, {1.3f, 0}, {0.3f, 0.25f}};
constexpr Pt kHipWing[] = {{-0.6f, -0.3f}, {-0.2f, -1.2f}, {0.7f, -1.1f}, {0.5f, -0.3f}, {0.8f, 0.5f}, {0.2f, 1.2f}, {-0.5f, 0.9f}, {-0.3f, 0.2f}};

// A head of flanges along the haft: two seen edge-on, one face-on.
void flangedHead(Canvas& c, const HeadAt& h) {
  const float x = h.x, r = h.r;
  constexpr float kEdge = 1.5f;  // half-width of a flange's edge where it meets the haft
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{x - r * 1.3f, side * kEdge}, {x - r * 0.7f, side * r}, {x + r * 0.8f, side * r}, {x + r * 1.3f, side * kEdge}}, h.plate);
  }
  c.polygon(h.outline(kFlangeFace), h.metal);
  c.polygon({{x + r * 1.3f, -2}, {x + r * 1.3f + 4, 0}, {x + r * 1.3f, 2}}, h.plate);
}

// A ball bristling with spikes; the ball of eight carries a red stone.
void spikedHead(Canvas& c, const HeadAt& h, int spikes, const Look& l) {
  const float reach = spikes >= 10 ? 1.45f : 1.6f;
  c.polygon(starPoints({h.x, 0}, h.r * reach, h.r * 0.75f, spikes * 2, 0), solid(shade(l.main, 0.9f)));
  c.ellipse(h.x, 0, h.r, h.r, h.metal);
  if (spikes == 8) c.ellipse(h.x, 0, h.r * 0.5f, h.r * 0.5f, ball(kRed, {h.x, 0}, h.r * 0.5f));
}

// A flat star of long points.
void starHead(Canvas& c, const HeadAt& h, int points) {
  c.polygon(starPoints({h.x, 0}, h.r, h.r * 0.35f, points * 2, 0), h.plate);
  c.ellipse(h.x, 0, h.r * 0.3f, h.r * 0.3f, ball(kWhite, {h.x, 0}, h.r * 0.3f));
}

void jaggedHead(Canvas& c, const HeadAt& h, const Look& l) {
  c.polygon(h.outline(kJaggedLump), h.plate);
  c.polygon(h.outline(kJaggedGleam), solid(mix(l.main, kWhite, 0.5f)));
}

// A maul: one huge block, banded.
void blockHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.rect(x - r * 0.75f, -r, x + r * 0.75f, r, h.plate);
  for (float y : {-r * 0.7f, r * 0.55f}) c.rect(x - r * 0.8f, y, x + r * 0.8f, y + r * 0.15f, solid(shade(l.main, 0.5f)));
}

// A square block with its striking face on one side, a down-curved beak on
// the other and a spike on top.
void hammerHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.rect(x - r * 0.6f, -r * 1.1f, x + r * 0.6f, r * 0.2f, h.plate);
  c.rect(x - r * 0.7f, -r * 1.2f, x + r * 0.7f, -r * 0.95f, solid(shade(l.main, 1.25f)));
  c.rect(x - r * 0.6f, -r * 0.45f, x + r * 0.6f, -r * 0.3f, solid(shade(l.main, 0.5f)));
  c.curve({x, r * 0.1f}, {x, r * 0.9f}, h.at(-0.5f, 1.4f), r * 0.8f, 1, h.plate);
  c.polygon(h.outline(kHammerSpike), h.plate);
}

// Two round heads, each a drum, and sparks between them.
void drumsHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  for (float side : {-1.0f, 1.0f}) {
    c.ellipse(x, side * r * 0.65f, r * 0.7f, r * 0.45f, ball(l.main, {x - 2, side * r * 0.6f}, r * 0.7f));
    c.ellipse(x, side * r * 0.95f, r * 0.75f, r * 0.25f, solid(shade(l.main, 1.25f)));
  }
  c.rect(x - r * 0.3f, -r * 0.5f, x + r * 0.3f, r * 0.5f, h.plate);
  c.polygon(h.outline(kDrumSpark), solid(l.accent));
}

// A head that is itself a lightning bolt across the haft.
void boltHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.polygon(h.outline(kBolt), solid(l.accent));
  c.rect(x - r * 0.35f, -r * 0.4f, x + r * 0.35f, r * 0.4f, h.plate);
  c.ellipse(x, 0, r * 0.25f, r * 0.25f, ball(kWhite, {x, 0}, r * 0.25f));
}

// One great vertebra across the haft: its body, the knobs at its ends and
// its spur.
void vertebraHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.polygon(h.outline(kVertebraSpur), solid(shade(l.main, 0.85f)));
  c.ellipse(x, 0, r * 0.55f, r * 0.95f, h.plate);
  for (float side : {-1.0f, 1.0f}) {
    c.ellipse(x, side * r * 0.95f, r * 0.6f, r * 0.35f, ball(l.main, {x - 1, side * r * 0.9f}, r * 0.6f));
    c.ellipse(x - r * 0.2f, side * r * 0.45f, r * 0.15f, r * 0.15f, solid(shade(l.main, 0.55f)));
  }
  c.ellipse(x - r * 0.1f, 0, r * 0.22f, r * 0.3f, solid(kHole));
}

// A hip bone: a broad wing with its socket.
void hipHead(Canvas& c, const HeadAt& h) {
  c.polygon(h.outline(kHipWing), h.plate);
  c.ellipse(h.x + h.r * 0.05f, h.r * 0.15f, h.r * 0.25f, h.r * 0.25f, solid(kHole));
}

// A spine along the haft, with its thorns.
void spineHead(Canvas& c, const HeadAt& h, int bones, const Look& l) {
  const float r = h.r;
  constexpr float kThornBase = 1.5f, kThornLean = 2;  // half the width of a thorn's root, how far its point leans up
  for (int i = 0; i < bones; ++i) {
    const float xi = h.x - r * 1.4f + r * 0.75f * static_cast<float>(i);
    c.ellipse(xi, 0, r * 0.36f, r * 0.7f, ball(l.main, {xi, 0}, r * 0.7f));
    c.polygon({{xi - kThornBase, -r * 0.5f}, {xi + kThornLean, -r * 1.4f}, {xi + kThornBase, -r * 0.5f}}, solid(l.main));
    c.polygon({{xi - kThornBase, r * 0.5f}, {xi + kThornLean, r * 1.4f}, {xi + kThornBase, r * 0.5f}}, solid(shade(l.main, 0.8f)));
  }
}

// The knobbed end of a great bone.
void knobsHead(Canvas& c, const HeadAt& h) {
  const float x = h.x, r = h.r;
  c.ellipse(x, -r * 0.5f, r * 0.8f, r * 0.65f, h.metal);
  c.ellipse(x, r * 0.5f, r * 0.8f, r * 0.65f, h.metal);
  c.ellipse(x + r * 0.55f, 0, r * 0.55f, r * 0.55f, h.metal);
}

void maceHead(Canvas& c, const MaceShape& s, float x, float r, const Look& l) {
  const HeadAt h{x, r, ball(l.main, {x - r * 0.3f, -r * 0.3f}, r * 1.2f), gradient(l.main, {x - r, -r}, {x + r, r}, 1.35f, 0.55f)};
  switch (s.head) {
    case Head::Flanged: flangedHead(c, h); break;
    case Head::Spiked: spikedHead(c, h, s.count, l); break;
    case Head::Star: starHead(c, h, s.count); break;
    case Head::Jagged: jaggedHead(c, h, l); break;
    case Head::Block: blockHead(c, h, l); break;
    case Head::Hammer: hammerHead(c, h, l); break;
    case Head::Drums: drumsHead(c, h, l); break;
    case Head::Bolt: boltHead(c, h, l); break;
    case Head::Vertebra: vertebraHead(c, h, l); break;
    case Head::Hip: hipHead(c, h); break;
    case Head::Spine: spineHead(c, h, s.count, l); break;
    case Head::Knobs: knobsHead(c, h); break;
  }
}

}  // namespace

void mace(Canvas& c, const Look& l) {
  const MaceShape& s = row(kMaces, l.variant);
  const float len = weaponFrame(c);
  const float x = len * s.at;
  const Rgb wood = s.kind == Haft::Wood ? l.accent : s.kind == Haft::Metal ? kDarkSteel : l.main;
  const float end = s.head == Head::Spine ? x - s.size * 1.4f : x;
  if (s.kind == Haft::Backbone) {
    for (float xi = 1; xi < end; xi += 4.2f) {
      c.ellipse(xi + 1.8f, 0, 1.8f, s.haft, ball(l.main, {xi + 1.8f, 0}, s.haft));
      c.rect(xi + 3.4f, -s.haft * 0.5f, xi + 4.2f, s.haft * 0.5f, solid(shade(l.main, 0.6f)));
    }
  } else {
    c.rect(0, -s.haft, end, s.haft, across(wood, s.haft));
    if (s.kind == Haft::Bone) {
      c.ellipse(1.8f, -s.haft * 0.7f, 1.8f, 1.8f, ball(l.main, {1.8f, -s.haft * 0.7f}, 1.8f));
      c.ellipse(1.8f, s.haft * 0.7f, 1.8f, 1.8f, ball(l.main, {1.8f, s.haft * 0.7f}, 1.8f));
    }
  }
  if (s.grip > 0) grip(c, 0.5f, s.grip, s.haft + 0.5f, kLeather);
  maceHead(c, s, x, s.size, l);
  c.resetTransform();
}

namespace {

// ---------------------------------------------------------------- clubs

enum class ClubKind { Club, BoneClub, Spiked, Board, Bone };

// clang-format off
const ClubKind kClubs[] = {
    ClubKind::Club,      // 42 Club
    ClubKind::BoneClub,  // 45 Bone Club
    ClubKind::Spiked,    // 46 Spiked Club
    ClubKind::Board,     // 47 Spiked Board
    ClubKind::Bone,      // DA Bone
};
// clang-format on

}  // namespace

void club(Canvas& c, const Look& l) {
  const ClubKind kind = row(kClubs, l.variant);
  const float len = weaponFrame(c);
  const float s = c.width() == 56 ? 1.5f : 1.0f;
  const Paint body = across(l.main, 8 * s);
  switch (kind) {
    case ClubKind::BoneClub:
    case ClubKind::Bone:
      c.rect(4 * s, -2.2f * s, len - 4 * s, 2.2f * s, body);
      for (float x : {3.0f * s, len - 3.5f * s}) {
        c.ellipse(x, -3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, -3 * s}, 3.2f * s));
        c.ellipse(x, 3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, 3 * s}, 3.2f * s));
      }
      if (kind == ClubKind::BoneClub) {
        grip(c, 8 * s, len * 0.3f, 2.6f * s, kLeather);
        // A thicker, cracked head end.
        c.ellipse(len - 12 * s, 0, 6 * s, 4.5f * s, ball(l.main, {len - 12 * s, 0}, 6 * s));
      }
      break;
    case ClubKind::Board:
      c.rect(0, -4, len, 4, body);
      for (float x = len * 0.45f; x < len - 2; x += 5) {
        c.polygon({{x, -4}, {x + 1, -9}, {x + 2, -4}}, solid(l.accent));
        c.polygon({{x + 2.5f, 4}, {x + 3.5f, 9}, {x + 4.5f, 4}}, solid(l.accent));
      }
      grip(c, 0, len * 0.25f, 4, shade(l.main, 0.8f));
      break;
    case ClubKind::Club:
      // A club thickening towards its head.
      c.polygon({{0, -2.2f * s}, {len * 0.5f, -3.5f * s}, {len - 6 * s, -7.5f * s}, {len, -4 * s}, {len, 4 * s}, {len - 6 * s, 7.5f * s},
                 {len * 0.5f, 3.5f * s}, {0, 2.2f * s}},
                body);
      for (int i = 0; i < 3; ++i) {
        const float x = len * (0.45f + 0.15f * static_cast<float>(i));
        c.ellipse(x, (i % 2 ? 1.5f : -1.5f) * s, 1.3f * s, 0.9f * s, solid(shade(l.main, 0.55f)));
      }
      break;
    case ClubKind::Spiked: {
      // A knotted cudgel: a thin handle, a round head studded with spikes.
      const float hx = len - 10 * s;
      c.polygon({{0, -2 * s}, {hx, -3.2f * s}, {hx, 3.2f * s}, {0, 2 * s}}, body);
      c.polygon(starPoints({hx, 0}, 11 * s, 6.5f * s, 16, 0, 0.95f), solid(l.accent));
      c.ellipse(hx, 0, 7.5f * s, 7 * s, ball(l.main, {hx - 2, -2}, 8 * s));
      grip(c, 0, len * 0.2f, 2.4f * s, kLeather);
      break;
    }
  }
  c.resetTransform();
}

namespace {

// ---------------------------------------------------------------- flails

struct FlailShape {
  int heads;    // balls on chains
  float r;      // radius of a ball
  int spikes;
  float reach;  // how far the spikes reach, in radii
};

// clang-format off
const FlailShape kFlails[] = {
    {3, 6.0f, 8, 1.45f},  // 82 Three Ball Flail
    {1, 8.5f, 8, 1.45f},  // 83 Flail
    {1, 6.0f, 5, 2.5f},   // DF Spiked Star
};
// clang-format on

}  // namespace

void flail(Canvas& c, const Look& l) {
  const FlailShape& s = row(kFlails, l.variant);
  // The handle on the diagonal, chains down to the heads.
  c.alongLine({6, 78}, {30, 30});
  c.rect(0, -2.5f, 54, 2.5f, across(l.accent, 2.5f));
  grip(c, 0, 16, 2.8f, kLeather);
  c.rect(50, -3.5f, 54, 3.5f, solid(kIron));
  c.resetTransform();
  const Pt top{31, 28};
  std::vector<Pt> heads;
  if (s.heads == 3) heads = {{11, 13}, {30, 9}, {46, 18}};
  else heads = {{40, 14}};
  for (Pt h : heads) {
    for (int i = 1; i < 6; ++i) {
      const float t = static_cast<float>(i) / 6;
      c.ring(top.x + (h.x - top.x) * t, top.y + (h.y - top.y) * t, 1.8f, 1.8f, 0.8f, solid(kSilver));
    }
    c.polygon(starPoints(h, s.r * s.reach, s.r * 0.7f, s.spikes * 2, 0), solid(shade(l.main, 0.85f)));
    c.ellipse(h.x, h.y, s.r, s.r, ball(l.main, h, s.r));
  }
}

namespace {

// ---------------------------------------------------------------- axes

enum class Bit { Crescent, Bearded, Square, Chipped, Beak, Broad, Notched, Moon, Spike, Hammer };

// One blade of an axe: which side of the haft, where along the haft it
// sits (pixels from the top of the haft) and how far it reaches out.
struct AxeBlade {
  Bit bit;
  float side;  // -1 left, +1 right
  float top, bottom;
  float reach;
};

struct AxeShape {
  float haftX;   // where the haft stands
  float haftTop; // where it begins (a short axe has a short haft)
  float haft;    // half-width of the haft
  AxeBlade blades[4];
  int count;
  bool topSpike, orb;
  int holes;
};

// clang-format off
const AxeShape kAxes[] = {
    {28, 6,  2.3f, {{Bit::Crescent, -1, 8, 30, 22}, {Bit::Crescent, 1, 8, 30, 22}}, 2, false, false, 0},  // 65 Battle Axe
    {40, 3,  2.6f, {{Bit::Chipped, -1, 3, 36, 34}, {Bit::Hammer, 1, 10, 20, 6}}, 2, false, false, 0},     // 68 Stonecleaver
    {16, 4,  2.4f, {{Bit::Square, 1, 4, 32, 30}}, 1, false, false, 1},                                   // 6A Cleaver
    {34, 19, 2.1f, {{Bit::Crescent, -1, 21, 33, 15}, {Bit::Spike, 1, 24, 29, 8}}, 2, false, false, 0},   // 70 Small Axe
    {38, 4,  2.4f, {{Bit::Broad, -1, 4, 46, 26}, {Bit::Hammer, 1, 12, 22, 8}}, 2, false, false, 0},      // 8D Broad Axe
    {42, 4,  2.4f, {{Bit::Crescent, -1, 4, 40, 34}, {Bit::Spike, 1, 14, 22, 11}}, 2, false, false, 0},   // 8E Large Axe
    {28, 4,  2.6f, {{Bit::Crescent, -1, 6, 44, 26}, {Bit::Crescent, 1, 6, 44, 26}}, 2, true, false, 0},  // 8F Great Axe
    {36, 8,  2.3f, {{Bit::Bearded, -1, 10, 30, 24}}, 1, false, false, 0},                                // 90 Axe
    {30, 4,  2.3f, {{Bit::Moon, -1, 6, 30, 22}, {Bit::Beak, 1, 8, 14, 20}}, 2, true, false, 0},          // 91 Unknown Axe
    {40, 4,  2.3f, {{Bit::Beak, -1, 6, 16, 36}, {Bit::Hammer, 1, 8, 16, 7}}, 2, true, false, 0},         // 9C Sharp Beak
    {28, 8,  2.4f, {{Bit::Notched, -1, 10, 36, 24}, {Bit::Notched, 1, 10, 36, 24}}, 2, true, false, 0},  // A3 Messershmidt's Reaver
    {38, 10, 2.3f, {{Bit::Crescent, -1, 14, 34, 28}, {Bit::Spike, 1, 18, 26, 12}}, 2, false, true, 0},   // D3 Red Orb Axe
    {28, 10, 2.3f, {{Bit::Moon, -1, 14, 38, 24}, {Bit::Moon, 1, 14, 38, 24}}, 2, false, true, 2},        // DE Hole Red Orb Axe
    {28, 4,  2.4f, {{Bit::Crescent, -1, 4, 16, 24}, {Bit::Crescent, 1, 4, 16, 24},
                    {Bit::Crescent, -1, 24, 36, 18}, {Bit::Crescent, 1, 24, 36, 18}}, 4, false, false, 0},  // E0 Multi-Blade Axe
};
// clang-format on

void axeBlade(Canvas& c, const AxeBlade& b, float haftX, float haft, const Look& l) {
  // Picture coordinates: y down the haft, x out from it on the blade's side.
  const float s = b.side;
  auto P = [&](float out, float y) { return Pt{haftX + s * (haft + out), y}; };
  const float top = b.top, bottom = b.bottom, span = bottom - top, reach = b.reach;
  const Paint metal = gradient(l.main, {haftX + s * reach, top}, {haftX, bottom}, 1.35f, 0.6f);
  const Paint bright = solid(mix(l.main, kWhite, 0.55f));
  std::vector<Pt> edge;  // the cutting edge, from its top to its bottom
  switch (b.bit) {
    case Bit::Crescent:
    case Bit::Notched:
    case Bit::Moon: {
      const float over = b.bit == Bit::Moon ? 0.3f : 0.18f;
      for (int i = 0; i <= 14; ++i) {
        const float t = static_cast<float>(i) / 14;
        const float y = top - span * over + span * (1 + 2 * over) * t;
        float out = reach * (0.86f + 0.14f * std::sin(kPi * t));
        if (b.bit == Bit::Notched && i % 3 == 1) out -= 4;
        edge.push_back(P(out, y));
      }
      std::vector<Pt> pts{P(0, top + span * 0.2f), P(reach * 0.5f, top + span * 0.1f)};
      pts.insert(pts.end(), edge.begin(), edge.end());
      pts.push_back(P(reach * 0.5f, bottom - span * 0.1f));
      pts.push_back(P(0, bottom - span * 0.2f));
      c.polygon(pts, metal);
      break;
    }
    case Bit::Bearded: {
      // A blade whose lower end hangs down along the haft like a beard.
      const std::vector<Pt> pts{P(0, top), P(reach * 0.6f, top - 2), P(reach, top - 4), P(reach * 1.02f, top + span * 0.5f), P(reach * 0.9f, bottom + span * 0.4f),
                                P(reach * 0.6f, bottom + span * 0.75f), P(reach * 0.35f, bottom + span * 0.3f), P(0, bottom)};
      c.polygon(pts, metal);
      edge = {P(reach, top - 4), P(reach * 1.02f, top + span * 0.5f), P(reach * 0.9f, bottom + span * 0.4f), P(reach * 0.6f, bottom + span * 0.75f)};
      break;
    }
    case Bit::Square:
      c.polygon({P(0, top), P(reach, top), P(reach, bottom), P(reach * 0.2f, bottom), P(0, bottom - 4)}, metal);
      edge = {P(reach, top), P(reach, bottom)};
      break;
    case Bit::Broad:
      c.polygon({P(0, top + 6), P(reach * 0.6f, top), P(reach, top - 1), P(reach * 0.96f, bottom + 2), P(reach * 0.55f, bottom), P(0, bottom - 8)}, metal);
      edge = {P(reach, top - 1), P(reach * 0.96f, bottom + 2)};
      break;
    case Bit::Chipped:
      c.polygon({P(0, top + 2), P(reach * 0.7f, top), P(reach, top + 3), P(reach * 0.9f, top + span * 0.3f), P(reach, top + span * 0.45f),
                 P(reach * 0.88f, top + span * 0.7f), P(reach * 0.96f, bottom), P(reach * 0.5f, bottom + 2), P(0, bottom - 4)},
                metal);
      edge = {P(reach, top + 3), P(reach * 0.9f, top + span * 0.3f), P(reach, top + span * 0.45f), P(reach * 0.88f, top + span * 0.7f), P(reach * 0.96f, bottom)};
      break;
    case Bit::Beak:
      // A long curved spike, thick at the haft.
      c.curve(P(0, (top + bottom) / 2), P(reach * 0.6f, top - 2), P(reach, bottom + span * 0.8f), span, 1, metal);
      break;
    case Bit::Spike:
      c.polygon({P(0, top), P(reach, (top + bottom) / 2), P(0, bottom)}, metal);
      break;
    case Bit::Hammer:
      c.rect(std::min(P(0, 0).x, P(reach, 0).x), top, std::max(P(0, 0).x, P(reach, 0).x), bottom, metal);
      break;
  }
  // The bright ground edge.
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
    const Pt a = edge[i], b2 = edge[i + 1];
    c.polygon({a, b2, {b2.x - s * 2.2f, b2.y}, {a.x - s * 2.2f, a.y}}, bright);
  }
}

}  // namespace

void axe(Canvas& c, const Look& l) {
  const AxeShape& s = row(kAxes, l.variant);
  const float bottom = 83;
  const Rgb wood = l.accent == kRed ? kDarkWood : l.accent;
  c.rect(s.haftX - s.haft, s.haftTop, s.haftX + s.haft, bottom, gradient(wood, {s.haftX - s.haft, 0}, {s.haftX + s.haft, 0}));
  for (float y = bottom - 18; y < bottom - 1; y += 2.5f) c.rect(s.haftX - s.haft - 0.3f, y, s.haftX + s.haft + 0.3f, y + 1.6f, solid(kLeather));
  for (int i = 0; i < s.count; ++i) axeBlade(c, s.blades[i], s.haftX, s.haft, l);
  const float headTop = s.blades[0].top;
  c.rect(s.haftX - s.haft - 1, headTop, s.haftX + s.haft + 1, s.blades[0].bottom, solid(shade(l.main, 0.7f)));
  if (s.topSpike) c.polygon({{s.haftX - s.haft, s.haftTop + 2}, {s.haftX, 1.5f}, {s.haftX + s.haft, s.haftTop + 2}}, solid(l.main));
  if (s.orb) c.ellipse(s.haftX, s.haftTop - 3.5f, 5, 5, ball(kRed, {s.haftX, s.haftTop - 3.5f}, 5));
  for (int i = 0; i < s.holes; ++i) {
    const AxeBlade& b = s.blades[i];
    const float y = (b.top + b.bottom) / 2;
    c.ellipse(s.haftX + b.side * (s.haft + b.reach * 0.5f), y, 3, 4, solid(kHole));
  }
}

namespace {

// ---------------------------------------------------------------- bows

enum class BowDeco { None, Horn, Wings, Flames, Barbs, Spikes, Blade, Wrap, Tassel };

struct BowShape {
  float top, bottom;  // where the tips are
  float grip;         // where the grip is (the middle of a symmetric bow)
  float depth;        // how far the belly of the bow stands from the string
  float recurve;      // how far the tips curl forward again
  float reflex;       // how far the grip dips back towards the string
  float thick;        // width of the limbs at the grip
  float draw;         // how far the string is drawn back (0: at rest)
  bool arrow;
  BowDeco deco;
};

// clang-format off
const BowShape kBows[] = {
    // top bottom grip depth recurve reflex thick draw arrow  deco
    {8,  76, 42, 24, 0, 0,  4.5f, 0,  false, BowDeco::Tassel},  // 66 Hunter's Bow
    {7,  77, 42, 16, 8, 0,  5.0f, 0,  false, BowDeco::Horn},    // 6C Composite Bow
    {10, 74, 42, 14, 0, 0,  4.0f, 0,  true,  BowDeco::None},    // 76 Short Bow
    {2,  82, 42, 32, 0, 0,  5.5f, 0,  true,  BowDeco::Wrap},    // 77 Long War Bow / Long Battle Bow
    {3,  81, 54, 22, 0, 0,  4.5f, 0,  false, BowDeco::None},    // 78 Bow (Unknown)
    {7,  77, 42, 28, 5, 12, 5.0f, 0,  true,  BowDeco::Horn},    // 85 Composite Bow
    {5,  79, 42, 24, 0, 0,  5.0f, 0,  true,  BowDeco::Wings},   // A4 Windforce
    {14, 70, 42, 20, 7, 0,  4.5f, 0,  false, BowDeco::Spikes},  // A5 Short War Bow
    {12, 72, 42, 22, 0, 0,  5.0f, 7,  true,  BowDeco::Blade},   // A7 Short Battle Bow
    {6,  78, 42, 20, 0, 0,  5.0f, 0,  true,  BowDeco::Flames},  // D1 Flambeau
    {12, 72, 42, 11, 0, 0,  3.0f, 0,  true,  BowDeco::Barbs},   // D2 Gnat Sting
};
// clang-format on

// A stroke along a path, its width going from w0 to w1.
void stroke(Canvas& c, const std::vector<Pt>& path, float w0, float w1, const Paint& paint) {
  std::vector<Pt> left, right;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Pt a = path[i == 0 ? 0 : i - 1], b = path[i + 1 < path.size() ? i + 1 : i];
    const float len = std::max(dist(a, b), 1e-4f);
    const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    const float hw = (w0 + (w1 - w0) * t) / 2;
    const float nx = -(b.y - a.y) / len * hw, ny = (b.x - a.x) / len * hw;
    left.push_back({path[i].x + nx, path[i].y + ny});
    right.push_back({path[i].x - nx, path[i].y - ny});
  }
  left.insert(left.end(), right.rbegin(), right.rend());
  c.polygon(left, paint);
}

void addCurve(std::vector<Pt>& path, Pt p0, Pt p1, Pt p2, int n = 12) {
  for (int i = path.empty() ? 0 : 1; i <= n; ++i) path.push_back(onCurve(p0, p1, p2, static_cast<float>(i) / static_cast<float>(n)));
}

constexpr float kStringX = 44;  // where the string runs, up the picture
constexpr float kTipWidth = 2.0f;  // width of a limb at its tip

// Where a bow's parts lie: each limb as a path from the grip out to its tip,
// the tips, and the point where the string is nocked.
struct BowAt {
  std::vector<Pt> limbs[2];
  Pt tips[2];
  float bellyX, g;  // the back of the grip, and its height
  Pt nock;
};

// One limb from the grip out to its tip (dir -1: the upper one), bowed away
// from the string, perhaps with its tip curled forward again.
std::vector<Pt> limb(const BowShape& s, float bellyX, float dir, Pt tip) {
  const float g = s.grip;
  const float span = std::fabs(tip.y - g);
  std::vector<Pt> path;
  if (s.reflex > 0) {
    const Pt knee{bellyX, g + dir * span * 0.4f};
    addCurve(path, {bellyX + s.reflex, g}, {bellyX + s.reflex * 0.1f, g + dir * span * 0.15f}, knee);
    addCurve(path, knee, {bellyX - 1, g + dir * span * 0.85f}, tip);
  } else {
    addCurve(path, {bellyX, g}, {bellyX, g + dir * span * 0.75f}, tip, 16);
  }
  if (s.recurve > 0) addCurve(path, tip, {tip.x + 1, tip.y + dir * s.recurve}, {tip.x - s.recurve * 0.9f, tip.y + dir * s.recurve * 1.1f}, 6);
  return path;
}

BowAt bowAt(const BowShape& s) {
  BowAt b;
  b.g = s.grip;
  b.bellyX = kStringX - s.depth;
  for (int k = 0; k < 2; ++k) {
    b.tips[k] = {kStringX, k == 0 ? s.top : s.bottom};
    b.limbs[k] = limb(s, b.bellyX, k == 0 ? -1.0f : 1.0f, b.tips[k]);
  }
  b.nock = {kStringX + s.draw, b.g};
  return b;
}

// Flames licking from the back of a limb.
void flames(Canvas& c, const std::vector<Pt>& path) {
  for (std::size_t i = 3; i + 2 < path.size(); i += 3) {
    const Pt p = path[i];
    const float lick = 5 + 2.0f * static_cast<float>(i % 2);
    c.polygon({{p.x + 1, p.y - 2.5f}, {p.x - lick, p.y - 3.5f}, {p.x - 2.5f, p.y}, {p.x - lick + 1, p.y + 2.5f}, {p.x + 1, p.y + 2.5f}},
              solid(i % 2 ? kOrange : kYellow));
  }
}

// Bands of horn across a limb.
void hornBands(Canvas& c, const std::vector<Pt>& path, const Paint& paint) {
  constexpr float kReach = 3.2f;  // how far a band stands out on each side of the limb's middle
  for (std::size_t i : {path.size() / 4, path.size() / 2}) {
    const Pt a = path[i - 1], b = path[i + 1];
    const float len = dist(a, b), nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    c.line({path[i].x - nx * kReach, path[i].y - ny * kReach}, {path[i].x + nx * kReach, path[i].y + ny * kReach}, 1.6f, paint);
  }
}

// Feathered wings at a tip.
void wing(Canvas& c, Pt tip, float dir, const Look& l) {
  for (int i = 0; i < 4; ++i) {
    const float f = static_cast<float>(i);
    c.curve({tip.x - 1, tip.y - dir * (1 + 3 * f)}, {tip.x - 10 - 3 * f, tip.y - dir * (3 * f)}, {tip.x - 18 - 4 * f, tip.y + dir * (4 - 2 * f)}, 2.6f, 0.8f,
            solid(i % 2 ? kWhite : l.accent));
  }
}

// Barbs at a tip, one swept back and one along the limb.
void barbs(Canvas& c, Pt tip, float dir, const Paint& paint) {
  c.polygon({{tip.x - 1, tip.y + dir * 1}, {tip.x - 7, tip.y + dir * 1}, {tip.x - 1.5f, tip.y + dir * 6}}, paint);
  c.polygon({{tip.x - 1, tip.y}, {tip.x, tip.y - dir * 6}, {tip.x + 1, tip.y}}, paint);
}

// A spike at the end of a curled tip.
void tipSpike(Canvas& c, Pt end, float dir) {
  c.polygon({{end.x + 1.5f, end.y + dir * 0.5f}, {end.x - 9, end.y + dir * 5}, {end.x + 0.5f, end.y - dir * 2.2f}}, gradient(kSteel, {end.x - 9, 0}, {end.x, 0}));
}

// Feathers hanging from the grip on a cord.
void tassel(Canvas& c, float bellyX, float g, const Look& l) {
  c.curve({bellyX - 1, g + 4}, {bellyX - 6, g + 10}, {bellyX - 9, g + 22}, 1, 1, solid(kLeather));
  for (float dx : {-3.0f, 0.5f}) c.ellipse(bellyX - 9 + dx, g + 26, 1.6f, 6, solid(dx < 0 ? kWhite : l.accent));
}

// What a bow carries on its limbs, tips or grip, drawn over the limbs.
void decorate(Canvas& c, BowDeco deco, const BowAt& b, const Look& l) {
  const Paint paint = solid(l.accent);
  const float bellyX = b.bellyX, g = b.g;
  for (int k = 0; k < 2; ++k) {
    const float dir = k == 0 ? -1.0f : 1.0f;
    if (deco == BowDeco::Horn) hornBands(c, b.limbs[k], paint);
    if (deco == BowDeco::Wings) wing(c, b.tips[k], dir, l);
    if (deco == BowDeco::Barbs) barbs(c, b.tips[k], dir, paint);
    if (deco == BowDeco::Spikes) tipSpike(c, b.limbs[k].back(), dir);
  }
  // A blade on the back of the grip.
  if (deco == BowDeco::Blade) c.polygon({{bellyX - 1, g - 10}, {bellyX - 15, g}, {bellyX - 1, g + 10}}, gradient(kSteel, {bellyX - 13, g - 9}, {bellyX, g + 9}));
  if (deco == BowDeco::Tassel) tassel(c, bellyX, g, l);
}

// The grip, wrapped in leather on the bows that carry a wrap or a tassel.
void bowGrip(Canvas& c, const BowShape& s, const BowAt& b, const Look& l) {
  const Pt gripPt = b.limbs[0].front();
  const float gripLength = s.deco == BowDeco::Wrap ? 8.0f : 5.0f;
  c.rect(gripPt.x - s.thick / 2 - 0.5f, b.g - gripLength, gripPt.x + s.thick / 2 + 0.5f, b.g + gripLength,
         gradient(s.deco == BowDeco::Wrap || s.deco == BowDeco::Tassel ? kLeather : shade(l.accent, 0.9f), {gripPt.x - 3, 0}, {gripPt.x + 3, 0}));
}

// An arrow on the string: a drawn bow holds a long one ready to loose.
void arrow(Canvas& c, const BowShape& s, const BowAt& b) {
  const float g = b.g;
  const Pt nock = b.nock;
  constexpr float kHead = 6, kHeadHalf = 2.5f;  // length and half-width of the arrowhead
  constexpr float kFletchHalf = 3.5f;           // half-width of the feathers at their back end
  const float from = s.draw > 0 ? 8.0f : b.limbs[0].front().x - 10;
  c.line({from, g}, {nock.x + 3, g}, 1.2f, solid(kWood));
  c.polygon({{from - kHead, g}, {from, g - kHeadHalf}, {from, g + kHeadHalf}}, solid(s.deco == BowDeco::Flames ? kOrange : kSteel));
  c.polygon({{nock.x - 2, g}, {nock.x + 5, g - kFletchHalf}, {nock.x + 5, g + kFletchHalf}}, solid(kWhite));
}

}  // namespace

void bow(Canvas& c, const Look& l) {
  const BowShape& s = row(kBows, l.variant);
  const BowAt b = bowAt(s);
  // The string, straight at rest or drawn back to a point.
  for (const Pt& tip : b.tips) c.line(tip, b.nock, 0.9f, solid(kWhite));
  if (s.deco == BowDeco::Flames) {
    for (const auto& path : b.limbs) flames(c, path);
  }
  const Paint wood = gradient(l.main, {0, 0}, {56, 84}, 1.35f, 0.6f);
  for (const auto& path : b.limbs) stroke(c, path, s.thick, kTipWidth, wood);
  decorate(c, s.deco, b, l);
  bowGrip(c, s, b, l);
  if (s.arrow) arrow(c, s, b);
}

namespace {

// ---------------------------------------------------------------- staves

enum class Shaft { Plain, Banded, Wavy, Segmented, Harlequin };
enum class Top { Knob, Caps, Spikes, Curl, Crook, Wings, OrbRing, Jester, Crystals };

struct StaffShape {
  float from, to;  // the ends of the shaft, as shares of the frame's length
  float hw;        // half-width of the shaft
  Shaft shaft;
  Top top;
  float size;      // size of the head
};

// clang-format off
const StaffShape kStaves[] = {
    {0.11f, 0.89f, 2.4f, Shaft::Plain,     Top::Caps,     4},   // 6D Short Staff / Quarter Staff
    {0.00f, 0.94f, 2.2f, Shaft::Banded,    Top::Knob,     4},   // 7B Long Staff
    {0.00f, 0.80f, 3.0f, Shaft::Plain,     Top::Spikes,   9},   // 7C War Staff
    {0.00f, 0.80f, 2.6f, Shaft::Wavy,      Top::Curl,     9},   // 7D Weird Staff
    {0.00f, 0.78f, 2.4f, Shaft::Plain,     Top::Crook,    12},  // 9B Staff of Lazarus
    {0.00f, 0.80f, 2.4f, Shaft::Plain,     Top::Wings,    13},  // A2 The Protector
    {0.00f, 0.84f, 2.6f, Shaft::Segmented, Top::OrbRing,  7},   // A6 Composite Staff
    {0.00f, 0.84f, 2.4f, Shaft::Harlequin, Top::Jester,   10},  // CF Harlequin Staff
    {0.00f, 0.70f, 2.4f, Shaft::Plain,     Top::Crystals, 22},  // D0 Blue Crystal Staff
};
// clang-format on

// Where a staff lies along its frame: the ends of its shaft, the shaft's
// half-width and the size of its head.
struct StaffAt {
  float x0, x1, hw, r;
};

constexpr float kFerrule = 0.6f;  // how far a metal ferrule stands out of the shaft

// A metal band round the shaft from x to x1.
void ferrule(Canvas& c, float x, float x1, float hw, const Look& l) { c.rect(x, -hw - kFerrule, x1, hw + kFerrule, solid(l.accent)); }

void shaft(Canvas& c, Shaft kind, const StaffAt& s, const Look& l) {
  const float x0 = s.x0, x1 = s.x1, hw = s.hw;
  switch (kind) {
    case Shaft::Harlequin:
      for (float x = x0; x < x1; x += 6) c.rect(x, -hw, std::min(x + 6, x1), hw, across(static_cast<int>((x - x0) / 6) % 2 ? l.main : l.accent, hw));
      break;
    case Shaft::Wavy:
      for (int i = 0; i < 4; ++i) {
        const float a = x0 + (x1 - x0) * static_cast<float>(i) / 4, b = x0 + (x1 - x0) * static_cast<float>(i + 1) / 4;
        c.curve({a, 0}, {(a + b) / 2, i % 2 ? 5.0f : -5.0f}, {b, 0}, hw * 2, hw * 2, across(l.main, hw));
      }
      break;
    case Shaft::Segmented:
      for (float x = x0; x < x1; x += 9) {
        c.rect(x, -hw, std::min(x + 9, x1), hw, across(l.main, hw));
        c.rect(x, -hw - 0.8f, x + 1.6f, hw + 0.8f, solid(l.accent));
      }
      break;
    case Shaft::Banded:
      c.rect(x0, -hw, x1, hw, across(l.main, hw));
      for (float x = x0 + 10; x < x1 - 8; x += 12) c.rect(x, -hw - 0.5f, x + 2, hw + 0.5f, solid(l.accent));
      break;
    case Shaft::Plain:
      c.rect(x0, -hw, x1, hw, across(l.main, hw));
      break;
  }
}

// Metal at both ends and a ball on top.
void knobTop(Canvas& c, const StaffAt& s, const Look& l) {
  ferrule(c, s.x0, s.x0 + 4, s.hw, l);
  ferrule(c, s.x1 - 4, s.x1, s.hw, l);
  c.ellipse(s.x1 + s.r * 0.5f, 0, s.r, s.r, ball(l.accent, {s.x1 + s.r * 0.5f, 0}, s.r));
}

// A quarter staff: caps and rings at both ends.
void capsTop(Canvas& c, const StaffAt& s, const Look& l) {
  constexpr float kCap = 7;  // length of a cap
  for (float x : {s.x0, s.x1 - kCap}) c.rect(x, -s.hw - 1, x + kCap, s.hw + 1, gradient(l.accent, {0, -s.hw}, {0, s.hw}));
  for (float x : {s.x0 + 9, s.x1 - 12}) c.rect(x, -s.hw - 0.4f, x + 1.5f, s.hw + 0.4f, solid(l.accent));
}

// A war staff: a spiked sleeve, a point on top and a spike at the butt.
void spikesTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float x1 = s.x1, r = s.r;
  constexpr float kSleeve = 4.5f, kSpike = 10;  // half-widths of the sleeve and of its spikes' points
  c.rect(x1 - r * 1.2f, -kSleeve, x1 + 2, kSleeve, gradient(l.accent, {0, -4}, {0, 4}));
  for (int i = 0; i < 3; ++i) {
    const float xi = x1 - r * 1.1f + r * 0.4f * static_cast<float>(i);
    c.polygon({{xi, -kSleeve}, {xi + 1.5f, -kSpike}, {xi + 3, -kSleeve}}, solid(l.accent));
    c.polygon({{xi, kSleeve}, {xi + 1.5f, kSpike}, {xi + 3, kSleeve}}, solid(l.accent));
  }
  c.polygon({{x1 + 2, -3.5f}, {x1 + 11, 0}, {x1 + 2, 3.5f}}, solid(l.accent));
  c.polygon({{s.x0 + 4, -s.hw}, {s.x0 - 0.5f, 0}, {s.x0 + 4, s.hw}}, solid(l.accent));
}

// The shaft ends in a spiral with a stone at its heart.
void curlTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float r = s.r;
  std::vector<Pt> spiral;
  for (int i = 0; i <= 30; ++i) {
    const float a = static_cast<float>(i) / 30 * 2.6f * kPi;
    const float rr = r * (1 - static_cast<float>(i) / 36);
    spiral.push_back({s.x1 + rr * std::sin(a), -r + rr * std::cos(a)});
  }
  for (std::size_t i = 0; i + 1 < spiral.size(); ++i) c.line(spiral[i], spiral[i + 1], s.hw * 1.8f * (1 - static_cast<float>(i) / 40), solid(l.main));
  c.ellipse(spiral.back().x, spiral.back().y, 2.6f, 2.6f, ball(l.accent, spiral.back(), 2.6f));
}

// A shepherd's crook with a jewel in its bend.
void crookTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float x1 = s.x1, r = s.r, hw = s.hw;
  constexpr float kJewel = 3.2f;
  c.curve({x1 - 2, 0}, {x1 + r * 1.1f, 0}, {x1 + r * 0.9f, r * 0.9f}, hw * 2, hw * 1.7f, across(l.main, hw));
  c.curve({x1 + r * 0.9f, r * 0.9f}, {x1 + r * 0.7f, r * 1.5f}, {x1 + r * 0.1f, r * 1.3f}, hw * 1.7f, hw * 1.2f, across(l.main, hw));
  c.ellipse(x1 + r * 0.35f, r * 0.55f, kJewel, kJewel, ball(l.accent, {x1 + r * 0.35f, r * 0.55f}, kJewel));
}

// Two wings spread from the top round a point and a stone.
void wingsTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float x1 = s.x1, r = s.r;
  const Paint wing = across(l.main, r);
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{x1 - 8, side * 2}, {x1 - 2, side * r}, {x1 + 6, side * r * 1.1f}, {x1 + 3, side * r * 0.6f}, {x1 + 6, side * r * 0.45f}, {x1 + 2, side * 3}}, wing);
  }
  c.polygon({{x1 - 2, -3}, {x1 + 10, 0}, {x1 - 2, 3}}, wing);
  c.ellipse(x1 + 1, 0, 4.5f, 4.5f, ball(l.accent, {x1 + 1, 0}, 4.5f));
}

// A ring on top with a blue orb inside it.
void orbRingTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float r = s.r, mx = s.x1 + r * 0.9f;
  c.ring(mx, 0, r, r, 1.8f, across(l.accent, r));
  c.ellipse(mx, 0, r * 0.6f, r * 0.6f, ball(kBlue, {mx, 0}, r * 0.6f));
  ferrule(c, s.x0, s.x0 + 4, s.hw, l);
}

// A four-pointed star with bells at its points.
void jesterTop(Canvas& c, const StaffAt& s, const Look& l) {
  const float r = s.r;
  constexpr float kBell = 1.8f;
  c.polygon(starPoints({s.x1 + r * 0.7f, 0}, r, r * 0.3f, 8, 0), solid(l.accent));
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 2 * static_cast<float>(i);
    const Pt p{s.x1 + r * 0.7f + r * std::cos(a), r * std::sin(a)};
    c.ellipse(p.x, p.y, kBell, kBell, ball(kGold, p, kBell));
  }
}

// A cluster of long crystals fanning out from the shaft.
void crystalsTop(Canvas& c, const StaffAt& s, const Look& l) {
  constexpr float kLength[] = {0.6f, 0.85f, 1.2f, 0.9f, 0.65f};  // of each crystal, in units of the head's size
  constexpr float kHalfWidth = 2.0f, kShoulder = 0.78f;           // of a crystal; where its point begins
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) - 2) * 0.36f;
    const float k = kLength[i] * s.r;
    const Pt base{s.x1 - 4, (static_cast<float>(i) - 2) * 1.3f};
    const float ux = std::cos(a), uy = std::sin(a), nx = -uy * kHalfWidth, ny = ux * kHalfWidth;
    const Pt shoulder{base.x + ux * k * kShoulder, base.y + uy * k * kShoulder};
    const Pt tip{base.x + ux * k, base.y + uy * k};
    c.polygon({{base.x - nx, base.y - ny}, {shoulder.x - nx, shoulder.y - ny}, tip, {shoulder.x + nx, shoulder.y + ny}, {base.x + nx, base.y + ny}},
              gradient(l.accent, {base.x, base.y - 2}, {base.x, base.y + 2}, 1.5f, 0.75f));
    c.line(base, shoulder, 0.6f, solid(mix(l.accent, kWhite, 0.6f)));
  }
}

}  // namespace

void staff(Canvas& c, const Look& l) {
  const StaffShape& shape = row(kStaves, l.variant);
  const float len = weaponFrame(c);
  const StaffAt s{len * shape.from, len * shape.to, shape.hw, shape.size};
  shaft(c, shape.shaft, s, l);
  switch (shape.top) {
    case Top::Knob: knobTop(c, s, l); break;
    case Top::Caps: capsTop(c, s, l); break;
    case Top::Spikes: spikesTop(c, s, l); break;
    case Top::Curl: curlTop(c, s, l); break;
    case Top::Crook: crookTop(c, s, l); break;
    case Top::Wings: wingsTop(c, s, l); break;
    case Top::OrbRing: orbRingTop(c, s, l); break;
    case Top::Jester: jesterTop(c, s, l); break;
    case Top::Crystals: crystalsTop(c, s, l); break;
  }
  c.resetTransform();
}

}  // namespace kve::gfx::art
