/*
 * Draws the program's icons as vector shapes on a 32-unit square and packs them into icon files.
 * drawIcon checks the size, scales the canvas so the 32 units fill it, draws the picture chosen by
 * id, then resolves and quantizes it and marks as transparent each pixel less than half covered.
 * iconFile calls drawIcon once for each entry of kIconSizes and hands the images to makeIcoFile.
 * Helpers that set a transform with setTransform or alongLine reset it before returning, so each
 * picture starts in plain icon units.
 */
#include "icon_art.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kve::gfx {

namespace {

// Every icon is drawn on a 32-unit square; each image is the same drawing at
// the scale of its size.
constexpr Rgb kBone{232, 226, 196};
constexpr Rgb kSocket{36, 8, 8};
constexpr Rgb kHorn{206, 168, 104};
constexpr Rgb kSteel{196, 206, 220};
constexpr Rgb kGold{232, 184, 48};
constexpr Rgb kWood{150, 92, 44};
constexpr Rgb kLeather{96, 52, 28};

// A skull filling the square (size 1) or smaller about its centre.
void skull(Canvas& c, bool glowingEyes, float size = 1.0f) {
  // Scales by size about the centre (16,16): at 0.8 the offset is 16 times 0.2, which is 3.2, so x
  // 16 stays at 16 and x 0 moves to 3.2.
  c.setTransform({size, 0, 16 * (1 - size), 0, size, 16 * (1 - size)});
  c.ellipse(16, 13.5f, 10.5f, 10, gradient(kBone, {8, 5}, {24, 24}, 1.1f, 0.7f));
  // Cheekbones and upper jaw.
  c.polygon({{8.5f, 16}, {23.5f, 16}, {22.5f, 23}, {20, 28}, {12, 28}, {9.5f, 23}},
            gradient(kBone, {9, 16}, {23, 28}, 1.05f, 0.7f));
  c.ellipse(11.8f, 15.5f, 3.4f, 3.6f, solid(kSocket));
  c.ellipse(20.2f, 15.5f, 3.4f, 3.6f, solid(kSocket));
  if (glowingEyes) {
    c.ellipse(12.2f, 15.9f, 1.3f, 1.3f, solid({250, 40, 20}));
    c.ellipse(19.8f, 15.9f, 1.3f, 1.3f, solid({250, 40, 20}));
  }
  c.polygon({{16, 18.6f}, {14.2f, 22.2f}, {17.8f, 22.2f}}, solid(kSocket));
  // Teeth: a row with dark gaps.
  c.rect(11.6f, 23.2f, 20.4f, 27.2f, solid(kSocket));
  for (int i = 0; i < 4; ++i) {
    const float x = 11.9f + 2.15f * static_cast<float>(i);
    c.rect(x, 23.5f, x + 1.7f, 26.9f, solid({246, 242, 222}));
  }
  c.resetTransform();
}

void horns(Canvas& c) {
  const Paint horn = gradient(kHorn, {0, 0}, {16, 12}, 1.2f, 0.6f);
  c.curve({9, 9}, {0.5f, 9}, {1.5f, 0.5f}, 5.5f, 0.6f, horn);
  c.curve({23, 9}, {31.5f, 9}, {30.5f, 0.5f}, 5.5f, 0.6f, horn);
}

void sword(Canvas& c, Pt hilt, Pt tip) {
  c.alongLine(hilt, tip);
  c.rect(-1, -1.3f, 7, 1.3f, solid(kLeather));
  c.ellipse(-1, 0, 1.8f, 1.8f, solid(kGold));
  c.rect(7, -4.2f, 9, 4.2f, gradient(kGold, {7, -4}, {9, 4}));
  c.polygon({{9, -1.9f}, {31, -1.2f}, {34.5f, 0}, {31, 1.2f}, {9, 1.9f}},
            gradient(kSteel, {0, -2}, {0, 2}, 1.25f, 0.6f));
  c.resetTransform();
}

void staff(Canvas& c, Pt foot, Pt head, Rgb orb) {
  c.alongLine(foot, head);
  c.rect(-1, -1.4f, 32, 1.4f, gradient(kWood, {0, -1.4f}, {0, 1.4f}, 1.3f, 0.6f));
  c.rect(29, -2.2f, 31, 2.2f, solid(kGold));
  c.resetTransform();
  // Drawn after the reset, so the orb sits at head in plain icon units, whatever direction the
  // staff runs.
  c.ellipse(head.x, head.y, 3.6f, 3.6f, ball(orb, head, 3.6f));
}

void axe(Canvas& c, Pt foot, Pt head) {
  c.alongLine(foot, head);
  c.rect(-1, -1.3f, 33, 1.3f, gradient(kWood, {0, -1.3f}, {0, 1.3f}, 1.3f, 0.6f));
  // A broad crescent blade on one side of the haft, a spike on the other.
  c.polygon({{20, -1}, {17, -7}, {19, -11.5f}, {25, -10}, {31, -11.5f}, {32, -7}, {29, -1}},
            gradient(kSteel, {20, -11}, {32, -1}, 1.3f, 0.65f));
  c.polygon({{23, 1}, {27, 5.5f}, {28, 1}}, solid(kSteel));
  c.resetTransform();
}

void notice(Canvas& c) {
  constexpr Rgb paper{244, 226, 160};
  c.polygon({{5, 3}, {27, 3}, {27, 26}, {22, 30}, {5, 30}}, gradient(paper, {5, 3}, {27, 30}, 1.05f, 0.8f));
  c.polygon({{22, 30}, {22, 26}, {27, 26}}, solid({196, 170, 96}));
  c.rect(13, 6, 19, 20, solid({200, 24, 16}));
  c.rect(13, 22.5f, 19, 27.5f, solid({200, 24, 16}));
}

}  // namespace

