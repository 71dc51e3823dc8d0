// The graphic selector with the test picture library beside the test program
// (picture of index g: g + 1 pixels wide), and without it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "graphics_library.h"
#include "item_lists.h"
#include "module_path.h"
#include "resource.h"

namespace {

using kve::Field;
using test::FormTest;

HBITMAP shownBitmap(HWND dlg) {
  return reinterpret_cast<HBITMAP>(SendDlgItemMessageA(dlg, IDC_GRAPHIC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// The graphic index of the picture shown; -1 when the area is empty.
int shownPicture(HWND dlg) {
  HBITMAP b = shownBitmap(dlg);
  BITMAP info{};
  if (!b || !GetObjectA(b, sizeof info, &info)) return -1;
  return info.bmWidth - 1;
}

// An arrow key in the number edit, as the user presses it.
void arrow(HWND dlg, UINT key) {
  HWND edit = GetDlgItem(dlg, IDC_GRAPHIC_NUMBER);
  SendMessageA(edit, WM_KEYDOWN, key, 0);
  SendMessageA(edit, WM_KEYUP, key, 0xC0000000);
}

// Selects the whole number so that typing replaces it.
void selectAll(HWND dlg) { SendDlgItemMessageA(dlg, IDC_GRAPHIC_NUMBER, EM_SETSEL, 0, -1); }

// One step a case takes in the dialog, and what it then shows.
struct Step {
  enum Kind { Up, Down, Type, None } kind;
  const char* typed;     // Type: the characters, after selecting all
  const char* number;    // the edit then reads
  int picture;           // the picture then shown (graphic index)
};

struct SelectorCase {
  const char* what;
  std::uint32_t graphic;  // the record's before
  const char* opensOn;
  int openingPicture;     // -1: none, for a number past the library
  std::vector<Step> steps;
  bool ok;
  std::uint32_t stored;  // graphic afterwards
};

// The name the selector and the form's list give a graphic number.
std::string nameOf(std::uint32_t graphic) {
  return graphic < kve::kGraphicTexts.size() ? std::string(kve::kGraphicTexts[graphic]) : kve::unlistedEntryText(graphic);
}

const SelectorCase kCases[] = {
    {"opens on 19 with bitmap 150", 19, "19", 19, {}, true, 19},
    {"up on 226 wraps to 0", 226, "226", 226, {{Step::Up, "", "0", 0}}, true, 0},
    {"down on 0 wraps to 226", 0, "0", 0, {{Step::Down, "", "226", 226}}, true, 226},
    {"down then up", 5, "5", 5, {{Step::Down, "", "4", 4}, {Step::Up, "", "5", 5}, {Step::Up, "", "6", 6}}, true, 6},
    {"typing 150 shows 1, 15 and 150 in turn", 0, "0", 0,
     {{Step::Type, "1", "1", 1}, {Step::Type, "5", "15", 15}, {Step::Type, "0", "150", 150}}, true, 150},
    {"a number above 226 keeps the last valid position", 7, "7", 7,
     {{Step::Type, "3", "3", 3}, {Step::Type, "0", "30", 30}, {Step::Type, "0", "300", 30}}, true, 30},
    // The record's own number past the library is shown as it is, with no
    // picture; OK without a choice keeps it.
    {"graphic above the range opens on its own number", 300, "300", -1, {}, true, 300},
    {"graphic above the range, Cancel keeps it", 300, "300", -1, {}, false, 300},
    {"graphic with the top bit set opens on its own number", 0xFFFFFFFFu, "4294967295", -1, {}, true, 0xFFFFFFFFu},
    {"from above the range the arrows start at the nearest end", 300, "300", -1, {{Step::Down, "", "225", 225}}, true, 225},
    {"a number typed in range replaces the record's own", 300, "300", -1,
     {{Step::Type, "4", "4", 4}, {Step::Type, "2", "42", 42}}, true, 42},
    {"Cancel keeps graphic whatever was shown", 40, "40", 40, {{Step::Up, "", "41", 41}}, false, 40},
};

TEST_F(FormTest, GraphicSelectorShowsThePictureOfTheNumberAndStoresIt) {
  for (const SelectorCase& c : kCases) {
    SCOPED_TRACE(c.what);
    state_.item = test::patternedRecord();
    state_.item.setValue(Field::graphic, c.graphic);
    kve::ItemRecord expected = state_.item;
    expected.setValue(Field::graphic, c.stored);
    const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
      EXPECT_EQ(test::text(dlg, IDC_GRAPHIC_NUMBER), c.opensOn);
      EXPECT_EQ(shownPicture(dlg), c.openingPicture);
      EXPECT_EQ(test::text(dlg, IDC_GRAPHIC_NAME), nameOf(c.graphic));
      for (const Step& s : c.steps) {
        SCOPED_TRACE(s.number);
        if (s.kind == Step::Up) arrow(dlg, VK_UP);
        if (s.kind == Step::Down) arrow(dlg, VK_DOWN);
        if (s.kind == Step::Type) {
          if (s.typed == std::string(s.number)) selectAll(dlg);  // the first key replaces the number
          test::typeChars(dlg, IDC_GRAPHIC_NUMBER, s.typed);
        }
        EXPECT_EQ(test::text(dlg, IDC_GRAPHIC_NUMBER), s.number);
        EXPECT_EQ(shownPicture(dlg), s.picture);
        // The name follows the picture, also when a number out of range keeps it.
        EXPECT_EQ(test::text(dlg, IDC_GRAPHIC_NAME), kve::kGraphicTexts[static_cast<std::size_t>(s.picture)]);
      }
      test::pressLater(dlg, c.ok ? IDOK : IDCANCEL);
    });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Graphics Selector");
    EXPECT_EQ(state_.item, expected) << "bytes differing: " << test::differences(state_.item, expected);
    if (c.ok) {
      // Refreshed: the form's list moved to the new entry.
      EXPECT_EQ(formText(IDC_GRAPHIC), nameOf(c.stored));
    }
  }
}

// The selector's decimal number and the form's hexadecimal entry number are
// seen together: the name under the number is the form's entry text.
TEST_F(FormTest, GraphicSelectorNamesThePictureAsTheFormsListDoes) {
  state_.item.setValue(Field::graphic, 57);
  form_->OnRefresh();
  const std::string onForm = formText(IDC_GRAPHIC);
  std::string opened, typed, lowest, highest;
  RECT name{}, number{}, ok{};
  HWND buddy = nullptr, numberEdit = nullptr;
  std::vector<int> tabOrder;
  const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    opened = test::text(dlg, IDC_GRAPHIC_NAME);
    selectAll(dlg);
    test::typeChars(dlg, IDC_GRAPHIC_NUMBER, "39");
    typed = test::text(dlg, IDC_GRAPHIC_NAME);
    arrow(dlg, VK_DOWN);  // to 38
    selectAll(dlg);
    test::typeChars(dlg, IDC_GRAPHIC_NUMBER, "0");
    lowest = test::text(dlg, IDC_GRAPHIC_NAME);
    arrow(dlg, VK_DOWN);  // wraps to 226
    highest = test::text(dlg, IDC_GRAPHIC_NAME);
    GetWindowRect(GetDlgItem(dlg, IDC_GRAPHIC_NAME), &name);
    GetWindowRect(GetDlgItem(dlg, IDC_GRAPHIC_NUMBER), &number);
    GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
    buddy = reinterpret_cast<HWND>(SendDlgItemMessageA(dlg, IDC_GRAPHIC_SPIN, UDM_GETBUDDY, 0, 0));
    numberEdit = GetDlgItem(dlg, IDC_GRAPHIC_NUMBER);
    for (HWND c = numberEdit; c && tabOrder.size() < 4; c = GetNextDlgTabItem(dlg, c, FALSE)) {
      tabOrder.push_back(GetDlgCtrlID(c));
    }
    test::pressLater(dlg, IDCANCEL);
  });
  ASSERT_TRUE(seen.opened);
  // The name is an addition: the arrows still drive the number, and the tab
  // order is number, Ok, Cancel as before.
  EXPECT_EQ(buddy, numberEdit);
  EXPECT_EQ(tabOrder, (std::vector<int>{IDC_GRAPHIC_NUMBER, IDOK, IDCANCEL, IDC_GRAPHIC_NUMBER}));
  EXPECT_EQ(onForm, "39 - Bastard Sword");
  EXPECT_EQ(opened, onForm);
  EXPECT_EQ(typed, "27 - Potion of Mana");
  EXPECT_EQ(lowest, "00 - Potion of Full Mana");
  EXPECT_EQ(highest, "E2 - Bovine Plate");
  // Between the number and the buttons, overlapping neither.
  EXPECT_GE(name.top, number.bottom);
  EXPECT_LE(name.bottom, ok.top);
}

