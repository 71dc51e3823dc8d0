// Armour and clothes: shields, helms, crowns and caps, body armour, robes
// and cloaks.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {
// ---------------------------------------------------------------- armour

}  // namespace

void shield(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float cx = w / 2;
  std::vector<Pt> outline;
  auto round = [&](float cy, float rx, float ry) { outline = ellipsePoints(cx, cy, rx, ry, 48); };
  switch (l.variant) {
    case 0: round(h / 2, w / 2 - 2, h / 2 - 2); break;       // buckler
    case 2: round(h / 2, w / 2 - 1, w / 2 - 1); break;       // small shield
    case 4: round(h / 2, w / 2 - 1, w / 2 + 4); break;       // thick shield
    case 3:                                                  // kite
      outline = {{cx, 2}, {w - 2, 16}, {w - 5, 46}, {cx, h - 2}, {5, 46}, {2, 16}};
      break;
    case 7:  // tower
      outline = {{4, 10}, {cx, 2}, {w - 4, 10}, {w - 4, h - 4}, {4, h - 4}};
      break;
    case 10:  // gothic: pointed arch top and bottom
      outline = {{cx, 2}, {w - 3, 18}, {w - 3, 56}, {cx, h - 2}, {3, 56}, {3, 18}};
      break;
    default:  // heater shields
      outline = {{2, 4}, {w - 2, 4}, {w - 2, 40}, {w - 8, 62}, {cx, h - 2}, {8, 62}, {2, 40}};
      break;
  }
  c.polygon(outline, lit(l.accent, w, h));
  // The face, a little inside the rim.
  std::vector<Pt> face;
  const float k = l.variant == 4 ? 0.78f : 0.88f;
  for (const Pt& p : outline) face.push_back({cx + (p.x - cx) * k, h / 2 + (p.y - h / 2) * k});
  c.polygon(face, lit(l.main, w, h));
  const Pt m{cx, l.variant == 0 || l.variant == 2 || l.variant == 4 ? h / 2 : h * 0.42f};
  switch (l.variant) {
    case 5: {  // a split skull
      c.ellipse(m.x, m.y, 13, 12, lit(l.accent, 40, 50));
      c.rect(m.x - 8, m.y + 8, m.x + 8, m.y + 16, solid(l.accent));
      c.ellipse(m.x - 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.ellipse(m.x + 5, m.y, 3.5f, 4, solid({20, 0, 0}));
      c.polygon({{m.x - 1, m.y - 12}, {m.x + 2, m.y - 4}, {m.x - 1, m.y + 4}, {m.x + 1.5f, m.y + 16}, {m.x - 2, m.y + 16}, {m.x - 3, m.y}},
                solid({20, 0, 0}));
      break;
    }
    case 6:  // a dragon's head
      c.polygon({{m.x - 14, m.y - 8}, {m.x + 10, m.y - 12}, {m.x + 16, m.y - 4}, {m.x + 2, m.y}, {m.x + 14, m.y + 6}, {m.x - 6, m.y + 12},
                 {m.x - 14, m.y + 4}},
                solid(l.accent));
      c.polygon({{m.x - 10, m.y - 8}, {m.x - 16, m.y - 20}, {m.x - 4, m.y - 10}}, solid(l.accent));
      c.ellipse(m.x - 2, m.y - 6, 2, 2, solid(kYellow));
      break;
    case 8:  // a cross
      c.rect(m.x - 4, m.y - 20, m.x + 4, m.y + 26, solid(l.accent));
      c.rect(m.x - 16, m.y - 8, m.x + 16, m.y, solid(l.accent));
      break;
    case 1:
    case 9:  // a band across and a boss
      c.polygon({{4, m.y - 5}, {w - 4, m.y - 5}, {w - 4, m.y + 5}, {4, m.y + 5}}, solid(l.accent));
      c.ellipse(m.x, m.y, 8, 8, ball(kSilver, m, 8));
      break;
    case 10:  // pointed arches
      for (float dx : {-9.0f, 9.0f}) {
        c.polygon({{m.x + dx - 6, m.y + 20}, {m.x + dx - 6, m.y - 4}, {m.x + dx, m.y - 14}, {m.x + dx + 6, m.y - 4}, {m.x + dx + 6, m.y + 20}},
                  solid(l.accent));
      }
      break;
    default:  // a boss with rivets
      c.ellipse(m.x, m.y, w * 0.18f, w * 0.18f, ball(kSilver, m, w * 0.18f));
      for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        c.ellipse(m.x + w * 0.33f * std::cos(a), m.y + w * 0.33f * std::sin(a) * (h / w), 1.6f, 1.6f, solid(kSilver));
      }
      break;
  }
}

