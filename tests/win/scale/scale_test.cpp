// The editor at the screen scales 96, 120, 144 and 192 dots per inch, and a
// window moved to a monitor of another scale.
//
// Wine takes the scale from the prefix's registry (HKCU\Control Panel\Desktop
// LogPixels, read when a program starts). ScreenScale sets it, starts this
// program again as a child (AtThisScale, one child for each scale), and
// restores it at once, so every other program of the prefix keeps 96. Each
// child opens the form and every dialog it opens and measures each text
// against its control, the menu bar, the titles and the opened lists, and
// names the first that does not fit.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "character_window.h"
#include "dialog_fonts.h"
#include "dialog_scale.h"
#include "item_lists.h"
#include "editor_state.h"
#include "fake_character_host.h"
#include "fit.h"
#include "form_fields.h"
#include "item_editor_dialog.h"
#include "modal_driver.h"
#include "notice_dialog.h"
#include "picture_zoom.h"
#include "registry.h"
#include "resource.h"
#include "versions_window.h"

namespace {

constexpr const wchar_t* kScaleVariable = L"KVE_TEST_DPI";

// ---- In the child, at one scale ------------------------------------------------

// The scale this child was started for; 0 when it was not started as one.
UINT childScale() {
  wchar_t text[16] = {};
  return GetEnvironmentVariableW(kScaleVariable, text, 16) ? static_cast<UINT>(_wtoi(text)) : 0;
}

// The form on a fresh state, made as the program makes it: the common
// controls first.
struct Form {
  kve::EditorState state;
  kve::CItemEditorDialog dialog{state};
  Form() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    dialog.create(nullptr);
  }
  ~Form() { dialog.destroy(); }
  HWND hwnd() const { return dialog.hwnd(); }
};

// A dialog that the form opens, and the button that closes it.
struct Opened {
  const char* name;
  std::function<void(Form&)> open;
  int close;
  // Its controls grow with the scale as the template's; false for a window
  // that lays out cells of its own, which fit the screen first.
  bool growsWithTemplate = true;
};

void command(Form& form, int id) { SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

const std::vector<Opened>& dialogsOfTheForm() {
  static const std::vector<Opened> all = {
      {"ear maker", [](Form& f) { command(f, ID_PERMENANT_MAKE_EAR); }, IDCANCEL},
      {"custom unique item", [](Form& f) { command(f, ID_PERMENANT_MAKE_COMBO); }, IDCANCEL},
      {"seed editor", [](Form& f) { command(f, ID_PERMENANT_SEED_EDITOR); }, IDCANCEL},
      {"graphic selector", [](Form& f) { command(f, ID_OTHER_GRAPHIC_SELECTOR); }, IDCANCEL},
      {"About box", [](Form& f) { command(f, ID_HELP_ABOUT); }, IDOK},
      {"notice for new users",
       [](Form& f) {
         kve::CNoticeDialog notice;
         notice.doModal(f.hwnd());
       },
       IDCANCEL},
      {"versions window of a character",
       [](Form& f) {
         // A character file that stands as its own one version.
         const std::filesystem::path hero = std::filesystem::temp_directory_path() / L"kve-scale-hero.KVC";
         std::ofstream(hero, std::ios::binary) << std::string(kve::kCharacterSaveSize, '\x01');
         kve::CVersionsWindow versions(f.dialog, f.state.graphics, hero, kve::VersionsOf::Character,
                                       {kve::KeptVersion{{}, kve::kCharacterSaveSize, hero}});
         versions.run(f.hwnd());
         std::filesystem::remove(hero);
       },
       IDCANCEL, false},
      {"versions window of an item",
       [](Form& f) {
         const std::filesystem::path sword = std::filesystem::temp_directory_path() / L"kve-scale-sword.KVE";
         const std::vector<std::uint8_t> bytes = kve::itemFileBytes(kve::ItemFileFormat::Kve, kve::ItemRecord{}, 0);
         std::ofstream(sword, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
         kve::CVersionsWindow versions(f.dialog, f.state.graphics, sword, kve::VersionsOf::Item,
                                       {kve::KeptVersion{{}, bytes.size(), sword}});
         versions.run(f.hwnd());
         std::filesystem::remove(sword);
       },
       IDCANCEL},
  };
  return all;
}

// Opens each dialog of the form in turn and hands it to `measure`.
void eachOpened(Form& form, const std::function<void(const Opened&, HWND)>& measure) {
  for (const Opened& d : dialogsOfTheForm()) {
    const test::Seen seen = test::driveModal([&] { d.open(form); },
                                             [&](HWND dlg) {
                                               measure(d, dlg);
                                               test::pressLater(dlg, d.close);
                                             });
    EXPECT_TRUE(seen.opened) << d.name << " did not open";
  }
}

void eachDialog(Form& form, const std::function<void(const char*, HWND)>& measure) {
  eachOpened(form, [&](const Opened& d, HWND dlg) { measure(d.name, dlg); });
}

TEST(AtThisScale, EveryTextFitsItsControlAndEveryWindowTheScreen) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  ASSERT_EQ(ui::windowDpi(nullptr), dpi) << "the prefix did not take the scale";
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  EXPECT_EQ(ui::windowDpi(form.hwnd()), dpi);
  EXPECT_EQ(test::firstMisfit(form.hwnd(), dpi), "") << "the form at " << dpi << " dpi";
  eachDialog(form, [&](const char* name, HWND dlg) {
    EXPECT_EQ(test::firstMisfit(dlg, dpi), "") << "the " << name << " at " << dpi << " dpi";
  });
}

TEST(AtThisScale, TheMenuBarKeepsItsTextsAndMnemonics) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  Form form;
  HMENU bar = GetMenu(form.hwnd());
  ASSERT_NE(bar, nullptr);
  struct Top {
    const char* text;
    wchar_t mnemonic;
  };
  const Top kTops[] = {{"&File", L'f'},      {"&Edit", L'e'},      {"&Permenant", L'P'},
                       {"&Other", L'o'},     {"&Character", L'c'}, {"&Help", L'H'}};
  ASSERT_EQ(GetMenuItemCount(bar), 6);
  for (int i = 0; i < 6; ++i) {
    char text[64] = {};
    GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, kTops[i].text);
    MENUITEMINFOW type{};
    type.cbSize = sizeof type;
    type.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &type);
    EXPECT_NE(type.hSubMenu, nullptr) << kTops[i].text;
    // An item the program draws answers its mnemonic itself.
    if (type.fType & MFT_OWNERDRAW) {
      const LRESULT found = SendMessageW(form.hwnd(), WM_MENUCHAR, MAKEWPARAM(kTops[i].mnemonic, MF_POPUP),
                                         reinterpret_cast<LPARAM>(bar));
      EXPECT_EQ(found, MAKELRESULT(i, MNC_EXECUTE)) << kTops[i].text << " at " << dpi << " dpi";
    }
  }
  EXPECT_EQ(SendMessageW(form.hwnd(), WM_MENUCHAR, MAKEWPARAM(L'z', MF_POPUP), reinterpret_cast<LPARAM>(bar)), 0)
      << "no item has z";
}