// Every graphic's name fits the lines under the number whole.
TEST_F(FormTest, GraphicSelectorHasRoomForTheLongestName) {
  int wanted = 0, room = 0;
  const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    HWND label = GetDlgItem(dlg, IDC_GRAPHIC_NAME);
    RECT area{};
    GetClientRect(label, &area);
    room = area.bottom;
    HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    std::vector<std::string> names(kve::kGraphicTexts.begin(), kve::kGraphicTexts.end());
    names.push_back(kve::unlistedEntryText(0xFFFFFFFF));  // the longest a record's number past them gives
    for (const std::string& text : names) {
      RECT r = area;
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
      EXPECT_LE(r.right - r.left, area.right) << text;
      wanted = std::max(wanted, static_cast<int>(r.bottom - r.top));
    }
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    test::pressLater(dlg, IDCANCEL);
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_GT(wanted, 0);
  EXPECT_LE(wanted, room);
}

TEST_F(FormTest, GraphicSelectorReleasesPicturesNoLongerShownAndOpensAgainOnTheRecord) {
  state_.item.setValue(Field::graphic, 100);
  runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    HBITMAP first = shownBitmap(dlg);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(GetObjectType(first), 0u);
    arrow(dlg, VK_UP);
    EXPECT_EQ(GetObjectType(first), 0u) << "the picture of 100 is still held";
    HBITMAP second = shownBitmap(dlg);
    EXPECT_NE(GetObjectType(second), 0u);
    test::pressLater(dlg, IDOK);
  });
  EXPECT_EQ(state_.item.value(Field::graphic), 101u);
  // A second opening starts from the record's graphic again.
  state_.item.setValue(Field::graphic, 3);
  int opened = -2;
  runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    opened = shownPicture(dlg);
    test::pressLater(dlg, IDCANCEL);
  });
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(state_.graphics.shownBitmapId, 3u + 131u);
}

