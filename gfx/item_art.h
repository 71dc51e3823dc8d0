// The 227 item pictures, one for each graphic index 0 to 226 of the item
// record. The picture of index g is bitmap resource g + 131 of kvegfx.dll.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace kve::gfx {

inline constexpr int kPictureCount = 227;
inline constexpr int kFirstBitmapId = 131;
inline constexpr int kLastBitmapId = kFirstBitmapId + kPictureCount - 1;

struct PictureSize {
  int width = 0, height = 0;
};

// Width and height of the picture of graphic index 0..226.
PictureSize pictureSize(int index);

// The four pictures whose colour-count fields read 0 (meaning 256).
bool colourCountReadsZero(int bitmapId);

// The picture of graphic index 0..226 in full colour, on black.
Image drawItem(int index);

// The picture as it goes into the library: a bitmap without file header,
// with its own 256-entry colour table.
std::vector<std::uint8_t> itemDib(int index);

}  // namespace kve::gfx
