// Body armour and clothes, robes and cloaks.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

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

// Mail of small links, or of large rings, in staggered rows.
Paint mailPaint(Rgb m, bool big) {
  return [m, big](float x, float y) {
    const float cell = big ? 3.5f : 2.5f;
    const int row = static_cast<int>(y / cell);
    const float fx = x / cell + (row % 2 ? 0.5f : 0.0f);
    const float d = std::fabs(fx - std::floor(fx) - 0.5f);
    return shade(m, d < 0.22f ? 0.55f : 1.1f - y / 200.0f);
  };
}

// Rows of scales, each row overlapping the one below.
Paint scalesPaint(Rgb m) {
  return [m](float x, float y) {
    const int row = static_cast<int>(y / 4);
    const float fx = (x + (row % 2 ? 2.5f : 0.0f)) / 5;
    const float u = fx - std::floor(fx) - 0.5f, t = y / 4 - std::floor(y / 4);
    return shade(m, (u * u * 4 + (1 - t)) < 0.8f ? 1.2f : 0.7f);
  };
}

// Leather set with metal studs.
Paint studsPaint(Rgb m) {
  return [m](float x, float y) {
    const float u = x / 6 - std::floor(x / 6), t = y / 6 - std::floor(y / 6);
    return (u - 0.5f) * (u - 0.5f) + (t - 0.5f) * (t - 0.5f) < 0.05f ? Rgb{200, 200, 210} : shade(m, 1.0f - y / 300.0f);
  };
}

// Cloth stitched in diamonds.
Paint quiltPaint(Rgb m) {
  return [m](float x, float y) {
    const float a = (x + y) / 7, b = (x - y) / 7;
    const bool seam = std::fabs(a - std::round(a)) < 0.08f || std::fabs(b - std::round(b)) < 0.08f;
    return shade(m, seam ? 0.6f : 1.05f);
  };
}

// Upright strips of metal.
Paint splintPaint(Rgb m) {
  return [m](float x, float y) {
    const float u = x / 5 - std::floor(x / 5);
    return shade(m, u < 0.15f ? 0.5f : 0.9f + 0.5f * u - y / 300.0f);
  };
}

// Plate fluted outwards from the middle.
Paint flutedPaint(Rgb m) {
  return [m](float x, float y) {
    const float u = std::fabs(x - 28) / 4 - std::floor(std::fabs(x - 28) / 4);
    return shade(m, 0.75f + 0.6f * u - y / 250.0f);
  };
}

// Cloth with dark stains.
Paint stainedPaint(Rgb m) {
  return [m](float x, float y) {
    const float a = std::sin(x * 0.35f) * std::cos(y * 0.23f) + std::sin((x + y) * 0.13f);
    return shade(m, (a > 1.1f ? 0.6f : 1.05f) - y / 300.0f);
  };
}

// Bands of the six colours of the rainbow, from the top down.
Paint rainbowPaint() {
  return [](float, float y) {
    constexpr Rgb kBands[] = {{220, 40, 40}, {240, 140, 30}, {230, 210, 50}, {60, 180, 70}, {50, 90, 220}, {130, 60, 190}};
    return kBands[std::clamp(static_cast<int>(y / 14), 0, 5)];
  };
}

// Dark plate glowing in the middle of the chest.
Paint gloomPaint(Rgb m, Rgb accent) {
  return [m, accent](float x, float y) {
    const float glow = std::max(0.0f, 1 - std::fabs(x - 28) / 6) * std::max(0.0f, 1 - std::fabs(y - 30) / 14);
    return mix(shade(m, 1.2f - y / 160.0f), accent, glow * 0.6f);
  };
}

Paint surfacePaint(Surface surface, Rgb m, Rgb accent) {
  switch (surface) {
    case S::Chain:
    case S::Rings: return mailPaint(m, surface == S::Rings);
    case S::Scales: return scalesPaint(m);
    case S::Studs: return studsPaint(m);
    case S::Quilt: return quiltPaint(m);
    case S::Splint: return splintPaint(m);
    case S::Fluted: return flutedPaint(m);
    case S::Stained: return stainedPaint(m);
    case S::Rainbow: return rainbowPaint();
    case S::Gloom: return gloomPaint(m, accent);
    case S::Leather:
    case S::Cloth:
    case S::Plate: break;
  }
  // Plain: lit from the upper left.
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

// The hems below run from the right corner (x = h) to the left one (x = -h)
// at y, x counted from the middle; each gives the points between the corners.

// Bowed a little downwards.
std::vector<Pt> roundedHem(float h, float y) {
  std::vector<Pt> pts;
  for (int i = 1; i < 10; ++i) {
    const float x = h - 2 * h * static_cast<float>(i) / 10;
    pts.push_back({x, y + 3.5f * (1 - (x / h) * (x / h))});
  }
  return pts;
}

// A ragged edge, or in tatters: long strips with deep rents.
std::vector<Pt> raggedHem(float h, float y, bool tatters) {
  const float depth = tatters ? 22.0f : 5.0f;
  Dice d{static_cast<std::uint32_t>(h * 13 + y)};
  std::vector<Pt> pts;
  for (int i = 1; i < 12; ++i) pts.push_back({h - 2 * h * static_cast<float>(i) / 12, y - (i % 2 ? 3 + depth * d.next() : 0.0f)});
  return pts;
}

// Six scallops.
std::vector<Pt> scallopedHem(float h, float y) {
  std::vector<Pt> pts;
  for (int k = 0; k < 6; ++k) {
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4;
      pts.push_back({h - 2 * h * (static_cast<float>(k) + t) / 6, y + 2.5f * std::sin(kPi * t)});
    }
  }
  return pts;
}