TEST(AtThisScale, EveryOpenedListShowsItsLongestEntry) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  EXPECT_EQ(test::firstListMisfit(form.hwnd()), "") << "the form at " << dpi << " dpi";
  eachDialog(form, [&](const char* name, HWND dlg) {
    // The ear maker's classes are short enough to show whole when closed.
    const bool closedToo = GetDlgItem(dlg, IDC_EAR_CLASS) != nullptr;
    EXPECT_EQ(test::firstListMisfit(dlg, closedToo), "") << "the " << name << " at " << dpi << " dpi";
  });
}

// Each label's drawn text ends at least 2 pixels (at 96 dpi, more as the
// scale grows) before the edit or list it names begins. The pairs come from
// the dialogs themselves: each label and the control that follows it in tab
// order on the same row.
TEST(AtThisScale, EveryLabelEndsBeforeTheControlItNames) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  const int kGap = MulDiv(2, static_cast<int>(dpi), 96);
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  // On the form every label stands before its own field.
  const std::vector<test::LabelPair> pairs = test::labelPairs(form.hwnd());
  std::vector<int> named;
  for (const test::LabelPair& p : pairs) {
    EXPECT_NE(p.control, nullptr) << test::controlName(p.label) << " names no field beside it";
    if (p.control) named.push_back(GetDlgCtrlID(p.control));
  }
  for (int field : {IDC_IDENTIFIED_NAME, IDC_QUALITY, IDC_MAX_DURABILITY, IDC_DAMAGE_BONUS, IDC_ABILITY_FLAGS0}) {
    EXPECT_NE(std::find(named.begin(), named.end(), field), named.end()) << "no label found for control " << field;
  }
  EXPECT_EQ(test::firstLabelGapMisfit(form.hwnd(), kGap), "") << "the form at " << dpi << " dpi";
  // The tools that set a label beside an edit or a list.
  std::map<std::string, int> besides;
  eachDialog(form, [&](const char* name, HWND dlg) {
    for (const test::LabelPair& p : test::labelPairs(dlg)) besides[name] += p.control != nullptr;
    EXPECT_EQ(test::firstLabelGapMisfit(dlg, kGap), "") << "the " << name << " at " << dpi << " dpi";
  });
  for (const char* tool : {"ear maker", "custom unique item"}) {
    EXPECT_GT(besides[tool], 0) << "the " << tool << " has labels beside its edits and lists";
  }
}