namespace {

void helmOld(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 56, 56);
  const int v = l.variant;
  if (v == 2 || v == 5) {
    // Horns.
    const Rgb horn = v == 2 ? l.accent : shade(l.main, 0.8f);
    c.curve({14, 20}, {2, 18}, {3, 2}, 8, 1, lit(horn, 56, 56));
    c.curve({42, 20}, {54, 18}, {53, 2}, 8, 1, lit(horn, 56, 56));
  }
  if (v == 3 || v == 4) {
    // A great helm: a tall bucket.
    c.polygon({{10, 12}, {18, 4}, {38, 4}, {46, 12}, {47, 50}, {9, 50}}, metal);
    c.rect(12, 22, 44, 26, solid({10, 10, 14}));
    c.rect(26, 26, 30, 40, solid(shade(l.main, 0.6f)));
    for (int i = 0; i < 4; ++i) c.ellipse(16 + 8 * static_cast<float>(i), 42, 1.4f, 1.4f, solid({10, 10, 14}));
    if (v == 4) {
      // A veil of mail below it.
      c.polygon({{9, 44}, {47, 44}, {52, 54}, {4, 54}}, [&](float x, float y) {
        return ((static_cast<int>(x) + static_cast<int>(y)) % 2) ? shade(l.main, 1.1f) : shade(l.accent, 0.9f);
      });
    }
    c.rect(8, 12, 48, 15, solid(l.accent));
    return;
  }
  c.ellipse(28, 26, 20, 20, metal);
  c.rect(8, 26, 48, 44, metal);
  if (v == 0) {
    // A full helm: a closed face with an eye slit and breaths.
    c.rect(12, 22, 44, 26, solid({10, 10, 14}));
    c.rect(26, 26, 30, 44, solid(shade(l.main, 0.7f)));
    for (int i = 0; i < 3; ++i) c.rect(18 + 4 * static_cast<float>(i), 32, 19.5f + 4 * static_cast<float>(i), 40, solid(l.accent));
  } else {
    // An open face with a nose guard.
    c.polygon({{15, 24}, {41, 24}, {40, 44}, {16, 44}}, solid({14, 10, 10}));
    c.rect(26, 18, 30, 38, metal);
  }
  c.rect(6, 42, 50, 48, solid(shade(l.main, 0.75f)));
  c.rect(26, 6, 30, 24, solid(v == 5 ? l.accent : shade(l.main, 1.25f)));
  for (float x : {10.0f, 46.0f}) c.ellipse(x, 45, 1.5f, 1.5f, solid(l.accent));
  if (v == 5) {
    for (float x : {14.0f, 22.0f, 34.0f, 42.0f}) c.polygon({{x - 3, 12}, {x, 2}, {x + 3, 12}}, solid(shade(l.main, 1.2f)));
  }
}

void crown(Canvas& c, const Look& l) {
  const Paint metal = lit(l.main, 56, 56);
  if (l.variant == 2) {
    // A circlet: a thin band with one stone.
    c.ring(28, 30, 25, 12, 4, metal);
    c.ellipse(28, 42, 5, 5, ball(l.accent, {28, 42}, 5));
    return;
  }
  c.polygon({{4, 18}, {13, 30}, {19, 8}, {28, 26}, {37, 8}, {43, 30}, {52, 18}, {50, 46}, {6, 46}}, metal);
  c.rect(6, 38, 50, 48, solid(shade(l.main, 0.8f)));
  if (l.variant == 1) {
    // Undead: skulls on the band.
    for (float x : {16.0f, 28.0f, 40.0f}) {
      c.ellipse(x, 42, 4, 4, solid(kBone));
      c.ellipse(x - 1.5f, 42, 1.1f, 1.3f, solid(l.accent));
      c.ellipse(x + 1.5f, 42, 1.1f, 1.3f, solid(l.accent));
    }
    return;
  }
  for (Pt p : {Pt{4, 18}, Pt{19, 8}, Pt{37, 8}, Pt{52, 18}}) c.ellipse(p.x, p.y, 2.5f, 2.5f, ball(kWhite, p, 2.5f));
  for (float x : {16.0f, 28.0f, 40.0f}) c.ellipse(x, 43, 3.5f, 3, ball(x == 28 ? l.accent : kBlue, {x, 43}, 3.5f));
}

