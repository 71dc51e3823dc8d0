// A small anti-aliased raster for the item pictures and the program's icons.
//
// Shapes are drawn in picture pixels (floating point) through an affine
// transform and rasterised on a grid four times finer in each direction; the
// result is averaged down to the picture size. Every shape is a polygon, so
// rotated weapons and curved strokes need no special cases. Everything is
// plain arithmetic: the same calls give the same image, bit for bit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kve::gfx {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// Scales a colour's brightness by f (clamped to 0..255 per channel).
Rgb shade(Rgb c, float f);
// Mixes a and b: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, float t);

struct Pt {
  float x = 0, y = 0;
};

// Colour of a shape at a point given in the shape's own (untransformed)
// coordinates.
using Paint = std::function<Rgb(float x, float y)>;

Paint solid(Rgb c);
// Lit from the upper left: brighter towards (x0,y0), darker towards (x1,y1).
Paint gradient(Rgb c, Pt from, Pt to, float bright = 1.35f, float dark = 0.55f);
// A ball lit from the upper left, centred at c with radius r.
Paint ball(Rgb c, Pt centre, float r);

// A picture of w x h pixels, straight RGB, with the coverage of drawn shapes.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;           // row 0 is the top row
  std::vector<std::uint8_t> cover;   // 0..16 samples of 16 that were drawn
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class Canvas {
 public:
  static constexpr int kScale = 4;  // samples per pixel in each direction

  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The transform maps shape coordinates to picture pixels:
  // x' = a*x + b*y + c, y' = d*x + e*y + f.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  };
  void setTransform(const Affine& t) { transform_ = t; }
  const Affine& transform() const { return transform_; }
  void resetTransform() { transform_ = Affine{}; }
  // A uniform scale applied after the transform: drawing made for one size
  // of picture lands on another (the icons are drawn on 32 units).
  void setScale(float k) { scale_ = k; }
  // A view applied after everything else: device = k * point + offset. The
  // item pictures use it to fit a drawing that came out too large into its
  // frame.
  void setView(float k, Pt offset) {
    viewScale_ = k;
    viewOffset_ = offset;
  }
  // A frame along a line: shape x runs from p0 (x = 0) to p1 (x = length),
  // shape y runs across it (positive to the right of the direction of travel).
  void alongLine(Pt p0, Pt p1);

  void polygon(const std::vector<Pt>& points, const Paint& paint);
  void rect(float x0, float y0, float x1, float y1, const Paint& paint);
  void ellipse(float cx, float cy, float rx, float ry, const Paint& paint);
  // A thick segment with round ends.
  void line(Pt a, Pt b, float width, const Paint& paint);
  // A stroke along the quadratic curve p0-p1-p2, its width going from w0 to w2.
  void curve(Pt p0, Pt p1, Pt p2, float w0, float w2, const Paint& paint);
  // A ring: the area between two ellipses with the same centre.
  void ring(float cx, float cy, float rx, float ry, float thickness, const Paint& paint);

  // Averages the samples down to pixels. Over black, undrawn samples count
  // as black (the item pictures); otherwise a pixel's colour is the average of
  // its drawn samples only, for pictures with a transparent background (icons).
  Image resolve(bool overBlack = true) const;

  // The smallest box, in pixels, that holds every shape drawn so far, also
  // the parts of them that lie outside the picture.
  struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  const Box& shapeBounds() const { return bounds_; }

 private:
  Pt apply(Pt p) const;
  Pt invert(Pt p) const;

  int width_, height_;
  Affine transform_;
  float scale_ = 1.0f;
  float viewScale_ = 1.0f;
  Pt viewOffset_;
  std::vector<Rgb> samples_;
  std::vector<std::uint8_t> drawn_;
  Box bounds_;
};

// Points of an ellipse as a polygon (n corners, starting at angle a0).
std::vector<Pt> ellipsePoints(float cx, float cy, float rx, float ry, int n = 48);

}  // namespace kve::gfx
