// A list of the form meets a stored value that none of its entries carries:
// it shows that value as an entry of its own after the list's, in the list's
// numbering, selected, until another item is shown; that entry stores
// nothing, and showing never changes the item.
#include <filesystem>

#include "../common/readable_lists.h"
#include "controls.h"
#include "editor_fixture.h"
#include "item_lists.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

struct Unlisted {
  const kve::ItemList& list;
  std::uint32_t before;  // the sword's value, one of the list's entries
  std::uint32_t value;   // the ring's, which none of them carries
  const char* shown;
};

const Unlisted kUnlisted[] = {
    {kve::lists::suffix, 0x17, 0x0C, "0C - (not in this list)"},
    {kve::lists::prefix, 0x21, 0x0C, "0C - (not in this list)"},
    {kve::lists::magicType, 0x19, 0x29, "29 - (not in this list)"},
    {kve::lists::ability1, 0x02, 0x03, "03 - (not in this list)"},
    {kve::lists::ability2, 0x08, 0x11, "11 - (not in this list)"},
    {kve::lists::ability3, 0x20, 0xFF, "FF - (not in this list)"},
    {kve::lists::ability4, 0x40, 0x05, "05 - (not in this list)"},
    {kve::lists::graphic, 0x3C, 300, "12C - (not in this list)"},
    {kve::lists::place, 5, 8, "08 - (not in this list)"},
    {kve::lists::display, 2, 0x40, "40 - (not in this list)"},
    {kve::lists::uniqueItem, 3, 0x6E, "6E - (not in this list)"},
    {kve::lists::identified, 1, 0xFFFFFFFF, "FFFFFFFF - (not in this list)"},
};

class UnlistedValues : public EditorTest {
 protected:
  // An item file with `value` in the list's field, opened as the player
  // opens one.
  void openWith(const std::string& name, const kve::ItemList& list, std::uint32_t value) {
    kve::ItemRecord r;
    r.setName(Field::identifiedName, name);
    r.setValue(Field::suffix, 0xFF);
    r.setRaw(list.offset(), list.width(), value);
    const std::string path = dir_ + "\\" + name + ".KVE";
    writeBytes(path, kveFile(r));
    ASSERT_TRUE(form_->openItemFile(pathOf(path)));
    ASSERT_EQ(state_.item, r);
  }
  int count(const kve::ItemList& list) const { return ui::ComboBox(control(listControl(list))).count(); }
};

// The sword, then the ring: the ring's list names the ring's value, not the
// sword's entry; the list's own entries keep their places (in the sorted
// lists too); New shows the new item's entry and the extra entry goes.
TEST_F(UnlistedValues, TheListShowsTheStoredValueAfterAnotherItemAndAfterNew) {
  for (const Unlisted& c : kUnlisted) {
    SCOPED_TRACE(c.shown + std::string(" in ") + std::string(c.list.label()));
    const int id = listControl(c.list);
    const int size = static_cast<int>(c.list.size());
    openWith("sword", c.list, c.before);
    EXPECT_EQ(shown(id), c.list.texts[kve::entryForValue(c.list, c.before).position]);
    EXPECT_EQ(count(c.list), size);

    openWith("ring", c.list, c.value);
    EXPECT_EQ(shown(id), c.shown);
    EXPECT_EQ(selection(id), size) << "after the list's own entries";
    ASSERT_EQ(count(c.list), size + 1);
    const ui::ComboBox box(control(id));
    for (int i = 0; i < size; ++i) EXPECT_EQ(box.text(i), c.list.texts[static_cast<std::size_t>(i)]) << i;

    command(ID_FILE_NEW);
    const bool suffix = &c.list == &kve::lists::suffix;  // 00 is no suffix's code
    EXPECT_EQ(shown(id), suffix ? "00 - (not in this list)" : c.list.texts[0]);
    EXPECT_EQ(count(c.list), size + (suffix ? 1 : 0));
    EXPECT_EQ(state_.item, kve::ItemRecord{});
  }
}