void cap(Canvas& c, const Look& l) {
  const Paint cloth = lit(l.main, 56, 56);
  switch (l.variant) {
    case 2: {  // a pointed hat with stars
      c.polygon({{30, 2}, {44, 40}, {12, 40}}, cloth);
      c.ellipse(28, 42, 26, 8, lit(shade(l.main, 0.9f), 56, 56));
      for (Pt p : {Pt{26, 20}, Pt{33, 30}, Pt{22, 33}}) {
        c.polygon({{p.x, p.y - 3}, {p.x + 1, p.y - 1}, {p.x + 3, p.y}, {p.x + 1, p.y + 1}, {p.x, p.y + 3}, {p.x - 1, p.y + 1}, {p.x - 3, p.y},
                   {p.x - 1, p.y - 1}},
                  solid(l.accent));
      }
      break;
    }
    case 3: {  // a jester's hat, points with bells
      c.polygon({{14, 42}, {2, 8}, {22, 28}}, solid(l.main));
      c.polygon({{20, 30}, {28, 2}, {36, 30}}, solid(l.accent));
      c.polygon({{42, 42}, {54, 8}, {34, 28}}, solid(l.main));
      c.ellipse(28, 40, 18, 10, [&](float x, float) { return x < 28 ? l.accent : l.main; });
      c.rect(8, 42, 48, 50, solid(kGold));
      for (Pt p : {Pt{3, 8}, Pt{28, 4}, Pt{53, 8}}) c.ellipse(p.x, p.y, 3, 3, ball(kGold, p, 3));
      break;
    }
    case 4: {  // a torn hood of flesh
      c.polygon({{8, 50}, {6, 24}, {16, 6}, {40, 6}, {50, 24}, {48, 50}, {42, 42}, {38, 52}, {30, 44}, {24, 52}, {18, 42}, {12, 52}}, cloth);
      c.ellipse(28, 30, 12, 14, solid({12, 4, 6}));
      c.curve({12, 12}, {18, 28}, {14, 44}, 1.5f, 1, solid(l.accent));
      c.curve({44, 12}, {38, 26}, {42, 42}, 1.5f, 1, solid(l.accent));
      break;
    }
    default: {  // a round cap with a band
      std::vector<Pt> dome;
      for (int i = 0; i <= 24; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 24;
        dome.push_back({28 + 24 * std::cos(a), 40 + 32 * std::sin(a)});
      }
      c.polygon(dome, cloth);
      c.rect(3, 36, 53, 46, lit(l.accent, 53, 46));
      if (l.variant == 0) {
        for (float x : {12.0f, 28.0f, 44.0f}) c.ellipse(x, 41, 2, 2, solid(shade(l.accent, 1.3f)));
        for (int i = 1; i < 4; ++i) c.line({28, 8}, {28 + (static_cast<float>(i) - 2) * 18, 36}, 1.2f, solid(shade(l.main, 0.6f)));
      } else {
        c.ellipse(28, 8, 4, 4, ball(l.accent, {28, 8}, 4));
        c.polygon({{30, 44}, {54, 44}, {48, 52}, {30, 50}}, solid(shade(l.main, 0.8f)));
      }
      break;
    }
  }
}