// An item with every finding the form marks: all its marks show, and its
// lists name values that none of their entries carries.
TEST(AtThisScale, EveryMarkFitsBesideItsFieldAndEveryListItsNamingEntry) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  kve::ItemRecord& r = form.state.item;
  r.bytes().fill(0xEE);  // every list off its entries, names without a zero
  r.setValue(kve::Field::identified, 0xFFFFFFFF);
  for (kve::Field f : {kve::Field::minDamage, kve::Field::currentCharges, kve::Field::currentDurability,
                       kve::Field::minFireDamage, kve::Field::minLightningDamage})
    r.setSignedValue(f, 5);
  for (kve::Field f : {kve::Field::maxDamage, kve::Field::maxCharges, kve::Field::maxDurability,
                       kve::Field::maxFireDamage, kve::Field::maxLightningDamage})
    r.setSignedValue(f, 1);
  command(form, ID_FILE_REFRESH);
  int marks = 0;
  for (const kve::FormField& f : kve::kFormFields) {
    if (f.markId && IsWindowVisible(GetDlgItem(form.hwnd(), f.markId))) ++marks;
  }
  EXPECT_EQ(marks, 21) << dpi << " dpi";
  EXPECT_EQ(test::firstTextMisfit(form.hwnd(), dpi), "") << "the form with its marks at " << dpi << " dpi";
  EXPECT_EQ(test::firstListMisfit(form.hwnd()), "") << "the form's lists at " << dpi << " dpi";
}

// The pixels of a bitmap, 32 bits each, top row first.
std::vector<DWORD> pixelsOf(HBITMAP bitmap, SIZE& size) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  size = {info.bmWidth, info.bmHeight};
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> out(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), out.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return out;
}

// The whole factor (up to the one the scale calls for) at which `control`
// draws `picture` in the middle of its client area, every pixel of it a
// square of one colour; 0 when at none.
int shownZoom(HWND control, const std::vector<DWORD>& picture, SIZE small, UINT dpi);

// The selector's picture grows with the scale by a whole factor, every shape
// alike, in a frame that grows with the dialog and more where the largest
// picture would not fit it at that factor; the rest of the dialog stays
// whole around it.
TEST(AtThisScale, TheSelectorEnlargesThePictureByAWholeFactorWithHardEdges) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  // The product's pictures, beside this program.
  HMODULE library = LoadLibraryExW(L"kvegfx.dll", nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  struct Case {
    int graphic;
    const char* name;
    std::map<UINT, int> zoom;  // the factor it is drawn at, by scale
  };
  const Case kCases[] = {
      {0x00, "28 x 28", {{96, 1}, {120, 2}, {144, 2}, {192, 2}}},
      {0x32, "28 x 56", {{96, 1}, {120, 2}, {144, 2}, {192, 2}}},
      {0x39, "28 x 84", {{96, 1}, {120, 2}, {144, 2}, {192, 2}}},
      {0x4B, "56 x 56", {{96, 1}, {120, 2}, {144, 2}, {192, 2}}},
      {0x67, "56 x 84", {{96, 1}, {120, 2}, {144, 2}, {192, 2}}},
  };
  ui::DialogTemplate layout;
  ASSERT_TRUE(ui::loadDialogTemplate(GetModuleHandleW(nullptr), IDD_GRAPHICS_SELECTOR, layout));
  const auto frameUnits = std::find_if(layout.items.begin(), layout.items.end(),
                                       [](const ui::DialogItem& i) { return i.id == IDC_GRAPHIC_PICTURE; });
  ASSERT_NE(frameUnits, layout.items.end());
  Form form;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
    HBITMAP original = static_cast<HBITMAP>(
        LoadImageW(library, MAKEINTRESOURCEW(131 + c.graphic), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(original, nullptr);
    SIZE small{};
    const std::vector<DWORD> from = pixelsOf(original, small);
    DeleteObject(original);
    ASSERT_EQ(std::to_string(small.cx) + " x " + std::to_string(small.cy), c.name);
    int zoom = -1;
    // Place and size in dialog units, as the dialog manager turns them into pixels.
    const RECT& units = frameUnits->units;
    RECT frame{}, grown{units.left, units.top, units.right - units.left, units.bottom - units.top};
    SIZE room{};  // inside the frame's edge
    const test::Seen seen = test::driveModal([&] { command(form, ID_OTHER_GRAPHIC_SELECTOR); },
                                             [&](HWND dlg) {
                                               test::setText(dlg, IDC_GRAPHIC_NUMBER, std::to_string(c.graphic));
                                               HWND picture = GetDlgItem(dlg, IDC_GRAPHIC_PICTURE);
                                               GetWindowRect(picture, &frame);
                                               MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&frame), 2);
                                               RECT inside{};
                                               GetClientRect(picture, &inside);
                                               room = {inside.right, inside.bottom};
                                               MapDialogRect(dlg, &grown);
                                               grown.right += grown.left;
                                               grown.bottom += grown.top;
                                               zoom = shownZoom(picture, from, small, dpi);
                                               test::pressLater(dlg, IDCANCEL);
                                             });
    ASSERT_TRUE(seen.opened);
    // Where the dialog's units put it, at least as large as they make it,
    // and holding the largest picture at the factor of this scale.
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const std::string sizes = "the frame is " + std::to_string(size.cx) + " x " + std::to_string(size.cy) +
                              " px, the dialog's units make " + std::to_string(grown.right - grown.left) + " x " +
                              std::to_string(grown.bottom - grown.top);
    EXPECT_EQ(frame.left, grown.left) << sizes;
    EXPECT_EQ(frame.top, grown.top) << sizes;
    EXPECT_GE(size.cx, grown.right - grown.left) << sizes;
    EXPECT_GE(size.cy, grown.bottom - grown.top) << sizes;
    if (dpi == 96) {
      EXPECT_TRUE(EqualRect(&frame, &grown)) << sizes;
    }
    EXPECT_GE(room.cx, 56 * ui::wholeZoomFor(dpi)) << sizes;
    EXPECT_GE(room.cy, 84 * ui::wholeZoomFor(dpi)) << sizes;
    EXPECT_EQ(zoom, c.zoom.at(dpi)) << "the factor it is drawn at (0: not whole, not sharp or not in the middle)";
  }
  FreeLibrary(library);
}

