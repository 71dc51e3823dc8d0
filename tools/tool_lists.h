// Fills a dialog's drop-down list from an item list: every entry with the
// value it carries, the opened list wide enough to read each one; and shows
// in it the value a record holds, also one that no entry carries.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "item_lists.h"
#include "item_record.h"

namespace kve {

// Every entry of `list`, with the value it carries, into the emptied `box`
// in one step: the list neither redraws nor updates its scroll bar for each
// one, and its storage is reserved once.
inline void addEntries(const ui::ComboBox& box, const ItemList& list) {
  SendMessageA(box.hwnd(), WM_SETREDRAW, FALSE, 0);
  box.reset();
  std::size_t textBytes = 0;
  for (const auto text : list.texts) textBytes += text.size() + 1;
  SendMessageA(box.hwnd(), CB_INITSTORAGE, list.size(), static_cast<LPARAM>(textBytes));
  for (std::size_t i = 0; i < list.size(); ++i) box.add(list.texts[i], list.entryValue(i));
  SendMessageA(box.hwnd(), WM_SETREDRAW, TRUE, 0);
}

inline void fillList(const ui::ComboBox& box, const ItemList& list) {
  addEntries(box, list);
  box.fitDroppedWidth(list.texts);
}

// The room the widest of a list's own entries takes in its opened list, in
// the list's font: measured once, and again only when the font changes.
struct ListedWidth {
  int width = -1;    // -1: not measured yet
  int dropped = -1;  // the entry width the opened list was last given; -1: none yet
};

// The opened list as wide as its longest entry: its own, or `extra`, the
// entry after them that names a value none of them carries (empty: there
// is none). With `listed`, the list's own entries are measured only the
// first time, and the opened list is given a width only when it changes.
inline void fitListWidth(const ui::ComboBox& box, const ItemList& list, ListedWidth* listed,
                         std::string_view extra) {
  ListedWidth measured;
  if (!listed) listed = &measured;
  if (listed->width < 0) listed->width = box.entryWidth(list.texts);
  int width = listed->width;
  if (!extra.empty()) {
    const std::string_view texts[] = {extra};
    width = std::max(width, box.entryWidth(texts));
  }
  if (width == listed->dropped) return;
  box.setDroppedWidth(width);
  listed->dropped = width;
}

// The same, with the extra entry, if any, read from the box.
inline void fitListWidth(const ui::ComboBox& box, const ItemList& list, ListedWidth* listed = nullptr) {
  const int count = static_cast<int>(list.size());
  const std::string extra = box.count() > count ? box.text(count) : std::string();
  fitListWidth(box, list, listed, extra);
}

// Shows in `box` (filled by fillList, or alike) the stored value `value` of
// `list`: its entry, or, when none of the list's entries carries it, an
// entry of its own after them that names it ("0C - (not in this list)"),
// which goes again once the list shows an entry of its own. An entry is
// selected only when it is not already. `listed` as for fitListWidth.
inline void showValue(const ui::ComboBox& box, const ItemList& list, std::uint32_t value,
                      ListedWidth* listed = nullptr) {
  const EntryShown shown = entryForValue(list, value);
  const int count = static_cast<int>(list.size());
  if (shown.kind == EntryShown::Entry) {
    if (box.dropExtra(count)) fitListWidth(box, list, listed, {});
    const int position = static_cast<int>(shown.position);
    if (box.selection() != position) box.select(position);
    return;
  }
  const std::string text = unlistedEntryText(value);
  if (box.showExtra(count, text, value)) fitListWidth(box, list, listed, text);
}

// The same for the value that `list` holds in `item`; the record is only read.
inline void showStoredValue(const ui::ComboBox& box, const ItemList& list, const ItemRecord& item) {
  showValue(box, list, storedValue(item, list));
}

// Whether `position` of a box showing `list` is one of the list's own
// entries, which a choice may store (the extra entry stores nothing).
inline bool isListedEntry(const ItemList& list, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < list.size();
}

}  // namespace kve
