// The item pictures and icons as bytes: the bitmap form that goes into
// kvegfx.dll, the sizes by id, the colour-count rule, black corners, a black
// margin round every item, a shape of its own for every picture, every
// picture and icon byte for byte as last drawn on purpose, and a generator
// that writes the same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "dib.h"
#include "icon_art.h"
#include "item_art.h"
#include "item_lists.h"
#include "picture_digests.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::uint32_t u32(const Bytes& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint16_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8); }
std::int32_t s32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

Bytes readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sizes of the pictures by bitmap id, as the library lists them.
struct IdRun {
  int firstId, lastId, width, height;
  std::size_t resourceSize;
};
constexpr IdRun kRuns[] = {
    {131, 180, 28, 28, 1848}, {181, 186, 28, 56, 2632}, {187, 205, 28, 84, 3416},
    {206, 230, 56, 56, 4200}, {231, 298, 56, 84, 5768}, {299, 328, 28, 28, 1848},
    {329, 330, 56, 56, 4200}, {331, 333, 28, 84, 3416}, {334, 357, 56, 84, 5768},
};

// Colour of the pixel at (x, y), y counted from the top, of an 8-bit
// bottom-up bitmap without file header.
std::array<std::uint8_t, 3> pixel(const Bytes& dib, int x, int y) {
  const int w = s32(dib, 4), h = s32(dib, 8);
  const int stride = (w + 3) / 4 * 4;
  const std::size_t index = dib.at(static_cast<std::size_t>(40 + 1024 + (h - 1 - y) * stride + x));
  return {dib.at(40 + index * 4), dib.at(40 + index * 4 + 1), dib.at(40 + index * 4 + 2)};
}

// The silhouette of a picture: which pixels are not black.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> set;
};

Mask maskOf(const Bytes& dib) {
  Mask m{s32(dib, 4), s32(dib, 8), {}};
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const auto p = pixel(dib, x, y);
      m.set.push_back(p[0] || p[1] || p[2]);
    }
  }
  return m;
}

// 64-bit FNV-1a: enough to tell one changed pixel, as the digests are kept.
std::uint64_t digestOf(const Bytes& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string nameOf(int index) {
  return std::to_string(index) + " \"" + std::string(kve::kGraphicTexts[static_cast<std::size_t>(index)]) + "\"";
}

}  // namespace

TEST(ItemPictures, EveryPictureHasTheBitmapFormAndSizeOfItsId) {
  int seen = 0;
  for (const IdRun& run : kRuns) {
    for (int id = run.firstId; id <= run.lastId; ++id, ++seen) {
      SCOPED_TRACE("bitmap id " + std::to_string(id));
      const Bytes dib = kve::gfx::itemDib(id - 131);
      ASSERT_EQ(dib.size(), run.resourceSize);
      EXPECT_EQ(u32(dib, 0), 40u);                  // header size
      EXPECT_EQ(s32(dib, 4), run.width);
      EXPECT_EQ(s32(dib, 8), run.height);           // positive: bottom-up
      EXPECT_EQ(u16(dib, 12), 1);                   // planes
      EXPECT_EQ(u16(dib, 14), 8);                   // bits per pixel
      EXPECT_EQ(u32(dib, 16), 0u);                  // no compression
      EXPECT_EQ(u32(dib, 24), 0u);                  // pixels per metre
      EXPECT_EQ(u32(dib, 28), 0u);
      const bool zero = id == 135 || id == 136 || id == 336 || id == 351;
      EXPECT_EQ(u32(dib, 32), zero ? 0u : 256u);    // colours used
      EXPECT_EQ(u32(dib, 36), zero ? 0u : 256u);    // colours important
      for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(dib[40 + i * 4 + 3], 0) << "table entry " << i;
      // Row padding is zero, and the corners are black.
      const int stride = (run.width + 3) / 4 * 4;
      for (int row = 0; row < run.height; ++row) {
        for (int pad = run.width; pad < stride; ++pad) {
          ASSERT_EQ(dib[static_cast<std::size_t>(1064 + row * stride + pad)], 0) << "row " << row;
        }
      }
      const std::array<std::uint8_t, 3> black{0, 0, 0};
      EXPECT_EQ(pixel(dib, 0, 0), black);
      EXPECT_EQ(pixel(dib, run.width - 1, 0), black);
      EXPECT_EQ(pixel(dib, 0, run.height - 1), black);
      EXPECT_EQ(pixel(dib, run.width - 1, run.height - 1), black);
    }
  }
  EXPECT_EQ(seen, kve::gfx::kPictureCount);
}