// ---- The character window at this scale -------------------------------------------

// The character window of a character with the largest picture in Equipment 3
// and a sword in Inventory 3, beside the form; its place is kept under a key
// of the test's own.
struct CharacterWindow {
  test::FakeCharacterHost host;
  kve::GraphicSelectorState graphics;
  std::string key = "Software\\kve-tests\\scale-" + std::to_string(GetCurrentProcessId());
  kve::CCharacterWindow window{host, graphics, key};
  HWND hwnd = nullptr;

  explicit CharacterWindow(HWND owner) {
    // Items as the game makes them (their suffix "FF - None"), which the item
    // check finds nothing amiss in: no mark covers their pictures.
    kve::ItemRecord plate, sword;
    for (kve::ItemRecord* r : {&plate, &sword}) r->setRaw(kve::lists::suffix.offset(), kve::lists::suffix.width(), 0xFF);
    plate.setName(kve::Field::identifiedName, "Field Plate");
    plate.setValue(kve::Field::graphic, kLargestGraphic);
    sword.setName(kve::Field::identifiedName, "Long Sword of the Longest Name Anyone Ever Gave to a Sword");
    sword.setValue(kve::Field::graphic, 0x3C);
    sword.setSignedValue(kve::Field::maxDamage, 12);
    host.items[2] = plate;
    host.items[9] = sword;
    host.current = 9;
    host.title = L"Character - *hero.KVC";
    host.window = &window;
    hwnd = window.open(owner);
  }
  ~CharacterWindow() {
    window.close();
    if (graphics.graphicsLibrary) FreeLibrary(static_cast<HMODULE>(graphics.graphicsLibrary));
    ui::deleteRegistryTree(HKEY_CURRENT_USER, key.c_str());
  }
  static constexpr std::uint32_t kLargestGraphic = 0x67;  // "67 - Field Plate / Plate Mail", 56 x 84
};

std::string classOf(HWND control);

// The cells of the character window: each within the client area and within
// its group below the group's title, none overlapping another.
std::string firstCellMisfit(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  std::vector<RECT> cells, groups;
  std::vector<int> titles;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    if (classOf(c) == "KveSlotCell") cells.push_back(r);
    if (classOf(c) != "Button") continue;
    groups.push_back(r);
    HDC dc = GetDC(c);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(c, dc);
    titles.push_back(metrics.tmHeight);
  }
  if (cells.size() != 55 || groups.size() != 3) return "55 cells in 3 groups were expected";
  auto name = [](std::size_t i) { return "the cell of slot " + std::to_string(i); };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    RECT both{};
    if (!IntersectRect(&both, &cells[i], &client) || !EqualRect(&both, &cells[i])) return name(i) + " is cut by the window";
    bool inGroup = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      RECT below = groups[g];
      below.top += titles[g];
      inGroup = inGroup || (IntersectRect(&both, &cells[i], &below) && EqualRect(&both, &cells[i]));
    }
    if (!inGroup) return name(i) + " is not inside a group, below its title";
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      if (IntersectRect(&both, &cells[i], &cells[j])) return name(i) + " overlaps " + name(j);
    }
  }
  return {};
}

// The pixels a window draws of its client area.
std::vector<DWORD> renderedClient(HWND window, SIZE& size) {
  RECT r{};
  GetClientRect(window, &r);
  size = {r.right, r.bottom};
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, canvas);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  std::vector<DWORD> out(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + size.cx * size.cy);
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  return out;
}

int shownZoom(HWND control, const std::vector<DWORD>& picture, SIZE small, UINT dpi) {
  SIZE size{};
  const std::vector<DWORD> shown = renderedClient(control, size);
  for (int zoom = ui::wholeZoomFor(dpi); zoom >= 1; --zoom) {
    const int w = small.cx * zoom, h = small.cy * zoom;
    if (w > size.cx || h > size.cy) continue;
    const int left = (size.cx - w) / 2, top = (size.cy - h) / 2;
    bool same = true;
    for (int y = 0; y < h && same; ++y) {
      for (int x = 0; x < w && same; ++x) {
        const DWORD want = picture[static_cast<std::size_t>(y / zoom * small.cx + x / zoom)] & 0xFFFFFF;
        same = (shown[static_cast<std::size_t>((top + y) * size.cx + left + x)] & 0xFFFFFF) == want;
      }
    }
    if (same) return zoom;
  }
  return 0;
}