// Every tone is the skin colour shaded: 0.82 for the rim, 0.62 for the hollow, 0.28 for the
// opening and 1.08 for the highlight.
void earShape(Canvas& c, Rgb skin) {
  c.ellipse(17.5f, 13, 10, 12, gradient(skin, {10, 3}, {26, 24}, 1.1f, 0.75f));
  c.ellipse(15, 24.5f, 6, 5.5f, gradient(skin, {10, 20}, {20, 30}, 1.05f, 0.75f));
  // The rim folds over, the hollow of the ear and its opening.
  c.curve({10.5f, 14}, {12, 3}, {23, 6}, 2.2f, 2.2f, solid(shade(skin, 0.82f)));
  c.curve({23, 6}, {27, 14}, {20, 22}, 2.2f, 1.2f, solid(shade(skin, 0.82f)));
  c.ellipse(17, 15.5f, 4.2f, 6, solid(shade(skin, 0.62f)));
  c.ellipse(15.8f, 17, 1.9f, 2.4f, solid(shade(skin, 0.28f)));
  c.curve({20.5f, 10}, {23.5f, 15}, {19, 21}, 1.8f, 1.2f, solid(shade(skin, 1.08f)));
  // The cut where the ear was taken.
  c.curve({8.2f, 6}, {6.6f, 15}, {9.5f, 26}, 1.8f, 1.8f, solid({170, 20, 20}));
}

IconImage drawIcon(int id, int size) {
  // Only sizes listed in kIconSizes are drawn; any other size throws before a canvas is made,
  // while an unknown id throws only after it.
  if (std::find(kIconSizes.begin(), kIconSizes.end(), size) == kIconSizes.end()) throw std::invalid_argument("icon size " + std::to_string(size));
  Canvas c(size, size);
  // Maps the 32-unit drawing onto the pixels: a size of 16 gives a scale of 0.5.
  c.setScale(static_cast<float>(size) / 32.0f);
  switch (id) {
    case 128:
      // The horn roots at (9,9) and (23,9) lie inside the cranium ellipse, which the skull then
      // draws over.
      horns(c);
      skull(c, true);
      break;
    case 137:
      sword(c, {3, 29}, {29.5f, 2.5f});
      skull(c, false, 0.8f);
      break;
    case 140:
      staff(c, {29.5f, 29.5f}, {4.5f, 4.5f}, {60, 120, 250});
      skull(c, false, 0.8f);
      break;
    case 145:
      earShape(c, {228, 168, 132});
      break;
    case 149:
      staff(c, {28.5f, 29.5f}, {4.5f, 4.5f}, {60, 200, 90});
      axe(c, {4, 30}, {27.5f, 2.5f});
      break;
    case 150:
      notice(c);
      break;
    default:
      throw std::invalid_argument("no icon " + std::to_string(id));
  }
  const Image img = c.resolve(false);
  IconImage out;
  out.image = quantize(img);
  out.transparent.resize(img.cover.size());
  for (std::size_t i = 0; i < img.cover.size(); ++i) {
    // A pixel is transparent when its cover is below half of kScale squared, and its colour index
    // is then forced to 0.
    out.transparent[i] = img.cover[i] < Canvas::kScale * Canvas::kScale / 2;
    if (out.transparent[i]) out.image.index[i] = 0;
  }
  return out;
}

std::vector<std::uint8_t> iconFile(int id) {
  std::vector<IconImage> images;
  // One image per size, in kIconSizes order, which the contact sheet's [i] labels follow; a throw
  // from drawIcon leaves no file.
  for (int size : kIconSizes) images.push_back(drawIcon(id, size));
  return makeIcoFile(images);
}

}  // namespace kve::gfx
