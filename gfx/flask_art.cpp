// Flasks: potions and elixirs, the test tube and the bottle.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

namespace {

// Potions and elixirs: each its own bottle. The full potions are the large
// bottles of their kind; the elixirs have shapes of their own.
enum class Body { Round, Cone, Ring, Gourd, Squat, Heart, Tall, Diamond, Square, Footed, Hourglass };
enum class Stopper { Cork, Seal, Star, Crown, Wisp };

struct FlaskShape {
  Body body;
  float size;  // half-width of the body
  float cy;    // middle of the body
  float neck;  // top of the neck
  Stopper stopper;
  bool handles = false;  // a large jar with two handles
  bool bands = false;    // liquid in bands of colours
};

// clang-format off
const FlaskShape kFlasks[] = {
    {Body::Cone,      11.0f, 16.5f, 4,   Stopper::Seal, true},   // 00 Potion of Full Mana
    {Body::Hourglass, 8.5f,  16.5f, 4,   Stopper::Wisp},         // 0F Spectral Elixir
    {Body::Gourd,     10.5f, 16.5f, 2,   Stopper::Cork, false, true},  // 10 Multicolored Potion
    {Body::Footed,    9.5f,  13.0f, 2.5f, Stopper::Crown},       // 11 Golden Elixir
    {Body::Squat,     12.5f, 19.0f, 4,   Stopper::Cork},         // 1E Oil
    {Body::Heart,     12.5f, 16.5f, 3,   Stopper::Cork},         // 1F Elixir of Vitality
    {Body::Round,     7.0f,  20.0f, 5,   Stopper::Cork},         // 20 Potion of Healing
    {Body::Ring,      11.0f, 16.0f, 3,   Stopper::Seal, true},   // 21 Potion of Full Rejuvanation
    {Body::Tall,      5.0f,  16.0f, 3,   Stopper::Star},         // 22 Elixir of Magic
    {Body::Round,     10.5f, 16.5f, 3,   Stopper::Seal, true},   // 23 Potion of Full Healing
    {Body::Diamond,   10.0f, 16.0f, 3,   Stopper::Cork},         // 24 Elixir of Dexterity
    {Body::Ring,      9.0f,  17.5f, 4,   Stopper::Cork},         // 25 Potion of Rejuvenation
    {Body::Square,    10.5f, 17.5f, 5,   Stopper::Cork},         // 26 Elixir of Strength
    {Body::Cone,      9.5f,  18.0f, 4,   Stopper::Cork},         // 27 Potion of Mana
};
// clang-format on

// The outline of a bottle's body (one or more shapes), made smaller by
// `inset` for the liquid inside it.
std::vector<std::vector<Pt>> bodyShapes(const FlaskShape& f, float inset) {
  const float x = 14, cy = f.cy, r = f.size - inset;
  switch (f.body) {
    case Body::Round:
    case Body::Ring: return {ellipsePoints(x, cy, r, r)};
    case Body::Squat: return {ellipsePoints(x, cy, r, r * 0.62f)};
    case Body::Cone:
      return {{{x - 2.6f + inset * 0.3f, cy - f.size * 0.95f + inset}, {x + 2.6f - inset * 0.3f, cy - f.size * 0.95f + inset}, {x + r, cy + f.size * 0.7f},
               {x + r - 1.5f, cy + f.size * 0.85f - inset}, {x - r + 1.5f, cy + f.size * 0.85f - inset}, {x - r, cy + f.size * 0.7f}}};
    case Body::Gourd: return {ellipsePoints(x, cy - f.size * 0.75f, r * 0.55f, r * 0.55f), ellipsePoints(x, cy + f.size * 0.35f, r * 0.88f, r * 0.85f)};
    case Body::Heart:
      return {ellipsePoints(x - f.size * 0.46f, cy - f.size * 0.15f, r * 0.56f, r * 0.56f), ellipsePoints(x + f.size * 0.46f, cy - f.size * 0.15f, r * 0.56f, r * 0.56f),
              {{x - f.size * 0.98f + inset, cy}, {x + f.size * 0.98f - inset, cy}, {x, cy + f.size * 0.92f - inset * 1.4f}}};
    case Body::Tall:
      return {{{x - r, cy - f.size * 1.5f + inset}, {x + r, cy - f.size * 1.5f + inset}, {x + r, cy + f.size * 2.0f - inset}, {x - r, cy + f.size * 2.0f - inset}},
              ellipsePoints(x, cy - f.size * 1.5f + inset, r, r * 0.5f)};
    case Body::Diamond: return {{{x, cy - f.size * 1.05f + inset * 1.4f}, {x + r, cy}, {x, cy + f.size * 1.05f - inset * 1.4f}, {x - r, cy}}};
    case Body::Square:
      return {{{x - r + 2, cy - f.size * 0.8f + inset}, {x + r - 2, cy - f.size * 0.8f + inset}, {x + r, cy - f.size * 0.6f + inset}, {x + r, cy + f.size * 0.85f - inset},
               {x - r, cy + f.size * 0.85f - inset}, {x - r, cy - f.size * 0.6f + inset}}};
    case Body::Footed:
      return {ellipsePoints(x, cy, r, r * 0.8f), {{x - 1.6f + inset * 0.5f, cy}, {x + 1.6f - inset * 0.5f, cy}, {x + 1.6f - inset * 0.5f, 26}, {x - 1.6f + inset * 0.5f, 26}},
              ellipsePoints(x, 25.5f, 7 - inset, 1.8f)};
    case Body::Hourglass:
      return {{{x - r, cy - f.size * 1.15f + inset}, {x + r, cy - f.size * 1.15f + inset}, {x + r * 0.35f, cy}, {x + r, cy + f.size * 1.15f - inset},
               {x - r, cy + f.size * 1.15f - inset}, {x - r * 0.35f, cy}}};
  }
  return {};
}

// Where the neck meets the body.
float shoulderOf(const FlaskShape& f) {
  switch (f.body) {
    case Body::Squat: return f.cy - f.size * 0.62f + 1;
    case Body::Cone: return f.cy - f.size * 0.95f + 1;
    case Body::Gourd: return f.cy - f.size * 1.2f + 1;
    case Body::Heart: return f.cy - f.size * 0.6f;
    case Body::Tall: return f.cy - f.size * 1.9f + 1;
    case Body::Diamond: return f.cy - f.size * 1.05f + 1.5f;
    case Body::Square: return f.cy - f.size * 0.8f + 1;
    case Body::Hourglass: return f.cy - f.size * 1.15f + 1;
    case Body::Footed: return f.cy - f.size * 0.8f + 1;
    case Body::Round:
    case Body::Ring: return f.cy - f.size + 1;
  }
  return f.cy;
}

// The liquid in a flask, in bands of colours on the multicoloured potion.
Paint liquidPaint(const FlaskShape& f, const Look& l) {
  if (!f.bands) return ball(l.main, {14, f.cy}, f.size * 1.1f);
  const Rgb main = l.main, accent = l.accent;
  return [main, accent](float, float y) {
    constexpr Rgb kOthers[] = {{240, 220, 60}, {40, 84, 226}};
    const int band = static_cast<int>(y / 4.5f) % 4;
    return band == 0 ? main : band == 1 ? kOthers[0] : band == 2 ? accent : kOthers[1];
  };
}

void stopper(Canvas& c, const FlaskShape& f, const Look& l) {
  const float n = f.neck;
  switch (f.stopper) {
    case Stopper::Cork: c.rect(10.6f, n - 3, 17.4f, n + 0.5f, gradient(kLeather, {10, 0}, {18, 0})); break;
    case Stopper::Seal:
      c.rect(10.6f, n - 3, 17.4f, n + 0.5f, gradient(kLeather, {10, 0}, {18, 0}));
      c.rect(9.8f, n + 1.5f, 18.2f, n + 3.5f, solid(l.accent));
      break;
    case Stopper::Star: c.polygon(starPoints({14, n - 0.5f}, 3.6f, 1.5f, 10), solid(l.accent)); break;
    case Stopper::Crown: c.polygon({{10.5f, n + 0.5f}, {10.5f, n - 3}, {12.3f, n - 1.2f}, {14, n - 3.2f}, {15.7f, n - 1.2f}, {17.5f, n - 3}, {17.5f, n + 0.5f}}, solid(l.accent)); break;
    case Stopper::Wisp:
      c.rect(11.2f, n - 1.5f, 16.8f, n + 0.5f, solid(kSilver));
      c.curve({14, n - 1}, {9, n - 2}, {11, n - 3}, 1.2f, 0.6f, solid(mix(l.main, kWhite, 0.5f)));
      break;
  }
}

}  // namespace

