/*
 * Turns a rendered Image into 8-bit indexed form and then into the bytes of a headerless bitmap, a
 * .bmp file or an icon file. quantize builds a colour table with black fixed at entry 0. It uses
 * the exact colours when at most 255 non-black ones occur and a weighted median cut otherwise,
 * then maps each pixel to its nearest entry. makeDib and makeIcoFile share the header-and-table
 * writer and the bottom-up row writer, and makeBmpFile wraps a finished DIB. Fields are written
 * little-endian at fixed offsets into buffers sized beforehand.
 */
#include "dib.h"

#include <algorithm>
#include <map>
#include <span>

#include "little_endian.h"

namespace kve::gfx {

namespace {

// The count weights both the median split and the box average.
struct Colour {
  Rgb rgb;
  std::uint32_t count;
};

struct Box {
  std::vector<Colour> colours;
  int channelRange(int c) const {
    int lo = 255, hi = 0;
    for (const Colour& col : colours) {
      const int v = c == 0 ? col.rgb.r : c == 1 ? col.rgb.g : col.rgb.b;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return hi - lo;
  }
  // A rounded, count-weighted mean, so a colour seen three times pulls three times as hard as one
  // seen once.
  Rgb average() const {
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (const Colour& col : colours) {
      r += std::uint64_t{col.rgb.r} * col.count;
      g += std::uint64_t{col.rgb.g} * col.count;
      b += std::uint64_t{col.rgb.b} * col.count;
      n += col.count;
    }
    return {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
            static_cast<std::uint8_t>((b + n / 2) / n)};
  }
};

int channel(Rgb c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

// Splits boxes at the weighted median of their widest channel until there
// are `wanted` boxes (or no box can be split).
std::vector<Rgb> medianCut(std::vector<Colour> colours, std::size_t wanted) {
  std::vector<Box> boxes{Box{std::move(colours)}};
  while (boxes.size() < wanted) {
    // best stays at boxes.size() when no box has two colours and a non-zero range.
    std::size_t best = boxes.size();
    int bestRange = 0, bestChannel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].colours.size() < 2) continue;
      for (int c = 0; c < 3; ++c) {
        const int range = boxes[i].channelRange(c);
        // Strict comparison keeps the earliest box and channel on ties, with red before green
        // before blue.
        if (range > bestRange) {
          best = i;
          bestRange = range;
          bestChannel = c;
        }
      }
    }
    if (best == boxes.size()) break;
    std::vector<Colour>& cs = boxes[best].colours;
    // stable_sort keeps the histogram's ascending Rgb order among equal channel values, so results
    // are repeatable.
    std::stable_sort(cs.begin(), cs.end(), [bestChannel](const Colour& a, const Colour& b) {
      return channel(a.rgb, bestChannel) < channel(b.rgb, bestChannel);
    });
    std::uint64_t total = 0;
    for (const Colour& c : cs) total += c.count;
    std::uint64_t run = 0;
    // Example: counts 5,1,1,1 (total 8). At i = 0, run = 5 and 10 ≥ 8, so cut = 1, splitting [5]
    // from [1,1,1]. cut always lies between 1 and size−1, so both halves are non-empty.
    std::size_t cut = 1;
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
      run += cs[i].count;
      cut = i + 1;
      if (run * 2 >= total) break;
    }
    Box upper{std::vector<Colour>(cs.begin() + static_cast<std::ptrdiff_t>(cut), cs.end())};
    cs.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> out;
  for (const Box& b : boxes) out.push_back(b.average());
  return out;
}

int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // A weighted squared distance with green counting most and blue least. Identical colours give 0.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  // Overwrites bytes already present, so the buffer must be sized first.
  kve::storeLittleEndian(std::span(out).subspan(at, 2), v);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  kve::storeLittleEndian(std::span(out).subspan(at, 4), v);
}

// Information header and colour table of an 8-bit bitmap.
void writeHeaderAndTable(std::vector<std::uint8_t>& out, const IndexedImage& image,
                         std::int32_t height, std::uint32_t imageBytes, std::uint32_t colourCount) {
  // Zero-filling leaves unwritten fields, the fourth byte of each entry and unused table entries
  // at 0.
  out.assign(kInfoHeaderSize + kColourTableSize, 0);
  put32(out, 0, kInfoHeaderSize);
  put32(out, 4, static_cast<std::uint32_t>(image.width));
  put32(out, 8, static_cast<std::uint32_t>(height));
  put16(out, 12, 1);  // planes
  put16(out, 14, 8);  // bits per pixel
  put32(out, 16, 0);  // no compression
  put32(out, 20, imageBytes);
  put32(out, 24, 0);  // pixels per metre, both ways
  put32(out, 28, 0);
  put32(out, 32, colourCount);
  put32(out, 36, colourCount);
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb c = image.palette[i];
    out[kInfoHeaderSize + i * 4 + 0] = c.b;
    out[kInfoHeaderSize + i * 4 + 1] = c.g;
    out[kInfoHeaderSize + i * 4 + 2] = c.r;
  }
}

void appendRowsBottomUp(std::vector<std::uint8_t>& out, const IndexedImage& image) {
  const int stride = rowStride(image.width);
  for (int y = image.height - 1; y >= 0; --y) {
    const auto row = image.index.begin() + static_cast<std::ptrdiff_t>(y * image.width);
    out.insert(out.end(), row, row + image.width);
    // Each row is padded with zero bytes up to rowStride.
    out.insert(out.end(), static_cast<std::size_t>(stride - image.width), 0);
  }
}

}  // namespace

