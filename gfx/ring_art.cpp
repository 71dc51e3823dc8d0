// Gold and rings.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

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

// Where a ring's setting sits: the top of the band, the setting's size and
// the metal that holds the stone.
struct SettingAt {
  float top, r;
  Paint metal;
};

void roundSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.rect(14 - r * 0.8f, top - 1, 14 + r * 0.8f, top + 2, s.metal);
  c.ellipse(14, top - r * 0.5f, r, r, ball(l.accent, {14, top - r * 0.5f}, r));
}

void squareSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.rect(14 - r, top - r * 1.7f, 14 + r, top + 0.8f, s.metal);
  c.rect(14 - r + 1, top - r * 1.7f + 1, 14 + r - 1, top - 0.2f, gradient(l.accent, {14 - r, top - r * 2}, {14 + r, top}, 1.2f, 0.7f));
  c.line({14 - r + 1, top - r * 1.7f + 1}, {14 + r - 1, top - 0.2f}, 0.6f, solid(kWhite));
}

// A long stone pointed at both ends, lying across the band.
void marquiseSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.ellipse(14, top - 1.5f, r + 1, r * 0.5f, s.metal);
  c.polygon({{14 - r, top - 1.5f}, {14 - r * 0.4f, top - 1.5f - r * 0.42f}, {14 + r * 0.4f, top - 1.5f - r * 0.42f}, {14 + r, top - 1.5f},
             {14 + r * 0.4f, top - 1.5f + r * 0.42f}, {14 - r * 0.4f, top - 1.5f + r * 0.42f}},
            gradient(l.accent, {14 - r, top - 4}, {14 + r, top + 2}, 1.4f, 0.6f));
}

// A large cut stone: its table, its crown and its point.
void brilliantSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.polygon({{14 - r, top - r * 0.9f}, {14 - r * 0.55f, top - r * 1.55f}, {14 + r * 0.55f, top - r * 1.55f}, {14 + r, top - r * 0.9f}, {14, top + 0.5f}},
            gradient(l.accent, {14 - r, top - r * 1.5f}, {14 + r, top}, 1.1f, 0.7f));
  c.polygon({{14 - r, top - r * 0.9f}, {14 + r, top - r * 0.9f}, {14, top + 0.5f}}, solid(shade(l.accent, 0.8f)));
  c.line({14 - r * 0.5f, top - r * 0.9f}, {14, top}, 0.5f, solid(kWhite));
}

void triangleSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.polygon({{14 - r, top + 1}, {14, top - r * 1.5f}, {14 + r, top + 1}}, s.metal);
  c.polygon({{14 - r + 1.8f, top}, {14, top - r * 1.5f + 2.2f}, {14 + r - 1.8f, top}}, gradient(l.accent, {14, top - r}, {14, top}, 1.4f, 0.7f));
}

// Three stones in a clover.
void trefoilSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  for (Pt p : {Pt{14, top - r * 1.5f}, Pt{14 - r, top - r * 0.2f}, Pt{14 + r, top - r * 0.2f}}) c.ellipse(p.x, p.y, r, r, ball(l.accent, p, r));
}

void orbSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.rect(14 - 2.5f, top - 2, 14 + 2.5f, top + 1.5f, s.metal);
  c.ellipse(14, top - r * 0.8f, r, r, ball(l.accent, {14, top - r * 0.8f}, r));
}

// A shield with a rim, parted down the middle.
void shieldSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.polygon({{14 - r, top - r * 1.6f}, {14 + r, top - r * 1.6f}, {14 + r, top - r * 0.5f}, {14, top + 1.5f}, {14 - r, top - r * 0.5f}}, s.metal);
  c.polygon({{14 - r + 1.3f, top - r * 1.6f + 1.3f}, {14 + r - 1.3f, top - r * 1.6f + 1.3f}, {14 + r - 1.3f, top - r * 0.55f}, {14, top - 0.5f},
             {14 - r + 1.3f, top - r * 0.55f}},
            gradient(l.accent, {14, top - r * 1.6f}, {14, top}, 1.3f, 0.7f));
  c.line({14, top - r * 1.6f + 1.3f}, {14, top - 0.5f}, 0.9f, solid(l.main));
}

