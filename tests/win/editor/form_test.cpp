// The main form: typing and picking write exactly their field, the title
// follows the identified name, Refresh shows every field and changes nothing,
// Enter and Esc leave the form open.
#include <climits>

#include "../common/readable_lists.h"
#include "editor_fixture.h"
#include "item_lists.h"
#include "resource.h"
#include "slot_commands.h"

namespace test {
namespace {

using kve::Field;

constexpr const char* kTitle = "Orv's Quorvale Item Editor";

// A new form shows its all-zero item in the lists: every first entry, but
// the suffix, whose list has no entry for 00 and names it by one of its own.
TEST_F(EditorTest, OpensWithFirstEntriesEmptyEditsAndZeroItem) {
  for (const kve::ItemList* list : kve::kItemLists) {
    const bool suffix = list == &kve::lists::suffix;
    EXPECT_EQ(shown(listControl(*list)), suffix ? "00 - (not in this list)" : list->texts[0]) << list->label();
    ui::ComboBox box(control(listControl(*list)));
    ASSERT_EQ(box.count(), static_cast<int>(list->size()) + (suffix ? 1 : 0)) << list->label();
    for (std::size_t i = 0; i < list->size(); ++i) {
      EXPECT_EQ(box.text(static_cast<int>(i)), list->texts[i]) << list->label() << " " << i;
      EXPECT_EQ(box.value(static_cast<int>(i)), list->entryValue(i)) << list->label() << " " << i;
    }
  }
  EXPECT_EQ(text(IDC_ARMOR), "");
  EXPECT_EQ(text(IDC_IDENTIFIED_NAME), "");
  EXPECT_EQ(title(), kTitle);
  EXPECT_EQ(state_.item, kve::ItemRecord{});
}

struct Typing {
  int control;
  Field field;
  std::string keys;
  std::vector<std::int32_t> afterEachKey;
  std::string finalText;
};

TEST_F(EditorTest, TypingStoresTheFieldAfterEveryKey) {
  const Typing cases[] = {
      {IDC_ARMOR, Field::armor, "12", {1, 12}, "12"},
      {IDC_LIFE_BONUS, Field::lifeBonus, "20", {128, 1280}, "20"},
      {IDC_MANA_BONUS, Field::manaBonus, "3", {192}, "3"},
      // "Resist Magic:" takes a minus sign; the lone sign reads as 0.
      {IDC_RESIST_MAGIC, Field::resistMagic, "-20", {0, -2, -20}, "-20"},
      // The digits-only edits refuse it.
      {IDC_RESIST_FIRE, Field::resistFire, "-5", {0, 5}, "5"},
      {IDC_MIN_DAMAGE, Field::minDamage, "7x", {7, 7}, "7"},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      type(c.control, c.keys.substr(i, 1));
      EXPECT_EQ(state_.item.signedValue(c.field), c.afterEachKey[i]) << c.control << " key " << i;
    }
    EXPECT_EQ(text(c.control), c.finalText) << c.control;
  }
}

struct SetNumber {
  int control;
  Field field;
  std::string text;
  std::int32_t stored;
};

TEST_F(EditorTest, NumberTextsReadAsSignedNumbersOrZero) {
  state_.item = patternRecord();
  const SetNumber cases[] = {
      {IDC_MIN_DAMAGE, Field::minDamage, "", 0},
      {IDC_MAX_DAMAGE, Field::maxDamage, "abc", 0},
      {IDC_ARMOR, Field::armor, "-", 0},
      {IDC_IDENTIFIED_PRICE, Field::identifiedPrice, "-2147483648", INT_MIN},
      {IDC_UNIDENTIFIED_PRICE, Field::unidentifiedPrice, "2147483647", INT_MAX},
      {IDC_TO_HIT_BONUS, Field::toHitBonus, "  42", 42},
      {IDC_SPELL_BONUS, Field::spellBonus, "-7", -7},
      {IDC_LIFE_BONUS, Field::lifeBonus, "-1", -64},
      {IDC_MANA_BONUS, Field::manaBonus, "33554432", INT_MIN},  // x64 wraps, not clamped
      {IDC_LIGHT_BONUS, Field::lightBonus, "0", 0},
      {IDC_MIN_FIRE_DAMAGE, Field::minFireDamage, "2147483648", 0},  // out of range
      {IDC_MAX_FIRE_DAMAGE, Field::maxFireDamage, "-2147483649", 0},
  };
  for (const auto& c : cases) {
    const kve::ItemRecord before = state_.item;
    setText(c.control, c.text);
    EXPECT_EQ(state_.item.signedValue(c.field), c.stored) << c.text;
    kve::ItemRecord expected = before;
    expected.setSignedValue(c.field, c.stored);
    EXPECT_EQ(state_.item, expected) << "only its own field changes: " << c.text;
  }
}

// The item comes from no file and differs from an empty one: unsaved work,
// marked with "*" before its name (and "Untitled" without one).
TEST_F(EditorTest, NamesAreCutAt63AndOnlyTheIdentifiedNameMakesTheTitle) {
  state_.item = patternRecord();
  const kve::ItemRecord before = state_.item;
  const std::string seventy(70, 'N');
  setText(IDC_IDENTIFIED_NAME, seventy);
  EXPECT_EQ(state_.item.name(Field::identifiedName), std::string(63, 'N'));
  EXPECT_EQ(state_.item.u8(125 + 63), 0);
  EXPECT_EQ(title(), std::string(kTitle) + " - *" + std::string(63, 'N'));

  setText(IDC_IDENTIFIED_NAME, "Ab");
  EXPECT_EQ(state_.item.name(Field::identifiedName), "Ab");
  EXPECT_EQ(state_.item.u8(125 + 2), 0);
  EXPECT_EQ(state_.item.u8(125 + 3), 'N') << "bytes behind the NUL stay";
  EXPECT_EQ(title(), std::string(kTitle) + " - *Ab");

  setText(IDC_UNIDENTIFIED_NAME, "Plain Ring");
  EXPECT_EQ(state_.item.name(Field::unidentifiedName), "Plain Ring");
  EXPECT_EQ(title(), std::string(kTitle) + " - *Ab");

  setText(IDC_IDENTIFIED_NAME, "");
  EXPECT_EQ(title(), std::string(kTitle) + " - *Untitled");
  for (std::size_t i = 189; i < kve::kItemRecordSize; ++i) ASSERT_EQ(state_.item.u8(i), before.u8(i)) << i;
  for (std::size_t i = 0; i < 61; ++i) ASSERT_EQ(state_.item.u8(i), before.u8(i)) << i;
}

// What is typed is what is stored: a name edit takes no more characters than
// the record holds, so nothing typed is dropped later.
TEST_F(EditorTest, TypedNamesStopAtTheRecordsSixtyThreeCharacters) {
  struct {
    int control;
    Field field;
  } const names[] = {{IDC_IDENTIFIED_NAME, Field::identifiedName}, {IDC_UNIDENTIFIED_NAME, Field::unidentifiedName}};
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += static_cast<char>('A' + i % 26);
  for (const auto& n : names) {
    SCOPED_TRACE(n.control);
    type(n.control, seventy);
    EXPECT_EQ(text(n.control), seventy.substr(0, 63));
    EXPECT_EQ(state_.item.name(n.field), seventy.substr(0, 63));
    // Refresh shows the same: nothing is cut afterwards.
    command(ID_FILE_REFRESH);
    EXPECT_EQ(text(n.control), seventy.substr(0, 63));
    // Deleting one makes room for one more, and no more.
    SendMessageA(control(n.control), EM_SETSEL, 62, 63);
    type(n.control, "\b!?");
    EXPECT_EQ(state_.item.name(n.field), seventy.substr(0, 62) + "!");
  }
  EXPECT_EQ(title(), std::string(kTitle) + " - *" + seventy.substr(0, 62) + "!");
}

// Every list of the form opens wide enough to read its longest entry.
TEST_F(EditorTest, EveryOpenedListShowsItsWidestEntry) {
  const int before = static_cast<int>(SendMessageA(control(IDC_ABILITY_FLAGS0), CB_GETDROPPEDWIDTH, 0, 0));
  EXPECT_EQ(expectOpenedListsReadable(form()), 14);
  // The longest ability entry is wider than its closed box, which keeps its size.
  RECT box{};
  GetWindowRect(control(IDC_ABILITY_FLAGS0), &box);
  EXPECT_GT(widestEntry(control(IDC_ABILITY_FLAGS0)), box.right - box.left);
  EXPECT_GT(before, box.right - box.left);
}

TEST_F(EditorTest, PickingAnEntryWritesOnlyItsFieldAtItsWidth) {
  for (const kve::ItemList* list : kve::kItemLists) {
    for (std::size_t position : {list->size() - 1, list->size() / 2}) {
      state_.item = patternRecord(static_cast<int>(position));
      kve::ItemRecord expected = state_.item;
      expected.setRaw(list->offset(), list->width(), list->entryValue(position));
      pick(listControl(*list), static_cast<int>(position));
      EXPECT_EQ(state_.item, expected) << list->label() << " " << listControl(*list) << " entry " << position;
      pick(listControl(*list), static_cast<int>(position));
      EXPECT_EQ(state_.item, expected) << "the same entry again changes nothing";
    }
  }
  // The prefix entry whose text says 11 writes 0x10.
  pick(IDC_PREFIX, 14);
  EXPECT_EQ(state_.item.value(Field::prefix), 0x10u);
}

struct ListShown {
  int control;
  std::size_t offset;
  std::size_t width;
  std::uint32_t value;
  std::string expected;
};

// Every list shows the stored value: its entry, or an entry of its own after
// the list's that names the value in the list's numbering, whatever the list
// showed before.
TEST_F(EditorTest, RefreshShowsListsByTheirRules) {
  const ListShown cases[] = {
      {IDC_MAGIC_TYPE, 220, 4, 0x16, "16 - Scroll of Chain Lightning"},
      {IDC_MAGIC_TYPE, 220, 4, 0x29, "29 - (not in this list)"},
      {IDC_ABILITY_FLAGS1, 217, 1, 0x80, "80 - Steal 3% Life"},
      {IDC_ABILITY_FLAGS2, 218, 1, 0x03, "03 - (not in this list)"},
      {IDC_GRAPHIC, 192, 4, 226, "E2 - Bovine Plate"},
      {IDC_GRAPHIC, 192, 4, 300, "12C - (not in this list)"},
      {IDC_IDENTIFIED, 56, 4, 2, "02 - (not in this list)"},
      {IDC_IDENTIFIED, 56, 4, 0xFFFFFFFF, "FFFFFFFF - (not in this list)"},
      {IDC_QUALITY, 60, 1, 3, "03 - (not in this list)"},
      {IDC_PLACE, 189, 1, 0x08, "08 - (not in this list)"},
      {IDC_DISPLAY, 190, 1, 0xFF, "FF - (not in this list)"},
      {IDC_UNIQUE_ITEM, 308, 4, 110, "6E - (not in this list)"},
      {IDC_PREFIX, 332, 1, 0x10, "11 - Extra Lightning Damage"},
      {IDC_PREFIX, 332, 1, 0x0C, "0C - (not in this list)"},
      {IDC_SUFFIX, 333, 1, 0x00, "00 - (not in this list)"},
      {IDC_SUFFIX, 333, 1, 0x3D, "3D - +X Extra Damage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    pick(c.control, 1);
    state_.item.clear();
    state_.item.setRaw(c.offset, c.width, c.value);
    const kve::ItemRecord item = state_.item;
    command(ID_FILE_REFRESH);
    EXPECT_EQ(shown(c.control), c.expected);
    EXPECT_EQ(state_.item, item) << "showing never changes the item";
  }
}

TEST_F(EditorTest, RefreshAfterNewShowsZeroesAndFirstEntries) {
  pick(IDC_SUFFIX, 3);
  state_.item = patternRecord();
  command(ID_FILE_NEW);
  for (int id : {IDC_IDENTIFIED_PRICE, IDC_ARMOR, IDC_LIFE_BONUS, IDC_MANA_BONUS, IDC_RESIST_MAGIC,
                 IDC_LIGHT_BONUS, IDC_MAX_LIGHTNING_DAMAGE}) {
    EXPECT_EQ(text(id), "0") << id;
  }
  EXPECT_EQ(text(IDC_IDENTIFIED_NAME), "");
  EXPECT_EQ(title(), kTitle);
  // The suffix list has no entry for 00: it names it, not the suffix shown before.
  const std::pair<int, const char*> lists[] = {
      {IDC_IDENTIFIED, "00 - No"}, {IDC_QUALITY, "00 - Mundane"}, {IDC_PLACE, "00 - Undefined"},
      {IDC_DISPLAY, "00 - Undefined"}, {IDC_PREFIX, "00 - +X% To Hit"}, {IDC_GRAPHIC, "00 - Potion of Full Mana"},
      {IDC_SPELL, "00 - None"}, {IDC_MAGIC_TYPE, "00 - None"}, {IDC_UNIQUE_ITEM, "00 - The Butcher's Cleaver"},
      {IDC_ABILITY_FLAGS0, "00 - None"}, {IDC_ABILITY_FLAGS3, "00 - None"}, {IDC_SUFFIX, "00 - (not in this list)"},
  };
  for (const auto& [id, want] : lists) EXPECT_EQ(shown(id), want) << id;
  EXPECT_EQ(state_.item, kve::ItemRecord{});
}

TEST_F(EditorTest, RefreshShowsEveryNumberAndNeverChangesTheItem) {
  kve::ItemRecord r = patternRecord();
  r.setSignedValue(Field::lifeBonus, 100);
  r.setSignedValue(Field::manaBonus, -100);
  r.setSignedValue(Field::armor, -5);
  r.setSignedValue(Field::resistLightning, 2000000000);
  state_.item = r;
  command(ID_FILE_REFRESH);
  EXPECT_EQ(text(IDC_LIFE_BONUS), "1");
  EXPECT_EQ(text(IDC_MANA_BONUS), "-1");
  EXPECT_EQ(text(IDC_ARMOR), "-5");
  EXPECT_EQ(text(IDC_RESIST_LIGHTNING), "2000000000");
  EXPECT_EQ(text(IDC_MAX_FIRE_DAMAGE), std::to_string(r.signedValue(Field::maxFireDamage)));
  EXPECT_EQ(text(IDC_IDENTIFIED_NAME), r.name(Field::identifiedName));
  EXPECT_EQ(text(IDC_IDENTIFIED_NAME).size(), 64u);
  EXPECT_EQ(title(), std::string(kTitle) + " - *" + r.name(Field::identifiedName).substr(0, 63));
  EXPECT_EQ(state_.item, r) << "the 64-byte name and the bonuses keep their bytes";
  command(ID_FILE_REFRESH);
  EXPECT_EQ(state_.item, r);
  // Once the user edits the control, its field follows the form.
  type(IDC_LIFE_BONUS, "5");
  EXPECT_EQ(state_.item.signedValue(Field::lifeBonus), 51 * 64);
}

TEST(EditorModal, EnterAndEscLeaveTheFormOpenAndTheCloseBoxEndsIt) {
  kve::EditorState state;
  kve::CItemEditorDialog form(state);
  bool openAfterKeys = false;
  bool armorKept = false;
  TimerScript script([&](int step) {
    HWND edit = GetDlgItem(form.hwnd(), IDC_ARMOR);
    switch (step) {
      case 0:
        SetFocus(edit);
        SendMessageA(edit, WM_CHAR, '9', 1);
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 1);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 1);
        return true;
      case 1:
        openAfterKeys = IsWindow(form.hwnd()) && IsWindowVisible(form.hwnd());
        armorKept = state.item.signedValue(kve::Field::armor) == 9;
        PostMessageA(form.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return false;
      default:
        return false;
    }
  });
  // The typed armour is unsaved work: the close box asks first.
  DialogAnswerer answers({{"", IDNO}});
  const INT_PTR result = form.doModal(nullptr);
  EXPECT_TRUE(openAfterKeys);
  EXPECT_TRUE(armorKept);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_EQ(answers.seen().size(), 1u);
  EXPECT_EQ(answers.seen()[0].text, "Save changes to Untitled?");
}

// The menu: every entry, id and text; the Inventory submenu's second column.
std::string menuText(HMENU menu, int position) {
  char buffer[128] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

TEST_F(EditorTest, MenuCarriesEveryCommandWithItsIdAndText) {
  HMENU bar = GetMenu(form());
  ASSERT_NE(bar, nullptr);
  const char* tops[] = {"&File", "&Edit", "&Permenant", "&Other", "&Character", "&Help"};
  ASSERT_EQ(GetMenuItemCount(bar), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(menuText(bar, i), tops[i]);

  struct Entry { int top; int position; const char* text; int id; };
  const Entry entries[] = {
      {0, 0, "&New", 32778}, {0, 1, "&Open...", 32771}, {0, 2, "&Save", 32772}, {0, 3, "Save &As...", 32773},
      {0, 4, "&Versions...", ID_FILE_VERSIONS}, {0, 6, "&Refresh", 32782}, {0, 8, "E&xit", 32775},
      {1, 0, "&Undo\tCtrl+Z", ID_EDIT_UNDO}, {1, 1, "&Redo\tCtrl+Y", ID_EDIT_REDO},
      {2, 0, "Make &Ear...", 32779}, {2, 1, "Make &Combo Item...", 32781}, {2, 2, "&Seed Editor...", 32780},
      {3, 0, "&Graphic Selector...", 32853},
      {4, 0, "&Open Character...", 32783}, {4, 1, "&Save Character...", 32795},
      {4, 2, "&Import Item...", 32796}, {4, 3, "&Export Item...", 32797},
      {4, 4, "&Versions...", ID_CHARACTER_VERSIONS}, {4, 6, "Character &Editor...\tCtrl+E", 32798},
      {5, 0, "&Help Topics...", 32776}, {5, 2, "&About...", 32777},
  };
  for (const auto& e : entries) {
    HMENU sub = GetSubMenu(bar, e.top);
    EXPECT_EQ(menuText(sub, e.position), e.text);
    EXPECT_EQ(static_cast<int>(GetMenuItemID(sub, e.position)), e.id) << e.text;
  }
  HMENU character = GetSubMenu(bar, 4);
  const char* groups[] = {"Equipment", "Inventory", "Belt"};
  int slot = 0;
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(menuText(character, 8 + g), groups[g]);
    HMENU sub = GetSubMenu(character, 8 + g);
    for (int n = 1; n <= GetMenuItemCount(sub); ++n, ++slot) {
      const int id = static_cast<int>(GetMenuItemID(sub, n - 1));
      EXPECT_EQ(menuText(sub, n - 1), std::string(groups[g]) + " &" + std::to_string(n));
      EXPECT_EQ(kve::slotForCommand(id), slot) << groups[g] << " " << n;
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      GetMenuItemInfoA(sub, static_cast<UINT>(n - 1), TRUE, &info);
      EXPECT_EQ((info.fType & MFT_MENUBARBREAK) != 0, g == 1 && n == 21) << groups[g] << " " << n;
    }
  }
  EXPECT_EQ(slot, 55);
  HMENU inventory = GetSubMenu(character, 9);
  EXPECT_EQ(GetMenuItemID(inventory, 13), 32827u);
  EXPECT_EQ(GetMenuItemID(inventory, 14), 32826u);
}

}  // namespace
}  // namespace test

TEST(EditorIcon, TheMainIconIsTheWindowsIconAndItsDragIcon) {
  kve::EditorState state;
  kve::CItemEditorDialog dialog(state);
  ASSERT_TRUE(dialog.create(nullptr));
  const HWND form = dialog.hwnd();
  const auto big = reinterpret_cast<HICON>(SendMessageA(form, WM_GETICON, ICON_BIG, 0));
  const auto small = reinterpret_cast<HICON>(SendMessageA(form, WM_GETICON, ICON_SMALL, 0));
  EXPECT_NE(big, nullptr);
  EXPECT_EQ(big, small);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form, WM_QUERYDRAGICON, 0, 0)), big);
  // Minimised, the form still paints (its icon) without touching the item.
  ShowWindow(form, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(form));
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(state.item, kve::ItemRecord{});
  dialog.destroy();
}