// Three points hanging down.
std::vector<Pt> pointedHem(float h, float y) {
  std::vector<Pt> pts;
  for (int k = 0; k < 3; ++k) {
    const float x0 = h - 2 * h * static_cast<float>(k) / 3, step = 2 * h / 3;
    pts.push_back({x0 - step * 0.5f, y + 6});
    if (k < 2) pts.push_back({x0 - step, y - 2});
  }
  return pts;
}

// Strips hanging from the hem with gaps between them.
std::vector<Pt> fringedHem(float h, float y) {
  std::vector<Pt> pts;
  for (int k = 0; k < 7; ++k) {
    const float x0 = h - 2 * h * static_cast<float>(k) / 7, x1 = h - 2 * h * static_cast<float>(k + 1) / 7;
    pts.insert(pts.end(), {{x0, y + 5}, {x1 + 1, y + 5}, {x1 + 0.5f, y - 6}, {x1 - 0.5f, y - 6}});
  }
  pts.resize(pts.size() - 2);
  return pts;
}

// A trim of fur, in tufts.
std::vector<Pt> furHem(float h, float y) {
  std::vector<Pt> pts;
  for (int i = 1; i < 16; ++i) pts.push_back({h - 2 * h * static_cast<float>(i) / 16, y + (i % 2 ? 3.5f : 0.0f)});
  return pts;
}

// The hem from the right corner to the left one, x counted from the middle.
std::vector<Pt> hemLine(const ArmourShape& a) {
  const float h = a.hem, y = a.length;
  switch (a.hemShape) {
    case Hem::Straight:
    case Hem::Lames: return {};
    case Hem::Rounded: return roundedHem(h, y);
    case Hem::Torn:
    case Hem::Tatters: return raggedHem(h, y, a.hemShape == Hem::Tatters);
    case Hem::Scallops: return scallopedHem(h, y);
    case Hem::Points: return pointedHem(h, y);
    case Hem::Split: return {{6, y}, {0, y - 9}, {-6, y}};
    case Hem::Open: return {{8, y}, {0, 50}, {-8, y}};
    case Hem::Fringe: return fringedHem(h, y);
    case Hem::Fur: return furHem(h, y);
    case Hem::Tails: return {{h * 0.4f, y}, {0, y - 30}, {-h * 0.4f, y}};
    case Hem::Tassets:
      // Two plates hanging over the thighs, open between them.
      return {{h + 1, y + 14}, {3, y + 16}, {2, y - 6}, {-2, y - 6}, {-3, y + 16}, {-h - 1, y + 14}};
  }
  return {};
}

// Whether a garment is of plate, polished or dark.
bool ofPlate(const ArmourShape& a) { return a.surface == S::Plate || a.surface == S::Fluted || a.surface == S::Gloom; }

void shoulderPieces(Canvas& c, const ArmourShape& a, const Look& l) {
  const Rgb m = ofPlate(a) ? l.main : shade(l.main, 0.85f);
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

// The outline of a body garment: down its right side, along its hem and up
// its left side.
std::vector<Pt> bodyOutline(const ArmourShape& a) {
  const std::vector<Pt> right = rightSide(a);
  std::vector<Pt> outline;
  for (const Pt& p : right) outline.push_back({28 + p.x, p.y});
  for (const Pt& p : hemLine(a)) outline.push_back({28 + p.x, p.y});
  for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back({28 - it->x, it->y});
  return outline;
}

// Greaves below the skirt, each with a band at the knee.
void greaves(Canvas& c, const ArmourShape& a, const Look& l) {
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{28 + side * 3, a.length - 2}, {28 + side * 13, a.length - 2}, {28 + side * 12, 83}, {28 + side * 3.5f, 83}}, lit(l.main, 56, 84));
    c.rect(28 + side * 3.5f, 70, 28 + side * 12.5f, 72, solid(shade(l.main, 0.5f)));
  }
}

