// Amulets and the ankh.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

// Amulets: a chain and a pendant, each after the amulet's name.
enum class Chain { Links, Beads, Cord };
enum class Pendant { Eye, Diamond, Drop, Shield, Flower, Globe, Pentagram, Rock, Sun, Cross, Hexagram };

struct AmuletShape {
  Chain chain;
  float x0, x1;  // where the chain leaves the top of the picture
  float sag;     // how far the chain bows outwards (0: straight, a V)
  Pendant pendant;
  float cy;      // middle of the pendant
  float size;
};

// clang-format off
const AmuletShape kAmulets[] = {
    {Chain::Links, 2,  26, 5, Pendant::Eye,       19.5f, 9.5f},  // 2C Optic Amulet
    {Chain::Links, 4,  24, 0, Pendant::Diamond,   18.0f, 8.0f},  // 2D Amulet
    {Chain::Cord,  8,  20, 0, Pendant::Drop,      19.0f, 5.0f},  // 2E Black Amulet
    {Chain::Links, 3,  25, 4, Pendant::Shield,    18.5f, 6.5f},  // AA Amulet of Warding
    {Chain::Beads, 6,  22, 1, Pendant::Flower,    17.5f, 8.5f},  // AB Flower Amulet
    {Chain::Links, 4,  24, 3, Pendant::Globe,     18.5f, 6.5f},  // AC Globe Amulet
    {Chain::Cord,  5,  23, 0, Pendant::Pentagram, 18.0f, 8.5f},  // AF Pentagram Amulet
    {Chain::Cord,  9,  19, 0, Pendant::Rock,      18.0f, 8.5f},  // B2 Dark Rock Amulet
    {Chain::Links, 9,  19, 0, Pendant::Sun,       17.5f, 10.0f}, // B4 Auric Amulet
    {Chain::Beads, 3,  25, 3, Pendant::Cross,     18.0f, 8.5f},  // B7 Acolyte's Amulet
    {Chain::Links, 5,  23, 2, Pendant::Hexagram,  18.0f, 9.0f},  // B9 Hexagram Amulet
};
// clang-format on

constexpr float kMiddle = 14;       // the amulets hang down the middle of the picture
constexpr float kChainTop = 1.5f;   // where the chain leaves the top of the picture
constexpr float kBead = 1.3f;       // radius of a link or a bead of the chain
constexpr float kLoop = 1.6f;       // radius of the loop that holds the pendant

// The outlines of the pendants, in units of the pendant's size.
constexpr Pt kEyeLids[] = {{-1, 0}, {-0.45f, -0.6f}, {0.45f, -0.6f}, {1, 0}, {0.45f, 0.6f}, {-0.45f, 0.6f}};
constexpr Pt kDrop[] = {{-0.45f, -1.1f}, {0.45f, -1.1f}, {1, 0.4f}, {0, 1.75f}, {-1, 0.4f}};
constexpr Pt kShieldFace[] = {{-1, -1}, {1, -1}, {1, 0.2f}, {0, 1.35f}, {-1, 0.2f}};
constexpr Pt kRock[] = {{-1, -0.2f}, {-0.4f, -0.9f}, {0.5f, -0.8f}, {1, -0.1f}, {0.8f, 0.8f}, {0.1f, 1.1f}, {-0.7f, 0.8f}};
constexpr Pt kRockFacet[] = {{-0.4f, -0.9f}, {0.5f, -0.8f}, {0.05f, -0.1f}};
constexpr Pt kTriangleUp[] = {{0, -1}, {0.87f, 0.5f}, {-0.87f, 0.5f}};
constexpr Pt kTriangleDown[] = {{0, 1}, {0.87f, -0.5f}, {-0.87f, -0.5f}};

