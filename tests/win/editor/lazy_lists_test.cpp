// The form's lists take their entries when first needed. Until then each
// holds only the entry it shows; whatever reaches a list (the focus, a key,
// the wheel, a screen reader, any question of its entries) finds it whole
// and picks as from a list filled from the start, and Refresh changes the
// one entry of a list not yet filled by the same rules.
#include <cctype>
#include <iterator>
#include <memory>
#include <string>

#include "editor_fixture.h"
#include "item_lists.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

// The entries a list holds, asked of its drop-down part: asking the list
// itself for them would fill it.
HWND dropDownOf(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(box, &info) ? info.hwndList : nullptr;
}
int held(HWND box) { return static_cast<int>(SendMessageA(dropDownOf(box), LB_GETCOUNT, 0, 0)); }
std::string heldText(HWND box, int position) {
  char text[256] = {};
  SendMessageA(dropDownOf(box), LB_GETTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
  return text;
}
// What the list's field shows, and a screen reader reads as its value.
std::string fieldText(HWND box) {
  char text[256] = {};
  GetWindowTextA(box, text, sizeof text);
  return text;
}

int listId(const kve::ItemList& list) { return kve::listControl(list); }

class LazyLists : public EditorTest {
 protected:
  HWND box(const kve::ItemList& list) const { return control(listId(list)); }
  // The item with the entry at `position` chosen in `list`, shown.
  void show(const kve::ItemList& list, std::size_t position) {
    kve::chooseEntry(state_.item, list, position);
    command(ID_FILE_REFRESH);
  }
};

TEST_F(LazyLists, ANewFormHoldsOnlyTheEntryEachListShows) {
  for (const kve::ItemList* list : kve::kItemLists) {
    SCOPED_TRACE(std::string(list->label()));
    const std::string entry = list == &kve::lists::suffix ? "00 - (not in this list)" : std::string(list->texts[0]);
    EXPECT_EQ(held(box(*list)), 1);
    EXPECT_EQ(heldText(box(*list), 0), entry);
    EXPECT_EQ(fieldText(box(*list)), entry);
  }
}

struct Reach {
  const char* what;
  const kve::ItemList& list;  // a list of its own, not filled before
  void (*send)(HWND box);
};

const Reach kReaches[] = {
    {"the focus", kve::lists::quality, [](HWND b) { SetFocus(b); }},
    {"a key", kve::lists::place, [](HWND b) { SendMessageA(b, WM_KEYDOWN, VK_SHIFT, 0); }},
    {"a typed character", kve::lists::display, [](HWND b) { SendMessageA(b, WM_CHAR, '~', 0); }},
    {"the mouse wheel", kve::lists::identified, [](HWND b) { SendMessageA(b, WM_MOUSEWHEEL, 0, 0); }},
    {"a screen reader", kve::lists::prefix,
     [](HWND b) { SendMessageA(b, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)); }},
    {"a count of its entries", kve::lists::suffix, [](HWND b) { SendMessageA(b, CB_GETCOUNT, 0, 0); }},
    {"its opened width", kve::lists::graphic, [](HWND b) { SendMessageA(b, CB_GETDROPPEDWIDTH, 0, 0); }},
    {"an entry's text", kve::lists::spell,
     [](HWND b) {
       char text[256];
       SendMessageA(b, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text));
     }},
    {"opening it", kve::lists::magicType,
     [](HWND b) {
       SendMessageA(b, CB_SHOWDROPDOWN, TRUE, 0);
       SendMessageA(b, CB_SHOWDROPDOWN, FALSE, 0);
     }},
};

// Each way of reaching a list fills that list, and no other.
TEST_F(LazyLists, WhatReachesAListFillsItAndNoOther) {
  int reached = 0;
  for (const Reach& r : kReaches) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(held(box(r.list)), 1) << "filled before";
    r.send(box(r.list));
    ++reached;
    const bool suffix = &r.list == &kve::lists::suffix;  // it names 00, which no entry carries
    EXPECT_EQ(held(box(r.list)), static_cast<int>(r.list.size()) + (suffix ? 1 : 0));
    int whole = 0;
    for (const kve::ItemList* list : kve::kItemLists) whole += held(box(*list)) > 1;
    EXPECT_EQ(whole, reached);
  }
  // Reading the field's text, painting and Refresh fill nothing.
  for (const kve::ItemList* list : kve::kItemLists) fieldText(box(*list));
  RedrawWindow(form(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  command(ID_FILE_REFRESH);
  int whole = 0;
  for (const kve::ItemList* list : kve::kItemLists) whole += held(box(*list)) > 1;
  EXPECT_EQ(whole, reached);
}

// The position a closed list moves to for a key, among all its entries.
struct Key {
  const kve::ItemList& list;
  std::size_t from;
  UINT message;
  WPARAM key;
};

std::size_t expectedAfter(const Key& k) {
  const std::size_t n = k.list.size();
  if (k.message == WM_KEYDOWN) {
    switch (k.key) {
      case VK_DOWN: return k.from + 1;
      case VK_UP: return k.from - 1;
      case VK_END: return n - 1;
      default: return 0;  // VK_HOME
    }
  }
  // A character: the next entry that begins with it, round from the top.
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t i = (k.from + step) % n;
    if (std::toupper(static_cast<unsigned char>(k.list.texts[i][0])) == std::toupper(static_cast<int>(k.key))) return i;
  }
  return k.from;
}