// A knuckle plate with studs.
void plateSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.rect(14 - r, top - r * 0.7f, 14 + r, top + 1.5f, gradient(l.main, {14 - r, top - r}, {14 + r, top + 2}, 1.35f, 0.6f));
  for (int i = 0; i < 4; ++i) {
    const Pt p{14 - r * 0.75f + r * 0.5f * static_cast<float>(i), top - r * 0.7f};
    c.ellipse(p.x, p.y, 1.6f, 1.6f, ball(l.accent, p, 1.6f));
  }
}

// A stone in a flame rising from the band.
void flameSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.polygon({{14 - r, top + 1}, {14 - r * 1.1f, top - r * 0.8f}, {14 - r * 0.5f, top - r * 0.6f}, {14 - r * 0.6f, top - r * 1.6f}, {14 - r * 0.1f, top - r * 1.1f},
             {14 + r * 0.2f, top - r * 2.1f}, {14 + r * 0.5f, top - r * 1.0f}, {14 + r * 1.0f, top - r * 1.5f}, {14 + r * 1.0f, top - r * 0.6f}, {14 + r, top + 1}},
            gradient(kOrange, {14, top - r * 2}, {14, top}, 1.2f, 0.8f));
  c.ellipse(14, top - r * 0.45f, r * 0.5f, r * 0.5f, ball(l.accent, {14, top - r * 0.45f}, r * 0.5f));
}

// A crown of prongs round the stone.
void prongsSetting(Canvas& c, const SettingAt& s, const Look& l) {
  const float top = s.top, r = s.r;
  c.polygon({{14 - r * 1.2f, top + 1}, {14 - r * 1.3f, top - r * 1.5f}, {14 - r * 0.6f, top - r * 0.6f}, {14, top - r * 1.8f}, {14 + r * 0.6f, top - r * 0.6f},
             {14 + r * 1.3f, top - r * 1.5f}, {14 + r * 1.2f, top + 1}},
            solid(l.main));
  c.ellipse(14, top - r * 0.2f, r * 0.75f, r * 0.75f, ball(l.accent, {14, top - r * 0.2f}, r * 0.75f));
}

void setting(Canvas& c, const RingShape& ring, const Look& l) {
  const SettingAt s{ring.cy - ring.ry, ring.size, solid(shade(l.main, 0.8f))};
  switch (ring.setting) {
    case Setting::None: break;
    case Setting::Round: roundSetting(c, s, l); break;
    case Setting::Square: squareSetting(c, s, l); break;
    case Setting::Marquise: marquiseSetting(c, s, l); break;
    case Setting::Brilliant: brilliantSetting(c, s, l); break;
    case Setting::Triangle: triangleSetting(c, s, l); break;
    case Setting::Trefoil: trefoilSetting(c, s, l); break;
    case Setting::Orb: orbSetting(c, s, l); break;
    case Setting::Shield: shieldSetting(c, s, l); break;
    case Setting::Plate: plateSetting(c, s, l); break;
    case Setting::Flame: flameSetting(c, s, l); break;
    case Setting::Prongs: prongsSetting(c, s, l); break;
  }
}

// The metal of a band, lit across the picture.
Paint bandMetal(Rgb colour) { return gradient(colour, {4, 4}, {24, 26}, 1.35f, 0.55f); }

// Two bands linked, one of each metal.
void twinBands(Canvas& c, const RingShape& s, const Paint& metal, const Look& l) {
  c.ring(10.5f, s.cy, s.rx, s.ry, s.thick, metal);
  c.ring(17.5f, s.cy, s.rx, s.ry, s.thick, bandMetal(l.accent));
  c.polygon(ellipsePoints(10.5f + s.rx - s.thick / 2, s.cy - 2.5f, s.thick / 2, 2.5f), metal);
}

// A snake coiled twice round the finger, its head raised.
void coiledBand(Canvas& c, const RingShape& s, const Paint& metal, const Look& l) {
  c.ring(14, s.cy + 3, s.rx, s.ry, s.thick, metal);
  c.ring(14, s.cy - 3, s.rx, s.ry, s.thick, bandMetal(shade(l.main, 1.1f)));
  c.ellipse(14 + s.rx + 0.5f, s.cy - 6, 3, 2.2f, solid(l.main));
  c.ellipse(14 + s.rx + 1.2f, s.cy - 6.5f, 0.8f, 0.8f, solid(l.accent));
}