// One run of the chain, from the top of the picture bowing down to the loop.
void chainRun(Canvas& c, const AmuletShape& s, float x, Pt loop, Rgb metal, const Look& l) {
  const Pt from{x, kChainTop};
  const Pt bend{x + (x < kMiddle ? -s.sag : s.sag), (from.y + loop.y) * 0.7f};
  if (s.chain == Chain::Cord) {
    c.curve(from, bend, loop, 1.0f, 1.0f, solid(s.pendant == Pendant::Drop ? Rgb{110, 100, 90} : kLeather));
    return;
  }
  const int n = s.chain == Chain::Beads ? 7 : 9;
  for (int i = 0; i <= n; ++i) {
    const Pt p = onCurve(from, bend, loop, static_cast<float>(i) / static_cast<float>(n));
    if (s.chain == Chain::Links) {
      c.ring(p.x, p.y, kBead, kBead, 0.7f, solid(shade(metal, i % 2 ? 1.2f : 0.85f)));
    } else {
      c.ellipse(p.x, p.y, kBead, kBead, ball(i % 2 ? l.accent : metal, p, kBead));
    }
  }
}

void eyePendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kEyeLids), solid(l.main));
  c.ellipse(m.x, m.y, r * 0.72f, r * 0.42f, solid(kWhite));
  c.ellipse(m.x, m.y, r * 0.36f, r * 0.36f, solid(l.accent));
  c.ellipse(m.x, m.y, r * 0.16f, r * 0.16f, solid({10, 10, 10}));
}

void diamondPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon({{m.x, m.y - r - 1}, {m.x + r, m.y}, {m.x, m.y + r + 1}, {m.x - r, m.y}}, lit(l.main, 22, 28));
  c.ellipse(m.x, m.y, r * 0.55f, r * 0.55f, ball(l.accent, m, r * 0.55f));
}

// A long black drop.
void dropPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kDrop), gradient(l.accent, {m.x - r, m.y - r}, {m.x + r, m.y + r}, 1.5f, 0.7f));
  c.ellipse(m.x - r * 0.35f, m.y, r * 0.2f, r * 0.5f, solid(mix(l.accent, kWhite, 0.4f)));
}

// A shield with a rim and a white cross.
void shieldPendant(Canvas& c, Pt m, float r, const Look& l) {
  constexpr float kRim = 1.2f;
  c.polygon(scaled(m, r, kShieldFace), lit(l.main, 22, 28));
  c.polygon({{m.x - r + kRim, m.y - r + kRim}, {m.x + r - kRim, m.y - r + kRim}, {m.x + r - kRim, m.y + r * 0.15f}, {m.x, m.y + r * 1.1f},
             {m.x - r + kRim, m.y + r * 0.15f}},
            solid(l.accent));
  c.rect(m.x - 0.8f, m.y - r + 2, m.x + 0.8f, m.y + r * 0.8f, solid(kWhite));
  c.rect(m.x - r * 0.6f, m.y - r * 0.4f, m.x + r * 0.6f, m.y - r * 0.4f + 1.6f, solid(kWhite));
}

// Five petals round a yellow heart.
void flowerPendant(Canvas& c, Pt m, float r, const Look& l) {
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
    const Pt p{m.x + r * 0.55f * std::cos(a), m.y + r * 0.55f * std::sin(a)};
    c.ellipse(p.x, p.y, r * 0.45f, r * 0.45f, ball(l.accent, p, r * 0.45f));
  }
  c.ellipse(m.x, m.y, r * 0.33f, r * 0.33f, ball(kYellow, m, r * 0.33f));
}

// A globe with its ring round it.
void globePendant(Canvas& c, Pt m, float r, const Look& l) {
  c.ellipse(m.x, m.y, r, r, ball(l.accent, m, r));
  c.ring(m.x, m.y, r * 0.5f, r, 0.8f, solid(l.main));
  c.ring(m.x, m.y, r * 1.9f, r * 0.55f, 1.4f, solid(l.main));
}

