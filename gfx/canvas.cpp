/*
 * Rasterises shapes into a grid of kScale×kScale samples per picture pixel and averages the
 * samples into an Image. Each shape call builds a point list in shape coordinates and hands it to
 * polygon. polygon maps the points through the current transform, scale and view, and fills
 * samples by the non-zero winding rule. It colours each sample by calling the Paint at that sample
 * mapped back into shape coordinates. Later shapes overwrite earlier samples, and transform, scale
 * and view are read at draw time, so they must be set before the shapes they affect.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace kve::gfx {

namespace {

// Rounds to nearest and saturates, so 127.6 gives 128, -3 gives 0 and 300 gives 255.
std::uint8_t clampByte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<std::uint8_t>(v + 0.5f);
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

Rgb shade(Rgb c, float f) {
  // A factor above 1 brightens. Each channel saturates on its own, so the hue can shift.
  return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)};
}

Rgb mix(Rgb a, Rgb b, float t) {
  return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
          clampByte(a.b + (b.b - a.b) * t)};
}

Paint solid(Rgb c) {
  return [c](float, float) { return c; };
}

Paint gradient(Rgb c, Pt from, Pt to, float bright, float dark) {
  // The paint projects the point onto the from→to axis. The length floor keeps from == to from
  // dividing by zero.
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    // Example: from (0,0) to (10,0) with the defaults; x = 5 gives t = 0.5 and factor 1.35 + (0.55
    // − 1.35)·0.5 = 0.95.
    float t = ((x - from.x) * dx + (y - from.y) * dy) / len2;
    t = std::clamp(t, 0.0f, 1.0f);
    return shade(c, bright + (dark - bright) * t);
  };
}

Paint ball(Rgb c, Pt centre, float r) {
  return [=](float x, float y) {
    // Distance from a highlight up and to the left of the centre.
    const float hx = centre.x - r * 0.35f, hy = centre.y - r * 0.4f;
    // d is 0 at the highlight and reaches 1 at 1.45 radii from it.
    const float d = std::sqrt((x - hx) * (x - hx) + (y - hy) * (y - hy)) / (r * 1.45f);
    const float t = std::clamp(d, 0.0f, 1.0f);
    // Brightness falls from 1.45 at the highlight to 0.5 where d ≥ 1.
    Rgb base = shade(c, 1.45f - 0.95f * t);
    // Within 0.18 of the highlight, up to 80% white is blended in, fading linearly to none at the
    // edge of that spot.
    if (d < 0.18f) base = mix(base, Rgb{255, 255, 255}, (0.18f - d) / 0.18f * 0.8f);
    return base;
  };
}

std::vector<Pt> ellipsePoints(float cx, float cy, float rx, float ry, int n) {
  std::vector<Pt> pts;
  pts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      samples_(static_cast<std::size_t>(width * height * kScale * kScale)),
      drawn_(samples_.size(), 0) {}

void Canvas::alongLine(Pt p0, Pt p1) {
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  // x along (ux,uy); y across, to the right of travel: (-uy, ux).
  transform_ = Affine{ux, -uy, p0.x, uy, ux, p0.y};
}

Pt Canvas::apply(Pt p) const {
  const Affine& t = transform_;
  // Device point = k·(transform·p) + viewOffset, where the scale and the view both multiply k.
  const float k = viewScale_ * scale_;
  return {k * (t.a * p.x + t.b * p.y + t.c) + viewOffset_.x, k * (t.d * p.x + t.e * p.y + t.f) + viewOffset_.y};
}

Pt Canvas::invert(Pt p) const {
  const Affine& t = transform_;
  const float det = t.a * t.e - t.b * t.d;
  const float k = viewScale_ * scale_;
  // Undoes the steps of apply in reverse order: view offset, then k, then translation, then the
  // 2×2 matrix via its determinant.
  const float x = (p.x - viewOffset_.x) / k - t.c, y = (p.y - viewOffset_.y) / k - t.f;
  return {(t.e * x - t.b * y) / det, (-t.d * x + t.a * y) / det};
}

void Canvas::polygon(const std::vector<Pt>& points, const Paint& paint) {
  // Fewer than three points draw nothing and leave the bounds unchanged.
  if (points.size() < 3) return;
  std::vector<Pt> dev;
  dev.reserve(points.size());
  for (const Pt& p : points) {
    dev.push_back(apply(p));
    // Bounds grow by every transformed vertex, including vertices outside the picture.
    bounds_.x0 = std::min(bounds_.x0, dev.back().x), bounds_.x1 = std::max(bounds_.x1, dev.back().x);
    bounds_.y0 = std::min(bounds_.y0, dev.back().y), bounds_.y1 = std::max(bounds_.y1, dev.back().y);
  }

  const int sw = width_ * kScale, sh = height_ * kScale;
  struct Crossing {
    float x;
    int dir;
  };
  std::vector<Crossing> xs;
  for (int sy = 0; sy < sh; ++sy) {
    const float yc = (static_cast<float>(sy) + 0.5f) / kScale;
    xs.clear();
    for (std::size_t i = 0; i < dev.size(); ++i) {
      const Pt& p = dev[i];
      const Pt& q = dev[(i + 1) % dev.size()];
      // The half-open test counts a vertex shared by two edges once. It also skips horizontal
      // edges, which would otherwise divide by zero below.
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
        const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        // Direction +1 for edges going down the picture, −1 for edges going up. A span is filled
        // wherever the running sum is non-zero.
        xs.push_back({x, p.y < q.y ? 1 : -1});
      }
    }
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      winding += xs[i].dir;
      if (winding == 0) continue;
      // Samples whose centres lie in [xs[i].x, xs[i+1].x).
      const int s0 = std::max(0, static_cast<int>(std::ceil(xs[i].x * kScale - 0.5f)));
      const int s1 = std::min(sw, static_cast<int>(std::ceil(xs[i + 1].x * kScale - 0.5f)));
      for (int sx = s0; sx < s1; ++sx) {
        // Paints are evaluated in shape coordinates, so a gradient rotates along with the
        // transform.
        const Pt local = invert({(static_cast<float>(sx) + 0.5f) / kScale, yc});
        const std::size_t k = static_cast<std::size_t>(sy * sw + sx);
        samples_[k] = paint(local.x, local.y);
        drawn_[k] = 1;
      }
    }
  }
}

void Canvas::rect(float x0, float y0, float x1, float y1, const Paint& paint) {
  polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, paint);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  polygon(ellipsePoints(cx, cy, rx, ry), paint);
}

void Canvas::line(Pt a, Pt b, float width, const Paint& paint) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::max(std::sqrt(dx * dx + dy * dy), 1e-4f);
  // (nx, ny) is the segment's normal with length width/2. The floored length keeps a zero-length
  // segment from dividing by zero.
  const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  std::vector<Pt> pts;
  // Half circle around b, then half circle around a.
  const float base = std::atan2(ny, nx);
  constexpr int n = 10;
  for (int i = 0; i <= n; ++i) {
    // Angles run from +normal through the forward direction to −normal, so this cap bulges beyond
    // b. The second loop bulges beyond a. Together they give 22 points.
    const float ang = base - kPi * static_cast<float>(i) / n;
    pts.push_back({b.x + std::cos(ang) * width / 2, b.y + std::sin(ang) * width / 2});
  }
  for (int i = 0; i <= n; ++i) {
    const float ang = base + kPi - kPi * static_cast<float>(i) / n;
    pts.push_back({a.x + std::cos(ang) * width / 2, a.y + std::sin(ang) * width / 2});
  }
  polygon(pts, paint);
}

void Canvas::curve(Pt p0, Pt p1, Pt p2, float w0, float w2, const Paint& paint) {
  constexpr int n = 24;
  std::vector<Pt> left, right;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n, u = 1 - t;
    const Pt p{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
               u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
    // Tangent of the curve at t.
    float tx = 2 * u * (p1.x - p0.x) + 2 * t * (p2.x - p1.x);
    float ty = 2 * u * (p1.y - p0.y) + 2 * t * (p2.y - p1.y);
    const float len = std::max(std::sqrt(tx * tx + ty * ty), 1e-4f);
    tx /= len;
    ty /= len;
    // Half the width is interpolated linearly in t. Each side is offset by it along the
    // perpendicular of the unit tangent.
    const float w = (w0 + (w2 - w0) * t) / 2;
    left.push_back({p.x - ty * w, p.y + tx * w});
    right.push_back({p.x + ty * w, p.y - tx * w});
  }
  // The left side forwards and the right side backwards form one closed outline.
  std::vector<Pt> pts(left.begin(), left.end());
  pts.insert(pts.end(), right.rbegin(), right.rend());
  polygon(pts, paint);
}

void Canvas::ring(float cx, float cy, float rx, float ry, float thickness, const Paint& paint) {
  std::vector<Pt> outer = ellipsePoints(cx, cy, rx, ry);
  std::vector<Pt> inner = ellipsePoints(cx, cy, rx - thickness, ry - thickness);
  // The outer contour, a bridge in, the inner contour backwards, a bridge out:
  // with the non-zero rule the inside stays empty.
  std::vector<Pt> pts(outer.begin(), outer.end());
  pts.push_back(outer.front());
  pts.push_back(inner.front());
  pts.insert(pts.end(), inner.rbegin(), inner.rend());
  pts.push_back(inner.front());
  // The two bridge edges run in opposite directions, so their crossings cancel. The inner
  // contour's opposite direction brings the winding back to zero inside the hole.
  pts.push_back(outer.front());
  polygon(pts, paint);
}

Image Canvas::resolve(bool overBlack) const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(static_cast<std::size_t>(width_ * height_));
  img.cover.resize(img.pixels.size());
  const int sw = width_ * kScale;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Undrawn samples are black, so they add nothing to r, g or b.
      int r = 0, g = 0, b = 0, n = 0;
      for (int j = 0; j < kScale; ++j) {
        for (int i = 0; i < kScale; ++i) {
          const std::size_t k = static_cast<std::size_t>((y * kScale + j) * sw + x * kScale + i);
          r += samples_[k].r;
          g += samples_[k].g;
          b += samples_[k].b;
          n += drawn_[k];
        }
      }
      // Example: 8 of 16 samples drawn white. Over black this gives (2040+8)/16 = 128; otherwise
      // it gives (2040+4)/8 = 255.
      const int area = overBlack ? kScale * kScale : std::max(n, 1);
      const std::size_t p = static_cast<std::size_t>(y * width_ + x);
      img.pixels[p] = {static_cast<std::uint8_t>((r + area / 2) / area),
                       static_cast<std::uint8_t>((g + area / 2) / area),
                       static_cast<std::uint8_t>((b + area / 2) / area)};
      // Coverage 0..16, kept whether or not the colour was averaged over black.
      img.cover[p] = static_cast<std::uint8_t>(n);
    }
  }
  return img;
}

}  // namespace kve::gfx
