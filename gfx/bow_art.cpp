// Bows: limbs, string, grip and what the name puts on them, from one row each.
#include <algorithm>
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

enum class BowDeco { None, Horn, Wings, Flames, Barbs, Spikes, Blade, Wrap, Tassel };

struct BowShape {
  float top, bottom;  // where the tips are
  float grip;         // where the grip is (the middle of a symmetric bow)
  float depth;        // how far the belly of the bow stands from the string
  float recurve;      // how far the tips curl forward again
  float reflex;       // how far the grip dips back towards the string
  float thick;        // width of the limbs at the grip
  float draw;         // how far the string is drawn back (0: at rest)
  bool arrow;
  BowDeco deco;
};

// clang-format off
const BowShape kBows[] = {
    // top bottom grip depth recurve reflex thick draw arrow  deco
    {8,  76, 42, 24, 0, 0,  4.5f, 0,  false, BowDeco::Tassel},  // 66 Hunter's Bow
    {7,  77, 42, 16, 8, 0,  5.0f, 0,  false, BowDeco::Horn},    // 6C Composite Bow
    {10, 74, 42, 14, 0, 0,  4.0f, 0,  true,  BowDeco::None},    // 76 Short Bow
    {2,  82, 42, 32, 0, 0,  5.5f, 0,  true,  BowDeco::Wrap},    // 77 Long War Bow / Long Battle Bow
    {3,  81, 54, 22, 0, 0,  4.5f, 0,  false, BowDeco::None},    // 78 Bow (Unknown)
    {7,  77, 42, 28, 5, 12, 5.0f, 0,  true,  BowDeco::Horn},    // 85 Composite Bow
    {5,  79, 42, 24, 0, 0,  5.0f, 0,  true,  BowDeco::Wings},   // A4 Windforce
    {14, 70, 42, 20, 7, 0,  4.5f, 0,  false, BowDeco::Spikes},  // A5 Short War Bow
    {12, 72, 42, 22, 0, 0,  5.0f, 7,  true,  BowDeco::Blade},   // A7 Short Battle Bow
    {6,  78, 42, 20, 0, 0,  5.0f, 0,  true,  BowDeco::Flames},  // D1 Flambeau
    {12, 72, 42, 11, 0, 0,  3.0f, 0,  true,  BowDeco::Barbs},   // D2 Gnat Sting
};
// clang-format on

// A stroke along a path, its width going from w0 to w1.
void stroke(Canvas& c, const std::vector<Pt>& path, float w0, float w1, const Paint& paint) {
  std::vector<Pt> left, right;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Pt a = path[i == 0 ? 0 : i - 1], b = path[i + 1 < path.size() ? i + 1 : i];
    const float len = std::max(dist(a, b), 1e-4f);
    const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    const float hw = (w0 + (w1 - w0) * t) / 2;
    const float nx = -(b.y - a.y) / len * hw, ny = (b.x - a.x) / len * hw;
    left.push_back({path[i].x + nx, path[i].y + ny});
    right.push_back({path[i].x - nx, path[i].y - ny});
  }
  left.insert(left.end(), right.rbegin(), right.rend());
  c.polygon(left, paint);
}

void addCurve(std::vector<Pt>& path, Pt p0, Pt p1, Pt p2, int n = 12) {
  for (int i = path.empty() ? 0 : 1; i <= n; ++i) path.push_back(onCurve(p0, p1, p2, static_cast<float>(i) / static_cast<float>(n)));
}

constexpr float kStringX = 44;  // where the string runs, up the picture
constexpr float kTipWidth = 2.0f;  // width of a limb at its tip

// Where a bow's parts lie: each limb as a path from the grip out to its tip,
// the tips, and the point where the string is nocked.
struct BowAt {
  std::vector<Pt> limbs[2];
  Pt tips[2];
  float bellyX, g;  // the back of the grip, and its height
  Pt nock;
};

