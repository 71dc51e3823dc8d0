// Armour and clothes: shields, helms, crowns and caps, body armour, robes
// and cloaks.
#include <algorithm>
#include <cmath>
#include <span>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

// ---------------------------------------------------------------- shields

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

namespace {

// ---------------------------------------------------------------- helms

// Helms, crowns and caps: each kind has its own drawing, the table gives
// its proportions.
enum class Head { FullHelm, Conical, Horned, Veiled, Bucket, Overlord, SkullCap, Cap, Hood, Wizard, Crown, Circlet, BoneCrown, CrownedSkull, Jester, Harlequin };

struct HelmShape {
  Head head;
  float halfWidth;  // half-width of the helm or crown
  float top;        // where it begins
  float bottom;     // where it ends
};

// clang-format off
const HelmShape kHelms[] = {
    {Head::FullHelm,     23, 8,  48},  // 4B Full Helm
    {Head::BoneCrown,    25, 3,  46},  // 4D The Undead Crown
    {Head::CrownedSkull, 18, 2,  54},  // 4E The Undead Crown
    {Head::Circlet,      25, 18, 42},  // 4F Royal Circlet
    {Head::Jester,       26, 2,  52},  // 50 Fool's Crest
    {Head::Harlequin,    27, 4,  50},  // 51 Harlequin Crest
    {Head::Conical,      18, 2,  50},  // 52 Helm
    {Head::Horned,       18, 12, 48},  // 54 Horned Helm
    {Head::Veiled,       15, 2,  54},  // 55 Veil of Steel / Gotterdamerung
    {Head::SkullCap,     23, 16, 44},  // 5A Skull Cap
    {Head::Cap,          21, 8,  46},  // 5B Cap
    {Head::Hood,         21, 4,  54},  // 5C Torn Flesh of Souls
    {Head::Wizard,       25, 2,  52},  // 5D Thinking Cap
    {Head::Crown,        25, 6,  48},  // 5F Crown
    {Head::Bucket,       16, 12, 54},  // 62 Great Helm
    {Head::Overlord,     26, 2,  54},  // 63 OverLord's Helm
};
// clang-format on

constexpr float kMid = 28;    // the helms stand in the middle of the picture
constexpr float kSize = 56;   // the side of the picture, over which the metal is lit
constexpr Rgb kInside{12, 10, 14};  // the dark inside of a helm, through its slits

// A pair of horns, the right one the mirror of the left: a stroke from the
// root through the bend out to the tip, tapering from `width` to 1.
struct Horn {
  Pt root, bend, tip;
  float width;
};
constexpr Horn kHornedHorn{{16, 24}, {1.5f, 22}, {3, 2}, 8};
constexpr Horn kOverlordHorn{{16, 22}, {4, 16}, {8, 4}, 6};

// The points of the crowns, from left to right, rising from the band.
constexpr Pt kCrownPoints[] = {{4, 16}, {13, 30}, {19, 8}, {28, 26}, {37, 8}, {43, 30}, {52, 16}};
constexpr Pt kBoneCrownPoints[] = {{4, 14}, {9, 30}, {13, 6}, {19, 28}, {24, 12}, {29, 26}, {35, 3}, {40, 28}, {46, 10}, {49, 30}, {52, 18}};
constexpr float kCrownJewels[] = {16, 28, 40};  // where the band carries its stones (or skulls)

void horns(Canvas& c, const Horn& h, const Paint& paint) {
  c.curve(h.root, h.bend, h.tip, h.width, 1, paint);
  c.curve({2 * kMid - h.root.x, h.root.y}, {2 * kMid - h.bend.x, h.bend.y}, {2 * kMid - h.tip.x, h.tip.y}, h.width, 1, paint);
}

// The round top of a helm, from its base on the left over to the right.
std::vector<Pt> dome(float halfWidth, float top, float base) {
  std::vector<Pt> pts;
  for (int i = 0; i <= 24; ++i) {
    const float a = kPi + kPi * static_cast<float>(i) / 24;
    pts.push_back({kMid + halfWidth * std::cos(a), base + (base - top) * std::sin(a)});
  }
  return pts;
}

// A dome whose sides come straight down to the helm's bottom edge.
std::vector<Pt> domeHelm(const HelmShape& s, float base) {
  std::vector<Pt> pts = dome(s.halfWidth, s.top, base);
  pts.insert(pts.end(), {{kMid + s.halfWidth, s.bottom}, {kMid - s.halfWidth, s.bottom}});
  return pts;
}

// A rim a little wider than the helm, from y0 down to y1.
void brim(Canvas& c, float w, float y0, float y1, const Paint& paint) { c.rect(kMid - w - 1, y0, kMid + w + 1, y1, paint); }
// An eye slit across the helm, `inset` short of its sides.
void slit(Canvas& c, float w, float inset, float y0, float y1) { c.rect(kMid - w + inset, y0, kMid + w - inset, y1, solid(kInside)); }
// A guard down the nose, hw to each side of the middle.
void nasal(Canvas& c, float hw, float y0, float y1, const Paint& paint) { c.rect(kMid - hw, y0, kMid + hw, y1, paint); }
// A golden bell at the end of a jester's point.
void bell(Canvas& c, Pt p) { c.ellipse(p.x, p.y, 3, 3, ball(kGold, p, 3)); }
// Cloth of two colours, left and right of the middle.
Paint halves(Rgb left, Rgb right) {
  return [=](float x, float) { return x < kMid ? left : right; };
}
// Cloth in diamonds of two colours.
Paint diamonds(Rgb a, Rgb b) {
  return [=](float x, float y) { return (static_cast<int>((x + y) / 5) + static_cast<int>((x - y + 100) / 5)) % 2 ? a : b; };
}

// A round closed helm: an eye slit and breaths.
void fullHelm(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, b = s.bottom;
  constexpr float kSlitTop = 22, kSlitBottom = 26;
  c.polygon(domeHelm(s, kSlitBottom), lit(l.main, kSize, kSize));
  slit(c, w, 4, kSlitTop, kSlitBottom);
  nasal(c, 2, kSlitBottom, b - 4, solid(shade(l.main, 0.7f)));
  constexpr float kBreath = 1.5f;  // width of a breath
  for (int i = 0; i < 3; ++i) {
    const float x = 18 + 4 * static_cast<float>(i);
    c.rect(x, 32, x + kBreath, 40, solid(l.accent));
  }
  brim(c, w, b - 5, b, solid(shade(l.main, 0.75f)));
}

// A pointed helm of riveted plates with a brim, a nose guard and cheek
// pieces round an open face.
void conicalHelm(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, t = s.top, b = s.bottom;
  const Paint metal = lit(l.main, kSize, kSize);
  constexpr float kBrim = 30, kCheek = 44;  // where the point meets the brim; where the cheek pieces turn in
  std::vector<Pt> pts;
  for (int i = 0; i <= 8; ++i) pts.push_back(onCurve({kMid - w, kBrim}, {kMid - w * 0.9f, t + 8}, {kMid, t}, static_cast<float>(i) / 8));
  for (int i = 1; i <= 8; ++i) pts.push_back(onCurve({kMid, t}, {kMid + w * 0.9f, t + 8}, {kMid + w, kBrim}, static_cast<float>(i) / 8));
  // The cheek pieces, and the face between them.
  pts.insert(pts.end(), {{kMid + w, kCheek}, {kMid + w - 4, b}, {kMid + 7, 46}, {kMid + 8, 34}, {kMid - 8, 34}, {kMid - 7, 46}, {kMid - w + 4, b}, {kMid - w, kCheek}});
  c.polygon(pts, metal);
  for (float x : {-9.0f, 9.0f}) c.line({kMid, t + 2}, {kMid + x, kBrim}, 1, solid(l.accent));
  brim(c, w, 28, 33, solid(l.accent));
  nasal(c, 1.5f, kBrim, 45, metal);
}

// A round helm with horns and an open face behind a nose guard.
void hornedHelm(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, b = s.bottom;
  const Paint metal = lit(l.main, kSize, kSize);
  horns(c, kHornedHorn, lit(l.accent, kSize, kSize));
  c.polygon(domeHelm(s, 30), metal);
  c.polygon({{kMid - w + 4, 28}, {kMid + w - 4, 28}, {kMid + w - 5, b}, {kMid - w + 5, b}}, solid(kInside));
  nasal(c, 2, 24, 42, metal);
  brim(c, w, 26, 30, solid(shade(l.main, 0.75f)));
}

// A veil of mail hanging to the shoulders.
void veil(Canvas& c, float w, const Look& l) {
  c.polygon({{kMid - w - 1, 28}, {kMid + w + 1, 28}, {54, 54}, {2, 54}}, [&](float x, float y) {
    return ((static_cast<int>(x) + static_cast<int>(y)) % 2) ? shade(l.main, 1.1f) : shade(l.accent, 0.9f);
  });
}

// A great helm: a tall bucket, flat on top, with a crest rising from it or
// a band round it and a veil of mail below.
void greatHelm(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, t = s.top;
  const bool veiled = s.head == Head::Veiled;
  const float foot = veiled ? 30 : s.bottom;
  c.polygon({{kMid - w, t + 8}, {kMid - w + 8, t}, {kMid + w - 8, t}, {kMid + w, t + 8}, {kMid + w + 1, foot}, {kMid - w - 1, foot}}, lit(l.main, kSize, kSize));
  slit(c, w, 3, 20, 24);
  nasal(c, 2, 24, 38, solid(shade(l.main, 0.6f)));
  for (int i = 0; i < 4; ++i) c.ellipse(kMid - 12 + 8 * static_cast<float>(i), 41, 1.4f, 1.4f, solid(kInside));
  if (!veiled) {
    c.polygon({{22, t + 1}, {20, t - 8}, {kMid, t - 11}, {36, t - 8}, {34, t + 1}}, lit(l.accent, kSize, 20));
    return;
  }
  c.rect(kMid - w, 10, kMid + w, 13, solid(l.accent));
  veil(c, w, l);
}

// Horns sweeping forward, a crest of spikes, cheek guards flaring out.
void overlordHelm(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, t = s.top, b = s.bottom;
  horns(c, kOverlordHorn, lit(l.accent, kSize, kSize));
  for (float x : {20.0f, kMid, 36.0f}) c.polygon({{x - 3.5f, 16}, {x, x == kMid ? t : t + 5}, {x + 3.5f, 16}}, solid(shade(l.main, 1.2f)));
  std::vector<Pt> pts = dome(17, 12, 28);
  pts.insert(pts.end(), {{45, 36}, {kMid + w, b}, {36, 44}, {20, 44}, {kMid - w, b}, {11, 36}});
  c.polygon(pts, lit(l.main, kSize, kSize));
  c.polygon({{17, 26}, {39, 26}, {34, 40}, {22, 40}}, solid(kInside));
  nasal(c, 1.5f, 20, 38, solid(l.accent));
}

// A low round cap of leather with a rim of studs.
void skullCap(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, t = s.top;
  constexpr float kRim = 36;
  c.polygon(dome(w, t, 38), lit(l.main, kSize, kSize));
  brim(c, w, kRim, s.bottom, lit(l.accent, kSize, 46));
  for (float x : {12.0f, 20.0f, kMid, 36.0f, 44.0f}) c.ellipse(x, 40, 1.6f, 1.6f, solid(shade(l.accent, 1.3f)));
  for (int i = 1; i < 4; ++i) c.line({kMid, t + 1}, {kMid + (static_cast<float>(i) - 2) * 16, kRim}, 1.2f, solid(shade(l.main, 0.6f)));
}

// A soft cap with a bobble and a brim out to one side.
void cap(Canvas& c, const HelmShape& s, const Look& l) {
  const float w = s.halfWidth, t = s.top;
  constexpr float kBand = 34, kBobble = 4;  // top of the band; radius of the bobble
  c.polygon(dome(w - 3, t + 4, 36), lit(l.main, kSize, kSize));
  c.polygon({{kMid - w + 2, kBand}, {54, 36}, {54, 42}, {kMid - w + 2, s.bottom}}, lit(shade(l.main, 0.85f), kSize, kSize));
  c.rect(kMid - w + 2, kBand, kMid + w - 3, 38, solid(l.accent));
  c.ellipse(kMid, t + 2, kBobble, kBobble, ball(l.accent, {kMid, t + 2}, kBobble));
}

// The torn hem of the hood from right to left: where each tear is, and how
// far above (-) or below (+) the bottom it reaches.
constexpr Pt kHoodTears[] = {{42, -8}, {38, 1}, {30, -7}, {24, 1}, {18, -8}, {12, 1}};

// A torn hood of flesh.
void hood(Canvas& c, const HelmShape& s, const Look& l) {
  const float t = s.top, b = s.bottom;
  std::vector<Pt> pts = {{8, b}, {6, 24}, {16, t}, {40, t}, {50, 24}, {48, b}};
  for (const Pt& tear : kHoodTears) pts.push_back({tear.x, b + tear.y});
  c.polygon(pts, lit(l.main, kSize, kSize));
  c.ellipse(kMid, 30, 11, 14, solid(kHole));
  c.curve({12, 12}, {18, 28}, {14, 44}, 1.5f, 1, solid(l.accent));
  c.curve({44, 12}, {38, 26}, {42, 42}, 1.5f, 1, solid(l.accent));
}

// A tall pointed hat with stars, its tip bent over.
void wizardHat(Canvas& c, const HelmShape& s, const Look& l) {
  c.polygon({{30, 12}, {44, 42}, {12, 42}}, lit(l.main, kSize, kSize));
  c.curve({30, 13}, {32, 3}, {44, 6}, 7, 1.5f, lit(l.main, kSize, kSize));
  c.ellipse(kMid, 44, s.halfWidth, 7, lit(shade(l.main, 0.9f), kSize, kSize));
  constexpr Pt kStars[] = {{26, 24}, {33, 33}, {22, 36}};
  for (Pt p : kStars) c.polygon(starPoints(p, 3.2f, 1.2f, 8), solid(l.accent));
}

// Points rising from a band; the undead crown's points are broken bones,
// and its band carries skulls in place of stones.
void crown(Canvas& c, const HelmShape& s, const Look& l) {
  const float b = s.bottom;
  const bool bones = s.head == Head::BoneCrown;
  const std::span<const Pt> points = bones ? std::span<const Pt>(kBoneCrownPoints) : std::span<const Pt>(kCrownPoints);
  std::vector<Pt> pts(points.begin(), points.end());
  pts.insert(pts.end(), {{50, b - 2}, {6, b - 2}});
  c.polygon(pts, lit(l.main, kSize, kSize));
  c.rect(6, b - 10, 50, b, solid(shade(l.main, 0.8f)));
  if (bones) {
    for (float x : kCrownJewels) {
      c.ellipse(x, b - 5, 4, 4, solid(kBone));
      c.ellipse(x - 1.5f, b - 5, 1.1f, 1.3f, solid(l.accent));
      c.ellipse(x + 1.5f, b - 5, 1.1f, 1.3f, solid(l.accent));
    }
    return;
  }
  for (std::size_t i = 0; i < points.size(); i += 2) c.ellipse(points[i].x, points[i].y, 2.5f, 2.5f, ball(kWhite, points[i], 2.5f));
  for (float x : kCrownJewels) c.ellipse(x, b - 5, 3.5f, 3, ball(x == kMid ? l.accent : kBlue, {x, b - 5}, 3.5f));
}

// A skull wearing a crown.
void crownedSkull(Canvas& c, const HelmShape& s, const Look& l) {
  const float b = s.bottom;
  const Rgb socket{20, 0, 0};
  c.ellipse(kMid, 32, s.halfWidth, 16, lit(kBone, kSize, kSize));
  c.rect(20, 42, 36, b, lit(kBone, kSize, kSize));
  c.ellipse(21, 33, 4.5f, 5, solid(socket));
  c.ellipse(35, 33, 4.5f, 5, solid(socket));
  c.ellipse(21, 33, 1.5f, 1.5f, solid(l.accent));
  c.ellipse(35, 33, 1.5f, 1.5f, solid(l.accent));
  c.polygon({{kMid, 38}, {30, 43}, {26, 43}}, solid(socket));
  for (float x : {23.0f, 27.0f, 31.0f}) c.rect(x, 47, x + 2, b, solid(shade(kBone, 0.6f)));
  const float t = s.top;
  c.polygon({{12, 22}, {12, 8}, {18, 14}, {22, t}, {kMid, 12}, {34, t}, {38, 14}, {44, 8}, {44, 22}}, lit(l.main, kSize, kSize));
}

// A circlet: a thin band with one stone.
void circlet(Canvas& c, const HelmShape& s, const Look& l) {
  constexpr float kStone = 5;
  c.ring(kMid, 30, s.halfWidth, 12, 4, lit(l.main, kSize, kSize));
  c.ellipse(kMid, s.bottom, kStone, kStone, ball(l.accent, {kMid, s.bottom}, kStone));
}

// A jester's hat: three points with bells.
void jesterHat(Canvas& c, const HelmShape& s, const Look& l) {
  c.polygon({{14, 42}, {3, 8}, {22, 28}}, solid(l.main));
  c.polygon({{20, 30}, {kMid, 4}, {36, 30}}, solid(l.accent));
  c.polygon({{42, 42}, {53, 8}, {34, 28}}, solid(l.main));
  c.ellipse(kMid, 40, 18, 10, halves(l.accent, l.main));
  c.rect(8, 42, 48, s.bottom, solid(kGold));
  for (Pt p : {Pt{4, 7}, Pt{kMid, 4}, Pt{52, 7}}) bell(c, p);
}

// Two long soft points falling to the sides, in diamonds.
void harlequinHat(Canvas& c, const HelmShape& s, const Look& l) {
  c.curve({20, 22}, {6, 6}, {4, 38}, 14, 3, diamonds(l.main, l.accent));
  c.curve({36, 22}, {50, 6}, {52, 38}, 14, 3, diamonds(l.accent, l.main));
  c.ellipse(kMid, 32, 15, 12, halves(l.accent, l.main));
  c.rect(12, 38, 44, s.bottom - 4, solid(kGold));
  for (Pt p : {Pt{4, 41}, Pt{52, 41}}) bell(c, p);
}

}  // namespace

