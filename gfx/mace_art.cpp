// The blunt weapons: maces and hammers, clubs and flails, from one row each.
#include <cmath>
#include <span>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

enum class Head { Flanged, Spiked, Star, Jagged, Block, Hammer, Drums, Bolt, Vertebra, Hip, Spine, Knobs };
enum class Haft { Wood, Bone, Backbone, Metal };

struct MaceShape {
  Head head;
  float at;     // where the middle of the head sits, as a share of the frame's length
  float size;   // the head's radius
  float haft;   // half-width of the haft
  Haft kind;
  float grip;   // length of the wrapped grip (0: none)
  int count;    // spikes, flanges or bones of the head
};

// clang-format off
const MaceShape kMaces[] = {
    {Head::Flanged,  0.82f, 7.0f, 1.8f, Haft::Wood,     24, 3},   // 3B Mace
    {Head::Spiked,   0.86f, 7.5f, 1.6f, Haft::Wood,     16, 10},  // 3F Morning Star
    {Head::Hammer,   0.80f, 10,   2.2f, Haft::Wood,     20, 0},   // 79 War Hammer
    {Head::Block,    0.84f, 13,   2.8f, Haft::Wood,     24, 0},   // 7A Maul
    {Head::Drums,    0.80f, 11,   2.4f, Haft::Metal,    18, 0},   // CD Thunderclap
    {Head::Spiked,   0.82f, 8.5f, 2.2f, Haft::Wood,     20, 8},   // D4 Spiked Orb Mace
    {Head::Jagged,   0.84f, 10,   2.2f, Haft::Metal,    20, 0},   // D5 Steel Jagged Mace
    {Head::Vertebra, 0.84f, 12,   2.6f, Haft::Backbone, 0,  0},   // D6 Backbone Hammer
    {Head::Hip,      0.80f, 13,   2.2f, Haft::Bone,     0,  0},   // D7 Hip Hammer
    {Head::Spine,    0.78f, 9,    2.0f, Haft::Bone,     0,  5},   // D8 Spine Mace
    {Head::Knobs,    0.86f, 8,    2.6f, Haft::Bone,     18, 0},   // D9 Bone Mace
    {Head::Bolt,     0.82f, 12,   2.2f, Haft::Metal,    18, 0},   // DB Blitzen
    {Head::Star,     0.80f, 13,   2.2f, Haft::Wood,     20, 6},   // DC Spiked Star Mace
};
// clang-format on

// Where a head sits: its middle on the haft, its radius, and the two paints
// of its metal, round (lit like a ball) and flat (lit like a plate).
struct HeadAt {
  float x, r;
  Paint metal, plate;
  // A point given in units of the radius about the head's middle.
  Pt at(float ux, float uy) const { return {x + r * ux, r * uy}; }
  std::vector<Pt> outline(std::span<const Pt> unit) const { return scaled({x, 0}, r, unit); }
};

// The outlines of the heads, in units of the head's radius.
constexpr Pt kFlangeFace[] = {{-1.4f, 0}, {-0.6f, -0.45f}, {0.9f, -0.45f}, {1.4f, 0}, {0.9f, 0.45f}, {-0.6f, 0.45f}};
constexpr Pt kJaggedLump[] = {{-1, -0.4f}, {-0.5f, -1.2f}, {-0.1f, -0.55f}, {0.3f, -1.5f}, {0.6f, -0.6f}, {1.3f, -0.9f}, {0.9f, -0.1f},
                              {1.5f, 0.3f}, {0.7f, 0.6f},  {0.9f, 1.4f},   {0.1f, 0.8f},  {-0.4f, 1.3f}, {-0.5f, 0.5f}, {-1.2f, 0.6f}};
