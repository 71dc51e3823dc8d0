// What the character window tells about a slot: the card shown when a cell
// is hovered or focused, and the name a cell gives screen readers. Texts are
// bytes of the Western code page, like every text of the record.
#pragma once

#include <string>

#include "item_record.h"

namespace kve {

// The words of the card.
inline constexpr const char* kEmptySlotText = "Empty";
inline constexpr const char* kNoNameText = "(no name)";
inline constexpr const char* kDamageText = "Damage: ";
inline constexpr const char* kArmorText = "Armor: ";
inline constexpr const char* kDurabilityText = "Durability: ";
// Before each sentence of the item check on a card.
inline constexpr const char* kFindingMark = "! ";

// A slot's item record is empty when all its 368 bytes are zero.
bool isEmptyItem(const ItemRecord& item);

// The identified name as a card shows it on one line: the name's bytes with
// every control character a blank, or "(no name)" for an empty name.
std::string shownName(const ItemRecord& item);

// The card of slot 0..54, one line each, separated by '\n':
//   Inventory 3
//   Long Sword
//   Item Place: 1 Hand Weapon
//   Item Display: Weapon
//   Damage: 2-12          (when either damage is not 0)
//   Armor: 40             (when the armour is not 0)
//   Durability: 20/40     (when either durability is not 0)
//   ! Suffix: 0C is carried by no entry of the list.   (each finding of the
//                                                       item check, if any)
// A place or display that its list does not have reads as the form's list
// shows it ("Item Place: 0C - (not in this list)"). An empty slot's card is
// its label and "Empty".
std::string slotCardText(int slot, const ItemRecord& item);

// Whether the item check finds anything amiss in the item: its cell is marked.
bool hasFindings(const ItemRecord& item);

// A cell's name for screen readers: "Inventory 3: Long Sword", "Belt 2: Empty".
std::string slotCellName(int slot, const ItemRecord& item);

}  // namespace kve