void helm(Canvas& c, const Look& l) {
  const HelmShape& s = row(kHelms, l.variant);
  switch (s.head) {
    case Head::FullHelm: fullHelm(c, s, l); break;
    case Head::Conical: conicalHelm(c, s, l); break;
    case Head::Horned: hornedHelm(c, s, l); break;
    case Head::Veiled:
    case Head::Bucket: greatHelm(c, s, l); break;
    case Head::Overlord: overlordHelm(c, s, l); break;
    case Head::SkullCap: skullCap(c, s, l); break;
    case Head::Cap: cap(c, s, l); break;
    case Head::Hood: hood(c, s, l); break;
    case Head::Wizard: wizardHat(c, s, l); break;
    case Head::Crown:
    case Head::BoneCrown: crown(c, s, l); break;
    case Head::CrownedSkull: crownedSkull(c, s, l); break;
    case Head::Circlet: circlet(c, s, l); break;
    case Head::Jester: jesterHat(c, s, l); break;
    case Head::Harlequin: harlequinHat(c, s, l); break;
  }
}

namespace {

// ---------------------------------------------------------------- body armour

// Body armour, clothes, robes and cloaks: a garment cut from a few choices
// (shoulders, sleeves, hem, collar) with a surface after its material.
enum class Cut { Body, Cloak, Ribs };
enum class Sleeve { None, Straps, Cap, Short, Long, Bell };
enum class Hem { Straight, Rounded, Torn, Tatters, Scallops, Points, Split, Open, Lames, Fringe, Fur, Tails, Tassets };
enum class Collar { None, VNeck, Round, High, Hood, Cowl, Lapels };
enum class Pauldron { None, Round, Spiked, Layered, Horns, Wings, Pads };
enum class Surface { Plate, Fluted, Chain, Rings, Scales, Studs, Quilt, Splint, Leather, Cloth, Stained, Rainbow, Gloom };

struct ArmourShape {
  Cut cut;
  Surface surface;
  float shoulder, waist, hem;  // half-widths at the shoulders, the waist and the hem
  float length;                // where the hem is
  Sleeve sleeve;
  Hem hemShape;
  Collar collar;
  Pauldron pauldron;
  bool belt;
  bool legs;                   // greaves below the skirt
  bool gem;                    // a stone on the chest
  int holes = 0;               // holes worn through it
  bool beast = false;          // claws at the hands and a tail
};

using S = Surface;

// clang-format off
const ArmourShape kArmours[] = {
    // cut       surface     shoulder waist hem length sleeve     hem            collar          pauldron            belt   legs   gem
    {Cut::Body,  S::Cloth,    17, 15, 18, 82, Sleeve::Short, Hem::Points,   Collar::VNeck,  Pauldron::None,    true,  false, false},  // 5E Red Tunic
    {Cut::Body,  S::Plate,    19, 15, 18, 64, Sleeve::None,  Hem::Tassets,  Collar::High,   Pauldron::Round,   false, false, false},  // 67 Field Plate / Plate Mail
    {Cut::Body,  S::Studs,    19, 16, 18, 58, Sleeve::None,  Hem::Fringe,   Collar::VNeck,  Pauldron::Pads,    true,  false, false},  // 6B Studded Leather Armor
    {Cut::Body,  S::Chain,    17, 16, 17, 81, Sleeve::Long,  Hem::Straight, Collar::Hood,   Pauldron::None,    false, false, false},  // 6F Chain Mail
    {Cut::Body,  S::Scales,   20, 17, 23, 74, Sleeve::Cap,   Hem::Scallops, Collar::Round,  Pauldron::None,    true,  false, false},  // 72 Scale Mail
    {Cut::Body,  S::Leather,  17, 15, 16, 68, Sleeve::None,  Hem::Points,   Collar::Hood,   Pauldron::Pads,    true,  false, false},  // 7F Hard Leather Armor
    {Cut::Body,  S::Stained,  16, 14, 19, 80, Sleeve::Cap,   Hem::Torn,     Collar::Round,  Pauldron::None,    false, false, false, 4},  // 80 Rags
    {Cut::Body,  S::Quilt,    20, 20, 21, 62, Sleeve::Short, Hem::Rounded,  Collar::High,   Pauldron::None,    false, false, false},  // 81 Quilted Armor
    {Cut::Body,  S::Leather,  17, 14, 15, 58, Sleeve::Long,  Hem::Straight, Collar::VNeck,  Pauldron::None,    true,  false, false},  // 87 Leather Armor
    {Cut::Body,  S::Splint,   18, 15, 18, 66, Sleeve::Cap,   Hem::Fringe,   Collar::Round,  Pauldron::Layered, false, false, false},  // 88 Splint Mail
    {Cut::Body,  S::Cloth,    15, 15, 24, 82, Sleeve::Bell,  Hem::Open,     Collar::Cowl,   Pauldron::None,    true,  false, false},  // 89 Robes
    {Cut::Cloak, S::Rainbow,  12, 0,  27, 82, Sleeve::None,  Hem::Rounded,  Collar::High,   Pauldron::None,    false, false, true},  // 8A Wisdom's Wrap / Rainbow Cloak
    {Cut::Body,  S::Stained,  17, 15, 15, 56, Sleeve::Short, Hem::Straight, Collar::Round,  Pauldron::None,    false, false, false},  // 8B Dirty Shirt
    {Cut::Cloak, S::Cloth,    11, 0,  19, 82, Sleeve::None,  Hem::Straight, Collar::Cowl,   Pauldron::None,    false, false, true},  // 95 Cloak
    {Cut::Cloak, S::Cloth,    17, 0,  27, 46, Sleeve::None,  Hem::Scallops, Collar::High,   Pauldron::None,    false, false, true},  // 96 Cape
    {Cut::Body,  S::Plate,    20, 16, 18, 62, Sleeve::Long,  Hem::Lames,    Collar::High,   Pauldron::Layered, false, true,  true},   // 97 Full Plate Mail
    {Cut::Body,  S::Fluted,   20, 12, 14, 60, Sleeve::Long,  Hem::Points,   Collar::High,   Pauldron::Spiked,  false, false, false},  // 98 Gothic Plate
    {Cut::Body,  S::Plate,    22, 19, 19, 62, Sleeve::Straps, Hem::Rounded, Collar::VNeck,  Pauldron::None,    true,  false, false},  // 99 Breast Plate
    {Cut::Body,  S::Rings,    18, 17, 18, 82, Sleeve::Short, Hem::Split,    Collar::VNeck,  Pauldron::None,    true,  false, false},  // 9A Ring Mail
    {Cut::Body,  S::Plate,    20, 14, 18, 82, Sleeve::None,  Hem::Points,   Collar::High,   Pauldron::Wings,   false, false, true},  // 9D Arkaine's Valor
    {Cut::Body,  S::Plate,    16, 11, 14, 64, Sleeve::None,  Hem::Points,   Collar::Round,  Pauldron::Round,   false, false, false},  // 9F Naj's Light Plate
    {Cut::Body,  S::Cloth,    17, 15, 16, 82, Sleeve::Long,  Hem::Tails,    Collar::Lapels, Pauldron::None,    false, false, false},  // C6 Grey Suit
    {Cut::Body,  S::Cloth,    18, 17, 17, 72, Sleeve::Short, Hem::Straight, Collar::Lapels, Pauldron::None,    true,  false, false},  // C7 Brown Suit
    {Cut::Body,  S::Gloom,    20, 17, 27, 82, Sleeve::Long,  Hem::Tatters,  Collar::Cowl,   Pauldron::Spiked,  false, false, true},  // CB Armor of Gloom
    {Cut::Ribs,  S::Plate,    18, 14, 14, 70, Sleeve::None,  Hem::Straight, Collar::None,   Pauldron::None,    false, false, false},  // CC Bone Chain Armor
    {Cut::Body,  S::Plate,    21, 14, 22, 72, Sleeve::Long,  Hem::Torn,     Collar::High,   Pauldron::Horns,   false, false, false, 0, true},  // E1 Demon Plate Armor
    {Cut::Body,  S::Plate,    23, 19, 24, 56, Sleeve::None,  Hem::Fur,      Collar::Round,  Pauldron::Horns,   true,  false, false},  // E2 Bovine Plate
};
// clang-format on

Paint surfacePaint(Surface surface, Rgb m, Rgb accent) {
  switch (surface) {
    case S::Chain:
    case S::Rings:
      return [m, big = surface == S::Rings](float x, float y) {
        const float cell = big ? 3.5f : 2.5f;
        const int row = static_cast<int>(y / cell);
        const float fx = x / cell + (row % 2 ? 0.5f : 0.0f);
        const float d = std::fabs(fx - std::floor(fx) - 0.5f);
        return shade(m, d < 0.22f ? 0.55f : 1.1f - y / 200.0f);
      };
    case S::Scales:
      return [m](float x, float y) {
        const int row = static_cast<int>(y / 4);
        const float fx = (x + (row % 2 ? 2.5f : 0.0f)) / 5;
        const float u = fx - std::floor(fx) - 0.5f, t = y / 4 - std::floor(y / 4);
        return shade(m, (u * u * 4 + (1 - t)) < 0.8f ? 1.2f : 0.7f);
      };
    case S::Studs:
      return [m](float x, float y) {
        const float u = x / 6 - std::floor(x / 6), t = y / 6 - std::floor(y / 6);
        return (u - 0.5f) * (u - 0.5f) + (t - 0.5f) * (t - 0.5f) < 0.05f ? Rgb{200, 200, 210} : shade(m, 1.0f - y / 300.0f);
      };
    case S::Quilt:
      return [m](float x, float y) {
        const float a = (x + y) / 7, b = (x - y) / 7;
        const bool seam = std::fabs(a - std::round(a)) < 0.08f || std::fabs(b - std::round(b)) < 0.08f;
        return shade(m, seam ? 0.6f : 1.05f);
      };
    case S::Splint:
      return [m](float x, float y) {
        const float u = x / 5 - std::floor(x / 5);
        return shade(m, u < 0.15f ? 0.5f : 0.9f + 0.5f * u - y / 300.0f);
      };
    case S::Fluted:
      return [m](float x, float y) {
        const float u = std::fabs(x - 28) / 4 - std::floor(std::fabs(x - 28) / 4);
        return shade(m, 0.75f + 0.6f * u - y / 250.0f);
      };
    case S::Stained:
      return [m](float x, float y) {
        const float a = std::sin(x * 0.35f) * std::cos(y * 0.23f) + std::sin((x + y) * 0.13f);
        return shade(m, (a > 1.1f ? 0.6f : 1.05f) - y / 300.0f);
      };
    case S::Rainbow:
      return [](float, float y) {
        constexpr Rgb kBands[] = {{220, 40, 40}, {240, 140, 30}, {230, 210, 50}, {60, 180, 70}, {50, 90, 220}, {130, 60, 190}};
        return kBands[std::clamp(static_cast<int>(y / 14), 0, 5)];
      };
    case S::Gloom:
      return [m, accent](float x, float y) {
        const float glow = std::max(0.0f, 1 - std::fabs(x - 28) / 6) * std::max(0.0f, 1 - std::fabs(y - 30) / 14);
        return mix(shade(m, 1.2f - y / 160.0f), accent, glow * 0.6f);
      };
    case S::Leather:
    case S::Cloth:
    case S::Plate: break;
  }
  return gradient(m, {0, 0}, {56, 84}, 1.3f, 0.6f);
}

// The right half of a garment's outline, from the neck down to the corner
// of its hem, x counted from the middle.
std::vector<Pt> rightSide(const ArmourShape& a) {
  const float sh = a.shoulder;
  if (a.sleeve == Sleeve::Straps) return {{6, 5}, {10, 5}, {11, 17}, {sh, 21}, {a.waist, 44}, {a.hem, a.length}};
  std::vector<Pt> pts{{6, 6}, {a.shoulder - 4, 8}, {a.shoulder, 12}};
  switch (a.sleeve) {
    case Sleeve::None:
    case Sleeve::Straps: pts.push_back({sh - 1, 22}); break;
    case Sleeve::Cap: pts.insert(pts.end(), {{sh + 4, 16}, {sh + 3, 25}, {sh - 3, 26}}); break;
    case Sleeve::Short: pts.insert(pts.end(), {{sh + 9, 31}, {sh + 3, 36}, {sh - 4, 26}}); break;
    case Sleeve::Long: pts.insert(pts.end(), {{sh + 7, 56}, {sh + 1, 58}, {sh - 4, 26}}); break;
    case Sleeve::Bell: pts.insert(pts.end(), {{27, 66}, {sh + 1, 66}, {sh - 4, 28}}); break;
  }
  pts.push_back({a.waist, 44});
  pts.push_back({a.hem, a.length});
  return pts;
}

// The hem from the right corner to the left one, x counted from the middle.
std::vector<Pt> hemLine(const ArmourShape& a) {
  const float h = a.hem, y = a.length;
  std::vector<Pt> pts;
  switch (a.hemShape) {
    case Hem::Straight:
    case Hem::Lames: break;
    case Hem::Rounded:
      for (int i = 1; i < 10; ++i) {
        const float x = h - 2 * h * static_cast<float>(i) / 10;
        pts.push_back({x, y + 3.5f * (1 - (x / h) * (x / h))});
      }
      break;
    case Hem::Torn:
    case Hem::Tatters: {
      // Torn: a ragged edge; in tatters: long strips with deep rents.
      const float depth = a.hemShape == Hem::Tatters ? 22.0f : 5.0f;
      Dice d{static_cast<std::uint32_t>(h * 13 + y)};
      for (int i = 1; i < 12; ++i) pts.push_back({h - 2 * h * static_cast<float>(i) / 12, y - (i % 2 ? 3 + depth * d.next() : 0.0f)});
      break;
    }
    case Hem::Scallops:
      for (int k = 0; k < 6; ++k) {
        for (int i = 1; i <= 4; ++i) {
          const float t = static_cast<float>(i) / 4;
          pts.push_back({h - 2 * h * (static_cast<float>(k) + t) / 6, y + 2.5f * std::sin(kPi * t)});
        }
      }
      break;
    case Hem::Points:
      for (int k = 0; k < 3; ++k) {
        const float x0 = h - 2 * h * static_cast<float>(k) / 3, step = 2 * h / 3;
        pts.push_back({x0 - step * 0.5f, y + 6});
        if (k < 2) pts.push_back({x0 - step, y - 2});
      }
      break;
    case Hem::Split: pts.insert(pts.end(), {{6, y}, {0, y - 9}, {-6, y}}); break;
    case Hem::Open: pts.insert(pts.end(), {{8, y}, {0, 50}, {-8, y}}); break;
    case Hem::Fringe:
      // Strips hanging from the hem with gaps between them.
      for (int k = 0; k < 7; ++k) {
        const float x0 = h - 2 * h * static_cast<float>(k) / 7, x1 = h - 2 * h * static_cast<float>(k + 1) / 7;
        pts.insert(pts.end(), {{x0, y + 5}, {x1 + 1, y + 5}, {x1 + 0.5f, y - 6}, {x1 - 0.5f, y - 6}});
      }
      pts.resize(pts.size() - 2);
      break;
    case Hem::Fur:
      for (int i = 1; i < 16; ++i) pts.push_back({h - 2 * h * static_cast<float>(i) / 16, y + (i % 2 ? 3.5f : 0.0f)});
      break;
    case Hem::Tails: pts.insert(pts.end(), {{h * 0.4f, y}, {0, y - 30}, {-h * 0.4f, y}}); break;
    case Hem::Tassets:
      // Two plates hanging over the thighs, open between them.
      pts.insert(pts.end(), {{h + 1, y + 14}, {3, y + 16}, {2, y - 6}, {-2, y - 6}, {-3, y + 16}, {-h - 1, y + 14}});
      break;
  }
  return pts;
}

void shoulderPieces(Canvas& c, const ArmourShape& a, const Look& l) {
  const Rgb m = a.surface == S::Plate || a.surface == S::Fluted || a.surface == S::Gloom ? l.main : shade(l.main, 0.85f);
  for (float side : {-1.0f, 1.0f}) {
    const float x = 28 + side * std::min(a.shoulder - 1, 19.0f);
    const Paint metal = ball(m, {x - 2, 10}, 10);
    switch (a.pauldron) {
      case Pauldron::None: break;
      case Pauldron::Round: c.ellipse(x, 13, 8, 7.5f, metal); break;
      case Pauldron::Spiked:
        for (float dx : {-3.0f, 3.0f}) c.polygon({{x + dx - 2, 9}, {x + dx + side * 1.5f, 1}, {x + dx + 2, 9}}, solid(shade(m, 1.1f)));
        c.ellipse(x, 13, 8, 7.5f, metal);
        break;
      case Pauldron::Layered:
        for (int i = 2; i >= 0; --i) {
          const float y = 12 + 5 * static_cast<float>(i);
          c.ellipse(x + side * 1.5f * static_cast<float>(i), y, 8.5f - static_cast<float>(i), 5, ball(m, {x - 2, y - 3}, 9));
        }
        break;
      case Pauldron::Horns:
        c.curve({x, 10}, {28 + side * 28, 10}, {28 + side * 23, 1}, 6, 1, lit(l.accent, 56, 30));
        c.ellipse(x, 13, 8, 7.5f, metal);
        break;
      case Pauldron::Wings: c.ellipse(x, 13, 7, 6.5f, metal); break;
      case Pauldron::Pads: c.rect(x - 7, 8, x + 7, 19, lit(m, 56, 30)); break;
    }
  }
}

// The collar: parts of it lie behind the garment, parts in front.
void collarPiece(Canvas& c, const ArmourShape& a, const Look& l, bool behind) {
  const Rgb m = l.main;
  switch (a.collar) {
    case Collar::Hood:
      if (behind) c.ellipse(28, 11, 11.5f, 10.5f, lit(shade(m, 0.9f), 40, 22));
      else c.ellipse(28, 12, 6, 7, solid(kHole));
      break;
    case Collar::Cowl:
      if (behind) c.polygon({{15, 18}, {17, 6}, {28, 1}, {39, 6}, {41, 18}}, lit(shade(m, 0.9f), 40, 22));
      else c.polygon({{22, 17}, {23, 9}, {28, 5}, {33, 9}, {34, 17}}, solid(kHole));
      break;
    case Collar::High:
      if (!behind) {
        c.polygon({{19, 11}, {20, 2}, {36, 2}, {37, 11}}, lit(shade(m, 1.1f), 40, 12));
        c.ellipse(28, 3, 7, 1.6f, solid(kHole));
      }
      break;
    case Collar::VNeck:
      if (!behind) c.polygon({{21, 5}, {28, 22}, {35, 5}}, solid(kHole));
      break;
    case Collar::Round:
      if (!behind) c.polygon({{21, 5}, {24, 10}, {28, 11.5f}, {32, 10}, {35, 5}}, solid(kHole));
      break;
    case Collar::Lapels:
      if (!behind) {
        // A shirt, a tie and the lapels of the coat.
        c.polygon({{22, 6}, {28, 16}, {34, 6}, {32, 30}, {28, 36}, {24, 30}}, solid(l.accent));
        c.polygon({{26.5f, 14}, {29.5f, 14}, {29, 30}, {28, 32}, {27, 30}}, solid(kRed));
        c.polygon({{20, 4}, {26, 26}, {21, 26}}, solid(shade(m, 0.7f)));
        c.polygon({{36, 4}, {30, 26}, {35, 26}}, solid(shade(m, 0.7f)));
        c.polygon({{21, 5}, {28, 12}, {35, 5}}, solid(kHole));
      }
      break;
    case Collar::None: break;
  }
}

void cloakCut(Canvas& c, const ArmourShape& a, const Look& l) {
  collarPiece(c, a, l, true);
  const float y = a.length;
  std::vector<Pt> pts{{28 - a.shoulder, 7}, {28 + a.shoulder, 7}, {28 + a.hem, y}};
  for (const Pt& p : hemLine(a)) pts.push_back({28 + p.x, p.y});
  pts.push_back({28 - a.hem, y});
  c.polygon(pts, surfacePaint(a.surface, l.main, l.accent));
  // Folds.
  for (float x : {-0.55f, 0.0f, 0.55f}) {
    const float top = 28 + x * a.shoulder, bottom = 28 + x * a.hem;
    c.polygon({{top - 0.8f, 14}, {top + 0.8f, 14}, {bottom + 1.5f, y - 1}, {bottom - 1.5f, y - 1}},
              solid(a.surface == S::Rainbow ? Rgb{40, 20, 40} : shade(l.main, 0.6f)));
  }
  collarPiece(c, a, l, false);
  const Pt clasp{28, a.collar == Collar::Cowl ? 19.5f : 12};
  c.ellipse(clasp.x, clasp.y, 3.5f, 3.5f, ball(l.accent == kRed ? kGold : l.accent, clasp, 3.5f));
}

void ribCage(Canvas& c, const Look& l) {
  // Bones linked by chain: a spine, ribs hung from it, and short chains
  // joining the ends of the ribs down each side.
  const Paint bone = lit(l.main, 56, 84);
  const Paint chain = solid(l.accent);
  for (float side : {-1.0f, 1.0f}) {
    // The collar bones and the shoulder blades.
    c.curve({28, 9}, {28 + side * 10, 6}, {28 + side * 19, 11}, 4, 3, bone);
    c.ellipse(28 + side * 19, 13, 6, 5, ball(l.main, {28 + side * 17, 11}, 6));
    for (int i = 0; i < 6; ++i) {
      const float y = 17 + 8.5f * static_cast<float>(i);
      const float reach = 18 - 1.3f * static_cast<float>(i);
      c.curve({28, y}, {28 + side * (reach + 3), y - 3}, {28 + side * reach, y + 5}, 3.4f, 2.4f, bone);
      if (i < 5) {
        for (int k = 0; k < 3; ++k) {
          const Pt p{28 + side * (reach - 0.5f), y + 6.5f + 1.8f * static_cast<float>(k)};
          c.ring(p.x, p.y, 1.1f, 1.1f, 0.6f, chain);
        }
      }
    }
  }
  for (float y = 7; y < 68; y += 4.2f) {
    c.ellipse(28, y + 1.8f, 3.2f, 2, ball(l.main, {27, y + 1}, 3.2f));
    c.rect(26.8f, y + 3.4f, 29.2f, y + 4.2f, chain);
  }
  // The hip bones.
  c.polygon({{16, 66}, {22, 62}, {28, 66}, {34, 62}, {40, 66}, {38, 74}, {31, 77}, {28, 72}, {25, 77}, {18, 74}}, bone);
}

}  // namespace

