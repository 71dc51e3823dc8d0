// Staves: a shaft and a top after the name, from one row each.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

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