// Body armour: a torso with sleeves, its surface by kind.
void armourOld(Canvas& c, const Look& l) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const float sx = w / 56, sy = h / 84;
  auto P = [&](float x, float y) { return Pt{x * sx, y * sy}; };
  const int v = l.variant;
  const Rgb m = l.main;
  Paint surface = lit(m, w, h);
  switch (v) {
    case 2:
    case 14:  // chain and ring mail: rows of rings
      surface = [m](float x, float y) {
        const int row = static_cast<int>(y / 2.5f);
        const float fx = x / 2.5f + (row % 2 ? 0.5f : 0.0f);
        const float d = std::fabs(fx - std::floor(fx) - 0.5f);
        return shade(m, d < 0.22f ? 0.55f : 1.1f - y / 200.0f);
      };
      break;
    case 3:  // scales
      surface = [m](float x, float y) {
        const int row = static_cast<int>(y / 4);
        const float fx = (x + (row % 2 ? 2.5f : 0.0f)) / 5;
        const float u = fx - std::floor(fx) - 0.5f, t = y / 4 - std::floor(y / 4);
        return shade(m, (u * u * 4 + (1 - t)) < 0.8f ? 1.2f : 0.7f);
      };
      break;
    case 6:  // studs
      surface = [m](float x, float y) {
        const float u = x / 6 - std::floor(x / 6), t = y / 6 - std::floor(y / 6);
        return (u - 0.5f) * (u - 0.5f) + (t - 0.5f) * (t - 0.5f) < 0.05f ? Rgb{200, 200, 210} : shade(m, 1.0f - y / 300.0f);
      };
      break;
    case 7:  // quilting
      surface = [m](float x, float y) {
        const float a = (x + y) / 7, b = (x - y) / 7;
        const bool seam = std::fabs(a - std::round(a)) < 0.08f || std::fabs(b - std::round(b)) < 0.08f;
        return shade(m, seam ? 0.6f : 1.05f);
      };
      break;
    case 8:  // splints
      surface = [m](float x, float y) {
        const float u = x / 5 - std::floor(x / 5);
        return shade(m, u < 0.15f ? 0.5f : 0.9f + 0.5f * u - y / 300.0f);
      };
      break;
    case 19:  // bones over mail
      surface = [m](float x, float y) {
        const float t = y / 8 - std::floor(y / 8);
        return t < 0.45f ? shade(m, 1.1f) : shade(Rgb{90, 90, 100}, ((static_cast<int>(x) + static_cast<int>(y)) % 2) ? 1.2f : 0.7f);
      };
      break;
    default:
      break;
  }
  const bool sleeveless = v == 13;
  const bool robeLength = v == 9 || v == 10 || v == 12;
  std::vector<Pt> body;
  if (sleeveless) {
    body = {P(6, 8), P(20, 4), P(28, 10), P(36, 4), P(50, 8), P(52, 32), P(46, 70), P(28, 80), P(10, 70), P(4, 32)};
  } else {
    body = {P(18, 4), P(28, 10), P(38, 4), P(52, 10), P(55, 38), P(46, 40), P(44, 24), P(44, robeLength ? 82 : 76),
            P(12, robeLength ? 82 : 76), P(12, 24), P(10, 40), P(1, 38), P(4, 10)};
  }
  if (v == 9) {
    // Rags: a torn hem.
    body.erase(body.begin() + 7, body.begin() + 9);
    const std::vector<Pt> hem{P(44, 70), P(40, 82), P(34, 72), P(28, 82), P(22, 70), P(17, 82), P(12, 72)};
    body.insert(body.begin() + 7, hem.begin(), hem.end());
  }
  c.polygon(body, surface);
  // Neck opening.
  c.polygon({P(20, 4), P(28, 16), P(36, 4)}, solid({0, 0, 0}));
  const Paint trim = solid(l.accent);
  switch (v) {
    case 0:
    case 1:
    case 11:
    case 15:
    case 16:
    case 18:
    case 20:
    case 21: {
      // Plate: breastplate ridges, pauldrons, a skirt of lames.
      c.polygon({P(16, 18), P(40, 18), P(38, 46), P(28, 52), P(18, 46)}, lit(shade(m, 1.1f), w, h));
      c.line(P(28, 18), P(28, 50), 1.2f, solid(shade(m, 0.65f)));
      for (int i = 0; i < 3; ++i) {
        const float y = 56 + 7 * static_cast<float>(i);
        c.rect(12 * sx, y * sy, 44 * sx, (y + 5) * sy, lit(shade(m, 0.95f), w, h));
        c.rect(12 * sx, (y + 5) * sy, 44 * sx, (y + 6) * sy, solid(shade(m, 0.4f)));
      }
      for (float x : {10.0f, 46.0f}) c.ellipse(x * sx, 14 * sy, 10 * sx, 9 * sy, ball(v == 21 ? m : shade(m, 1.05f), P(x, 12), 10 * sx));
      if (v == 1 || v == 11 || v == 15) {
        c.rect(12 * sx, 52 * sy, 44 * sx, 55 * sy, trim);
        c.ellipse(28 * sx, 32 * sy, 4 * sx, 4 * sx, ball(l.accent, P(28, 32), 4 * sx));
      }
      if (v == 11 || v == 18 || v == 20) {
        for (float x : {6.0f, 14.0f, 42.0f, 50.0f}) c.polygon({P(x - 3, 8), P(x, -2), P(x + 3, 8)}, trim);
      }
      if (v == 21) {
        c.curve(P(6, 8), P(-4, 0), P(4, -8), 5, 1, solid(l.accent));
        c.curve(P(50, 8), P(60, 0), P(52, -8), 5, 1, solid(l.accent));
      }
      break;
    }
    case 13:  // breast plate
      c.line(P(28, 14), P(28, 74), 1.2f, solid(shade(m, 0.6f)));
      for (Pt p : {P(12, 12), P(44, 12), P(13, 64), P(43, 64)}) c.ellipse(p.x, p.y, 1.5f, 1.5f, trim);
      c.rect(6 * sx, 40 * sy, 50 * sx, 45 * sy, solid(kLeather));
      break;
    case 17:  // a suit: lapels, buttons and a shirt
      c.polygon({P(22, 6), P(28, 16), P(34, 6), P(32, 30), P(28, 36), P(24, 30)}, solid(l.accent));
      c.polygon({P(20, 4), P(26, 24), P(22, 26)}, solid(shade(m, 0.7f)));
      c.polygon({P(36, 4), P(30, 24), P(34, 26)}, solid(shade(m, 0.7f)));
      for (float y : {42.0f, 52.0f, 62.0f}) c.ellipse(28 * sx, y * sy, 1.6f, 1.6f, solid(shade(m, 0.4f)));
      break;
    default:
      // Cloth, leather and mail: a belt and trim.
      c.rect(12 * sx, 46 * sy, 44 * sx, 51 * sy, solid(v == 12 ? kGold : shade(l.accent, 0.9f)));
      c.rect(25 * sx, 45 * sy, 31 * sx, 52 * sy, solid(kBrass));
      if (v == 10) {
        for (Pt p : {P(20, 30), P(35, 60), P(24, 66)}) c.ellipse(p.x, p.y, 4 * sx, 3 * sy, solid(shade(m, 0.6f)));
      }
      if (v == 5 || v == 4) {
        for (float y : {20.0f, 32.0f, 60.0f}) c.rect(12 * sx, y * sy, 44 * sx, (y + 1) * sy, solid(shade(m, 0.6f)));
      }
      break;
  }
}

