/*
 * Computes where the character window puts its slot groups and cells for a given dpi, title
 * height, frame and work area, and answers which cell a point or a navigation key leads to.
 * layOutCharacterWindow tries whole zoom factors through ui::fittingZoom, building a full layout
 * for each with layOutAt, and falls back to the pictures' own size and then half size when a
 * larger one does not fit. layOutAt sizes one cell from the largest picture plus an inset, and
 * place stacks the groups top to bottom, each with a title band and a grid of cells. cellAt and
 * cellTowards read only the cell rectangles that place filled in.
 */
#include "character_layout.h"

#include <algorithm>
#include <cstdlib>

#include "dialog_scale.h"
#include "picture_zoom.h"

namespace kve {
namespace {

// Pixels at the layout's scale for a length given at 96 dpi.
struct Scale {
  UINT dpi;
  // MulDiv rounds to the nearest pixel, e.g. 8 at 144 dpi gives 12.
  int operator()(int at96) const { return MulDiv(at96, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }
};

struct Spacing {
  int margin;   // around the groups and between them
  int padding;  // inside a group's frame, beside and below the cells
  int below;    // from the title's top to the first row of cells, beyond the title
  int gap;      // between two cells
};

// At 96 dpi: margin 8, padding 8, 4 below the title, 3 between cells.
Spacing spacingAt(const Scale& s) { return {s(8), s(8), s(4), s(3)}; }

int rowsOf(std::size_t group) {
  const int columns = kGroupColumns[group];
  // Rows round up: 40 cells in 10 columns give 4 rows, 7 in 7 give 1.
  return (kSlotGroups[group].count + columns - 1) / columns;
}

// Places every group and cell for cells of `cell` size; returns the client size.
SIZE place(CharacterLayout& out, SIZE cell, const Spacing& sp, int titleHeight) {
  // Every group takes the width of the widest row so their frames line up; narrower rows are
  // centred inside it.
  const int widest = *std::max_element(kGroupColumns.begin(), kGroupColumns.end());
  const int groupWidth = 2 * sp.padding + widest * cell.cx + (widest - 1) * sp.gap;
  int top = sp.margin;
  for (std::size_t g = 0; g < kSlotGroups.size(); ++g) {
    const int columns = kGroupColumns[g], rows = rowsOf(g);
    const int firstRow = top + titleHeight + sp.below;
    // A group's frame holds its title, the space below it, its rows with gaps between them, and
    // padding only at the bottom.
    const int height = titleHeight + sp.below + rows * cell.cy + (rows - 1) * sp.gap + sp.padding;
    out.groups[g] = {sp.margin, top, sp.margin + groupWidth, top + height};
    const int rowWidth = columns * cell.cx + (columns - 1) * sp.gap;
    const int left = sp.margin + (groupWidth - rowWidth) / 2;
    for (int i = 0; i < kSlotGroups[g].count; ++i) {
      const int x = left + (i % columns) * (cell.cx + sp.gap);
      const int y = firstRow + (i / columns) * (cell.cy + sp.gap);
      // Cells are stored by slot number: the group's first slot plus the cell's index within the
      // group.
      out.cells[static_cast<std::size_t>(kSlotGroups[g].first + i)] = {x, y, x + cell.cx, y + cell.cy};
    }
    // The margin after the last group is included, so the final top is the client height.
    top += height + sp.margin;
  }
  return {groupWidth + 2 * sp.margin, top};
}

CharacterLayout layOutAt(const CharacterLayoutMeasures& m, int zoomHalves) {
  const Scale s{m.dpi};
  CharacterLayout out;
  out.zoomHalves = zoomHalves;
  out.ring = std::max(2, s(2));
  // At least one pixel of cell edge, the ring of at least two, and one pixel of air, on each side
  // of the picture.
  out.inset = std::max(1, s(1)) + out.ring + std::max(1, s(1));  // the cell's edge, the ring, air
  const SIZE picture = shownPictureSize(kLargestPicture, zoomHalves);
  const SIZE cell{picture.cx + 2 * out.inset, picture.cy + 2 * out.inset};
  out.client = place(out, cell, spacingAt(s), m.titleHeight);
  out.window = {out.client.cx + m.frame.cx, out.client.cy + m.frame.cy};
  return out;
}

bool fits(const CharacterLayout& l, SIZE room) { return l.window.cx <= room.cx && l.window.cy <= room.cy; }

}  // namespace

SIZE shownPictureSize(SIZE picture, int zoomHalves) {
  // Integer halves: 32x32 at zoomHalves 4 gives 64x64, at 1 gives 16x16.
  return {picture.cx * zoomHalves / 2, picture.cy * zoomHalves / 2};
}

CharacterLayout layOutCharacterWindow(const CharacterLayoutMeasures& m) {
  // fittingZoom tests whole factors z as layouts of 2 * z halves; a factor above 1 is used as
  // given, otherwise the own size if it fits, else half size.
  const int zoom = ui::fittingZoom(m.dpi, [&](int z) { return fits(layOutAt(m, 2 * z), m.workArea); });
  if (zoom > 1) return layOutAt(m, 2 * zoom);
  CharacterLayout own = layOutAt(m, 2);
  return fits(own, m.workArea) ? own : layOutAt(m, 1);
}

int lineHeightOf(HFONT font) { return ui::fontMetrics(font).tmHeight; }

// The first cell holding the point wins; a point in a gap or margin gives -1.
int cellAt(const CharacterLayout& layout, POINT point) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (PtInRect(&layout.cells[static_cast<std::size_t>(slot)], point)) return slot;
  }
  return -1;
}

