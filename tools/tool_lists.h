// Fills a dialog's drop-down list from an item list: every entry with the
// value it carries, the opened list wide enough to read each one.
#pragma once

#include "controls.h"
#include "item_lists.h"

namespace kve {

inline void fillList(const ui::ComboBox& box, const ItemList& list) {
  box.reset();
  for (std::size_t i = 0; i < list.size(); ++i) box.add(list.texts[i], list.entryValue(i));
  box.fitDroppedWidth(list.texts);
}

}  // namespace kve