void armour(Canvas& c, const Look& l) {
  const ArmourShape& a = row(kArmours, l.variant);
  // Drawn on 56 x 84 units; a 56 x 56 picture takes the garment smaller.
  const float k = static_cast<float>(c.height()) / 84;
  c.setTransform({k, 0, 28 - 28 * k, 0, k, 0});
  if (a.cut == Cut::Ribs) {
    ribCage(c, l);
  } else if (a.cut == Cut::Cloak) {
    cloakCut(c, a, l);
  } else {
    collarPiece(c, a, l, true);
    const std::vector<Pt> right = rightSide(a);
    std::vector<Pt> outline;
    for (const Pt& p : right) outline.push_back({28 + p.x, p.y});
    for (const Pt& p : hemLine(a)) outline.push_back({28 + p.x, p.y});
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back({28 - it->x, it->y});
    if (a.legs) {
      for (float side : {-1.0f, 1.0f}) {
        c.polygon({{28 + side * 3, a.length - 2}, {28 + side * 13, a.length - 2}, {28 + side * 12, 83}, {28 + side * 3.5f, 83}}, lit(l.main, 56, 84));
        c.rect(28 + side * 3.5f, 70, 28 + side * 12.5f, 72, solid(shade(l.main, 0.5f)));
      }
    }
    if (a.pauldron == Pauldron::Wings) {
      // Great wings behind the shoulders, feathered along their lower edge.
      for (float side : {-1.0f, 1.0f}) {
        std::vector<Pt> wing{{28 + side * 10, 12}, {28 + side * 22, 2}, {28 + side * 27, 3}, {28 + side * 27, 40}};
        for (int i = 0; i < 6; ++i) {
          const float t = static_cast<float>(i) / 5;
          wing.push_back({28 + side * (27 - 12 * t), 40 + 22 * t});
          wing.push_back({28 + side * (24 - 12 * t), 37 + 20 * t});
        }
        c.polygon(wing, gradient(l.accent == kRed ? kWhite : l.accent, {28, 0}, {28 + side * 27, 60}, 1.1f, 0.7f));
      }
    }
    c.polygon(outline, surfacePaint(a.surface, l.main, l.accent));
    for (int i = 0; i < a.holes; ++i) {
      constexpr Pt kHoles[] = {{22, 30}, {34, 54}, {24, 64}, {35, 22}};
      c.ellipse(kHoles[i].x, kHoles[i].y, 3, 2.4f, solid(kHole));
    }
    const Rgb m = l.main;
    const bool plate = a.surface == S::Plate || a.surface == S::Fluted || a.surface == S::Gloom;
    if (plate) {
      // A breastplate with its ridge.
      c.polygon({{28 - a.waist + 1, 18}, {28 + a.waist - 1, 18}, {28 + a.waist - 3, 44}, {28, 50}, {28 - a.waist + 3, 44}}, lit(shade(m, 1.1f), 56, 84));
      c.line({28, 18}, {28, 48}, 1.2f, solid(shade(m, 0.65f)));
    }
    if (a.hemShape == Hem::Lames) {
      // A skirt of plates, each a little wider.
      for (int i = 0; i < 3; ++i) {
        const float y = a.length - 16 + 6 * static_cast<float>(i);
        const float w = a.waist + 1 + 1.5f * static_cast<float>(i);
        c.rect(28 - w, y, 28 + w, y + 5, lit(shade(m, 0.95f), 56, 84));
        c.rect(28 - w, y + 5, 28 + w, y + 6, solid(shade(m, 0.4f)));
      }
    }
    if (a.sleeve == Sleeve::Bell) {
      // The wide sleeves stand out from the body, trimmed at their ends.
      for (float side : {-1.0f, 1.0f}) {
        c.line({28 + side * (a.shoulder - 4), 28}, {28 + side * (a.shoulder + 1), 65}, 1.2f, solid(shade(m, 0.55f)));
        c.polygon({{28 + side * (a.shoulder + 1), 62}, {28 + side * 27, 62}, {28 + side * 27, 66}, {28 + side * (a.shoulder + 1), 66}}, solid(l.accent));
      }
    }
    if (a.hemShape == Hem::Open) {
      for (float side : {-1.0f, 1.0f}) c.line({28 + side * 1.2f, 51}, {28 + side * 9.2f, a.length - 0.5f}, 1.4f, solid(l.accent));
    }
    if (a.belt) {
      c.rect(28 - a.waist, 44, 28 + a.waist, 48.5f, solid(l.accent == kGold ? kGold : shade(l.accent, 0.9f)));
      c.rect(25, 43.5f, 31, 49, solid(kBrass));
    }
    if (a.sleeve == Sleeve::Long && plate) {
      // Gauntlets at the ends of the arms.
      for (float side : {-1.0f, 1.0f}) {
        const Pt hand{28 + side * (a.shoulder + 4), 58};
        c.ellipse(hand.x, hand.y, 3.5f, 3, ball(shade(m, 0.9f), hand, 3.5f));
      }
    }
    collarPiece(c, a, l, false);
    shoulderPieces(c, a, l);
    if (a.gem) c.ellipse(28, 30, 3.5f, 3.5f, ball(l.accent, {28, 30}, 3.5f));
    if (a.beast) {
      // A demon's claws at the ends of the arms, and its tail.
      for (float side : {-1.0f, 1.0f}) {
        const Pt hand{28 + side * (a.shoulder + 4), 60};
        for (float dx : {-3.0f, 0.0f, 3.0f}) c.curve(hand, {hand.x + dx * 1.3f, hand.y + 5}, {hand.x + dx * 0.8f + side * 2, hand.y + 9}, 2, 0.4f, solid(l.accent));
      }
      c.curve({34, a.length - 6}, {50, a.length + 2}, {53, a.length - 12}, 3.5f, 1.5f, lit(m, 56, 84));
      c.polygon({{50, a.length - 12}, {53, a.length - 20}, {56, a.length - 12}}, lit(m, 56, 84));
    }
  }
  c.resetTransform();
}

}  // namespace kve::gfx::art
