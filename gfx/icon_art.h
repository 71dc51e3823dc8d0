// The program's six icons, drawn from code: 128 a horned skull (the main
// icon), 137 a skull crossed by a sword (KVE item files), 140 a skull crossed
// by a staff (ITM item files), 145 an ear (the ear maker), 149 an axe crossed
// by a staff (custom unique items and character files), 150 a notice note
// with an exclamation mark (the first-run notice).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dib.h"

namespace kve::gfx {

inline constexpr std::array<int, 6> kIconIds{128, 137, 140, 145, 149, 150};
// The sizes of each icon's images, largest first: every size the system asks
// for at the usual screen scales (small and large icons from 100 % to 200 %,
// and the shell's big views).
inline constexpr std::array<int, 8> kIconSizes{256, 64, 48, 40, 32, 24, 20, 16};

// An ear of the given skin colour, cut off on its left, on a 32-unit square
// (the ear icon and the ear pictures).
void earShape(Canvas& c, Rgb skin);

// One image of icon `id` at `size` x `size` pixels (one of kIconSizes), 256
// colours.
IconImage drawIcon(int id, int size);

// The icon file of `id`: one image for each of kIconSizes, in that order.
std::vector<std::uint8_t> iconFile(int id);

}  // namespace kve::gfx