// The card beside a focused cell holds its text whole.
std::string cardMisfit(HWND window, HWND cell) {
  HWND tooltip = nullptr;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (classOf(w) == TOOLTIPS_CLASSA && GetWindow(w, GW_OWNER) == window) tooltip = w;
  }
  if (!tooltip) return "the window has no card";
  SetFocus(GetNextDlgTabItem(window, cell, FALSE));  // from another cell, as a key would
  SetFocus(cell);
  if (!IsWindowVisible(tooltip)) return "no card beside the focused cell";
  wchar_t text[1024] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = window;
  ti.uId = 1;
  ti.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
  RECT inside{};
  GetWindowRect(tooltip, &inside);
  OffsetRect(&inside, -inside.left, -inside.top);
  SendMessageW(tooltip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));  // where its text goes
  HDC dc = GetDC(tooltip);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tooltip, WM_GETFONT, 0, 0)));
  RECT need{0, 0, static_cast<LONG>(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0)), 0};
  DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(tooltip, dc);
  if (need.right > inside.right - inside.left || need.bottom > inside.bottom - inside.top) {
    return "the card is cut: needs " + std::to_string(need.right) + " x " + std::to_string(need.bottom) + " px, has " +
           std::to_string(inside.right - inside.left) + " x " + std::to_string(inside.bottom - inside.top);
  }
  return {};
}

TEST(AtThisScale, TheCharacterWindowShowsEveryCellPictureAndTextWholeWithinTheScreen) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  Form form;
  CharacterWindow character(form.hwnd());
  ASSERT_NE(character.hwnd, nullptr);
  EXPECT_EQ(test::firstMisfit(character.hwnd, dpi), "") << "the character window at " << dpi << " dpi";
  EXPECT_EQ(firstCellMisfit(character.hwnd), "") << dpi << " dpi";
  // The largest picture whole, by a whole factor, with hard edges.
  HMODULE library = static_cast<HMODULE>(character.graphics.graphicsLibrary);
  ASSERT_NE(library, nullptr);
  HBITMAP original = static_cast<HBITMAP>(LoadImageW(
      library, MAKEINTRESOURCEW(131 + CharacterWindow::kLargestGraphic), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(original, nullptr);
  SIZE small{};
  const std::vector<DWORD> picture = pixelsOf(original, small);
  DeleteObject(original);
  HWND plate = GetDlgItem(character.hwnd, IDC_FIRST_SLOT_CELL + 2);
  EXPECT_GE(shownZoom(plate, picture, small, dpi), 1) << "the largest picture is not shown whole at " << dpi << " dpi";
  EXPECT_EQ(cardMisfit(character.hwnd, GetDlgItem(character.hwnd, IDC_FIRST_SLOT_CELL + 9)), "") << dpi << " dpi";
}

// ---- In the parent: one child for each scale ------------------------------------

struct ChildRun {
  bool finished = false;
  std::string output;
};

DWORD readScale(HKEY key) {
  DWORD value = 0, size = sizeof value;
  return RegQueryValueExW(key, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS
             ? value
             : 0;
}

void writeScale(HKEY key, DWORD value) {
  RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::string readAll(const std::wstring& path) {
  std::string out;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return out;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
  CloseHandle(file);
  return out;
}

ChildRun runChild(UINT dpi) {
  ChildRun run;
  HKEY desktop = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      nullptr, &desktop, nullptr) != ERROR_SUCCESS) {
    run.output = "cannot open HKCU\\Control Panel\\Desktop";
    return run;
  }
  const DWORD before = readScale(desktop);
  wchar_t program[MAX_PATH] = {}, temp[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  GetTempPathW(MAX_PATH, temp);
  const std::wstring log = std::wstring(temp) + L"kve-scale-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                           std::to_wstring(dpi) + L".txt";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
  std::wstring line = L"\"" + std::wstring(program) + L"\" --gtest_filter=AtThisScale.*";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = start.hStdError = out;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION child{};
  writeScale(desktop, dpi);
  SetEnvironmentVariableW(kScaleVariable, std::to_wstring(dpi).c_str());
  const BOOL started = CreateProcessW(program, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &child);
  SetEnvironmentVariableW(kScaleVariable, nullptr);
  if (started) {
    // The child has read the scale once its first window exists; wait for
    // it to end (or give up on it) before giving the prefix its scale back.
    run.finished = WaitForSingleObject(child.hProcess, 45000) == WAIT_OBJECT_0;
    if (!run.finished) TerminateProcess(child.hProcess, 3);
    WaitForSingleObject(child.hProcess, 5000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
  }
  if (before) writeScale(desktop, before);
  else RegDeleteValueW(desktop, L"LogPixels");
  RegCloseKey(desktop);
  CloseHandle(out);
  run.output = started ? readAll(log) : "could not start the program again";
  if (!run.finished && started) run.output += "\n(did not end within 45 s)";
  DeleteFileW(log.c_str());
  return run;
}

const ChildRun& runAt(UINT dpi) {
  static std::map<UINT, ChildRun> runs;
  auto found = runs.find(dpi);
  if (found == runs.end()) found = runs.emplace(dpi, runChild(dpi)).first;
  return found->second;
}

// The child's lines about one of its tests: its failures, or all it wrote
// when it never got to say.
::testing::AssertionResult childPassed(const ChildRun& run, const std::string& test) {
  const std::string passed = "[       OK ] AtThisScale." + test;
  if (run.finished && run.output.find(passed) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "AtThisScale." << test << " did not pass:\n" << run.output;
}

class ScreenScale : public ::testing::TestWithParam<UINT> {};

TEST_P(ScreenScale, EveryTextFitsItsControlAndEveryWindowTheScreen) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "EveryTextFitsItsControlAndEveryWindowTheScreen"));
}

TEST_P(ScreenScale, TheSelectorEnlargesThePictureByAWholeFactorWithHardEdges) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "TheSelectorEnlargesThePictureByAWholeFactorWithHardEdges"));
}

