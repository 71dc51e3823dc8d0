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

std::vector<Pt> shieldOutline(const ShieldShape& s, float cx) {
  const float w = s.halfWidth, t = s.top, b = s.bottom, h = b - t;
  std::vector<Pt> pts;
  switch (s.outline) {
    case Outline::Round: return ellipsePoints(cx, (t + b) / 2, w, (b - t) / 2, 48);
    case Outline::Pill:
      // A thick round shield tipped towards us: its face and, below, its edge.
      for (int i = 0; i <= 24; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 24;
        pts.push_back({cx + w * std::cos(a), t + w + w * std::sin(a)});
      }
      for (int i = 0; i <= 24; ++i) {
        const float a = kPi * static_cast<float>(i) / 24;
        pts.push_back({cx + w * std::cos(a), b - w + w * std::sin(a)});
      }
      return pts;
    case Outline::Heater:
    case Outline::Notched:
      pts = {{cx - w, t}};
      if (s.outline == Outline::Notched) pts.insert(pts.end(), {{cx - 8, t}, {cx - 1, t + 16}, {cx + 2, t + 10}, {cx + 1, t + 32}, {cx + 8, t}});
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
    case Outline::Kite:
      for (int i = 0; i <= 12; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 12;
        pts.push_back({cx + w * std::cos(a), t + w + w * std::sin(a)});
      }
      pts.push_back({cx + w * 0.75f, t + h * 0.55f});
      pts.push_back({cx, b});
      pts.push_back({cx - w * 0.75f, t + h * 0.55f});
      return pts;
    case Outline::Dragon:
      // A heater whose sides are scalloped into claws.
      pts = {{cx - w + 4, t}, {cx + w - 4, t}};
      for (int i = 0; i < 4; ++i) {
        const float y = t + 4 + 12 * static_cast<float>(i);
        const float in = 4 + 3 * static_cast<float>(i);
        pts.push_back({cx + w, y + 2});
        pts.push_back({cx + w - in, y + 9});
      }
      pts.push_back({cx, b});
      for (int i = 3; i >= 0; --i) {
        const float y = t + 4 + 12 * static_cast<float>(i);
        const float in = 4 + 3 * static_cast<float>(i);
        pts.push_back({cx - w + in, y + 9});
        pts.push_back({cx - w, y + 2});
      }
      return pts;
    case Outline::Tower:
      // Tall and straight, its top crenellated like a tower's.
      pts = {{cx - w, b}, {cx - w, t}};
      for (int i = 0; i < 3; ++i) {
        const float x = cx - w + 2 * w * (static_cast<float>(i) + 1) / 4;
        pts.insert(pts.end(), {{x - 4, t}, {x - 4, t + 8}, {x + 4, t + 8}, {x + 4, t}});
      }
      pts.insert(pts.end(), {{cx + w, t}, {cx + w, b}});
      return pts;
    case Outline::Arch:
      for (int i = 0; i <= 12; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 12;
        pts.push_back({cx + w * std::cos(a), t + w * 0.8f + w * 0.8f * std::sin(a)});
      }
      pts.insert(pts.end(), {{cx + w, t + h * 0.6f}, {cx, b}, {cx - w, t + h * 0.6f}});
      return pts;
    case Outline::Spade:
      // Flat on top, round below.
      pts = {{cx - w, t}, {cx + w, t}, {cx + w, t + h * 0.4f}};
      for (int i = 1; i < 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12;
        pts.push_back({cx + w * std::cos(a), t + h * 0.4f + h * 0.6f * std::sin(a)});
      }
      pts.push_back({cx - w, t + h * 0.4f});
      return pts;
    case Outline::Gothic:
      // Pointed at both ends, drawn in at the waist.
      return {{cx, t}, {cx + w, t + 14}, {cx + w - 7, t + h * 0.45f}, {cx + w, t + h * 0.7f}, {cx, b}, {cx - w, t + h * 0.7f}, {cx - w + 7, t + h * 0.45f}, {cx - w, t + 14}};
  }
  return pts;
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
  const Pt m{cx, s.outline == Outline::Round ? cy : s.top + (s.bottom - s.top) * 0.4f};
  switch (s.device) {
    case Device::Skull:
      c.ellipse(m.x, m.y, 12, 11, lit(l.accent, 40, 50));
      c.rect(m.x - 7, m.y + 7, m.x + 7, m.y + 15, solid(l.accent));
      c.ellipse(m.x - 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.ellipse(m.x + 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.polygon({{m.x - 1, m.y - 11}, {m.x + 2, m.y - 4}, {m.x - 1, m.y + 4}, {m.x + 1.5f, m.y + 15}, {m.x - 2, m.y + 15}, {m.x - 3, m.y}}, solid({20, 0, 0}));
      break;
    case Device::Dragon:
      c.polygon({{m.x - 13, m.y - 8}, {m.x + 9, m.y - 12}, {m.x + 15, m.y - 4}, {m.x + 2, m.y}, {m.x + 13, m.y + 6}, {m.x - 6, m.y + 12}, {m.x - 13, m.y + 4}},
                solid(l.accent));
      c.polygon({{m.x - 9, m.y - 8}, {m.x - 14, m.y - 19}, {m.x - 3, m.y - 10}}, solid(l.accent));
      c.ellipse(m.x - 2, m.y - 6, 2, 2, solid(kYellow));
      break;
    case Device::Cross:
      c.rect(m.x - 4, m.y - 22, m.x + 4, m.y + 28, solid(l.accent));
      c.rect(m.x - 17, m.y - 9, m.x + 17, m.y - 1, solid(l.accent));
      break;
    case Device::Band:
      c.polygon({{cx - s.halfWidth + 2, m.y - 5}, {cx + s.halfWidth - 2, m.y - 5}, {cx + s.halfWidth - 2, m.y + 5}, {cx - s.halfWidth + 2, m.y + 5}}, solid(l.accent));
      c.ellipse(m.x, m.y, 8, 8, ball(kSilver, m, 8));
      break;
    case Device::Arches:
      for (float dx : {-8.0f, 8.0f}) {
        c.polygon({{m.x + dx - 5.5f, m.y + 22}, {m.x + dx - 5.5f, m.y - 4}, {m.x + dx, m.y - 14}, {m.x + dx + 5.5f, m.y - 4}, {m.x + dx + 5.5f, m.y + 22}}, solid(l.accent));
      }
      break;
    case Device::Rivets:
    case Device::Boss:
      c.ellipse(m.x, m.y, s.halfWidth * 0.36f, s.halfWidth * 0.36f, ball(kSilver, m, s.halfWidth * 0.36f));
      if (s.device == Device::Rivets) {
        const float rx = s.halfWidth * (1 - s.rim) * 0.8f, ry = (s.bottom - s.top) / 2 * (1 - s.rim) * 0.85f;
        for (int i = 0; i < 10; ++i) {
          const float a = 2 * kPi * static_cast<float>(i) / 10;
          c.ellipse(m.x + rx * std::cos(a), m.y + ry * std::sin(a), 1.6f, 1.6f, solid(kSilver));
        }
      }
      break;
  }
}

}  // namespace kve::gfx::art