TEST(ItemPictures, EachPictureHasItsOwnColourTableAndItsItemFillsTheFrame) {
  std::set<std::string> tables, pictures;
  for (int index = 0; index < kve::gfx::kPictureCount; ++index) {
    SCOPED_TRACE("graphic index " + std::to_string(index));
    const Bytes dib = kve::gfx::itemDib(index);
    tables.insert(std::string(dib.begin() + 40, dib.begin() + 1064));
    // The picture as colours, so that equal pictures with different tables
    // still count as equal.
    const int w = s32(dib, 4), h = s32(dib, 8);
    std::string rgb;
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto p = pixel(dib, x, y);
        rgb.insert(rgb.end(), p.begin(), p.end());
        if (p[0] || p[1] || p[2]) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    }
    pictures.insert(rgb);
    ASSERT_GE(right, 0) << "an empty picture";
    // The item reaches across at least three quarters of the frame one way.
    const double across = std::max(double(right - left + 1) / w, double(bottom - top + 1) / h);
    EXPECT_GE(across, 0.75);
  }
  EXPECT_EQ(tables.size(), static_cast<std::size_t>(kve::gfx::kPictureCount));
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kve::gfx::kPictureCount));
}

// Nothing of an item touches the edge of its picture: the outermost row and
// column on every side are black, so no blade, head or tip is cut off.
TEST(ItemPictures, EveryItemKeepsABlackMarginOnEverySide) {
  for (int index = 0; index < kve::gfx::kPictureCount; ++index) {
    const Mask m = maskOf(kve::gfx::itemDib(index));
    std::string touched;
    for (int x = 0; x < m.width; ++x) {
      if (m.set[static_cast<std::size_t>(x)]) touched += " top(x=" + std::to_string(x) + ")";
      if (m.set[static_cast<std::size_t>((m.height - 1) * m.width + x)]) touched += " bottom(x=" + std::to_string(x) + ")";
    }
    for (int y = 0; y < m.height; ++y) {
      if (m.set[static_cast<std::size_t>(y * m.width)]) touched += " left(y=" + std::to_string(y) + ")";
      if (m.set[static_cast<std::size_t>(y * m.width + m.width - 1)]) touched += " right(y=" + std::to_string(y) + ")";
    }
    EXPECT_EQ(touched, "") << nameOf(index) << " reaches the edge of its picture";
  }
}

// Every picture can be told from every other by its shape alone, not only by
// its colours. Pictures of different sizes differ by their frames; for two of
// the same size, take the masks of their non-black pixels: at least a fifth
// of the pixels that either of them covers must be covered by only one
// (|A xor B| >= 0.2 |A or B|, that is an intersection over union of at most
// 0.8).
TEST(ItemPictures, NoTwoPicturesShareASilhouette) {
  constexpr double kLeastDifference = 0.2;
  std::vector<Mask> masks;
  for (int index = 0; index < kve::gfx::kPictureCount; ++index) masks.push_back(maskOf(kve::gfx::itemDib(index)));
  struct Pair {
    double difference;
    int a, b;
  };
  std::vector<Pair> alike;
  for (int a = 0; a < kve::gfx::kPictureCount; ++a) {
    for (int b = a + 1; b < kve::gfx::kPictureCount; ++b) {
      const Mask& ma = masks[static_cast<std::size_t>(a)];
      const Mask& mb = masks[static_cast<std::size_t>(b)];
      if (ma.width != mb.width || ma.height != mb.height) continue;
      int either = 0, onlyOne = 0;
      for (std::size_t i = 0; i < ma.set.size(); ++i) {
        either += ma.set[i] || mb.set[i];
        onlyOne += ma.set[i] != mb.set[i];
      }
      const double difference = either ? double(onlyOne) / either : 0.0;
      if (difference < kLeastDifference) alike.push_back({difference, a, b});
    }
  }
  std::sort(alike.begin(), alike.end(), [](const Pair& x, const Pair& y) { return x.difference < y.difference; });
  std::string report;
  for (const Pair& p : alike) {
    report += "  " + nameOf(p.a) + " and " + nameOf(p.b) + ": " + std::to_string(p.difference) + "\n";
  }
  EXPECT_TRUE(alike.empty()) << alike.size() << " pairs of pictures differ in less than " << kLeastDifference
                             << " of their silhouettes:\n" << report;
}

