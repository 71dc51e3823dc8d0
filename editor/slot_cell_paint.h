// How a cell of a slot is drawn, in the character window and in the versions
// window alike. From the edge in: a pixel of air (where the focus is drawn),
// a ring that marks the cell (the current slot, a drag's target, a slot that
// differs from now), a well with an edge of its own, and the item's picture
// centred in the well at the layout's zoom, with the marks on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "graphic_selector_state.h"
#include "item_record.h"

namespace kve {

// The library's pictures by graphic, at their own size, each loaded once.
class SlotPictures {
 public:
  // The library is the one `graphics` holds (loaded by the window that shows
  // the pictures); a picture it lacks is drawn as missing.
  explicit SlotPictures(GraphicSelectorState& graphics) : graphics_(graphics) {}
  ~SlotPictures() { release(); }
  SlotPictures(const SlotPictures&) = delete;
  SlotPictures& operator=(const SlotPictures&) = delete;

  HBITMAP picture(std::uint32_t graphic);
  void release();

 private:
  GraphicSelectorState& graphics_;
  std::map<std::uint32_t, HBITMAP> pictures_;
};

struct CellLook {
  int inset = 0;       // from the cell's edge to the area of its picture
  int ring = 0;        // the width of the ring
  int zoomHalves = 2;  // pictures drawn zoomHalves / 2 times their size
  UINT dpi = 96;
  int ringColour = -1;       // the system colour of the ring; -1: no ring
  bool focused = false;      // the focus rectangle
  bool copySign = false;     // a plus: the drop would copy
  bool differsMark = false;  // a slash in a box: the slot differs from now
};

// Draws the whole cell `r` (its client rectangle) showing `item`.
void paintSlotCell(HDC dc, const RECT& r, const ItemRecord& item, const CellLook& look, SlotPictures& pictures);

}  // namespace kve