constexpr Pt kJaggedGleam[] = {{-0.3f, -0.2f}, {0.4f, -0.4f}, {0.2f, 0.3f}};
constexpr Pt kHammerSpike[] = {{0.55f, -0.35f}, {1.4f, -0.15f}, {0.55f, 0.1f}};
constexpr Pt kDrumSpark[] = {{0.3f, 0}, {0.9f, -0.3f}, {0.8f, 0}, {1.4f, -0.15f}, {0.9f, 0.25f}, {1.0f, 0}};
constexpr Pt kBolt[] = {{-0.2f, -1.3f}, {0.5f, -1.1f}, {0.1f, -0.3f}, {0.6f, -0.2f}, {-0.1f, 1.3f}, {0.1f, 0.1f}, {-0.5f, 0}};
constexpr Pt kVertebraSpur[] = {{0.3f, -0.25f}, {1.3f, 0}, {0.3f, 0.25f}};
constexpr Pt kHipWing[] = {{-0.6f, -0.3f}, {-0.2f, -1.2f}, {0.7f, -1.1f}, {0.5f, -0.3f}, {0.8f, 0.5f}, {0.2f, 1.2f}, {-0.5f, 0.9f}, {-0.3f, 0.2f}};

// A head of flanges along the haft: two seen edge-on, one face-on.
void flangedHead(Canvas& c, const HeadAt& h) {
  const float x = h.x, r = h.r;
  constexpr float kEdge = 1.5f;  // half-width of a flange's edge where it meets the haft
  for (float side : {-1.0f, 1.0f}) {
    c.polygon({{x - r * 1.3f, side * kEdge}, {x - r * 0.7f, side * r}, {x + r * 0.8f, side * r}, {x + r * 1.3f, side * kEdge}}, h.plate);
  }
  c.polygon(h.outline(kFlangeFace), h.metal);
  c.polygon({{x + r * 1.3f, -2}, {x + r * 1.3f + 4, 0}, {x + r * 1.3f, 2}}, h.plate);
}

// A ball bristling with spikes; the ball of eight carries a red stone.
void spikedHead(Canvas& c, const HeadAt& h, int spikes, const Look& l) {
  const float reach = spikes >= 10 ? 1.45f : 1.6f;
  c.polygon(starPoints({h.x, 0}, h.r * reach, h.r * 0.75f, spikes * 2, 0), solid(shade(l.main, 0.9f)));
  c.ellipse(h.x, 0, h.r, h.r, h.metal);
  if (spikes == 8) c.ellipse(h.x, 0, h.r * 0.5f, h.r * 0.5f, ball(kRed, {h.x, 0}, h.r * 0.5f));
}

// A flat star of long points.
void starHead(Canvas& c, const HeadAt& h, int points) {
  c.polygon(starPoints({h.x, 0}, h.r, h.r * 0.35f, points * 2, 0), h.plate);
  c.ellipse(h.x, 0, h.r * 0.3f, h.r * 0.3f, ball(kWhite, {h.x, 0}, h.r * 0.3f));
}

void jaggedHead(Canvas& c, const HeadAt& h, const Look& l) {
  c.polygon(h.outline(kJaggedLump), h.plate);
  c.polygon(h.outline(kJaggedGleam), solid(mix(l.main, kWhite, 0.5f)));
}

// A maul: one huge block, banded.
void blockHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.rect(x - r * 0.75f, -r, x + r * 0.75f, r, h.plate);
  for (float y : {-r * 0.7f, r * 0.55f}) c.rect(x - r * 0.8f, y, x + r * 0.8f, y + r * 0.15f, solid(shade(l.main, 0.5f)));
}

// A square block with its striking face on one side, a down-curved beak on
// the other and a spike on top.
void hammerHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.rect(x - r * 0.6f, -r * 1.1f, x + r * 0.6f, r * 0.2f, h.plate);
  c.rect(x - r * 0.7f, -r * 1.2f, x + r * 0.7f, -r * 0.95f, solid(shade(l.main, 1.25f)));
  c.rect(x - r * 0.6f, -r * 0.45f, x + r * 0.6f, -r * 0.3f, solid(shade(l.main, 0.5f)));
  c.curve({x, r * 0.1f}, {x, r * 0.9f}, h.at(-0.5f, 1.4f), r * 0.8f, 1, h.plate);
  c.polygon(h.outline(kHammerSpike), h.plate);
}