void potion(Canvas& c, const Look& l) {
  const FlaskShape& f = row(kFlasks, l.variant);
  const float top = shoulderOf(f);
  if (f.handles) {
    for (float side : {-1.0f, 1.0f}) c.curve({14 + side * 3, top + 2}, {14 + side * 13.5f, top - 2}, {14 + side * f.size * 0.85f, top + f.size * 0.55f}, 1.8f, 1.8f, lit(kGlass, 26, 28));
  }
  // The neck, the glass and the liquid in it.
  c.rect(11.2f, f.neck, 16.8f, top + 1, lit(kGlass, 17, top));
  for (const auto& shape : bodyShapes(f, 0)) c.polygon(shape, lit(kGlass, 26, 28));
  const Paint liquid = liquidPaint(f, l);
  for (const auto& shape : bodyShapes(f, 1.3f)) c.polygon(shape, liquid);
  if (f.body == Body::Ring) {
    // A ring flask: the liquid runs round a hole through the glass.
    const float hole = f.size * 0.46f;
    c.ellipse(14, f.cy, hole + 1.3f, hole + 1.3f, lit(kGlass, 26, 28));
    c.ellipse(14, f.cy, hole, hole, solid(kHole));
  }
  c.ellipse(14 - f.size * 0.45f - (f.body == Body::Ring ? 1.0f : 0.0f), f.cy - f.size * 0.35f, 1.4f, 2.2f, solid(mix(l.main, kWhite, 0.75f)));
  stopper(c, f, l);
}

