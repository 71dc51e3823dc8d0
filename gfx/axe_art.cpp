// Axes: a haft and one to four blades after the name, from one row each.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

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

// Where one blade of an axe lies, in picture coordinates: y down the haft,
// `out` away from it on the blade's side.
struct BitAt {
  float haftX, haft, side;
  float top, bottom, span, reach;
  Paint metal;
  Pt at(float out, float y) const { return {haftX + side * (haft + out), y}; }
};

// The blades below draw themselves and give their cutting edge, from its top
// to its bottom (none: no edge to grind bright).

// A curved edge standing out beyond the blade's ends: a crescent, a wider
// moon, or a crescent with notches cut in it.
std::vector<Pt> crescentBit(Canvas& c, const BitAt& a, Bit bit) {
  const float top = a.top, bottom = a.bottom, span = a.span, reach = a.reach;
  const float over = bit == Bit::Moon ? 0.3f : 0.18f;
  std::vector<Pt> edge;
  for (int i = 0; i <= 14; ++i) {
    const float t = static_cast<float>(i) / 14;
    const float y = top - span * over + span * (1 + 2 * over) * t;
    float out = reach * (0.86f + 0.14f * std::sin(kPi * t));
    if (bit == Bit::Notched && i % 3 == 1) out -= 4;
    edge.push_back(a.at(out, y));
  }
  std::vector<Pt> pts{a.at(0, top + span * 0.2f), a.at(reach * 0.5f, top + span * 0.1f)};
  pts.insert(pts.end(), edge.begin(), edge.end());
  pts.push_back(a.at(reach * 0.5f, bottom - span * 0.1f));
  pts.push_back(a.at(0, bottom - span * 0.2f));
  c.polygon(pts, a.metal);
  return edge;
}

// A blade whose lower end hangs down along the haft like a beard.
std::vector<Pt> beardedBit(Canvas& c, const BitAt& a) {
  const float top = a.top, bottom = a.bottom, span = a.span, reach = a.reach;
  const std::vector<Pt> pts{a.at(0, top), a.at(reach * 0.6f, top - 2), a.at(reach, top - 4), a.at(reach * 1.02f, top + span * 0.5f), a.at(reach * 0.9f, bottom + span * 0.4f),
                            a.at(reach * 0.6f, bottom + span * 0.75f), a.at(reach * 0.35f, bottom + span * 0.3f), a.at(0, bottom)};
  c.polygon(pts, a.metal);
  return {a.at(reach, top - 4), a.at(reach * 1.02f, top + span * 0.5f), a.at(reach * 0.9f, bottom + span * 0.4f), a.at(reach * 0.6f, bottom + span * 0.75f)};
}

std::vector<Pt> squareBit(Canvas& c, const BitAt& a) {
  const float top = a.top, bottom = a.bottom, reach = a.reach;
  c.polygon({a.at(0, top), a.at(reach, top), a.at(reach, bottom), a.at(reach * 0.2f, bottom), a.at(0, bottom - 4)}, a.metal);
  return {a.at(reach, top), a.at(reach, bottom)};
}

std::vector<Pt> broadBit(Canvas& c, const BitAt& a) {
  const float top = a.top, bottom = a.bottom, reach = a.reach;
  c.polygon({a.at(0, top + 6), a.at(reach * 0.6f, top), a.at(reach, top - 1), a.at(reach * 0.96f, bottom + 2), a.at(reach * 0.55f, bottom), a.at(0, bottom - 8)}, a.metal);
  return {a.at(reach, top - 1), a.at(reach * 0.96f, bottom + 2)};
}

// A rough edge with chips broken out of it.
std::vector<Pt> chippedBit(Canvas& c, const BitAt& a) {
  const float top = a.top, bottom = a.bottom, span = a.span, reach = a.reach;
  c.polygon({a.at(0, top + 2), a.at(reach * 0.7f, top), a.at(reach, top + 3), a.at(reach * 0.9f, top + span * 0.3f), a.at(reach, top + span * 0.45f),
             a.at(reach * 0.88f, top + span * 0.7f), a.at(reach * 0.96f, bottom), a.at(reach * 0.5f, bottom + 2), a.at(0, bottom - 4)},
            a.metal);
  return {a.at(reach, top + 3), a.at(reach * 0.9f, top + span * 0.3f), a.at(reach, top + span * 0.45f), a.at(reach * 0.88f, top + span * 0.7f), a.at(reach * 0.96f, bottom)};
}

// A long curved spike, thick at the haft.
void beakBit(Canvas& c, const BitAt& a) {
  const float top = a.top, bottom = a.bottom, span = a.span, reach = a.reach;
  c.curve(a.at(0, (top + bottom) / 2), a.at(reach * 0.6f, top - 2), a.at(reach, bottom + span * 0.8f), span, 1, a.metal);
}

void spikeBit(Canvas& c, const BitAt& a) { c.polygon({a.at(0, a.top), a.at(a.reach, (a.top + a.bottom) / 2), a.at(0, a.bottom)}, a.metal); }

void hammerBit(Canvas& c, const BitAt& a) {
  c.rect(std::min(a.at(0, 0).x, a.at(a.reach, 0).x), a.top, std::max(a.at(0, 0).x, a.at(a.reach, 0).x), a.bottom, a.metal);
}

std::vector<Pt> drawBit(Canvas& c, const BitAt& a, Bit bit) {
  switch (bit) {
    case Bit::Crescent:
    case Bit::Notched:
    case Bit::Moon: return crescentBit(c, a, bit);
    case Bit::Bearded: return beardedBit(c, a);
    case Bit::Square: return squareBit(c, a);
    case Bit::Broad: return broadBit(c, a);
    case Bit::Chipped: return chippedBit(c, a);
    case Bit::Beak: beakBit(c, a); break;
    case Bit::Spike: spikeBit(c, a); break;
    case Bit::Hammer: hammerBit(c, a); break;
  }
  return {};
}

void axeBlade(Canvas& c, const AxeBlade& b, float haftX, float haft, const Look& l) {
  const float s = b.side;
  const Paint metal = gradient(l.main, {haftX + s * b.reach, b.top}, {haftX, b.bottom}, 1.35f, 0.6f);
  const std::vector<Pt> edge = drawBit(c, {haftX, haft, s, b.top, b.bottom, b.bottom - b.top, b.reach, metal}, b.bit);
  // The bright ground edge.
  const Paint bright = solid(mix(l.main, kWhite, 0.55f));
  for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
    const Pt p = edge[i], q = edge[i + 1];
    c.polygon({p, q, {q.x - s * 2.2f, q.y}, {p.x - s * 2.2f, p.y}}, bright);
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

}  // namespace kve::gfx::art