// Two round heads, each a drum, and sparks between them.
void drumsHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  for (float side : {-1.0f, 1.0f}) {
    c.ellipse(x, side * r * 0.65f, r * 0.7f, r * 0.45f, ball(l.main, {x - 2, side * r * 0.6f}, r * 0.7f));
    c.ellipse(x, side * r * 0.95f, r * 0.75f, r * 0.25f, solid(shade(l.main, 1.25f)));
  }
  c.rect(x - r * 0.3f, -r * 0.5f, x + r * 0.3f, r * 0.5f, h.plate);
  c.polygon(h.outline(kDrumSpark), solid(l.accent));
}

// A head that is itself a lightning bolt across the haft.
void boltHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.polygon(h.outline(kBolt), solid(l.accent));
  c.rect(x - r * 0.35f, -r * 0.4f, x + r * 0.35f, r * 0.4f, h.plate);
  c.ellipse(x, 0, r * 0.25f, r * 0.25f, ball(kWhite, {x, 0}, r * 0.25f));
}

// One great vertebra across the haft: its body, the knobs at its ends and
// its spur.
void vertebraHead(Canvas& c, const HeadAt& h, const Look& l) {
  const float x = h.x, r = h.r;
  c.polygon(h.outline(kVertebraSpur), solid(shade(l.main, 0.85f)));
  c.ellipse(x, 0, r * 0.55f, r * 0.95f, h.plate);
  for (float side : {-1.0f, 1.0f}) {
    c.ellipse(x, side * r * 0.95f, r * 0.6f, r * 0.35f, ball(l.main, {x - 1, side * r * 0.9f}, r * 0.6f));
    c.ellipse(x - r * 0.2f, side * r * 0.45f, r * 0.15f, r * 0.15f, solid(shade(l.main, 0.55f)));
  }
  c.ellipse(x - r * 0.1f, 0, r * 0.22f, r * 0.3f, solid(kHole));
}

// A hip bone: a broad wing with its socket.
void hipHead(Canvas& c, const HeadAt& h) {
  c.polygon(h.outline(kHipWing), h.plate);
  c.ellipse(h.x + h.r * 0.05f, h.r * 0.15f, h.r * 0.25f, h.r * 0.25f, solid(kHole));
}

// A spine along the haft, with its thorns.
void spineHead(Canvas& c, const HeadAt& h, int bones, const Look& l) {
  const float r = h.r;
  constexpr float kThornBase = 1.5f, kThornLean = 2;  // half the width of a thorn's root, how far its point leans up
  for (int i = 0; i < bones; ++i) {
    const float xi = h.x - r * 1.4f + r * 0.75f * static_cast<float>(i);
    c.ellipse(xi, 0, r * 0.36f, r * 0.7f, ball(l.main, {xi, 0}, r * 0.7f));
    c.polygon({{xi - kThornBase, -r * 0.5f}, {xi + kThornLean, -r * 1.4f}, {xi + kThornBase, -r * 0.5f}}, solid(l.main));
    c.polygon({{xi - kThornBase, r * 0.5f}, {xi + kThornLean, r * 1.4f}, {xi + kThornBase, r * 0.5f}}, solid(shade(l.main, 0.8f)));
  }
}

// The knobbed end of a great bone.
void knobsHead(Canvas& c, const HeadAt& h) {
  const float x = h.x, r = h.r;
  c.ellipse(x, -r * 0.5f, r * 0.8f, r * 0.65f, h.metal);
  c.ellipse(x, r * 0.5f, r * 0.8f, r * 0.65f, h.metal);
  c.ellipse(x + r * 0.55f, 0, r * 0.55f, r * 0.55f, h.metal);
}

void maceHead(Canvas& c, const MaceShape& s, float x, float r, const Look& l) {
  const HeadAt h{x, r, ball(l.main, {x - r * 0.3f, -r * 0.3f}, r * 1.2f), gradient(l.main, {x - r, -r}, {x + r, r}, 1.35f, 0.55f)};
  switch (s.head) {
    case Head::Flanged: flangedHead(c, h); break;
    case Head::Spiked: spikedHead(c, h, s.count, l); break;
    case Head::Star: starHead(c, h, s.count); break;
    case Head::Jagged: jaggedHead(c, h, l); break;
    case Head::Block: blockHead(c, h, l); break;
    case Head::Hammer: hammerHead(c, h, l); break;
    case Head::Drums: drumsHead(c, h, l); break;
    case Head::Bolt: boltHead(c, h, l); break;
    case Head::Vertebra: vertebraHead(c, h, l); break;
    case Head::Hip: hipHead(c, h); break;
    case Head::Spine: spineHead(c, h, s.count, l); break;
    case Head::Knobs: knobsHead(c, h); break;
  }
}

}  // namespace

