// The 55 slot commands of the Character menu: command id and slot number of
// every menu label. Inventory 14 and 15 carry their ids the other way round.
#pragma once

#include <array>
#include <optional>

#include "resource.h"

namespace kve {

struct SlotCommand {
  int commandId;
  int slot;
};

// In menu order: Equipment 1..7, Inventory 1..40, Belt 1..8 (slot 0..54).
inline constexpr std::array<SlotCommand, 55> kSlotCommands{{
    {ID_EQUIPMENT_1, 0}, {ID_EQUIPMENT_2, 1}, {ID_EQUIPMENT_3, 2}, {ID_EQUIPMENT_4, 3},
    {ID_EQUIPMENT_5, 4}, {ID_EQUIPMENT_6, 5}, {ID_EQUIPMENT_7, 6}, {ID_INVENTORY_1, 7},
    {ID_INVENTORY_2, 8}, {ID_INVENTORY_3, 9}, {ID_INVENTORY_4, 10}, {ID_INVENTORY_5, 11},
    {ID_INVENTORY_6, 12}, {ID_INVENTORY_7, 13}, {ID_INVENTORY_8, 14}, {ID_INVENTORY_9, 15},
    {ID_INVENTORY_10, 16}, {ID_INVENTORY_11, 17}, {ID_INVENTORY_12, 18}, {ID_INVENTORY_13, 19},
    {ID_INVENTORY_14, 20}, {ID_INVENTORY_15, 21}, {ID_INVENTORY_16, 22}, {ID_INVENTORY_17, 23},
    {ID_INVENTORY_18, 24}, {ID_INVENTORY_19, 25}, {ID_INVENTORY_20, 26}, {ID_INVENTORY_21, 27},
    {ID_INVENTORY_22, 28}, {ID_INVENTORY_23, 29}, {ID_INVENTORY_24, 30}, {ID_INVENTORY_25, 31},
    {ID_INVENTORY_26, 32}, {ID_INVENTORY_27, 33}, {ID_INVENTORY_28, 34}, {ID_INVENTORY_29, 35},
    {ID_INVENTORY_30, 36}, {ID_INVENTORY_31, 37}, {ID_INVENTORY_32, 38}, {ID_INVENTORY_33, 39},
    {ID_INVENTORY_34, 40}, {ID_INVENTORY_35, 41}, {ID_INVENTORY_36, 42}, {ID_INVENTORY_37, 43},
    {ID_INVENTORY_38, 44}, {ID_INVENTORY_39, 45}, {ID_INVENTORY_40, 46}, {ID_BELT_1, 47},
    {ID_BELT_2, 48}, {ID_BELT_3, 49}, {ID_BELT_4, 50}, {ID_BELT_5, 51},
    {ID_BELT_6, 52}, {ID_BELT_7, 53}, {ID_BELT_8, 54},
}};

constexpr std::optional<int> slotForCommand(int commandId) {
  for (const auto& c : kSlotCommands) {
    if (c.commandId == commandId) return c.slot;
  }
  return std::nullopt;
}

}  // namespace kve