void testTube(Canvas& c, const Look& l) {
  c.alongLine({7, 25}, {23, 2});
  const float len = 28;
  c.rect(0, -4.2f, len, 4.2f, across(l.accent, 4));
  c.ellipse(0, 0, 4.2f, 4.2f, solid(l.accent));
  c.rect(0, -3.2f, len * 0.62f, 3.2f, across(l.main, 3));
  c.ellipse(0, 0, 3.2f, 3.2f, solid(l.main));
  c.rect(len - 1, -5.2f, len + 1, 5.2f, solid(kSilver));
  c.rect(3, -2.6f, len - 2, -1.6f, solid(mix(l.accent, kWhite, 0.6f)));
  c.resetTransform();
}

void bottle(Canvas& c, const Look& l) {
  c.rect(11, 4, 17, 20, lit(l.main, 17, 20));
  c.polygon({{11, 18}, {17, 18}, {23, 26}, {5, 26}}, lit(l.main, 23, 26));
  c.rect(5, 26, 23, 54, gradient(l.main, {5, 0}, {23, 0}, 1.4f, 0.55f));
  c.rect(10.5f, 1, 17.5f, 5.5f, solid(kLeather));
  c.rect(6, 33, 22, 45, solid(l.accent));
  c.rect(8, 36, 20, 37.5f, solid(shade(kRed, 0.8f)));
  c.rect(9, 40, 19, 41.2f, solid(kLeather));
  c.rect(7.5f, 27, 9, 52, solid(mix(l.main, kWhite, 0.5f)));
}

}  // namespace kve::gfx::art
