// Where the character window puts its 55 cells at a screen scale, how large
// it draws the pictures in them, and which cell an arrow key leads to.
//
// Every cell has room for the largest picture of the library. The pictures
// are enlarged by a whole factor, so that each of their pixels stays a sharp
// square: the factor the screen scale calls for by the rule of every picture
// (ui/picture_zoom.h: 2 from 120 to 192 dpi), or less where the window would
// not fit the screen's work area so; half size (every second pixel) only
// where even their own size does not fit.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "character.h"
#include "graphics_library.h"

namespace kve {

// The columns of each group of kSlotGroups: Equipment in one row of 7,
// Inventory in 4 rows of 10, Belt in one row of 8.
inline constexpr std::array<int, 3> kGroupColumns{7, 10, 8};

struct CharacterLayoutMeasures {
  UINT dpi = 96;
  int titleHeight = 0;  // the height of a group's title in its font
  SIZE frame{};         // what the window's frame adds to its client area
  SIZE workArea{};      // the room the window may take
};

struct CharacterLayout {
  // Pictures are drawn zoomHalves / 2 times their size: 1 is half size, 2
  // their own size, 4 twice it.
  int zoomHalves = 2;
  int inset = 0;   // from a cell's edge to the area of its picture
  int ring = 0;    // the width of the frame of the current slot
  SIZE client{};
  SIZE window{};
  std::array<RECT, 3> groups{};           // in kSlotGroups' order, client coordinates
  std::array<RECT, kSlotCount> cells{};   // by slot number, client coordinates
};

CharacterLayout layOutCharacterWindow(const CharacterLayoutMeasures& m);

// The height of a line of `font` on the screen: what a group's title
// takes (CharacterLayoutMeasures::titleHeight).
int lineHeightOf(HFONT font);

// A picture's size as the layout draws it.
SIZE shownPictureSize(SIZE picture, int zoomHalves);

// The slot whose cell holds `point` (client coordinates); -1 for none.
int cellAt(const CharacterLayout& layout, POINT point);

enum class CellStep { Left, Right, Up, Down, First, Last };

// The step of a key that moves between the cells: the arrows, Home and End.
std::optional<CellStep> cellStepOf(UINT key);

// The slot a key leads to from `slot`: Left and Right go to the slot before
// and after it (so they run on from one row and group into the next), Up and
// Down to the cell of the row above or below that is nearest across, First
// and Last to slots 0 and 54. Where there is nothing further, `slot` itself.
int cellTowards(const CharacterLayout& layout, int slot, CellStep step);

}  // namespace kve
