// The tools that show a value of the record: the custom unique item's
// "Unique:" list and the graphic selector's number and name show the
// record's own value, also one that no entry carries, after another item and
// after File > New. (The ear maker shows no value of the record: its class
// opens on "16 - Other" whatever the item.)
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "form_fixture.h"
#include "item_lists.h"
#include "resource.h"

namespace {

using kve::Field;
using test::FormTest;

// What the custom unique item shows as it opens.
struct UniqueShown {
  int count = 0;
  int selection = -2;
  std::string text;
  bool okEnabled = false;
};

// What the graphic selector shows as it opens.
struct GraphicShown {
  std::string number, name;
  bool picture = false;
};

class ToolsShowTheRecord : public FormTest {
 protected:
  UniqueShown openUnique() {
    UniqueShown shown;
    const auto seen = runCommand(ID_PERMENANT_MAKE_COMBO, [&](HWND dlg) {
      shown.count = static_cast<int>(SendDlgItemMessageA(dlg, IDC_CUSTOM_UNIQUE, CB_GETCOUNT, 0, 0));
      shown.selection = test::selection(dlg, IDC_CUSTOM_UNIQUE);
      shown.text = test::text(dlg, IDC_CUSTOM_UNIQUE);
      shown.okEnabled = IsWindowEnabled(GetDlgItem(dlg, IDOK)) != FALSE;
      test::pressLater(dlg, IDCANCEL);
    });
    EXPECT_TRUE(seen.opened);
    return shown;
  }
  GraphicShown openSelector() {
    GraphicShown shown;
    const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
      shown.number = test::text(dlg, IDC_GRAPHIC_NUMBER);
      shown.name = test::text(dlg, IDC_GRAPHIC_NAME);
      shown.picture =
          SendDlgItemMessageA(dlg, IDC_GRAPHIC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
      test::pressLater(dlg, IDCANCEL);
    });
    EXPECT_TRUE(seen.opened);
    return shown;
  }
};

TEST_F(ToolsShowTheRecord, TheUniqueListNamesAValueNoEntryCarriesAfterAnotherItemAndAfterNew) {
  state_.item.setValue(Field::uniqueItem, 42);
  UniqueShown shown = openUnique();
  EXPECT_EQ(shown.count, 110);
  EXPECT_EQ(shown.selection, 42);
  EXPECT_EQ(shown.text, "2A - Anguinara's Hatchet");
  EXPECT_TRUE(shown.okEnabled);

  // Another item, whose unique no entry carries.
  state_.item.setValue(Field::uniqueItem, 300);
  const kve::ItemRecord unlisted = state_.item;
  shown = openUnique();
  EXPECT_EQ(shown.count, 111);
  EXPECT_EQ(shown.selection, 110);
  EXPECT_EQ(shown.text, "12C - (not in this list)");
  EXPECT_FALSE(shown.okEnabled) << "the entry that names the value makes nothing";
  EXPECT_EQ(state_.item, unlisted);

  // After New: the new item's own entry, and the extra one is gone.
  SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  shown = openUnique();
  EXPECT_EQ(shown.count, 110);
  EXPECT_EQ(shown.selection, 0);
  EXPECT_EQ(shown.text, "00 - The Butcher's Cleaver");
}

// A real entry enables OK; the entry that names the record's value, chosen
// again, makes nothing; OK then stores the real one.
TEST_F(ToolsShowTheRecord, OnlyARealUniqueMakesTheItem) {
  state_.item.setValue(Field::uniqueItem, 0x6E);
  bool afterReal = false, afterNaming = true, okSentAfterNaming = false;
  const auto seen = runCommand(ID_PERMENANT_MAKE_COMBO, [&](HWND dlg) {
    test::pick(dlg, IDC_CUSTOM_UNIQUE, 4);
    afterReal = IsWindowEnabled(GetDlgItem(dlg, IDOK)) != FALSE;
    test::pick(dlg, IDC_CUSTOM_UNIQUE, 110);
    afterNaming = IsWindowEnabled(GetDlgItem(dlg, IDOK)) != FALSE;
    test::click(dlg, IDOK);  // even sent, OK makes nothing
    okSentAfterNaming = IsWindowVisible(dlg) != FALSE;
    test::pick(dlg, IDC_CUSTOM_UNIQUE, 4);
    test::pressLater(dlg, IDOK);
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(afterReal);
  EXPECT_FALSE(afterNaming);
  EXPECT_TRUE(okSentAfterNaming);
  EXPECT_EQ(state_.item.value(Field::uniqueItem), 4u);
  EXPECT_EQ(formText(IDC_UNIQUE_ITEM), "04 - Ring of Truth");
}

TEST_F(ToolsShowTheRecord, TheSelectorNamesANumberPastTheLibraryAfterAnotherItemAndAfterNew) {
  state_.item.setValue(Field::graphic, 57);
  GraphicShown shown = openSelector();
  EXPECT_EQ(shown.number, "57");
  EXPECT_EQ(shown.name, "39 - Bastard Sword");
  EXPECT_TRUE(shown.picture);

  state_.item.setValue(Field::graphic, 300);
  const kve::ItemRecord past = state_.item;
  shown = openSelector();
  EXPECT_EQ(shown.number, "300");
  EXPECT_EQ(shown.name, "12C - (not in this list)");
  EXPECT_FALSE(shown.picture) << "the library has no picture 300; the one shown before is not it";
  EXPECT_EQ(state_.item, past);

  SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  shown = openSelector();
  EXPECT_EQ(shown.number, "0");
  EXPECT_EQ(shown.name, "00 - Potion of Full Mana");
  EXPECT_TRUE(shown.picture);
}

}  // namespace
