#include "slot_cell_paint.h"

#include <algorithm>

#include "character_layout.h"
#include "graphics_library.h"
#include "item_tools_data.h"
#include "slot_card.h"

namespace kve {
namespace {

RECT deflated(RECT r, int by) {
  InflateRect(&r, -by, -by);
  return r;
}

// A frame `width` pixels wide just inside `r`.
void frame(HDC dc, const RECT& r, int width, int colour) {
  HBRUSH brush = GetSysColorBrush(colour);
  for (int i = 0; i < width; ++i) {
    const RECT ring = deflated(r, i);
    FrameRect(dc, &ring, brush);
  }
}

// The sign of a copy: a plus in the top left corner of `area`.
void drawCopySign(HDC dc, const RECT& area, int size) {
  const int thick = std::max(1, size / 4), x = area.left + thick, y = area.top + thick;
  HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHTTEXT);
  const RECT across{x, y + (size - thick) / 2, x + size, y + (size + thick) / 2};
  const RECT down{x + (size - thick) / 2, y, x + (size + thick) / 2, y + size};
  FillRect(dc, &across, brush);
  FillRect(dc, &down, brush);
}

// A box in the window's own text colours, so that a mark reads by its shape
// in every colour scheme.
RECT markBox(HDC dc, int left, int top, int size) {
  const RECT box{left, top, left + size, top + size};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  frame(dc, box, 1, COLOR_WINDOWTEXT);
  return box;
}

// The mark of an item the item check finds something amiss in: an "!" in a
// box in the top right corner of `area`.
void drawFindingMark(HDC dc, const RECT& area, int size) {
  const RECT box = markBox(dc, area.right - size, area.top, size);
  const int thick = std::max(1, size / 6), x = (box.left + box.right - thick) / 2;
  HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
  const RECT bar{x, box.top + size / 5, x + thick, box.bottom - size / 5 - 2 * thick};
  const RECT dot{x, box.bottom - size / 5 - thick, x + thick, box.bottom - size / 5};
  FillRect(dc, &bar, ink);
  FillRect(dc, &dot, ink);
}

// The mark of a slot that differs from now: a slash in a box in the bottom
// left corner of `area`.
void drawDiffersMark(HDC dc, const RECT& area, int size, int penWidth) {
  const RECT box = markBox(dc, area.left, area.bottom - size, size);
  HPEN pen = CreatePen(PS_SOLID, penWidth, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  const int in = std::max(2, size / 4);
  MoveToEx(dc, box.left + in, box.bottom - in, nullptr);
  LineTo(dc, box.right - in, box.top + in - 1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A picture the library does not have: a frame the size of the largest
// picture, crossed.
void drawMissingMark(HDC dc, const RECT& area, const CellLook& look) {
  const SIZE box = shownPictureSize(kLargestPicture, look.zoomHalves);
  const int x = (area.left + area.right - box.cx) / 2, y = (area.top + area.bottom - box.cy) / 2;
  const int width = std::max(1, MulDiv(1, static_cast<int>(look.dpi), 96));
  HPEN pen = CreatePen(PS_SOLID, width, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, x, y, x + box.cx, y + box.cy);
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x + box.cx, y + box.cy);
  MoveToEx(dc, x + box.cx - 1, y, nullptr);
  LineTo(dc, x - 1, y + box.cy);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void drawPicture(HDC dc, const RECT& area, const ItemRecord& item, const CellLook& look, SlotPictures& pictures) {
  if (isEmptyItem(item)) return;
  const std::uint32_t graphic = item.value(Field::graphic);
  HBITMAP bitmap = graphic < kGraphicCount ? pictures.picture(graphic) : nullptr;
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) {
    drawMissingMark(dc, area, look);
    return;
  }
  const SIZE shown = shownPictureSize({info.bmWidth, info.bmHeight}, look.zoomHalves);
  const int x = (area.left + area.right - shown.cx) / 2, y = (area.top + area.bottom - shown.cy) / 2;
  HDC from = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(from, bitmap);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetStretchBltMode(dc, COLORONCOLOR);  // every pixel a square of pixels, no smoothing
  StretchBlt(dc, x, y, shown.cx, shown.cy, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  RestoreDC(dc, saved);
  SelectObject(from, old);
  DeleteDC(from);
}

}  // namespace

HBITMAP SlotPictures::picture(std::uint32_t graphic) {
  const auto known = pictures_.find(graphic);
  if (known != pictures_.end()) return known->second;
  HBITMAP loaded = loadPicture(static_cast<HMODULE>(graphics_.graphicsLibrary),
                               static_cast<std::uint16_t>(graphic + kFirstGraphicBitmapId));
  pictures_.emplace(graphic, loaded);
  return loaded;
}

void SlotPictures::release() {
  for (const auto& [graphic, bitmap] : pictures_) {
    if (bitmap) DeleteObject(bitmap);
  }
  pictures_.clear();
}

void paintSlotCell(HDC dc, const RECT& r, const ItemRecord& item, const CellLook& look, SlotPictures& pictures) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  const int edge = (look.inset - look.ring) / 2;
  if (look.ringColour >= 0) frame(dc, deflated(r, edge), look.ring, look.ringColour);
  const RECT well = deflated(r, edge + look.ring);
  FillRect(dc, &well, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  frame(dc, well, 1, COLOR_3DSHADOW);
  const RECT area = deflated(r, look.inset);
  drawPicture(dc, area, item, look, pictures);
  const int dpi = static_cast<int>(look.dpi);
  if (!isEmptyItem(item) && hasFindings(item)) drawFindingMark(dc, area, MulDiv(11, dpi, 96));
  if (look.differsMark) drawDiffersMark(dc, area, MulDiv(11, dpi, 96), std::max(1, MulDiv(1, dpi, 96)));
  if (look.copySign) drawCopySign(dc, area, MulDiv(9, dpi, 96));
  if (look.focused) DrawFocusRect(dc, &r);
}

}  // namespace kve