// Pictures and icons change only on purpose: a change to the drawing code
// that moves one pixel of one picture is caught here, with every picture it
// changed and its new digest, which goes into picture_digests.h when the
// change is meant.
TEST(ItemPictures, EveryPictureAndIconIsDrawnAsLastAgreed) {
  std::string changed;
  for (int index = 0; index < kve::gfx::kPictureCount; ++index) {
    const std::uint64_t now = digestOf(kve::gfx::itemDib(index));
    const std::uint64_t agreed = kve::gfx::digests::kPictureDigests[static_cast<std::size_t>(index)];
    if (now != agreed) changed += "  bitmap " + std::to_string(131 + index) + " (" + nameOf(index) + "): " + hex(now) + ", agreed " + hex(agreed) + "\n";
  }
  std::vector<int> iconIds;
  for (const auto& [id, agreed] : kve::gfx::digests::kIconDigests) {
    iconIds.push_back(id);
    const std::uint64_t now = digestOf(kve::gfx::iconFile(id));
    if (now != agreed) changed += "  icon " + std::to_string(id) + ": " + hex(now) + ", agreed " + hex(agreed) + "\n";
  }
  EXPECT_EQ(iconIds, std::vector<int>(kve::gfx::kIconIds.begin(), kve::gfx::kIconIds.end()));
  EXPECT_EQ(changed, "") << "pictures drawn otherwise than agreed:\n" << changed;
}

// What a picture is fitted by: the bounds of its shapes include what lies
// outside the picture, and the view moves and scales what is drawn after it.
TEST(Canvas, ShapeBoundsReachBeyondThePictureAndFollowTheView) {
  kve::gfx::Canvas c(28, 28);
  c.rect(-5, 3, 40, 10, kve::gfx::solid({255, 0, 0}));
  const kve::gfx::Canvas::Box b = c.shapeBounds();
  EXPECT_FLOAT_EQ(b.x0, -5);
  EXPECT_FLOAT_EQ(b.x1, 40);
  EXPECT_FLOAT_EQ(b.y0, 3);
  EXPECT_FLOAT_EQ(b.y1, 10);

  kve::gfx::Canvas v(28, 28);
  v.setView(0.5f, {2, 4});
  v.rect(0, 0, 20, 10, kve::gfx::solid({255, 0, 0}));
  const kve::gfx::Canvas::Box vb = v.shapeBounds();
  EXPECT_FLOAT_EQ(vb.x0, 2);
  EXPECT_FLOAT_EQ(vb.x1, 12);
  EXPECT_FLOAT_EQ(vb.y0, 4);
  EXPECT_FLOAT_EQ(vb.y1, 9);
  const kve::gfx::Image img = v.resolve();
  EXPECT_EQ(img.at(1, 5), kve::gfx::Rgb{});
  EXPECT_EQ(img.at(2, 5), (kve::gfx::Rgb{255, 0, 0}));
  EXPECT_EQ(img.at(11, 8), (kve::gfx::Rgb{255, 0, 0}));
  EXPECT_EQ(img.at(12, 8), kve::gfx::Rgb{});
}

TEST(Icons, EachIconFileHoldsAnImageAtEveryScreenScale256Colours) {
  // Small and large icons at 100, 125, 150 and 200 %, and the shell's big
  // views; the directory writes 256 as 0.
  constexpr int kSizes[] = {256, 64, 48, 40, 32, 24, 20, 16};
  constexpr std::size_t kCount = std::size(kSizes);
  for (int id : kve::gfx::kIconIds) {
    SCOPED_TRACE("icon " + std::to_string(id));
    const Bytes ico = kve::gfx::iconFile(id);
    ASSERT_GE(ico.size(), 6u + kCount * 16);
    EXPECT_EQ(u16(ico, 0), 0);
    EXPECT_EQ(u16(ico, 2), 1);  // icon
    ASSERT_EQ(u16(ico, 4), kCount);
    std::size_t expectedOffset = 6 + kCount * 16;
    for (std::size_t e = 0; e < kCount; ++e) {
      const int size = kSizes[e];
      SCOPED_TRACE("image " + std::to_string(size));
      const std::size_t d = 6 + 16 * e;
      EXPECT_EQ(ico[d], size % 256);
      EXPECT_EQ(ico[d + 1], size % 256);
      EXPECT_EQ(ico[d + 2], 0);  // 256 colours
      EXPECT_EQ(u16(ico, d + 4), 1);
      EXPECT_EQ(u16(ico, d + 6), 8);
      const std::size_t bytes = u32(ico, d + 8), offset = u32(ico, d + 12);
      const std::size_t maskStride = (size + 31) / 32 * 4;
      ASSERT_EQ(offset, expectedOffset);
      ASSERT_EQ(bytes, 40u + 1024 + static_cast<std::size_t>(size * size) + maskStride * size);
      ASSERT_LE(offset + bytes, ico.size());
      expectedOffset += bytes;
      const Bytes image(ico.begin() + static_cast<std::ptrdiff_t>(offset), ico.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
      EXPECT_EQ(u32(image, 0), 40u);
      EXPECT_EQ(s32(image, 4), size);
      EXPECT_EQ(s32(image, 8), size * 2);  // pixel rows and mask rows
      EXPECT_EQ(u16(image, 14), 8);
      // Transparent pixels are black in the colour part, so that the icon
      // shows the desktop through them; the icon has both kinds of pixel,
      // in about the same share at every size (the same drawing).
      int transparent = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const std::size_t mask = 1064 + static_cast<std::size_t>(size * size) + static_cast<std::size_t>(y) * maskStride;
          if (image[mask + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) {
            ++transparent;
            const std::size_t index = image[1064 + static_cast<std::size_t>(y * size + x)];
            EXPECT_EQ(u32(image, 40 + index * 4), 0u) << "pixel " << x << "," << y;
          }
        }
      }
      EXPECT_GT(transparent, 0);
      EXPECT_LT(transparent, size * size * 3 / 4);
    }
    EXPECT_EQ(expectedOffset, ico.size());
  }
}