// One limb from the grip out to its tip (dir -1: the upper one), bowed away
// from the string, perhaps with its tip curled forward again.
std::vector<Pt> limb(const BowShape& s, float bellyX, float dir, Pt tip) {
  const float g = s.grip;
  const float span = std::fabs(tip.y - g);
  std::vector<Pt> path;
  if (s.reflex > 0) {
    const Pt knee{bellyX, g + dir * span * 0.4f};
    addCurve(path, {bellyX + s.reflex, g}, {bellyX + s.reflex * 0.1f, g + dir * span * 0.15f}, knee);
    addCurve(path, knee, {bellyX - 1, g + dir * span * 0.85f}, tip);
  } else {
    addCurve(path, {bellyX, g}, {bellyX, g + dir * span * 0.75f}, tip, 16);
  }
  if (s.recurve > 0) addCurve(path, tip, {tip.x + 1, tip.y + dir * s.recurve}, {tip.x - s.recurve * 0.9f, tip.y + dir * s.recurve * 1.1f}, 6);
  return path;
}

BowAt bowAt(const BowShape& s) {
  BowAt b;
  b.g = s.grip;
  b.bellyX = kStringX - s.depth;
  for (int k = 0; k < 2; ++k) {
    b.tips[k] = {kStringX, k == 0 ? s.top : s.bottom};
    b.limbs[k] = limb(s, b.bellyX, k == 0 ? -1.0f : 1.0f, b.tips[k]);
  }
  b.nock = {kStringX + s.draw, b.g};
  return b;
}

// Flames licking from the back of a limb.
void flames(Canvas& c, const std::vector<Pt>& path) {
  for (std::size_t i = 3; i + 2 < path.size(); i += 3) {
    const Pt p = path[i];
    const float lick = 5 + 2.0f * static_cast<float>(i % 2);
    c.polygon({{p.x + 1, p.y - 2.5f}, {p.x - lick, p.y - 3.5f}, {p.x - 2.5f, p.y}, {p.x - lick + 1, p.y + 2.5f}, {p.x + 1, p.y + 2.5f}},
              solid(i % 2 ? kOrange : kYellow));
  }
}

// Bands of horn across a limb.
void hornBands(Canvas& c, const std::vector<Pt>& path, const Paint& paint) {
  constexpr float kReach = 3.2f;  // how far a band stands out on each side of the limb's middle
  for (std::size_t i : {path.size() / 4, path.size() / 2}) {
    const Pt a = path[i - 1], b = path[i + 1];
    const float len = dist(a, b), nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    c.line({path[i].x - nx * kReach, path[i].y - ny * kReach}, {path[i].x + nx * kReach, path[i].y + ny * kReach}, 1.6f, paint);
  }
}

// Feathered wings at a tip.
void wing(Canvas& c, Pt tip, float dir, const Look& l) {
  for (int i = 0; i < 4; ++i) {
    const float f = static_cast<float>(i);
    c.curve({tip.x - 1, tip.y - dir * (1 + 3 * f)}, {tip.x - 10 - 3 * f, tip.y - dir * (3 * f)}, {tip.x - 18 - 4 * f, tip.y + dir * (4 - 2 * f)}, 2.6f, 0.8f,
            solid(i % 2 ? kWhite : l.accent));
  }
}

// Barbs at a tip, one swept back and one along the limb.
void barbs(Canvas& c, Pt tip, float dir, const Paint& paint) {
  c.polygon({{tip.x - 1, tip.y + dir * 1}, {tip.x - 7, tip.y + dir * 1}, {tip.x - 1.5f, tip.y + dir * 6}}, paint);
  c.polygon({{tip.x - 1, tip.y}, {tip.x, tip.y - dir * 6}, {tip.x + 1, tip.y}}, paint);
}

// A spike at the end of a curled tip.
void tipSpike(Canvas& c, Pt end, float dir) {
  c.polygon({{end.x + 1.5f, end.y + dir * 0.5f}, {end.x - 9, end.y + dir * 5}, {end.x + 0.5f, end.y - dir * 2.2f}}, gradient(kSteel, {end.x - 9, 0}, {end.x, 0}));
}

