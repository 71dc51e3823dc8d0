// Shields: an outline after the name, a rim, and the device on the face.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

// Shields: an outline after the name, a rim, and the device on the face.
enum class Outline { Heater, Round, Kite, Pill, Notched, Dragon, Tower, Arch, Spade, Gothic };
enum class Device { Boss, Band, Skull, Dragon, Cross, Arches, Rivets };

struct ShieldShape {
  Outline outline;
  float halfWidth, top, bottom;  // extent of the outline
  float rim;                     // how much of the outline is rim
  Device device;
};

// clang-format off
const ShieldShape kShields[] = {
    {Outline::Round,   25, 3,  53, 0.12f, Device::Boss},    // 53 Buckler
    {Outline::Heater,  24, 6,  70, 0.10f, Device::Band},    // 64 Blue Shield
    {Outline::Round,   21.5f, 20, 63, 0.14f, Device::Rivets},  // 69 Small Shield
    {Outline::Kite,    20, 2,  82, 0.12f, Device::Boss},    // 71 Kite Shield
    {Outline::Pill,    22, 10, 74, 0.24f, Device::Rivets},  // 73 Thick Shield
    {Outline::Notched, 19, 6,  82, 0.10f, Device::Skull},   // 74 Split Skull Shield
    {Outline::Dragon,  26, 3,  81, 0.10f, Device::Dragon},  // 75 Dragon's Breach
    {Outline::Tower,   23, 2,  82, 0.08f, Device::Rivets},  // 84 Tower Shield
    {Outline::Round,   26, 16, 68, 0.10f, Device::Cross},   // 92 Holy Defender / Blackoak Shield
    {Outline::Spade,   27, 14, 72, 0.10f, Device::Band},    // 93 Large Shield
    {Outline::Gothic,  19, 1,  83, 0.10f, Device::Arches},  // 94 Gothic Shield
};
// clang-format on

// Where a shield's outline lies: its middle across, its half-width, its top
// and bottom, and its height.
struct ShieldAt {
  float cx, w, t, b, h;
};

std::vector<Pt> roundOutline(const ShieldAt& s) { return ellipsePoints(s.cx, (s.t + s.b) / 2, s.w, (s.b - s.t) / 2, 48); }

// A half circle of radius w about (cx, cy), from angle a0 on through half a
// turn, in n steps; squash shortens it up and down.
void halfCircle(std::vector<Pt>& pts, const ShieldAt& s, float cy, float a0, int n, float squash = 1.0f) {
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({s.cx + s.w * std::cos(a), cy + s.w * squash * std::sin(a)});
  }
}

// A thick round shield tipped towards us: its face and, below, its edge.
std::vector<Pt> pillOutline(const ShieldAt& s) {
  std::vector<Pt> pts;
  halfCircle(pts, s, s.t + s.w, kPi, 24);
  halfCircle(pts, s, s.b - s.w, 0, 24);
  return pts;
}

// Flat on top, curving in to a point; the notched one split by a jagged
// crack from the top.
std::vector<Pt> heaterOutline(const ShieldAt& s, bool notched) {
  const float cx = s.cx, w = s.w, t = s.t, h = s.h;
  std::vector<Pt> pts{{cx - w, t}};
  if (notched) pts.insert(pts.end(), {{cx - 8, t}, {cx - 1, t + 16}, {cx + 2, t + 10}, {cx + 1, t + 32}, {cx + 8, t}});
  pts.push_back({cx + w, t});
  for (int i = 0; i <= 10; ++i) {
    const float u = static_cast<float>(i) / 10;
    pts.push_back({cx + w * std::cos(u * kPi / 2), t + h * 0.45f + h * 0.55f * std::sin(u * kPi / 2)});
  }
  for (int i = 9; i >= 0; --i) {
    const float u = static_cast<float>(i) / 10;
    pts.push_back({cx - w * std::cos(u * kPi / 2), t + h * 0.45f + h * 0.55f * std::sin(u * kPi / 2)});
  }
  return pts;
}

// Round on top, running down to a long point.
std::vector<Pt> kiteOutline(const ShieldAt& s) {
  std::vector<Pt> pts;
  halfCircle(pts, s, s.t + s.w, kPi, 12);
  pts.insert(pts.end(), {{s.cx + s.w * 0.75f, s.t + s.h * 0.55f}, {s.cx, s.b}, {s.cx - s.w * 0.75f, s.t + s.h * 0.55f}});
  return pts;
}

