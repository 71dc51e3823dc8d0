// Helms, crowns and caps.
#include <cmath>
#include <span>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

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

}  // namespace kve::gfx::art