void mace(Canvas& c, const Look& l) {
  const MaceShape& s = row(kMaces, l.variant);
  const float len = weaponFrame(c);
  const float x = len * s.at;
  const Rgb wood = s.kind == Haft::Wood ? l.accent : s.kind == Haft::Metal ? kDarkSteel : l.main;
  const float end = s.head == Head::Spine ? x - s.size * 1.4f : x;
  if (s.kind == Haft::Backbone) {
    for (float xi = 1; xi < end; xi += 4.2f) {
      c.ellipse(xi + 1.8f, 0, 1.8f, s.haft, ball(l.main, {xi + 1.8f, 0}, s.haft));
      c.rect(xi + 3.4f, -s.haft * 0.5f, xi + 4.2f, s.haft * 0.5f, solid(shade(l.main, 0.6f)));
    }
  } else {
    c.rect(0, -s.haft, end, s.haft, across(wood, s.haft));
    if (s.kind == Haft::Bone) {
      c.ellipse(1.8f, -s.haft * 0.7f, 1.8f, 1.8f, ball(l.main, {1.8f, -s.haft * 0.7f}, 1.8f));
      c.ellipse(1.8f, s.haft * 0.7f, 1.8f, 1.8f, ball(l.main, {1.8f, s.haft * 0.7f}, 1.8f));
    }
  }
  if (s.grip > 0) grip(c, 0.5f, s.grip, s.haft + 0.5f, kLeather);
  maceHead(c, s, x, s.size, l);
  c.resetTransform();
}

namespace {

// ---------------------------------------------------------------- clubs

enum class ClubKind { Club, BoneClub, Spiked, Board, Bone };

// clang-format off
const ClubKind kClubs[] = {
    ClubKind::Club,      // 42 Club
    ClubKind::BoneClub,  // 45 Bone Club
    ClubKind::Spiked,    // 46 Spiked Club
    ClubKind::Board,     // 47 Spiked Board
    ClubKind::Bone,      // DA Bone
};
// clang-format on

// Where a club lies along its frame: its length, the scale of the picture
// (the diagonal pictures are larger) and the paint of its body.
struct ClubAt {
  float len, s;
  Paint body;
};

// A bone, knobbed at both ends; the bone club has a grip and a thicker,
// cracked head end.
void boneClub(Canvas& c, const ClubAt& a, bool club, const Look& l) {
  const float len = a.len, s = a.s;
  c.rect(4 * s, -2.2f * s, len - 4 * s, 2.2f * s, a.body);
  for (float x : {3.0f * s, len - 3.5f * s}) {
    c.ellipse(x, -3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, -3 * s}, 3.2f * s));
    c.ellipse(x, 3 * s, 3.2f * s, 3.2f * s, ball(l.main, {x, 3 * s}, 3.2f * s));
  }
  if (!club) return;
  grip(c, 8 * s, len * 0.3f, 2.6f * s, kLeather);
  c.ellipse(len - 12 * s, 0, 6 * s, 4.5f * s, ball(l.main, {len - 12 * s, 0}, 6 * s));
}

// A board with nails driven through its far half.
void spikedBoard(Canvas& c, const ClubAt& a, const Look& l) {
  const float len = a.len;
  c.rect(0, -4, len, 4, a.body);
  for (float x = len * 0.45f; x < len - 2; x += 5) {
    c.polygon({{x, -4}, {x + 1, -9}, {x + 2, -4}}, solid(l.accent));
    c.polygon({{x + 2.5f, 4}, {x + 3.5f, 9}, {x + 4.5f, 4}}, solid(l.accent));
  }
  grip(c, 0, len * 0.25f, 4, shade(l.main, 0.8f));
}