// A heater whose sides are scalloped into claws.
std::vector<Pt> dragonOutline(const ShieldAt& s) {
  const float cx = s.cx, w = s.w, t = s.t;
  std::vector<Pt> pts{{cx - w + 4, t}, {cx + w - 4, t}};
  for (int i = 0; i < 4; ++i) {
    const float y = t + 4 + 12 * static_cast<float>(i);
    const float in = 4 + 3 * static_cast<float>(i);
    pts.insert(pts.end(), {{cx + w, y + 2}, {cx + w - in, y + 9}});
  }
  pts.push_back({cx, s.b});
  for (int i = 3; i >= 0; --i) {
    const float y = t + 4 + 12 * static_cast<float>(i);
    const float in = 4 + 3 * static_cast<float>(i);
    pts.insert(pts.end(), {{cx - w + in, y + 9}, {cx - w, y + 2}});
  }
  return pts;
}

// Tall and straight, its top crenellated like a tower's.
std::vector<Pt> towerOutline(const ShieldAt& s) {
  const float cx = s.cx, w = s.w, t = s.t;
  std::vector<Pt> pts{{cx - w, s.b}, {cx - w, t}};
  for (int i = 0; i < 3; ++i) {
    const float x = cx - w + 2 * w * (static_cast<float>(i) + 1) / 4;
    pts.insert(pts.end(), {{x - 4, t}, {x - 4, t + 8}, {x + 4, t + 8}, {x + 4, t}});
  }
  pts.insert(pts.end(), {{cx + w, t}, {cx + w, s.b}});
  return pts;
}

// A low round top over straight sides that meet in a point.
std::vector<Pt> archOutline(const ShieldAt& s) {
  std::vector<Pt> pts;
  halfCircle(pts, s, s.t + s.w * 0.8f, kPi, 12, 0.8f);
  pts.insert(pts.end(), {{s.cx + s.w, s.t + s.h * 0.6f}, {s.cx, s.b}, {s.cx - s.w, s.t + s.h * 0.6f}});
  return pts;
}

// Flat on top, round below.
std::vector<Pt> spadeOutline(const ShieldAt& s) {
  const float cx = s.cx, w = s.w, t = s.t, h = s.h;
  std::vector<Pt> pts{{cx - w, t}, {cx + w, t}, {cx + w, t + h * 0.4f}};
  for (int i = 1; i < 12; ++i) {
    const float a = kPi * static_cast<float>(i) / 12;
    pts.push_back({cx + w * std::cos(a), t + h * 0.4f + h * 0.6f * std::sin(a)});
  }
  pts.push_back({cx - w, t + h * 0.4f});
  return pts;
}

// Pointed at both ends, drawn in at the waist.
std::vector<Pt> gothicOutline(const ShieldAt& s) {
  const float cx = s.cx, w = s.w, t = s.t, h = s.h;
  return {{cx, t}, {cx + w, t + 14}, {cx + w - 7, t + h * 0.45f}, {cx + w, t + h * 0.7f}, {cx, s.b}, {cx - w, t + h * 0.7f}, {cx - w + 7, t + h * 0.45f}, {cx - w, t + 14}};
}

std::vector<Pt> shieldOutline(const ShieldShape& shape, float cx) {
  const ShieldAt s{cx, shape.halfWidth, shape.top, shape.bottom, shape.bottom - shape.top};
  switch (shape.outline) {
    case Outline::Round: return roundOutline(s);
    case Outline::Pill: return pillOutline(s);
    case Outline::Heater: return heaterOutline(s, false);
    case Outline::Notched: return heaterOutline(s, true);
    case Outline::Kite: return kiteOutline(s);
    case Outline::Dragon: return dragonOutline(s);
    case Outline::Tower: return towerOutline(s);
    case Outline::Arch: return archOutline(s);
    case Outline::Spade: return spadeOutline(s);
    case Outline::Gothic: return gothicOutline(s);
  }
  return {};
}

constexpr Rgb kSocket{20, 0, 0};  // the dark of a skull's eyes and cracks

// A skull, split down the middle.
void skullDevice(Canvas& c, Pt m, const Look& l) {
  c.ellipse(m.x, m.y, 12, 11, lit(l.accent, 40, 50));
  c.rect(m.x - 7, m.y + 7, m.x + 7, m.y + 15, solid(l.accent));
  c.ellipse(m.x - 5, m.y, 3.5f, 4, solid(kSocket));
  c.ellipse(m.x + 5, m.y, 3.5f, 4, solid(kSocket));
  c.polygon({{m.x - 1, m.y - 11}, {m.x + 2, m.y - 4}, {m.x - 1, m.y + 4}, {m.x + 1.5f, m.y + 15}, {m.x - 2, m.y + 15}, {m.x - 3, m.y}}, solid(kSocket));
}