namespace {

int centreX(const RECT& r) { return (r.left + r.right) / 2; }

// The nearest row above (`down` false) or below `slot`'s, and in it the cell
// nearest across; `slot` when there is no such row.
int acrossRows(const CharacterLayout& layout, int slot, bool down) {
  // Rows are told apart by cell tops: the smallest positive top distance wins, then the smallest
  // distance between centres; on a tie the lower slot number stays.
  const RECT& from = layout.cells[static_cast<std::size_t>(slot)];
  int best = slot, bestRow = 0, bestAcross = 0;
  for (int other = 0; other < kSlotCount; ++other) {
    const RECT& r = layout.cells[static_cast<std::size_t>(other)];
    const int rowDistance = down ? r.top - from.top : from.top - r.top;
    if (rowDistance <= 0) continue;
    const int across = std::abs(centreX(r) - centreX(from));
    if (best == slot || rowDistance < bestRow || (rowDistance == bestRow && across < bestAcross)) {
      best = other;
      bestRow = rowDistance;
      bestAcross = across;
    }
  }
  return best;
}

}  // namespace

int cellTowards(const CharacterLayout& layout, int slot, CellStep step) {
  // An invalid slot comes back unchanged; Left and Right stop at slots 0 and kSlotCount - 1.
  if (!isValidSlot(slot)) return slot;
  switch (step) {
    case CellStep::Left:
      return std::max(0, slot - 1);
    case CellStep::Right:
      return std::min(kSlotCount - 1, slot + 1);
    case CellStep::Up:
      return acrossRows(layout, slot, false);
    case CellStep::Down:
      return acrossRows(layout, slot, true);
    case CellStep::First:
      return 0;
    case CellStep::Last:
      return kSlotCount - 1;
  }
  return slot;
}

// Any key not in the table gives no step.
std::optional<CellStep> cellStepOf(UINT key) {
  struct StepKey {
    UINT key;
    CellStep step;
  };
  static constexpr StepKey kStepKeys[] = {
      {VK_LEFT, CellStep::Left}, {VK_RIGHT, CellStep::Right}, {VK_UP, CellStep::Up},
      {VK_DOWN, CellStep::Down}, {VK_HOME, CellStep::First},  {VK_END, CellStep::Last},
  };
  for (const StepKey& s : kStepKeys) {
    if (s.key == key) return s.step;
  }
  return std::nullopt;
}

}  // namespace kve
