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

namespace slot_detail {
constexpr int equipmentId(int n) { return n == 1 ? ID_EQUIPMENT_1 : 32797 + n; }
constexpr int inventoryId(int n) {
  if (n == 1) return ID_INVENTORY_1;
  if (n == 14) return ID_INVENTORY_14;
  if (n == 15) return ID_INVENTORY_15;
  return 32812 + n;
}
constexpr int beltId(int n) { return 32784 + n; }

constexpr std::array<SlotCommand, 55> makeTable() {
  std::array<SlotCommand, 55> t{};
  int i = 0;
  for (int n = 1; n <= 7; ++n) t[i++] = {equipmentId(n), n - 1};
  for (int n = 1; n <= 40; ++n) t[i++] = {inventoryId(n), n + 6};
  for (int n = 1; n <= 8; ++n) t[i++] = {beltId(n), n + 46};
  return t;
}
}  // namespace slot_detail

// In menu order: Equipment 1..7, Inventory 1..40, Belt 1..8 (slot 0..54).
inline constexpr std::array<SlotCommand, 55> kSlotCommands = slot_detail::makeTable();

constexpr std::optional<int> slotForCommand(int commandId) {
  for (const auto& c : kSlotCommands) {
    if (c.commandId == commandId) return c.slot;
  }
  return std::nullopt;
}

static_assert(kSlotCommands[0].commandId == 32794 && kSlotCommands[6].commandId == 32804);
static_assert(slotForCommand(32827) == 20 && slotForCommand(32826) == 21);
static_assert(kSlotCommands[54].commandId == 32792 && kSlotCommands[54].slot == 54);

}  // namespace kve