// A star drawn in a ring, the background showing through.
void pentagramPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.ring(m.x, m.y, r, r, 1.4f, solid(l.main));
  std::vector<Pt> pts;
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
    pts.push_back({m.x + (r - 1) * std::cos(a), m.y + (r - 1) * std::sin(a)});
  }
  for (int i = 0; i < 5; ++i) c.line(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 2) % 5)], 1.1f, solid(l.accent));
}

// A rough stone with one bright facet, bound by a wire.
void rockPendant(Canvas& c, Pt m, float r, Rgb metal, const Look& l) {
  c.polygon(scaled(m, r, kRock), lit(l.accent, 22, 27));
  c.polygon(scaled(m, r, kRockFacet), solid(shade(l.accent, 1.4f)));
  c.line({m.x - r * 0.9f, m.y}, {m.x + r * 0.9f, m.y + r * 0.2f}, 0.8f, solid(metal));
}

void sunPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(starPoints(m, r, r * 0.55f, 24), solid(shade(l.main, 1.15f)));
  c.ellipse(m.x, m.y, r * 0.55f, r * 0.55f, ball(l.main, m, r * 0.55f));
}

void crossPendant(Canvas& c, Pt m, float r, const Look& l) {
  constexpr float kHalfBar = 1.5f;  // half the width of the bars
  c.rect(m.x - kHalfBar, m.y - r, m.x + kHalfBar, m.y + r, lit(l.main, 22, 28));
  c.rect(m.x - r * 0.65f, m.y - r * 0.45f, m.x + r * 0.65f, m.y - r * 0.45f + 2 * kHalfBar, lit(l.main, 22, 28));
  c.ellipse(m.x, m.y - r * 0.45f + kHalfBar, 1.2f, 1.2f, solid(l.accent));
}

void hexagramPendant(Canvas& c, Pt m, float r, const Look& l) {
  c.polygon(scaled(m, r, kTriangleUp), solid(l.main));
  c.polygon(scaled(m, r, kTriangleDown), solid(shade(l.main, 0.8f)));
  c.ellipse(m.x, m.y, r * 0.3f, r * 0.3f, solid(l.accent));
}

}  // namespace

void amulet(Canvas& c, const Look& l) {
  const AmuletShape& s = row(kAmulets, l.variant);
  const Rgb metal = s.pendant == Pendant::Rock ? kSilver : l.main;
  const Pt loop{kMiddle, s.cy - s.size - 1};
  for (float x : {s.x0, s.x1}) chainRun(c, s, x, loop, metal, l);
  c.ring(loop.x, loop.y, kLoop, kLoop, 0.8f, solid(metal));
  const Pt m{kMiddle, s.cy};
  const float r = s.size;
  switch (s.pendant) {
    case Pendant::Eye: eyePendant(c, m, r, l); break;
    case Pendant::Diamond: diamondPendant(c, m, r, l); break;
    case Pendant::Drop: dropPendant(c, m, r, l); break;
    case Pendant::Shield: shieldPendant(c, m, r, l); break;
    case Pendant::Flower: flowerPendant(c, m, r, l); break;
    case Pendant::Globe: globePendant(c, m, r, l); break;
    case Pendant::Pentagram: pentagramPendant(c, m, r, l); break;
    case Pendant::Rock: rockPendant(c, m, r, metal, l); break;
    case Pendant::Sun: sunPendant(c, m, r, l); break;
    case Pendant::Cross: crossPendant(c, m, r, l); break;
    case Pendant::Hexagram: hexagramPendant(c, m, r, l); break;
  }
}

void ankh(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 24, 27);
  c.ring(14, 7.5f, 5.5f, 6.5f, 2.6f, metal);
  c.rect(4, 13, 24, 16.5f, metal);
  c.polygon({{12.2f, 13}, {15.8f, 13}, {17, 27}, {11, 27}}, metal);
  c.ellipse(14, 14.8f, 1.8f, 1.8f, ball(l.accent, {14, 14.8f}, 1.8f));
}

}  // namespace kve::gfx::art