IndexedImage quantize(const Image& image) {
  constexpr Rgb black{};
  std::map<Rgb, std::uint32_t> histogram;
  for (const Rgb& p : image.pixels) {
    // Black is left out because entry 0 is reserved for it, leaving 255 entries for the other
    // colours.
    if (p != black) ++histogram[p];
  }
  std::vector<Rgb> table;
  if (histogram.size() <= 255) {
    // The map iterates in ascending Rgb order, so this table comes out sorted, as the median-cut
    // one is made to below.
    for (const auto& [rgb, count] : histogram) table.push_back(rgb);
  } else {
    std::vector<Colour> colours;
    for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
    table = medianCut(std::move(colours), 255);
    std::sort(table.begin(), table.end());
  }

  IndexedImage out;
  out.width = image.width;
  out.height = image.height;
  // Entries past the table's end keep the array's zero initialisation, which is black.
  out.palette[0] = black;
  for (std::size_t i = 0; i < table.size(); ++i) out.palette[i + 1] = table[i];

  // Caches the nearest entry per distinct colour, so each colour is searched only once.
  std::map<Rgb, std::uint8_t> lookup;
  out.index.reserve(image.pixels.size());
  for (const Rgb& p : image.pixels) {
    if (p == black) {
      out.index.push_back(0);
      continue;
    }
    auto it = lookup.find(p);
    if (it == lookup.end()) {
      // The search starts at 1, so a non-black pixel never maps to entry 0. Strict comparison
      // keeps the lowest index on ties.
      std::size_t best = 1;
      for (std::size_t i = 1; i <= table.size(); ++i) {
        if (distance(p, out.palette[i]) < distance(p, out.palette[best])) best = i;
      }
      it = lookup.emplace(p, static_cast<std::uint8_t>(best)).first;
    }
    out.index.push_back(it->second);
  }
  return out;
}

// For example, width 5 gives 8 and width 8 stays 8.
int rowStride(int width) { return (width + 3) / 4 * 4; }

std::vector<std::uint8_t> makeDib(const IndexedImage& image, bool colourCountZero) {
  std::vector<std::uint8_t> out;
  const auto imageBytes = static_cast<std::uint32_t>(rowStride(image.width) * image.height);
  writeHeaderAndTable(out, image, image.height, imageBytes, colourCountZero ? 0 : 256);
  appendRowsBottomUp(out, image);
  return out;
}

std::vector<std::uint8_t> makeBmpFile(const std::vector<std::uint8_t>& dib) {
  constexpr std::size_t fileHeader = 14;
  std::vector<std::uint8_t> out(fileHeader + dib.size(), 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, static_cast<std::uint32_t>(out.size()));
  // Offset of the pixel rows: 14 + 40 + 1024 = 1078. The reserved bytes 6..9 stay 0.
  put32(out, 10, fileHeader + kInfoHeaderSize + kColourTableSize);
  std::copy(dib.begin(), dib.end(), out.begin() + fileHeader);
  return out;
}

std::vector<std::uint8_t> makeIcoFile(const std::vector<IconImage>& images) {
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const IconImage& icon : images) {
    const IndexedImage& im = icon.image;
    // The mask uses 1 bit per pixel, with rows padded to 4 bytes: width 32 needs 4 bytes and width
    // 48 needs 8.
    const int maskStride = (im.width + 31) / 32 * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(rowStride(im.width) * im.height);
    const auto maskBytes = static_cast<std::uint32_t>(maskStride * im.height);
    std::vector<std::uint8_t> body;
    // The height of an icon image counts the pixel rows and the mask rows.
    writeHeaderAndTable(body, im, im.height * 2, pixelBytes + maskBytes, 0);
    appendRowsBottomUp(body, im);
    for (int y = im.height - 1; y >= 0; --y) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
      for (int x = 0; x < im.width; ++x) {
        if (icon.transparent[static_cast<std::size_t>(y * im.width + x)]) {
          // The most significant bit is the leftmost pixel. A set bit marks a transparent pixel.
          row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
      }
      body.insert(body.end(), row.begin(), row.end());
    }
    bodies.push_back(std::move(body));
  }

  // The 6-byte header (reserved 0, type, count) is followed by one 16-byte entry per image. The
  // bodies follow in the same order; with two images, the first body starts at 38.
  const std::size_t dirSize = 6 + 16 * images.size();
  std::vector<std::uint8_t> out(dirSize, 0);
  put16(out, 2, 1);  // icon
  put16(out, 4, static_cast<std::uint32_t>(images.size()));
  std::size_t offset = dirSize;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::size_t e = 6 + 16 * i;
    // Width and height are stored as single bytes.
    out[e + 0] = static_cast<std::uint8_t>(images[i].image.width);
    out[e + 1] = static_cast<std::uint8_t>(images[i].image.height);
    out[e + 2] = 0;  // 256 colours
    put16(out, e + 4, 1);
    put16(out, e + 6, 8);
    put32(out, e + 8, static_cast<std::uint32_t>(bodies[i].size()));
    put32(out, e + 12, static_cast<std::uint32_t>(offset));
    offset += bodies[i].size();
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace kve::gfx