TEST_P(ScreenScale, EveryLabelEndsBeforeTheControlItNames) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "EveryLabelEndsBeforeTheControlItNames"));
}

TEST_P(ScreenScale, TheMenuBarKeepsItsTextsAndMnemonics) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "TheMenuBarKeepsItsTextsAndMnemonics"));
}

TEST_P(ScreenScale, TheCharacterWindowShowsEveryCellPictureAndTextWholeWithinTheScreen) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "TheCharacterWindowShowsEveryCellPictureAndTextWholeWithinTheScreen"));
}

TEST_P(ScreenScale, EveryMarkFitsBesideItsFieldAndEveryListItsNamingEntry) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "EveryMarkFitsBesideItsFieldAndEveryListItsNamingEntry"));
}

TEST_P(ScreenScale, EveryOpenedListShowsItsLongestEntry) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "EveryOpenedListShowsItsLongestEntry"));
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScreenScale, ::testing::Values(96u, 120u, 144u, 192u),
                         [](const auto& info) { return std::to_string(info.param); });

// ---- The dialog face at each scale, and the templates made with another ------------

TEST(DialogFace, TheBitmapFaceServesUpTo144DpiAndAScalableFaceStandsInAbove) {
  ui::ensureDialogFonts();
  struct Case {
    UINT dpi;
    bool bitmapFaceHasSize;
  };
  // "MS Sans Serif" 8 point: cells of 13, 16 and 20 pixels, the character
  // heights of 96, 120 and 144 dpi; 192 dpi asks for 21.
  const Case kCases[] = {{96, true}, {120, true}, {144, true}, {192, false}};
  const std::wstring scalable = ui::scalableDialogFace();
  EXPECT_EQ(scalable, L"Tahoma") << "Wine's own scalable dialog face";
  for (const Case& c : kCases) {
    EXPECT_EQ(ui::faceHasSize(L"MS Sans Serif", 8, c.dpi), c.bitmapFaceHasSize) << c.dpi;
    EXPECT_EQ(ui::dialogFaceAt(L"MS Sans Serif", 8, c.dpi), c.bitmapFaceHasSize ? L"MS Sans Serif" : scalable) << c.dpi;
    EXPECT_TRUE(ui::faceHasSize(scalable, 8, c.dpi)) << c.dpi;
  }
}