TEST(Icons, EveryImageIsTheSameDrawing) {
  // Each image covers the same share of its square, about the same centre,
  // as the largest: no size is drawn at another scale or off place.
  struct Cover {
    double share, x, y;  // share of opaque pixels; their centre, 0..1
  };
  auto cover = [](const kve::gfx::IconImage& icon) {
    const int size = icon.image.width;
    double n = 0, x = 0, y = 0;
    for (int py = 0; py < size; ++py) {
      for (int px = 0; px < size; ++px) {
        if (icon.transparent[static_cast<std::size_t>(py * size + px)]) continue;
        n += 1;
        x += (px + 0.5) / size;
        y += (py + 0.5) / size;
      }
    }
    return Cover{n / (size * size), x / n, y / n};
  };
  for (int id : kve::gfx::kIconIds) {
    const Cover large = cover(kve::gfx::drawIcon(id, 256));
    for (int size : {16, 20, 24, 32, 40, 48, 64}) {
      SCOPED_TRACE("icon " + std::to_string(id) + " at " + std::to_string(size));
      const kve::gfx::IconImage image = kve::gfx::drawIcon(id, size);
      ASSERT_EQ(image.image.width, size);
      ASSERT_EQ(image.image.height, size);
      const Cover c = cover(image);
      EXPECT_NEAR(c.share, large.share, 0.08);
      EXPECT_NEAR(c.x, large.x, 1.0 / 16);
      EXPECT_NEAR(c.y, large.y, 1.0 / 16);
    }
  }
}

TEST(Icons, ASizeWithoutAnImageIsRefused) {
  for (int size : {0, 8, 31, 33, 128, 512}) {
    EXPECT_THROW(kve::gfx::drawIcon(128, size), std::invalid_argument) << size;
  }
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
  const fs::path base = fs::temp_directory_path() / ("kvegfx-gen-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (const char* run : {"a", "b"}) {
    const std::string cmd = std::string("\"") + KVEGFX_GEN + "\" \"" + (base / run).string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  for (int index = 0; index < kve::gfx::kPictureCount; ++index) {
    const std::string name = "bitmaps/" + std::to_string(131 + index) + ".bmp";
    SCOPED_TRACE(name);
    const Bytes a = readFile(base / "a" / name), b = readFile(base / "b" / name);
    ASSERT_EQ(a, b);
    // A .bmp file: the 14-byte file header, then the bitmap as it goes into
    // the library, which windres takes from behind that header.
    const Bytes dib = kve::gfx::itemDib(index);
    ASSERT_EQ(a.size(), 14 + dib.size());
    EXPECT_EQ(a[0], 'B');
    EXPECT_EQ(a[1], 'M');
    EXPECT_EQ(u32(a, 2), a.size());
    EXPECT_EQ(u32(a, 10), 14u + 40 + 1024);
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), a.begin() + 14));
  }
  for (int id : kve::gfx::kIconIds) {
    const std::string name = "icons/" + std::to_string(id) + ".ico";
    SCOPED_TRACE(name);
    const Bytes a = readFile(base / "a" / name);
    EXPECT_EQ(a, readFile(base / "b" / name));
    EXPECT_EQ(a, kve::gfx::iconFile(id));
  }
  fs::remove_all(base);
}

TEST(Generator, AnUnwritableFolderIsReportedAndFails) {
  const fs::path base = fs::temp_directory_path() / ("kvegfx-gen-block-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  // A plain file where the bitmaps folder should be.
  std::ofstream(base / "bitmaps") << "x";
  const std::string cmd = std::string("\"") + KVEGFX_GEN + "\" \"" + base.string() + "\" 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(fs::exists(base / "icons" / "128.ico"));
  fs::remove_all(base);
}
