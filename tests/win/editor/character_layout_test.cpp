// Where the character window's cells go at each scale and on each screen,
// and where the arrow keys lead: arithmetic alone, no window.
#include <gtest/gtest.h>

#include "character_layout.h"

namespace test {
namespace {

using kve::CharacterLayout;
using kve::CharacterLayoutMeasures;

bool inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Every cell in its group below the title, with room for the largest
// picture at the layout's zoom; no two cells overlap; every group in the
// client area.
void expectWhole(const CharacterLayout& l, const CharacterLayoutMeasures& m) {
  const RECT client{0, 0, l.client.cx, l.client.cy};
  const SIZE largest = kve::shownPictureSize(kve::kLargestPicture, l.zoomHalves);
  for (std::size_t g = 0; g < kve::kSlotGroups.size(); ++g) {
    EXPECT_TRUE(inside(client, l.groups[g])) << "group " << g;
    const kve::SlotGroup& group = kve::kSlotGroups[g];
    RECT below = l.groups[g];
    below.top += m.titleHeight;
    for (int slot = group.first; slot < group.first + group.count; ++slot) {
      const RECT& c = l.cells[static_cast<std::size_t>(slot)];
      EXPECT_TRUE(inside(below, c)) << "slot " << slot;
      EXPECT_GE(c.right - c.left - 2 * l.inset, largest.cx) << "slot " << slot;
      EXPECT_GE(c.bottom - c.top - 2 * l.inset, largest.cy) << "slot " << slot;
      for (int other = slot + 1; other < kve::kSlotCount; ++other) {
        RECT both{};
        EXPECT_FALSE(IntersectRect(&both, &c, &l.cells[static_cast<std::size_t>(other)])) << slot << " " << other;
      }
    }
  }
  EXPECT_EQ(l.window.cx, l.client.cx + m.frame.cx);
  EXPECT_EQ(l.window.cy, l.client.cy + m.frame.cy);
}

TEST(CharacterLayout, PicturesGrowByTheWholeFactorOfTheScaleAsFarAsTheScreenHasRoom) {
  struct Case {
    UINT dpi;
    SIZE work;
    int zoomHalves;
  };
  const Case cases[] = {
      {96, {1024, 768}, 2},    {120, {1024, 768}, 2},  {144, {1280, 1024}, 2},
      {120, {3840, 2160}, 4},  // between the scales, the factor above: twice
      {144, {3840, 2160}, 4},
      {97, {3840, 2160}, 4},   // a step above 96 already calls for twice
      {192, {3840, 2160}, 4},  // twice their size where there is room
      {192, {1280, 1024}, 2},  // their own size where twice would not fit
      {288, {3840, 2160}, 6},  // three times at 288 dpi
      {288, {2560, 1440}, 2},  // neither three times nor twice fits
      {384, {3840, 2160}, 4},  // four and three times would not fit: twice
      {96, {640, 480}, 1},     // half size on a screen too small for their own
      {40, {1024, 768}, 2},    // below 96 dpi, still their own size
  };
  for (const Case& c : cases) {
    const int title = MulDiv(13, static_cast<int>(c.dpi), 96);
    const CharacterLayoutMeasures m{c.dpi, title, {MulDiv(8, static_cast<int>(c.dpi), 96), MulDiv(30, static_cast<int>(c.dpi), 96)}, c.work};
    const CharacterLayout l = kve::layOutCharacterWindow(m);
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi on " + std::to_string(c.work.cx) + "x" + std::to_string(c.work.cy));
    EXPECT_EQ(l.zoomHalves, c.zoomHalves);
    expectWhole(l, m);
    if (c.zoomHalves >= 2) {
      EXPECT_LE(l.window.cx, c.work.cx);
      EXPECT_LE(l.window.cy, c.work.cy);
    }
  }
}

TEST(CharacterLayout, GroupsTakeTheirRowsInSlotOrder) {
  const CharacterLayout l = kve::layOutCharacterWindow({96, 13, {8, 30}, {1280, 1024}});
  // Equipment, Inventory and Belt one below the other.
  EXPECT_LT(l.groups[0].bottom, l.groups[1].top);
  EXPECT_LT(l.groups[1].bottom, l.groups[2].top);
  struct Row {
    int first, count;
  };
  const Row rows[] = {{0, 7}, {7, 10}, {17, 10}, {27, 10}, {37, 10}, {47, 8}};
  for (const Row& r : rows) {
    for (int slot = r.first; slot < r.first + r.count; ++slot) {
      EXPECT_EQ(l.cells[static_cast<std::size_t>(slot)].top, l.cells[static_cast<std::size_t>(r.first)].top) << slot;
      if (slot > r.first) {
        EXPECT_GT(l.cells[static_cast<std::size_t>(slot)].left, l.cells[static_cast<std::size_t>(slot - 1)].right) << slot;
      }
    }
  }
  // The shorter rows sit in the middle of the group.
  const int groupMiddle = (l.groups[0].left + l.groups[0].right) / 2;
  EXPECT_NEAR((l.cells[0].left + l.cells[6].right) / 2, groupMiddle, 1);
  EXPECT_NEAR((l.cells[47].left + l.cells[54].right) / 2, groupMiddle, 1);
}

TEST(CharacterLayout, APointFindsTheCellUnderIt) {
  const CharacterLayout l = kve::layOutCharacterWindow({96, 13, {8, 30}, {1280, 1024}});
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    const RECT& c = l.cells[static_cast<std::size_t>(slot)];
    EXPECT_EQ(kve::cellAt(l, {c.left, c.top}), slot);
    EXPECT_EQ(kve::cellAt(l, {c.right - 1, c.bottom - 1}), slot);
    EXPECT_EQ(kve::cellAt(l, {(c.left + c.right) / 2, (c.top + c.bottom) / 2}), slot);
  }
  // Between two cells, above the first, beside the groups: none.
  EXPECT_EQ(kve::cellAt(l, {l.cells[7].right, l.cells[7].top}), -1);
  EXPECT_EQ(kve::cellAt(l, {l.cells[0].left, l.cells[0].top - 1}), -1);
  EXPECT_EQ(kve::cellAt(l, {0, 0}), -1);
  EXPECT_EQ(kve::cellAt(l, {l.client.cx + 5, l.cells[9].top + 5}), -1);
}

TEST(CharacterLayout, StepsLeadToTheNeighbouringCell) {
  const CharacterLayout l = kve::layOutCharacterWindow({96, 13, {8, 30}, {1280, 1024}});
  using kve::CellStep;
  struct Case {
    int from;
    CellStep step;
    int to;
  };
  const Case cases[] = {
      {6, CellStep::Right, 7},  {7, CellStep::Left, 6},  {0, CellStep::Left, 0},   {54, CellStep::Right, 54},
      {9, CellStep::Down, 19},  {19, CellStep::Up, 9},   {7, CellStep::Up, 0},     {16, CellStep::Up, 6},
      {3, CellStep::Down, 11},  {37, CellStep::Down, 47}, {46, CellStep::Down, 54}, {47, CellStep::Up, 38},
      {54, CellStep::Up, 45},   {0, CellStep::Up, 0},    {50, CellStep::Down, 50}, {20, CellStep::First, 0},
      {20, CellStep::Last, 54}, {-1, CellStep::Right, -1}, {55, CellStep::Left, 55},
  };
  for (const Case& c : cases) EXPECT_EQ(kve::cellTowards(l, c.from, c.step), c.to) << c.from;
}

}  // namespace
}  // namespace test
