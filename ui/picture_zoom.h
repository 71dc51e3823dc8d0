// How large a picture made of pixels is drawn at a screen scale, for every
// window that shows one (the character window's cells, the graphic
// selector).
//
// A picture is enlarged by a whole factor only, so that each of its pixels
// stays a sharp square of pixels and nothing is smoothed. The factor the
// scale calls for is the smallest whole one that keeps the picture from
// shrinking against the text around it: 1 at 96 dpi, 2 above it up to 192
// dpi, 3 up to 288. Where the picture would not fit its room at that factor,
// the next smaller one is taken, down to the picture's own size.
#pragma once

#include <windows.h>

namespace ui {

// The whole factor the scale `dpi` calls for (1 at 96 dpi and below).
constexpr int wholeZoomFor(UINT dpi) {
  const int scale = static_cast<int>(dpi);
  return scale <= USER_DEFAULT_SCREEN_DPI ? 1 : (scale + USER_DEFAULT_SCREEN_DPI - 1) / USER_DEFAULT_SCREEN_DPI;
}

// The largest factor from the scale's down to 2 for which `fits(factor)`
// holds; 1 when none does.
template <class Fits>
int fittingZoom(UINT dpi, Fits fits) {
  for (int zoom = wholeZoomFor(dpi); zoom > 1; --zoom) {
    if (fits(zoom)) return zoom;
  }
  return 1;
}

// The factor for a picture of `picture` size drawn in `room`.
inline int pictureZoom(UINT dpi, SIZE picture, SIZE room) {
  return fittingZoom(dpi, [&](int zoom) { return picture.cx * zoom <= room.cx && picture.cy * zoom <= room.cy; });
}

}  // namespace ui
