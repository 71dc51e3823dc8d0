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
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "dialog_fonts.h"
#include "dialog_scale.h"
#include "editor_state.h"
#include "fit.h"
#include "item_editor_dialog.h"
#include "modal_driver.h"
#include "notice_dialog.h"
#include "resource.h"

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
  };
  return all;
}

// Opens each dialog of the form in turn and hands it to `measure`.
void eachDialog(Form& form, const std::function<void(const char*, HWND)>& measure) {
  for (const Opened& d : dialogsOfTheForm()) {
    const test::Seen seen = test::driveModal([&] { d.open(form); },
                                             [&](HWND dlg) {
                                               measure(d.name, dlg);
                                               test::pressLater(dlg, d.close);
                                             });
    EXPECT_TRUE(seen.opened) << d.name << " did not open";
  }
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

TEST(AtThisScale, TheSelectorEnlargesThePictureByAWholeFactorWithHardEdges) {
  const UINT dpi = childScale();
  ASSERT_NE(dpi, 0u) << "runs only as a child of ScreenScale";
  // The product's pictures, beside this program.
  HMODULE library = LoadLibraryExW(L"kvegfx.dll", nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  constexpr int kPicture = 131 + 0x39;  // "39 - Bastard Sword"
  HBITMAP original = static_cast<HBITMAP>(LoadImageW(library, MAKEINTRESOURCEW(kPicture), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(original, nullptr);
  SIZE small{}, shownSize{};
  const std::vector<DWORD> from = pixelsOf(original, small);
  std::vector<DWORD> shown;
  Form form;
  const test::Seen seen = test::driveModal([&] { command(form, ID_OTHER_GRAPHIC_SELECTOR); },
                                           [&](HWND dlg) {
                                             test::setText(dlg, IDC_GRAPHIC_NUMBER, std::to_string(kPicture - 131));
                                             auto bitmap = reinterpret_cast<HBITMAP>(SendDlgItemMessageW(
                                                 dlg, IDC_GRAPHIC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
                                             if (bitmap) shown = pixelsOf(bitmap, shownSize);
                                             test::pressLater(dlg, IDCANCEL);
                                           });
  ASSERT_TRUE(seen.opened);
  // Twice the size at 192 dpi; the scales between keep the size itself.
  const int zoom = static_cast<int>(dpi) / 96;
  ASSERT_EQ(shownSize.cx, small.cx * zoom) << dpi << " dpi";
  ASSERT_EQ(shownSize.cy, small.cy * zoom) << dpi << " dpi";
  int wrong = 0;
  for (int y = 0; y < shownSize.cy; ++y) {
    for (int x = 0; x < shownSize.cx; ++x) {
      const DWORD want = from[static_cast<std::size_t>(y / zoom * small.cx + x / zoom)] & 0xFFFFFF;
      if ((shown[static_cast<std::size_t>(y * shownSize.cx + x)] & 0xFFFFFF) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that are not their picture pixel's colour at " << dpi << " dpi";
  DeleteObject(original);
  FreeLibrary(library);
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

TEST_P(ScreenScale, TheMenuBarKeepsItsTextsAndMnemonics) {
  EXPECT_TRUE(childPassed(runAt(GetParam()), "TheMenuBarKeepsItsTextsAndMnemonics"));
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
void moveThereAndBack(HWND window, const char* name) {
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
    if (classOf(there[i].control) == UPDOWN_CLASSA) continue;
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

TEST(ScaleChange, EveryDialogFollowsAMoveToAnotherScaleAndBack) {
  Form form;
  ASSERT_NE(form.hwnd(), nullptr);
  eachDialog(form, [](const char* name, HWND dlg) { moveThereAndBack(dlg, name); });
}

}  // namespace