TEST(DialogTemplate, EveryTemplateReadsAndTakesAnotherFaceWithItsControlsUnchanged) {
  HINSTANCE self = GetModuleHandleW(nullptr);
  for (int id : {IDD_KVE_DIALOG, IDD_NOTICE, IDD_EAR_MAKER, IDD_SEED_EDITOR, IDD_CUSTOM_UNIQUE, IDD_GRAPHICS_SELECTOR,
                 IDD_ABOUTBOX}) {
    SCOPED_TRACE("template " + std::to_string(id));
    ui::DialogTemplate original;
    ASSERT_TRUE(ui::loadDialogTemplate(self, id, original));
    EXPECT_EQ(original.points, 8);
    EXPECT_EQ(original.face, L"MS Sans Serif");
    ASSERT_FALSE(original.items.empty());
    // An icon control names its icon by number.
    if (id == IDD_ABOUTBOX) {
      EXPECT_EQ(original.items[1].resource, IDI_ITEM_KVE);
    }
    // Longer and shorter names than the template's own.
    for (const std::wstring face : {L"Tahoma", L"A Much Longer Face Name Here", L"X"}) {
      const std::vector<std::uint8_t> bytes = ui::withFace(original, face);
      ui::DialogTemplate changed;
      ASSERT_TRUE(ui::parseDialogTemplate(bytes.data(), bytes.size(), changed));
      EXPECT_EQ(changed.face, face);
      EXPECT_EQ(changed.points, original.points);
      EXPECT_EQ(changed.size.cx, original.size.cx);
      EXPECT_EQ(changed.size.cy, original.size.cy);
      ASSERT_EQ(changed.items.size(), original.items.size());
      for (std::size_t i = 0; i < changed.items.size(); ++i) {
        EXPECT_TRUE(EqualRect(&changed.items[i].units, &original.items[i].units)) << "control " << i;
        EXPECT_EQ(changed.items[i].id, original.items[i].id) << "control " << i;
        EXPECT_EQ(changed.items[i].resource, original.items[i].resource) << "control " << i;
      }
      // The controls' bytes follow the face as they were, from a 4-byte boundary.
      auto itemsAt = [](std::size_t faceEnd) { return (faceEnd + 3) / 4 * 4; };
      EXPECT_TRUE(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(itemsAt(changed.faceEnd)), bytes.end(),
                             original.bytes.begin() + static_cast<std::ptrdiff_t>(itemsAt(original.faceEnd)),
                             original.bytes.end()));
    }
    // Cut short anywhere, a template is refused, not read past its end.
    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, original.faceEnd - 2, original.faceEnd + 12}) {
      ui::DialogTemplate shortened;
      EXPECT_FALSE(ui::parseDialogTemplate(original.bytes.data(), cut, shortened)) << "cut at " << cut;
    }
  }
}

// ---- A move to a monitor of another scale ----------------------------------------

struct Placed {
  HWND control;
  RECT rect;
};

std::string classOf(HWND control) {
  char cls[64] = {};
  GetClassNameA(control, cls, sizeof cls);
  return cls;
}

// An etched line: Wine gives one made from a template two pixels more than
// its dialog units.
bool isLine(HWND control) {
  const DWORD type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return classOf(control) == "Static" && (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT);
}

// The first control that shows text in the dialog's font.
HWND firstTextControl(HWND window) {
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const DWORD type = GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK;
    const bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP;
    if (classOf(c) == "Edit" || (classOf(c) == "Static" && text && GetWindowTextLengthW(c) > 0)) {
      return c;
    }
  }
  return nullptr;
}

std::vector<Placed> placesOf(HWND window) {
  std::vector<Placed> out;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    out.push_back({c, r});
  }
  return out;
}

// The character height of a control's font, in pixels.
int characterHeight(HWND control) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

// Moves the window to a monitor of `to` dpi as the system does: it asks the
// window for its size there (or grows it in proportion when the window does
// not say), then sends the notice of the move with that rectangle.
RECT moveToScale(HWND window, UINT from, UINT to, bool& windowSaidItsSize) {
  RECT now{};
  GetWindowRect(window, &now);
  SIZE size{MulDiv(now.right - now.left, static_cast<int>(to), static_cast<int>(from)),
            MulDiv(now.bottom - now.top, static_cast<int>(to), static_cast<int>(from))};
  SIZE asked{};
  windowSaidItsSize = SendMessageW(window, WM_GETDPISCALEDSIZE, to, reinterpret_cast<LPARAM>(&asked)) != 0;
  if (windowSaidItsSize) size = asked;
  RECT suggested{now.left, now.top, now.left + size.cx, now.top + size.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  return suggested;
}

// Moves `window` from the prefix's scale to 192 dpi and back; at 192 its
// texts fit their controls in a font of 192 dpi, and back home every control
// is where it was.
void moveThereAndBack(HWND window, const char* name, bool growsWithTemplate = true) {
  const UINT home = ui::windowDpi(window);
  ASSERT_EQ(home, 96u) << "the test prefix runs at 96 dpi";
  const std::vector<Placed> before = placesOf(window);
  RECT frameBefore{};
  GetWindowRect(window, &frameBefore);
  HWND first = firstTextControl(window);
  ASSERT_NE(first, nullptr) << name;
  const int homeHeight = characterHeight(first);

  bool said = false;
  const RECT suggested = moveToScale(window, home, 192, said);
  EXPECT_TRUE(said) << name << " tells its size at the new scale";
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_TRUE(EqualRect(&frame, &suggested)) << name << " takes the suggested rectangle";
  EXPECT_NEAR(characterHeight(first), MulDiv(8, 192, 72), 1) << name << ": the font of 192 dpi";
  EXPECT_EQ(test::firstTextMisfit(window, 192), "") << name << " at 192 dpi";
  const std::vector<Placed> there = placesOf(window);
  ASSERT_EQ(there.size(), before.size());
  for (std::size_t i = 0; i < there.size(); ++i) {
    // Grown about twofold, from the template (not pixel by pixel); arrows
    // keep the width the control gives them.
    if (classOf(there[i].control) == UPDOWN_CLASSA || !growsWithTemplate) continue;
    EXPECT_GE(there[i].rect.right - there[i].rect.left, 2 * (before[i].rect.right - before[i].rect.left) * 3 / 4)
        << name << ", control " << i;
  }

  moveToScale(window, 192, home, said);
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, frameBefore.right - frameBefore.left) << name;
  EXPECT_EQ(frame.bottom - frame.top, frameBefore.bottom - frameBefore.top) << name;
  EXPECT_EQ(characterHeight(first), homeHeight) << name << ": the font of home again";
  const std::vector<Placed> back = placesOf(window);
  ASSERT_EQ(back.size(), before.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    if (isLine(back[i].control)) {
      EXPECT_LE(std::abs(back[i].rect.right - before[i].rect.right), 2) << name << ": line " << i;
      EXPECT_EQ(back[i].rect.left, before[i].rect.left) << name << ": line " << i;
      EXPECT_EQ(back[i].rect.top, before[i].rect.top) << name << ": line " << i;
      continue;
    }
    EXPECT_TRUE(EqualRect(&back[i].rect, &before[i].rect))
        << name << ": control " << i << " is back in its place: " << back[i].rect.left << "," << back[i].rect.top
        << "-" << back[i].rect.right << "," << back[i].rect.bottom << " was " << before[i].rect.left << ","
        << before[i].rect.top << "-" << before[i].rect.right << "," << before[i].rect.bottom;
  }
}