// The library is loaded as resources only: pictures come out of it, its
// start-up code never runs, and ids outside 131 to 357 give nothing.
TEST(GraphicsLibrary, LoadsAsResourcesOnlyAndGivesPicturesById) {
  const std::filesystem::path path = kve::graphicsLibraryPath();
  EXPECT_EQ(path.filename(), L"kvegfx.dll") << path;
  EXPECT_EQ(path.parent_path(), ui::modulePath().parent_path()) << path;
  HMODULE library = kve::loadGraphicsLibrary(path);
  ASSERT_NE(library, nullptr) << path;
  EXPECT_EQ(GetEnvironmentVariableA("KVE_TEST_PICTURES_RAN", nullptr, 0), 0u) << "the library's code ran";
  struct {
    std::uint16_t id;
    int width;  // 0: no picture
  } const rows[] = {{130, 0}, {131, 1}, {150, 20}, {357, 227}, {358, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    HBITMAP b = kve::loadPicture(library, r.id);
    BITMAP info{};
    if (r.width == 0) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    ASSERT_NE(GetObjectA(b, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, r.width);
    EXPECT_EQ(info.bmHeight, 1);
    DeleteObject(b);
  }
  EXPECT_EQ(kve::loadPicture(nullptr, 150), nullptr);
  EXPECT_EQ(kve::loadGraphicsLibrary(path.wstring() + L".missing"), nullptr);
  // Never by a bare or relative name: one is found beside this program, but
  // only the full path may reach the loader.
  for (const wchar_t* name : {L"kvegfx.dll", L".\\kvegfx.dll", L"", L"\\kvegfx.dll"}) {
    EXPECT_EQ(kve::loadGraphicsLibrary(name), nullptr) << std::filesystem::path(name);
  }
  // A program path without a folder gives no library path at all.
  EXPECT_TRUE(kve::graphicsLibraryPath(L"kve.exe").empty());
}

#ifdef KVE_PICTURE_LIBRARY
// The program's own picture library loads the same way: its 8-bit pictures
// come out in their five shapes.
TEST(GraphicsLibrary, TheProgramsLibraryGivesItsPicturesAsResources) {
  std::string path = KVE_PICTURE_LIBRARY;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& ch : path) {
    if (ch == '/') ch = '\\';
  }
  HMODULE library = kve::loadGraphicsLibrary(std::filesystem::path(path));
  ASSERT_NE(library, nullptr) << path;
  struct {
    std::uint16_t id;
    int width, height;  // 0: no picture
  } const rows[] = {{130, 0, 0}, {131, 28, 28}, {150, 28, 28}, {181, 28, 56},
                    {187, 28, 84}, {206, 56, 56}, {357, 56, 84}, {358, 0, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    HBITMAP b = kve::loadPicture(library, r.id);
    if (r.width == 0) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(b, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, r.width);
    EXPECT_EQ(info.bmHeight, r.height);
    DeleteObject(b);
  }
}
#endif

// Moves the picture library away for the life of the object.
class LibraryAway {
 public:
  LibraryAway() : path_(kve::graphicsLibraryPath().wstring()), away_(path_ + L".away") {
    MoveFileW(away_.c_str(), path_.c_str());  // left behind by an earlier run
    moved_ = MoveFileW(path_.c_str(), away_.c_str());
  }
  ~LibraryAway() {
    if (moved_) MoveFileW(away_.c_str(), path_.c_str());
  }
  bool moved() const { return moved_; }

 private:
  std::wstring path_, away_;
  bool moved_ = false;
};

TEST_F(FormTest, GraphicSelectorWithoutTheLibraryShowsNoPictureAndStillStores) {
  LibraryAway away;
  ASSERT_TRUE(away.moved());
  state_.item.setValue(Field::graphic, 19);
  const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    EXPECT_EQ(test::text(dlg, IDC_GRAPHIC_NUMBER), "19");
    EXPECT_EQ(shownPicture(dlg), -1);
    selectAll(dlg);
    test::typeChars(dlg, IDC_GRAPHIC_NUMBER, "77");
    EXPECT_EQ(shownPicture(dlg), -1);
    test::pressLater(dlg, IDOK);
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(state_.graphics.graphicsLibrary, nullptr);
  EXPECT_EQ(state_.item.value(Field::graphic), 77u);
  EXPECT_EQ(formText(IDC_GRAPHIC), std::string(kve::kGraphicTexts[77]));
}

}  // namespace