// Feathers hanging from the grip on a cord.
void tassel(Canvas& c, float bellyX, float g, const Look& l) {
  c.curve({bellyX - 1, g + 4}, {bellyX - 6, g + 10}, {bellyX - 9, g + 22}, 1, 1, solid(kLeather));
  for (float dx : {-3.0f, 0.5f}) c.ellipse(bellyX - 9 + dx, g + 26, 1.6f, 6, solid(dx < 0 ? kWhite : l.accent));
}

// What a bow carries on its limbs, tips or grip, drawn over the limbs.
void decorate(Canvas& c, BowDeco deco, const BowAt& b, const Look& l) {
  const Paint paint = solid(l.accent);
  const float bellyX = b.bellyX, g = b.g;
  for (int k = 0; k < 2; ++k) {
    const float dir = k == 0 ? -1.0f : 1.0f;
    if (deco == BowDeco::Horn) hornBands(c, b.limbs[k], paint);
    if (deco == BowDeco::Wings) wing(c, b.tips[k], dir, l);
    if (deco == BowDeco::Barbs) barbs(c, b.tips[k], dir, paint);
    if (deco == BowDeco::Spikes) tipSpike(c, b.limbs[k].back(), dir);
  }
  // A blade on the back of the grip.
  if (deco == BowDeco::Blade) c.polygon({{bellyX - 1, g - 10}, {bellyX - 15, g}, {bellyX - 1, g + 10}}, gradient(kSteel, {bellyX - 13, g - 9}, {bellyX, g + 9}));
  if (deco == BowDeco::Tassel) tassel(c, bellyX, g, l);
}

// The grip, wrapped in leather on the bows that carry a wrap or a tassel.
void bowGrip(Canvas& c, const BowShape& s, const BowAt& b, const Look& l) {
  const Pt gripPt = b.limbs[0].front();
  const float gripLength = s.deco == BowDeco::Wrap ? 8.0f : 5.0f;
  c.rect(gripPt.x - s.thick / 2 - 0.5f, b.g - gripLength, gripPt.x + s.thick / 2 + 0.5f, b.g + gripLength,
         gradient(s.deco == BowDeco::Wrap || s.deco == BowDeco::Tassel ? kLeather : shade(l.accent, 0.9f), {gripPt.x - 3, 0}, {gripPt.x + 3, 0}));
}

// An arrow on the string: a drawn bow holds a long one ready to loose.
void arrow(Canvas& c, const BowShape& s, const BowAt& b) {
  const float g = b.g;
  const Pt nock = b.nock;
  constexpr float kHead = 6, kHeadHalf = 2.5f;  // length and half-width of the arrowhead
  constexpr float kFletchHalf = 3.5f;           // half-width of the feathers at their back end
  const float from = s.draw > 0 ? 8.0f : b.limbs[0].front().x - 10;
  c.line({from, g}, {nock.x + 3, g}, 1.2f, solid(kWood));
  c.polygon({{from - kHead, g}, {from, g - kHeadHalf}, {from, g + kHeadHalf}}, solid(s.deco == BowDeco::Flames ? kOrange : kSteel));
  c.polygon({{nock.x - 2, g}, {nock.x + 5, g - kFletchHalf}, {nock.x + 5, g + kFletchHalf}}, solid(kWhite));
}

}  // namespace

void bow(Canvas& c, const Look& l) {
  const BowShape& s = row(kBows, l.variant);
  const BowAt b = bowAt(s);
  // The string, straight at rest or drawn back to a point.
  for (const Pt& tip : b.tips) c.line(tip, b.nock, 0.9f, solid(kWhite));
  if (s.deco == BowDeco::Flames) {
    for (const auto& path : b.limbs) flames(c, path);
  }
  const Paint wood = gradient(l.main, {0, 0}, {56, 84}, 1.35f, 0.6f);
  for (const auto& path : b.limbs) stroke(c, path, s.thick, kTipWidth, wood);
  decorate(c, s.deco, b, l);
  bowGrip(c, s, b, l);
  if (s.arrow) arrow(c, s, b);
}

}  // namespace kve::gfx::art