// A club thickening towards its head, with knots in the wood.
void plainClub(Canvas& c, const ClubAt& a, const Look& l) {
  const float len = a.len, s = a.s;
  c.polygon({{0, -2.2f * s}, {len * 0.5f, -3.5f * s}, {len - 6 * s, -7.5f * s}, {len, -4 * s}, {len, 4 * s}, {len - 6 * s, 7.5f * s},
             {len * 0.5f, 3.5f * s}, {0, 2.2f * s}},
            a.body);
  for (int i = 0; i < 3; ++i) {
    const float x = len * (0.45f + 0.15f * static_cast<float>(i));
    c.ellipse(x, (i % 2 ? 1.5f : -1.5f) * s, 1.3f * s, 0.9f * s, solid(shade(l.main, 0.55f)));
  }
}

// A knotted cudgel: a thin handle, a round head studded with spikes.
void spikedClub(Canvas& c, const ClubAt& a, const Look& l) {
  const float len = a.len, s = a.s;
  const float hx = len - 10 * s;
  c.polygon({{0, -2 * s}, {hx, -3.2f * s}, {hx, 3.2f * s}, {0, 2 * s}}, a.body);
  c.polygon(starPoints({hx, 0}, 11 * s, 6.5f * s, 16, 0, 0.95f), solid(l.accent));
  c.ellipse(hx, 0, 7.5f * s, 7 * s, ball(l.main, {hx - 2, -2}, 8 * s));
  grip(c, 0, len * 0.2f, 2.4f * s, kLeather);
}

}  // namespace

void club(Canvas& c, const Look& l) {
  const ClubKind kind = row(kClubs, l.variant);
  const float len = weaponFrame(c);
  const float s = c.width() == 56 ? 1.5f : 1.0f;
  const ClubAt a{len, s, across(l.main, 8 * s)};
  switch (kind) {
    case ClubKind::BoneClub:
    case ClubKind::Bone: boneClub(c, a, kind == ClubKind::BoneClub, l); break;
    case ClubKind::Board: spikedBoard(c, a, l); break;
    case ClubKind::Club: plainClub(c, a, l); break;
    case ClubKind::Spiked: spikedClub(c, a, l); break;
  }
  c.resetTransform();
}

namespace {

// ---------------------------------------------------------------- flails

struct FlailShape {
  int heads;    // balls on chains
  float r;      // radius of a ball
  int spikes;
  float reach;  // how far the spikes reach, in radii
};

// clang-format off
const FlailShape kFlails[] = {
    {3, 6.0f, 8, 1.45f},  // 82 Three Ball Flail
    {1, 8.5f, 8, 1.45f},  // 83 Flail
    {1, 6.0f, 5, 2.5f},   // DF Spiked Star
};
// clang-format on

}  // namespace

void flail(Canvas& c, const Look& l) {
  const FlailShape& s = row(kFlails, l.variant);
  // The handle on the diagonal, chains down to the heads.
  c.alongLine({6, 78}, {30, 30});
  c.rect(0, -2.5f, 54, 2.5f, across(l.accent, 2.5f));
  grip(c, 0, 16, 2.8f, kLeather);
  c.rect(50, -3.5f, 54, 3.5f, solid(kIron));
  c.resetTransform();
  const Pt top{31, 28};
  std::vector<Pt> heads;
  if (s.heads == 3) heads = {{11, 13}, {30, 9}, {46, 18}};
  else heads = {{40, 14}};
  for (Pt h : heads) {
    for (int i = 1; i < 6; ++i) {
      const float t = static_cast<float>(i) / 6;
      c.ring(top.x + (h.x - top.x) * t, top.y + (h.y - top.y) * t, 1.8f, 1.8f, 0.8f, solid(kSilver));
    }
    c.polygon(starPoints(h, s.r * s.reach, s.r * 0.7f, s.spikes * 2, 0), solid(shade(l.main, 0.85f)));
    c.ellipse(h.x, h.y, s.r, s.r, ball(l.main, h, s.r));
  }
}

}  // namespace kve::gfx::art
