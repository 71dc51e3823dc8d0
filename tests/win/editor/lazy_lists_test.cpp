// The form's lists take their entries when first needed. Until then each
// holds only the entry it shows; whatever reaches a list (the focus, a key,
// the wheel, a screen reader, any question of its entries) finds it whole
// and picks as from a list filled from the start. While the form opens,
// Refresh changes a waiting list's one entry by the same rules; afterwards it
// fills a list that must show another entry.
#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

int listId(const kve::ItemList& list) { return listControl(list); }

class LazyLists : public EditorTest {
 protected:
  HWND box(const kve::ItemList& list) const { return control(listId(list)); }
  // A new form that shows `r` as it opens, as with a file named on the
  // command line: its lists wait with the entries of `r`.
  void openShowing(const kve::ItemRecord& r) {
    form_.reset();
    form_ = std::make_unique<kve::CItemEditorDialog>(state_, [this, r](kve::CItemEditorDialog& form) -> BOOL {
      state_.item = r;
      form.OnRefresh();
      return TRUE;
    });
    ASSERT_NE(form_->create(nullptr), nullptr);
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
    kve::ItemRecord r;
    kve::chooseEntry(r, k.list, k.from);
    openShowing(r);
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

// While the form opens (as with a file named on the command line), Refresh
// puts the item's entry in place of a waiting list's one entry, the naming
// entry too, and back; filled afterwards, the list selects what Refresh
// showed last.
TEST_F(LazyLists, RefreshWhileTheFormOpensChangesTheOneEntry) {
  struct Shown {
    std::uint32_t value;
    const char* text;
    int position;  // in the whole list
  };
  static const Shown steps[] = {
      {0x3C, nullptr, 0x3C},
      {300, "12C - (not in this list)", 227},
      {301, "12D - (not in this list)", 227},
      {5, nullptr, 5},
  };
  const kve::ItemList& list = kve::lists::graphic;
  for (std::size_t last = 0; last < std::size(steps); ++last) {
    SCOPED_TRACE("after step " + std::to_string(last));
    form_.reset();
    state_.item = kve::ItemRecord{};
    std::vector<std::string> seen;
    // The opening's own work shows each step's item in turn.
    auto opening = [&](kve::CItemEditorDialog& form) -> BOOL {
      for (std::size_t i = 0; i <= last; ++i) {
        state_.item.setValue(Field::graphic, steps[i].value);
        form.OnRefresh();
        EXPECT_EQ(held(box(list)), 1) << "step " << i;
        seen.push_back(heldText(box(list), 0));
      }
      return TRUE;
    };
    form_ = std::make_unique<kve::CItemEditorDialog>(state_, opening);
    ASSERT_NE(form_->create(nullptr), nullptr);
    ASSERT_EQ(seen.size(), last + 1);
    for (std::size_t i = 0; i <= last; ++i)
      EXPECT_EQ(seen[i], steps[i].text ? steps[i].text : std::string(list.texts[steps[i].value])) << "step " << i;
    const Shown& s = steps[last];
    const bool unlisted = s.text != nullptr;
    const std::string text = unlisted ? s.text : std::string(list.texts[s.value]);
    ASSERT_EQ(held(box(list)), 1);
    EXPECT_EQ(fieldText(box(list)), text);
    EXPECT_EQ(ui::ComboBox(box(list)).count(), 227 + (unlisted ? 1 : 0));
    EXPECT_EQ(selection(IDC_GRAPHIC), s.position);
    EXPECT_EQ(ui::ComboBox(box(list)).value(s.position), s.value);
    EXPECT_EQ(fieldText(box(list)), text);
    EXPECT_EQ(state_.item.value(Field::graphic), s.value) << "showing never changes the item";
    EXPECT_FALSE(state_.history.canUndo());
  }
}

// Once the form is open, a Refresh that must show another entry in a waiting
// list fills it first, and selects the entry as in a filled list; one that
// shows the same entry leaves the list waiting.
TEST_F(LazyLists, RefreshOfAnOpenFormFillsAListThatMustChange) {
  struct Case {
    const kve::ItemList& list;
    std::uint32_t same;   // another value the list's entry shows, or its own
    std::uint32_t other;  // a value another entry shows
    int position;         // of that entry in the whole list
  };
  const Case cases[] = {
      {kve::lists::spell, 0, 3, 3},
      {kve::lists::suffix, 0, 0x0C, 30},  // from one unnamed value to another: the naming entry changes
      {kve::lists::graphic, 0, 300, 227},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list.label()));
    kve::ItemRecord r = state_.item;
    r.setRaw(c.list.offset(), c.list.width(), c.same);
    state_.item = r;
    command(ID_FILE_REFRESH);
    EXPECT_EQ(held(box(c.list)), 1) << "the same entry: the list still waits";
    r.setRaw(c.list.offset(), c.list.width(), c.other);
    state_.item = r;
    command(ID_FILE_REFRESH);
    const bool unlisted = kve::entryForValue(c.list, c.other).kind == kve::EntryShown::Unlisted;
    EXPECT_EQ(held(box(c.list)), static_cast<int>(c.list.size()) + (unlisted ? 1 : 0));
    EXPECT_EQ(selection(listId(c.list)), c.position);
    EXPECT_EQ(state_.item, r) << "showing never changes the item";
  }
  EXPECT_FALSE(state_.history.canUndo());
}

// A value no entry carries, in a list not yet filled: it is named by the
// list's one entry; reached, the list holds the naming entry after its own,
// selected, which stores nothing when picked, and a real entry stores; and
// the opened list is as wide as the naming entry needs.
TEST_F(LazyLists, AValueNoEntryCarriesWaitsInTheOneEntry) {
  kve::ItemRecord r = patternRecord();
  r.setValue(Field::suffix, 0x0C);
  r.setValue(Field::magicType, 0x100);
  openShowing(r);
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