void robe(Canvas& c, const Look& l) {
  const Paint cloth = lit(l.main, 56, 84);
  c.polygon({{16, 4}, {40, 4}, {54, 30}, {44, 34}, {40, 24}, {50, 82}, {6, 82}, {16, 24}, {12, 34}, {2, 30}}, cloth);
  c.ellipse(28, 8, 10, 7, solid(shade(l.main, 0.7f)));
  c.ellipse(28, 9, 6, 5, solid({0, 0, 0}));
  c.rect(14, 40, 42, 44, solid(l.accent));
  c.curve({30, 44}, {33, 54}, {30, 62}, 1.6f, 1.2f, solid(l.accent));
  c.rect(27, 14, 29, 82, solid(shade(l.main, 0.6f)));
  for (float y : {70.0f, 76.0f}) c.rect(8, y, 48, y + 1.5f, solid(l.accent));
}

void cloak(Canvas& c, const Look& l) {
  const bool cape = l.variant == 2;
  const float bottom = cape ? 66.0f : 82.0f;
  Paint cloth = lit(l.main, 56, 84);
  if (l.variant == 1) {
    // Rainbow: bands of colour down the cloak.
    cloth = [](float, float y) {
      constexpr Rgb bands[] = {{220, 40, 40}, {240, 140, 30}, {230, 210, 50}, {60, 180, 70}, {50, 90, 220}, {130, 60, 190}};
      const int i = std::clamp(static_cast<int>(y / 14), 0, 5);
      return bands[i];
    };
  }
  c.polygon({{18, 6}, {38, 6}, {54, bottom}, {2, bottom}}, cloth);
  // Folds.
  for (float x : {16.0f, 28.0f, 40.0f}) c.polygon({{x - 1, 14}, {x + 1, 14}, {x + (x - 28) * 0.45f + 1.5f, bottom}, {x + (x - 28) * 0.45f - 1.5f, bottom}},
                                                  solid(l.variant == 1 ? Rgb{40, 20, 40} : shade(l.main, 0.6f)));
  // The collar and its clasp.
  c.polygon({{12, 8}, {28, 2}, {44, 8}, {40, 14}, {16, 14}}, solid(shade(l.main, l.variant == 1 ? 0.9f : 1.2f)));
  c.ellipse(28, 11, 3.5f, 3.5f, ball(l.accent, {28, 11}, 3.5f));
}

}  // namespace

void helm(Canvas& c, const Look& l) {
  if (l.variant >= 200) cap(c, {l.kind, l.main, l.accent, l.variant - 200});
  else if (l.variant >= 100) crown(c, {l.kind, l.main, l.accent, l.variant - 100});
  else helmOld(c, l);
}

void armour(Canvas& c, const Look& l) {
  if (l.variant >= 200) cloak(c, {l.kind, l.main, l.accent, l.variant - 200});
  else if (l.variant >= 100) robe(c, {l.kind, l.main, l.accent, l.variant - 100});
  else armourOld(c, l);
}

}  // namespace kve::gfx::art