// A wide band seen from above its edge: a short tube, set with stars.
void tubeBand(Canvas& c, const RingShape& s, const Paint& metal, const Look& l) {
  const float h = 8;
  c.ellipse(14, s.cy + h / 2, s.rx, s.ry, metal);
  c.rect(14 - s.rx, s.cy - h / 2, 14 + s.rx, s.cy + h / 2, metal);
  c.ellipse(14, s.cy - h / 2, s.rx, s.ry, solid(shade(l.main, 1.2f)));
  c.ellipse(14, s.cy - h / 2, s.rx - s.thick, s.ry - s.thick * 0.6f, solid(kHole));
  for (float x : {8.0f, 14.0f, 20.0f}) c.polygon(starPoints({x, s.cy + h / 2 + 1}, 2.2f, 0.8f, 8), solid(l.accent));
}

void band(Canvas& c, const RingShape& s, const Look& l) {
  const Paint metal = bandMetal(l.main);
  switch (s.band) {
    case Band::Twin: twinBands(c, s, metal, l); break;
    case Band::Coil: coiledBand(c, s, metal, l); break;
    case Band::Tube: tubeBand(c, s, metal, l); break;
    case Band::Waves: wavyRing(c, 14, s.cy, s.rx, s.thick, metal); break;
    default: c.ring(14, s.cy, s.rx, s.ry, s.thick, metal); break;
  }
}

// Thorns standing out all round the band.
void thorns(Canvas& c, const RingShape& s, const Paint& paint) {
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 8;
    const Pt base{14 + (s.rx - 0.5f) * std::cos(a), s.cy + (s.ry - 0.5f) * std::sin(a)};
    const Pt tip{14 + 13 * std::cos(a + 0.25f), s.cy + 12.5f * std::sin(a + 0.25f)};
    c.polygon({{base.x - 1.3f * std::sin(a), base.y + 1.3f * std::cos(a)}, tip, {base.x + 1.3f * std::sin(a), base.y - 1.3f * std::cos(a)}}, paint);
  }
}

// Blood running from the band.
void bloodDrops(Canvas& c, const RingShape& s) {
  for (Pt p : {Pt{10.5f, s.cy + s.ry + 3.5f}, Pt{17, s.cy + s.ry + 5.5f}}) {
    c.polygon({{p.x - 1.8f, p.y}, {p.x, p.y - 4.5f}, {p.x + 1.8f, p.y}}, solid(kRed));
    c.ellipse(p.x, p.y, 1.8f, 1.8f, ball(kRed, p, 1.8f));
  }
  c.polygon({{9.8f, s.cy + s.ry - 1}, {11.2f, s.cy + s.ry - 1}, {10.5f, s.cy + s.ry + 2}}, solid(kRed));
}

// Lightning leaping from the band to the corners.
void bolts(Canvas& c, const RingShape& s, const Paint& paint) {
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
    const float ca = std::cos(a), sa = std::sin(a);
    auto at = [&](float along, float side) { return Pt{14 + ca * along - sa * side, s.cy + sa * along + ca * side}; };
    c.polygon({at(s.rx - 1, -1.2f), at(s.rx + 3.5f, 1.5f), at(s.rx + 3.2f, -0.5f), at(s.rx + 8, 0.8f), at(s.rx + 4.5f, 2.8f), at(s.rx + 4.8f, 0.9f), at(s.rx - 0.5f, 1.2f)},
              paint);
  }
}

// The grain of a band carved from wood.
void grain(Canvas& c, const RingShape& s, const Look& l) {
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 10;
    c.line({14 + (s.rx - s.thick + 0.8f) * std::cos(a), s.cy + (s.ry - s.thick + 0.8f) * std::sin(a)},
           {14 + (s.rx - 0.8f) * std::cos(a + 0.3f), s.cy + (s.ry - 0.8f) * std::sin(a + 0.3f)}, 0.7f, solid(shade(l.main, 0.6f)));
  }
}

}  // namespace

void ring(Canvas& c, const Look& l) {
  const RingShape& s = row(kRings, l.variant);
  band(c, s, l);
  const Paint deco = solid(l.accent);
  switch (s.band) {
    case Band::Thorns: thorns(c, s, deco); break;
    case Band::Drops: bloodDrops(c, s); break;
    case Band::Bolts: bolts(c, s, deco); break;
    case Band::Grain: grain(c, s, l); break;
    default: break;
  }
  setting(c, s, l);
}

}  // namespace kve::gfx::art
