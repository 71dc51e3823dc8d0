// The byte forms of the pictures: 8-bit device-independent bitmaps with their
// own 256-entry colour tables, .bmp files, and icon files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace kve::gfx {

// A picture reduced to at most 256 colours. Entry 0 of the table is black.
struct IndexedImage {
  int width = 0, height = 0;
  std::array<Rgb, 256> palette{};
  std::vector<std::uint8_t> index;  // row 0 is the top row
};

// Reduces a picture to its own colour table: exact colours when it has few
// enough, otherwise a median cut of its colours. Pure black stays entry 0.
IndexedImage quantize(const Image& image);

inline constexpr int kInfoHeaderSize = 40;
inline constexpr int kColourTableSize = 256 * 4;

// Bytes of one padded pixel row of an 8-bit picture of this width.
int rowStride(int width);

// A bitmap without file header: 40-byte information header (1 plane, 8 bits,
// no compression, positive height, 0 pixels per metre), the colour table of
// 256 entries (blue, green, red, 0) and the rows bottom-up, each padded to a
// multiple of 4 bytes. The two colour-count fields read 256, or 0 when
// colourCountZero is set (0 also means 256).
std::vector<std::uint8_t> makeDib(const IndexedImage& image, bool colourCountZero);

// The same bitmap as a .bmp file: a 14-byte file header in front.
std::vector<std::uint8_t> makeBmpFile(const std::vector<std::uint8_t>& dib);

// One image of an icon: its pixels and which of them are transparent.
struct IconImage {
  IndexedImage image;
  std::vector<bool> transparent;  // row 0 is the top row
};

// An icon file with its images in the order given, each 8 bits per pixel
// with a 256-entry colour table and a 1-bit transparency mask.
std::vector<std::uint8_t> makeIcoFile(const std::vector<IconImage>& images);

}  // namespace kve::gfx