TEST(ScaleChange, TheFormFollowsAMoveToAnotherScaleAndBack) {
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  moveThereAndBack(form.hwnd(), "the form");
}

bool barDrawnByProgram(HWND window) {
  MENUITEMINFOW type{};
  type.cbSize = sizeof type;
  type.fMask = MIIM_FTYPE;
  GetMenuItemInfoW(GetMenu(window), 1, TRUE, &type);
  return (type.fType & MFT_OWNERDRAW) != 0;
}

TEST(ScaleChange, TheMenuBarIsDrawnByTheProgramOnlyWhereTheSystemWouldCutIt) {
  // Wine's menu font at 120 dpi ("Tahoma", 14 pixels) draws wider than it
  // measures; at 96 it does not.
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  EXPECT_FALSE(barDrawnByProgram(form.hwnd()));
  bool said = false;
  moveToScale(form.hwnd(), 96, 120, said);
  EXPECT_TRUE(barDrawnByProgram(form.hwnd()));
  EXPECT_EQ(test::firstMenuMisfit(form.hwnd(), 120), "");
  moveToScale(form.hwnd(), 120, 96, said);
  EXPECT_FALSE(barDrawnByProgram(form.hwnd()));
  EXPECT_EQ(test::firstMenuMisfit(form.hwnd(), 96), "");
}

// The character window lays its cells out itself: at 192 dpi its texts and
// cells fit and it fits the screen; back home everything is where it was.
TEST(ScaleChange, TheCharacterWindowFollowsAMoveToAnotherScaleAndBack) {
  Form form;
  CharacterWindow character(form.hwnd());
  const HWND window = character.hwnd;
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ui::windowDpi(window), 96u) << "the test prefix runs at 96 dpi";
  const std::vector<Placed> before = placesOf(window);
  RECT frameBefore{};
  GetWindowRect(window, &frameBefore);
  HWND group = GetDlgItem(window, IDC_EQUIPMENT_GROUP);
  const int homeHeight = characterHeight(group);

  bool said = false;
  const RECT suggested = moveToScale(window, 96, 192, said);
  EXPECT_TRUE(said) << "it tells its size at the new scale";
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, suggested.right - suggested.left) << "the size it told";
  EXPECT_EQ(frame.bottom - frame.top, suggested.bottom - suggested.top) << "the size it told";
  EXPECT_NEAR(characterHeight(group), MulDiv(8, 192, 72), 1) << "the font of 192 dpi";
  EXPECT_EQ(test::firstTextMisfit(window, 192), "");
  EXPECT_EQ(test::workAreaMisfit(window), "");
  EXPECT_EQ(firstCellMisfit(window), "");
  const std::vector<Placed> there = placesOf(window);
  ASSERT_EQ(there.size(), before.size());
  for (std::size_t i = 0; i < there.size(); ++i) {
    // The cells keep their pictures' size; their frames grow with the scale.
    EXPECT_GT(there[i].rect.right - there[i].rect.left, before[i].rect.right - before[i].rect.left) << "child " << i;
  }

  moveToScale(window, 192, 96, said);
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, frameBefore.right - frameBefore.left);
  EXPECT_EQ(frame.bottom - frame.top, frameBefore.bottom - frameBefore.top);
  EXPECT_EQ(characterHeight(group), homeHeight);
  const std::vector<Placed> back = placesOf(window);
  ASSERT_EQ(back.size(), before.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_TRUE(EqualRect(&back[i].rect, &before[i].rect)) << "child " << i << " is back in its place";
  }
}

TEST(ScaleChange, EveryDialogFollowsAMoveToAnotherScaleAndBack) {
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  eachOpened(form, [](const Opened& d, HWND dlg) { moveThereAndBack(dlg, d.name, d.growsWithTemplate); });
}

}  // namespace