// A dragon's head, its horn and its yellow eye.
void dragonDevice(Canvas& c, Pt m, const Look& l) {
  c.polygon({{m.x - 13, m.y - 8}, {m.x + 9, m.y - 12}, {m.x + 15, m.y - 4}, {m.x + 2, m.y}, {m.x + 13, m.y + 6}, {m.x - 6, m.y + 12}, {m.x - 13, m.y + 4}},
            solid(l.accent));
  c.polygon({{m.x - 9, m.y - 8}, {m.x - 14, m.y - 19}, {m.x - 3, m.y - 10}}, solid(l.accent));
  c.ellipse(m.x - 2, m.y - 6, 2, 2, solid(kYellow));
}

void crossDevice(Canvas& c, Pt m, const Look& l) {
  c.rect(m.x - 4, m.y - 22, m.x + 4, m.y + 28, solid(l.accent));
  c.rect(m.x - 17, m.y - 9, m.x + 17, m.y - 1, solid(l.accent));
}

// A band across the face with a boss on it.
void bandDevice(Canvas& c, const ShieldShape& s, float cx, Pt m, const Look& l) {
  c.polygon({{cx - s.halfWidth + 2, m.y - 5}, {cx + s.halfWidth - 2, m.y - 5}, {cx + s.halfWidth - 2, m.y + 5}, {cx - s.halfWidth + 2, m.y + 5}}, solid(l.accent));
  c.ellipse(m.x, m.y, 8, 8, ball(kSilver, m, 8));
}

// Two pointed arches side by side.
void archesDevice(Canvas& c, Pt m, const Look& l) {
  for (float dx : {-8.0f, 8.0f}) {
    c.polygon({{m.x + dx - 5.5f, m.y + 22}, {m.x + dx - 5.5f, m.y - 4}, {m.x + dx, m.y - 14}, {m.x + dx + 5.5f, m.y - 4}, {m.x + dx + 5.5f, m.y + 22}}, solid(l.accent));
  }
}

// A boss in the middle, perhaps with a ring of rivets round it.
void bossDevice(Canvas& c, const ShieldShape& s, Pt m, bool rivets) {
  c.ellipse(m.x, m.y, s.halfWidth * 0.36f, s.halfWidth * 0.36f, ball(kSilver, m, s.halfWidth * 0.36f));
  if (!rivets) return;
  const float rx = s.halfWidth * (1 - s.rim) * 0.8f, ry = (s.bottom - s.top) / 2 * (1 - s.rim) * 0.85f;
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 10;
    c.ellipse(m.x + rx * std::cos(a), m.y + ry * std::sin(a), 1.6f, 1.6f, solid(kSilver));
  }
}

void device(Canvas& c, const ShieldShape& s, float cx, Pt m, const Look& l) {
  switch (s.device) {
    case Device::Skull: skullDevice(c, m, l); break;
    case Device::Dragon: dragonDevice(c, m, l); break;
    case Device::Cross: crossDevice(c, m, l); break;
    case Device::Band: bandDevice(c, s, cx, m, l); break;
    case Device::Arches: archesDevice(c, m, l); break;
    case Device::Rivets:
    case Device::Boss: bossDevice(c, s, m, s.device == Device::Rivets); break;
  }
}

}  // namespace

void shield(Canvas& c, const Look& l) {
  const ShieldShape& s = row(kShields, l.variant);
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float cx = w / 2;
  const std::vector<Pt> outline = shieldOutline(s, cx);
  float cy = 0;
  for (const Pt& p : outline) cy += p.y;
  cy /= static_cast<float>(outline.size());
  c.polygon(outline, lit(l.accent, w, h));
  // The face, a little inside the rim.
  std::vector<Pt> face;
  const float k = 1 - s.rim;
  for (const Pt& p : outline) face.push_back({cx + (p.x - cx) * k, cy + (p.y - cy) * k});
  c.polygon(face, lit(l.main, w, h));
  device(c, s, cx, {cx, s.outline == Outline::Round ? cy : s.top + (s.bottom - s.top) * 0.4f}, l);
}

}  // namespace kve::gfx::art
