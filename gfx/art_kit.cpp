// The helpers that the families share.
#include <cmath>

#include "art_kit.h"

namespace kve::gfx::art {

Pt onCurve(Pt p0, Pt p1, Pt p2, float t) {
  const float u = 1 - t;
  // The three weights sum to 1, so at t = 0.5 the point is 0.25*p0 + 0.5*p1 + 0.25*p2.
  return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

std::vector<Pt> starPoints(Pt centre, float r1, float r2, int n, float turn, float squash) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    // Even points take r1 and odd points take r2, so an odd n leaves the last and first points
    // both at r1.
    const float r = i % 2 ? r2 : r1;
    // squash scales only y, which flattens the outline into an ellipse.
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * squash * std::sin(a)});
  }
  return pts;
}

std::vector<Pt> scaled(Pt centre, float r, std::span<const Pt> unit) {
  std::vector<Pt> pts;
  for (const Pt& u : unit) pts.push_back({centre.x + r * u.x, centre.y + r * u.y});
  return pts;
}

float dist(Pt a, Pt b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

float weaponFrame(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  Pt butt{w / 2, h - 1}, tip{w / 2, 1};
  // Only the width is checked. For 56 x 84, the butt is at (5, 79) and the tip at (51, 5), so the
  // length is about 87.1.
  if (c.width() == 56) {
    butt = {5, h - 5};
    tip = {w - 5, 5};
  }
  c.alongLine(butt, tip);
  return dist(butt, tip);
}

void grip(Canvas& c, float x0, float x1, float hw, Rgb colour) {
  c.rect(x0, -hw, x1, hw, across(colour, hw));
  // Bands are 0.6 wide and every 2.5 from x0 + 1.5. From 0 to 10 this gives bands at 1.5, 4, 6.5
  // and 9.
  for (float x = x0 + 1.5f; x < x1 - 0.5f; x += 2.5f) c.rect(x, -hw, x + 0.6f, hw, solid(shade(colour, 0.55f)));
}

}  // namespace kve::gfx::art