// A key sent to a list that was never opened nor reached before picks from
// its whole list, as the player's key in a closed list does: the list fills
// before the key is handled, and the entry the key reaches is stored.
TEST_F(LazyLists, AKeyInANeverOpenedListPicksFromTheWholeList) {
  const Key keys[] = {
      {kve::lists::spell, 1, WM_KEYDOWN, VK_DOWN},
      {kve::lists::quality, 2, WM_KEYDOWN, VK_UP},
      {kve::lists::graphic, 0, WM_KEYDOWN, VK_END},
      {kve::lists::suffix, 3, WM_KEYDOWN, VK_HOME},
      {kve::lists::uniqueItem, 0, WM_CHAR, '1'},
      {kve::lists::prefix, 2, WM_CHAR, '2'},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(std::string(k.list.label()) + " from entry " + std::to_string(k.from));
    show(k.list, k.from);
    ASSERT_EQ(held(box(k.list)), 1) << "the list was filled before the key";
    const kve::ItemRecord before = state_.item;
    SendMessageA(box(k.list), k.message, k.key, 0);
    const std::size_t to = expectedAfter(k);
    EXPECT_EQ(kve::storedValue(state_.item, k.list), k.list.entryValue(to));
    EXPECT_EQ(fieldText(box(k.list)), k.list.texts[to]);
    EXPECT_EQ(selection(listId(k.list)), static_cast<int>(to));
    kve::ItemRecord expected = before;
    kve::chooseEntry(expected, k.list, to);
    EXPECT_EQ(state_.item, expected) << "only the list's field changes";
    command(ID_EDIT_UNDO);
    EXPECT_EQ(state_.item, before) << "the key's choice is one step";
  }
}

// Refresh of a list not yet filled puts the new item's entry in place of its
// one entry, the naming entry too, and back; filled afterwards, the list
// selects what Refresh showed last.
TEST_F(LazyLists, RefreshOfAnUnfilledListFollowsTheItem) {
  struct Shown {
    std::uint32_t value;
    const char* text;
    int position;  // in the whole list
  };
  const Shown steps[] = {
      {0x3C, nullptr, 0x3C},
      {300, "12C - (not in this list)", 227},
      {301, "12D - (not in this list)", 227},
      {5, nullptr, 5},
  };
  const kve::ItemList& list = kve::lists::graphic;
  for (std::size_t last = 0; last < std::size(steps); ++last) {
    SCOPED_TRACE("after step " + std::to_string(last));
    // A form of its own for each, so that the list is unfilled throughout.
    form_.reset();
    state_.item = kve::ItemRecord{};
    form_ = std::make_unique<kve::CItemEditorDialog>(state_);
    ASSERT_NE(form_->create(nullptr), nullptr);
    for (std::size_t i = 0; i <= last; ++i) {
      state_.item.setValue(Field::graphic, steps[i].value);
      command(ID_FILE_REFRESH);
      const std::string text = steps[i].text ? steps[i].text : std::string(list.texts[steps[i].value]);
      ASSERT_EQ(held(box(list)), 1);
      EXPECT_EQ(heldText(box(list), 0), text);
      EXPECT_EQ(fieldText(box(list)), text);
    }
    const Shown& s = steps[last];
    const bool unlisted = s.text != nullptr;
    EXPECT_EQ(ui::ComboBox(box(list)).count(), 227 + (unlisted ? 1 : 0));
    EXPECT_EQ(selection(IDC_GRAPHIC), s.position);
    EXPECT_EQ(ui::ComboBox(box(list)).value(s.position), s.value);
    EXPECT_EQ(fieldText(box(list)), unlisted ? s.text : std::string(list.texts[s.value]));
    EXPECT_EQ(state_.item.value(Field::graphic), s.value) << "showing never changes the item";
    EXPECT_FALSE(state_.history.canUndo());
  }
}

// A value no entry carries, in a list not yet filled: it is named by the
// list's one entry; reached, the list holds the naming entry after its own,
// selected, which stores nothing when picked, and a real entry stores.
TEST_F(LazyLists, AValueNoEntryCarriesWaitsInTheOneEntry) {
  kve::ItemRecord r = patternRecord();
  r.setValue(Field::suffix, 0x0C);
  r.setValue(Field::magicType, 0x100);
  state_.item = r;
  command(ID_FILE_REFRESH);
  EXPECT_EQ(held(box(kve::lists::suffix)), 1);
  EXPECT_EQ(fieldText(box(kve::lists::suffix)), "0C - (not in this list)");
  EXPECT_EQ(fieldText(box(kve::lists::magicType)), "100 - (not in this list)");

  SetFocus(box(kve::lists::suffix));
  EXPECT_EQ(held(box(kve::lists::suffix)), 31);
  EXPECT_EQ(heldText(box(kve::lists::suffix), 30), "0C - (not in this list)");
  EXPECT_EQ(selection(IDC_SUFFIX), 30);
  pick(IDC_SUFFIX, 30);
  EXPECT_EQ(state_.item, r) << "the naming entry stores nothing";
  EXPECT_FALSE(state_.history.canUndo());
  pick(IDC_SUFFIX, 4);
  EXPECT_EQ(state_.item.value(Field::suffix), 0x17u);
  EXPECT_EQ(held(box(kve::lists::suffix)), 30) << "the naming entry went with the value";

  // The other list waits unfilled and opens wide enough for its naming entry.
  EXPECT_EQ(held(box(kve::lists::magicType)), 1);
  const int wide = static_cast<int>(SendMessageA(box(kve::lists::magicType), CB_GETDROPPEDWIDTH, 0, 0));
  state_.item.setValue(Field::magicType, kve::lists::magicType.entryValue(0));
  command(ID_FILE_REFRESH);
  EXPECT_EQ(held(box(kve::lists::magicType)), static_cast<int>(kve::lists::magicType.size()));
  EXPECT_LE(static_cast<int>(SendMessageA(box(kve::lists::magicType), CB_GETDROPPEDWIDTH, 0, 0)), wide);
}

}  // namespace
}  // namespace test