// Refresh, and the showing of an item, write nothing: the item keeps its
// value, no step is made, and the list shows the same again.
TEST_F(UnlistedValues, ShowingTheValueNeverChangesTheItem) {
  kve::ItemRecord r = patternRecord();
  r.setValue(Field::suffix, 0x0C);
  r.setValue(Field::prefix, 0x0D);
  r.setValue(Field::magicType, 0x100);
  r.setValue(Field::graphic, 227);
  state_.item = r;
  command(ID_FILE_REFRESH);
  command(ID_FILE_REFRESH);
  EXPECT_EQ(state_.item, r);
  EXPECT_FALSE(state_.history.canUndo());
  EXPECT_EQ(shown(IDC_SUFFIX), "0C - (not in this list)");
  EXPECT_EQ(shown(IDC_PREFIX), "0D - (not in this list)");
  EXPECT_EQ(shown(IDC_MAGIC_TYPE), "100 - (not in this list)");
  EXPECT_EQ(shown(IDC_GRAPHIC), "E3 - (not in this list)");
  EXPECT_EQ(count(kve::lists::suffix), 31);
}

// Choosing the entry that names the value stores nothing; choosing a real
// entry stores it as always, and the naming entry goes; Undo brings both back.
TEST_F(UnlistedValues, OnlyARealEntryStores) {
  kve::ItemRecord r = patternRecord();
  r.setValue(Field::suffix, 0x0C);
  state_.item = r;
  command(ID_FILE_REFRESH);
  pick(IDC_SUFFIX, 30);
  EXPECT_EQ(state_.item, r) << "the naming entry stores nothing";
  EXPECT_FALSE(state_.history.canUndo());

  pick(IDC_SUFFIX, 4);
  EXPECT_EQ(state_.item.value(Field::suffix), 0x17u);
  EXPECT_EQ(shown(IDC_SUFFIX), "17 - +X to Dexterity");
  EXPECT_EQ(count(kve::lists::suffix), 30) << "the naming entry went with the value";

  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item, r);
  EXPECT_EQ(shown(IDC_SUFFIX), "0C - (not in this list)");
  EXPECT_EQ(selection(IDC_SUFFIX), 30);
}

// The opened list is wide enough for the naming entry as for its own.
TEST_F(UnlistedValues, TheOpenedListReadsTheNamingEntryWhole) {
  state_.item.setValue(Field::identified, 0xFFFFFFFF);
  state_.item.setU8(216, 0x7F);
  command(ID_FILE_REFRESH);
  const int wide = static_cast<int>(SendMessageA(control(IDC_IDENTIFIED), CB_GETDROPPEDWIDTH, 0, 0));
  EXPECT_EQ(expectOpenedListsReadable(form()), 14);
  // And back to the list's own width once the value has an entry.
  state_.item.setValue(Field::identified, 1);
  command(ID_FILE_REFRESH);
  EXPECT_LT(static_cast<int>(SendMessageA(control(IDC_IDENTIFIED), CB_GETDROPPEDWIDTH, 0, 0)), wide);
  EXPECT_EQ(expectOpenedListsReadable(form()), 14) << "narrower, but each entry still whole";
}

// A list made narrower than it was opens as narrow as asked, no narrower:
// Wine first falls back to the closed box's width.
TEST(OpenedWidth, ANarrowerWidthThanBeforeTakes) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  HWND list = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 80, 200, owner, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(list, nullptr);
  const ui::ComboBox box(list);
  const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  for (const int entries : {300, 150, 120, 400, 100}) {
    box.setDroppedWidth(entries);
    EXPECT_EQ(SendMessageA(list, CB_GETDROPPEDWIDTH, 0, 0), entries + frame) << entries;
  }
  DestroyWindow(owner);
}

}  // namespace
}  // namespace test