// Great wings behind the shoulders, feathered along their lower edge.
void wings(Canvas& c, const Look& l) {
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

// Holes worn through the garment.
void wornHoles(Canvas& c, const ArmourShape& a) {
  constexpr Pt kHoles[] = {{22, 30}, {34, 54}, {24, 64}, {35, 22}};
  for (int i = 0; i < a.holes; ++i) c.ellipse(kHoles[i].x, kHoles[i].y, 3, 2.4f, solid(kHole));
}

// A breastplate with its ridge.
void breastplate(Canvas& c, const ArmourShape& a, Rgb m) {
  c.polygon({{28 - a.waist + 1, 18}, {28 + a.waist - 1, 18}, {28 + a.waist - 3, 44}, {28, 50}, {28 - a.waist + 3, 44}}, lit(shade(m, 1.1f), 56, 84));
  c.line({28, 18}, {28, 48}, 1.2f, solid(shade(m, 0.65f)));
}

// A skirt of plates, each a little wider.
void lames(Canvas& c, const ArmourShape& a, Rgb m) {
  for (int i = 0; i < 3; ++i) {
    const float y = a.length - 16 + 6 * static_cast<float>(i);
    const float w = a.waist + 1 + 1.5f * static_cast<float>(i);
    c.rect(28 - w, y, 28 + w, y + 5, lit(shade(m, 0.95f), 56, 84));
    c.rect(28 - w, y + 5, 28 + w, y + 6, solid(shade(m, 0.4f)));
  }
}

// The wide sleeves stand out from the body, trimmed at their ends.
void bellSleeves(Canvas& c, const ArmourShape& a, const Look& l) {
  for (float side : {-1.0f, 1.0f}) {
    c.line({28 + side * (a.shoulder - 4), 28}, {28 + side * (a.shoulder + 1), 65}, 1.2f, solid(shade(l.main, 0.55f)));
    c.polygon({{28 + side * (a.shoulder + 1), 62}, {28 + side * 27, 62}, {28 + side * 27, 66}, {28 + side * (a.shoulder + 1), 66}}, solid(l.accent));
  }
}

// The trimmed edges of a robe open below the waist.
void openFront(Canvas& c, const ArmourShape& a, const Look& l) {
  for (float side : {-1.0f, 1.0f}) c.line({28 + side * 1.2f, 51}, {28 + side * 9.2f, a.length - 0.5f}, 1.4f, solid(l.accent));
}

void belt(Canvas& c, const ArmourShape& a, const Look& l) {
  c.rect(28 - a.waist, 44, 28 + a.waist, 48.5f, solid(l.accent == kGold ? kGold : shade(l.accent, 0.9f)));
  c.rect(25, 43.5f, 31, 49, solid(kBrass));
}

// Gauntlets at the ends of the arms.
void gauntlets(Canvas& c, const ArmourShape& a, Rgb m) {
  for (float side : {-1.0f, 1.0f}) {
    const Pt hand{28 + side * (a.shoulder + 4), 58};
    c.ellipse(hand.x, hand.y, 3.5f, 3, ball(shade(m, 0.9f), hand, 3.5f));
  }
}

// A demon's claws at the ends of the arms, and its tail.
void beastParts(Canvas& c, const ArmourShape& a, const Look& l) {
  for (float side : {-1.0f, 1.0f}) {
    const Pt hand{28 + side * (a.shoulder + 4), 60};
    for (float dx : {-3.0f, 0.0f, 3.0f}) c.curve(hand, {hand.x + dx * 1.3f, hand.y + 5}, {hand.x + dx * 0.8f + side * 2, hand.y + 9}, 2, 0.4f, solid(l.accent));
  }
  c.curve({34, a.length - 6}, {50, a.length + 2}, {53, a.length - 12}, 3.5f, 1.5f, lit(l.main, 56, 84));
  c.polygon({{50, a.length - 12}, {53, a.length - 20}, {56, a.length - 12}}, lit(l.main, 56, 84));
}

// A garment worn on the body: what lies behind it, the garment, then what
// lies on it, from the skirt up to the collar and the shoulders.
void bodyCut(Canvas& c, const ArmourShape& a, const Look& l) {
  const Rgb m = l.main;
  collarPiece(c, a, l, true);
  if (a.legs) greaves(c, a, l);
  if (a.pauldron == Pauldron::Wings) wings(c, l);
  c.polygon(bodyOutline(a), surfacePaint(a.surface, l.main, l.accent));
  wornHoles(c, a);
  if (ofPlate(a)) breastplate(c, a, m);
  if (a.hemShape == Hem::Lames) lames(c, a, m);
  if (a.sleeve == Sleeve::Bell) bellSleeves(c, a, l);
  if (a.hemShape == Hem::Open) openFront(c, a, l);
  if (a.belt) belt(c, a, l);
  if (a.sleeve == Sleeve::Long && ofPlate(a)) gauntlets(c, a, m);
  collarPiece(c, a, l, false);
  shoulderPieces(c, a, l);
  if (a.gem) c.ellipse(28, 30, 3.5f, 3.5f, ball(l.accent, {28, 30}, 3.5f));
  if (a.beast) beastParts(c, a, l);
}

}  // namespace

void armour(Canvas& c, const Look& l) {
  const ArmourShape& a = row(kArmours, l.variant);
  // Drawn on 56 x 84 units; a 56 x 56 picture takes the garment smaller.
  const float k = static_cast<float>(c.height()) / 84;
  c.setTransform({k, 0, 28 - 28 * k, 0, k, 0});
  switch (a.cut) {
    case Cut::Ribs: ribCage(c, l); break;
    case Cut::Cloak: cloakCut(c, a, l); break;
    case Cut::Body: bodyCut(c, a, l); break;
  }
  c.resetTransform();
}

}  // namespace kve::gfx::art
