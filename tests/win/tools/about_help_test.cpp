// The About box from the Help menu and the system menu, its Home button, the
// help file, the version resource, and Exit on the real program.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "form_fixture.h"
#include "help.h"
#include "help_context.h"
#include "help_fakes.h"
#include "module_path.h"
#include "resource.h"
#include "versions_window.h"

namespace {

using test::FormTest;
using test::HelpWindow;
using test::pressF1;

// Caption the About box must carry, whether it is opened from the Help menu or from the system
// menu.
constexpr const char* kAboutTitle = "About Orv's Quorvale Item Editor...";

// ---- About box ---------------------------------------------------------------

struct Child {
  std::string cls;
  std::string text;
  // Raw result of GetDlgCtrlID; statics declared with id -1 may come back as 0xFFFF, so
  // comparisons mask to the low 16 bits.
  int id;
  // True only for a Static whose style type bits are SS_ICON; text is not compared for these.
  bool icon;
};

// EnumChildWindows callback; lParam carries the vector that children() passes, and each window
// found is appended in enumeration order.
BOOL CALLBACK collectChild(HWND hwnd, LPARAM lParam) {
  char cls[64] = {}, text[512] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, text, sizeof text);
  // SS_TYPEMASK isolates the static's kind, so an icon static is told apart from a text static
  // even when other style bits are set.
  const bool icon = lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  reinterpret_cast<std::vector<Child>*>(lParam)->push_back({cls, text, GetDlgCtrlID(hwnd), icon});
  // Returning TRUE keeps the enumeration going, so every child is collected.
  return TRUE;
}

// Children in the order Windows enumerates them, which the expected table below relies on to match
// the dialog template order.
std::vector<Child> children(HWND dlg) {
  std::vector<Child> out;
  EnumChildWindows(dlg, collectChild, reinterpret_cast<LPARAM>(&out));
  return out;
}

// Dialog callback that asks the box for OK; used wherever only whether a box opened, and with what
// caption and text, matters.
void closeWithOk(HWND dlg) { test::pressLater(dlg, IDOK); }

// Checks whether this executable carries the main icon group; without it the icon statics hold no
// icon, so their check below is skipped.
bool haveIcons() { return FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON) != nullptr; }

TEST_F(FormTest, AboutBoxShowsItsControlsFromTheHelpMenu) {
  std::vector<Child> shown;
  std::vector<bool> iconsShown;
  RECT home{}, ok{}, box{};
  // The callback runs while the box is up: it copies out the children, icon handles and button
  // sizes, then asks for OK so the modal call can return.
  const auto seen = runCommand(ID_HELP_ABOUT, [&](HWND dlg) {
    shown = children(dlg);
    // Walks only direct children; STM_GETICON returns a nonzero handle when an icon was actually
    // loaded into the static.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassNameA(c, cls, sizeof cls);
      if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        iconsShown.push_back(SendMessageA(c, STM_GETICON, 0, 0) != 0);
      }
    }
    GetWindowRect(GetDlgItem(dlg, IDC_HOME), &home);
    GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
    GetClientRect(dlg, &box);
    test::pressLater(dlg, IDOK);
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.title, kAboutTitle);
  // Every control in resource order: kind, text, id, whether it is an icon.
  const Child kControls[] = {
      {"Button", "", -1, false},
      {"Static", "", -1, true},
      {"Static", "v1.01a", -1, false},
      {"Static", "", -1, true},
      {"Static", "May 29, 1998", -1, false},
      {"Static", "", -1, true},
      {"Static", "", -1, false},  // rights notice: checked below
      {"Static",
       "This program is designed to be run at 640x480 desktop resolution and 256 colors so everyone doesn't have to "
       "change their computer settings.\nThe only problem this may have is the icons require you to have 256 color "
       "icons for them to be properly displayed.",
       -1, false},
      {"Static",
       "I am not responsable for anything you do with this program. If you need assistance with any of the "
       "features, feel free to email me at orv@vantrel.example.",
       -1, false},
      {"Button", "&Ok", IDOK, false},
      {"Static", "", -1, true},
      {"Button", "&Home", IDC_HOME, false},
      {"Static", "", -1, true},
  };
  // Count first, so the per-index comparisons below never read past either list.
  ASSERT_EQ(shown.size(), std::size(kControls));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].cls, kControls[i].cls);
    // Masking to 16 bits lets a returned 0xFFFF match the table's -1.
    EXPECT_EQ(shown[i].id & 0xFFFF, kControls[i].id & 0xFFFF);
    EXPECT_EQ(shown[i].icon, kControls[i].icon);
    // Index 6 is the rights notice, matched by substrings below; icon statics carry no text worth
    // comparing.
    if (i != 6 && !kControls[i].icon) {
      EXPECT_EQ(shown[i].text, kControls[i].text);
    }
  }
  EXPECT_NE(shown[6].text.find("Copyright"), std::string::npos);
  EXPECT_NE(shown[6].text.find("Vantrel"), std::string::npos);
  EXPECT_EQ(home.right - home.left, ok.right - ok.left);  // both 35 units wide
  // Five icon statics appear in the table (indices 1, 3, 5, 10 and 12), so five loaded icons are
  // expected.
  if (haveIcons()) {
    EXPECT_EQ(iconsShown, std::vector<bool>(5, true));
  }
}

TEST_F(FormTest, SystemMenuCarriesTheAboutEntry) {
  // FALSE returns the menu as the form changed it, not a reset copy.
  HMENU sys = GetSystemMenu(form_->hwnd(), FALSE);
  ASSERT_NE(sys, nullptr);
  const int n = GetMenuItemCount(sys);
  ASSERT_GE(n, 2);
  char text[64] = {};
  // The About entry is expected last, with id 16, the lowest value of the range tested next, and a
  // separator just before it.
  GetMenuStringA(sys, n - 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&About KVE.EXE...");
  EXPECT_EQ(GetMenuItemID(sys, n - 1), 16u);
  EXPECT_TRUE(GetMenuState(sys, n - 2, MF_BYPOSITION) & MF_SEPARATOR);
}

// Checks the range 16 to 31 at both ends and in the middle, and that 15 and 32 just outside it
// open nothing.
TEST_F(FormTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
  struct {
    WPARAM command;
    bool opensAbout;
  } const rows[] = {{16, true}, {23, true}, {31, true}, {32, false}, {15, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.command);
    // Each command is sent while driveModal watches for a box; closeWithOk dismisses one if it
    // appears.
    const auto seen = test::driveModal([&] { SendMessageA(form_->hwnd(), WM_SYSCOMMAND, r.command, 0); }, closeWithOk);
    EXPECT_EQ(seen.opened, r.opensAbout);
    if (seen.opened) {
      EXPECT_EQ(seen.title, kAboutTitle);
    }
  }
  // Other system commands get their usual handling.
  const auto seen = test::driveModal([&] { SendMessageA(form_->hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }, closeWithOk);
  EXPECT_FALSE(seen.opened);
  // SC_MINIMIZE reaching the default handling is proved by the form becoming iconic; it is
  // restored so the form is left showing.
  EXPECT_TRUE(IsIconic(form_->hwnd()));
  ShowWindow(form_->hwnd(), SW_RESTORE);
}

// The shell hears of the home page once per press; the box stays open.
struct ShellRequest {
  // Only whether verb, parameters and folder were given is kept, not their values.
  bool verbGiven;
  std::string file;
  bool parametersGiven, folderGiven;
  INT show;
};
// Global because the hook is a plain function pointer with no context; each test clears it first.
std::vector<ShellRequest> gShellRequests;

// Records each request; 42 is above 32, the ShellExecute success threshold, so the caller sees
// success.
HINSTANCE WINAPI recordShellOpen(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
  gShellRequests.push_back({verb != nullptr, file ? file : "", parameters != nullptr, folder != nullptr, show});
  return reinterpret_cast<HINSTANCE>(42);
}

TEST(AboutBox, HomeAsksTheShellOncePerPress) {
  gShellRequests.clear();
  // The dialog is built with the recording hook in place of the real shell call.
  kve::CAboutDialog about(&recordShellOpen);
  std::vector<std::size_t> afterEachPress;
  std::vector<bool> openAfterEachPress;
  const auto seen = test::driveModal([&] { about.doModal(nullptr); },
                                     [&](HWND dlg) {
                                       // Two presses in a row show that each press makes exactly
                                       // one request and that the box stays visible after each.
                                       for (int press = 0; press < 2; ++press) {
                                         test::click(dlg, IDC_HOME);
                                         afterEachPress.push_back(gShellRequests.size());
                                         openAfterEachPress.push_back(IsWindowVisible(dlg));
                                       }
                                       test::pressLater(dlg, IDOK);
                                     });
  ASSERT_TRUE(seen.opened);
  // Counts taken after each press: 1 after the first, 2 after the second.
  EXPECT_EQ(afterEachPress, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(openAfterEachPress, (std::vector<bool>{true, true}));
  for (const ShellRequest& r : gShellRequests) {
    EXPECT_FALSE(r.verbGiven);
    // Every request must open the home page address alone, with no verb, parameters or folder, and
    // show value 3.
    EXPECT_EQ(r.file, "http://www.vantrel.example/");
    EXPECT_FALSE(r.parametersGiven);
    EXPECT_FALSE(r.folderGiven);
    EXPECT_EQ(r.show, 3);
  }
}

// ---- Help --------------------------------------------------------------------

// The calls the help engine got; the file name as the program handed it, wide.
struct HelpCall {
  // Wide, so letters outside the system code page are compared exactly.
  std::wstring file;
  UINT command;
  ULONG_PTR data;
};
std::vector<HelpCall> gHelpCalls;
// Value the fake engine returns; the contents test sets it per row to force success or failure.
BOOL gHelpResult = TRUE;

// Same shape as the wide help call: records each request and answers with gHelpResult.
BOOL WINAPI recordHelp(HWND, LPCWSTR file, UINT command, ULONG_PTR data) {
  gHelpCalls.push_back({file ? file : L"", command, data});
  return gHelpResult;
}

TEST(Help, FileAndApplicationNameComeFromTheProgramPath) {
  struct {
    const wchar_t* program;
    const wchar_t* helpFile;
    const wchar_t* name;
  } const rows[] = {
      {L"C:\\Games\\kve.exe", L"C:\\Games\\kve.HLP", L"kve"},
      {L"C:\\Orv.1998\\KVE.EXE", L"C:\\Orv.1998\\KVE.HLP", L"KVE"},
      {L"C:\\Orv.1998\\kve", L"C:\\Orv.1998\\kve.HLP", L"kve"},
      {L"kve.tools.exe", L"kve.tools.HLP", L"kve.tools"},
      {L"C:\\Пётр\\Ωmega\\ゲーム.exe", L"C:\\Пётр\\Ωmega\\ゲーム.HLP", L"ゲーム"},
  };
  for (const auto& r : rows) {
    // The help file is the program path with its last extension replaced by ".HLP", or ".HLP"
    // appended when there is none ("C:\Orv.1998\kve" gives "C:\Orv.1998\kve.HLP"); the application
    // name is the stem, so "kve.tools.exe" gives "kve.tools".
    EXPECT_EQ(kve::helpFileFor(r.program).wstring(), r.helpFile);
    EXPECT_EQ(kve::applicationNameFor(r.program), r.name);
  }
}

TEST(Help, ContentsAreAskedForAndAFailureIsReported) {
  // The program in a folder outside the code page: the help file name and
  // the caption keep every letter.
  const std::wstring program = L"C:\\Ωmega\\Пётр.exe";
  struct {
    BOOL engineResult;
    bool reported;
  } const rows[] = {{TRUE, false}, {FALSE, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.engineResult);
    gHelpCalls.clear();
    gHelpResult = r.engineResult;
    // No parent window; a failure message, if any, is caught by driveModal.
    const auto seen = test::driveModal([&] { kve::showHelpContents(nullptr, &recordHelp, program); }, closeWithOk);
    ASSERT_EQ(gHelpCalls.size(), 1u);
    EXPECT_EQ(gHelpCalls[0].file, L"C:\\Ωmega\\Пётр.HLP");
    EXPECT_EQ(gHelpCalls[0].command, static_cast<UINT>(HELP_CONTENTS));
    EXPECT_EQ(gHelpCalls[0].data, 0u);
    // A box appears only when the engine returned FALSE, captioned with the program's stem.
    EXPECT_EQ(seen.opened, r.reported);
    if (r.reported) {
      EXPECT_EQ(seen.title, "Пётр");
      EXPECT_EQ(seen.text, "Failed to launch help.");
    }
  }
  gHelpCalls.clear();
  // Closing asks the same help file for HELP_QUIT, with no box to watch.
  kve::closeHelp(nullptr, &recordHelp, program);
  ASSERT_EQ(gHelpCalls.size(), 1u);
  EXPECT_EQ(gHelpCalls[0].file, L"C:\\Ωmega\\Пётр.HLP");
  EXPECT_EQ(gHelpCalls[0].command, static_cast<UINT>(HELP_QUIT));
  EXPECT_EQ(gHelpCalls[0].data, 0u);
}


// Help Topics and the standard Help command show the contents of the help
// file named after the program; a failure is reported; the form closes the
// help file when its window goes.
TEST_F(FormTest, HelpCommandsShowTheProgramsHelpFileWhichClosesWithTheForm) {
  // The fake engine window records each request the form makes and answers with its answer field.
  HelpWindow help;
  ASSERT_NE(help.hwnd(), nullptr);
  // The engine's window gets the request in the system code page; this
  // program's own path is plain ASCII.
  const std::filesystem::path program = ui::modulePath();
  // Narrow string() is safe here only because the module path is ASCII, as the comment above
  // states.
  const std::string file = kve::helpFileFor(program).string();
  struct {
    int command;
    const char* what;
  } const rows[] = {{ID_HELP_TOPICS, "Help Topics"}, {57670, "the standard Help command"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    help.calls.clear();
    SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(r.command, 0), 0);
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].file, file);
    EXPECT_EQ(help.calls[0].command, static_cast<UINT>(HELP_CONTENTS));
    EXPECT_EQ(help.calls[0].data, 0u);
  }

  // Makes the fake refuse, so Help Topics has to report the failure in a box captioned with the
  // program's stem.
  help.answer = FALSE;
  const auto seen = runCommand(ID_HELP_TOPICS, closeWithOk);
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(seen.title, program.stem().string());
  EXPECT_EQ(seen.text, "Failed to launch help.");

  help.calls.clear();
  // Destroying the form must send exactly one HELP_QUIT for the same file.
  form_->destroy();
  ASSERT_EQ(help.calls.size(), 1u);
  EXPECT_EQ(help.calls[0].file, file);
  EXPECT_EQ(help.calls[0].command, static_cast<UINT>(HELP_QUIT));
  EXPECT_EQ(help.calls[0].data, 0u);
}

// F1 opens the topic of where the player is: on a form field the topic that
// explains it (asked for by the field's label, a keyword of the guide's
// index), in each tool its tool's topic, in the character window and the
// versions window their own; the dialog stays open.
TEST_F(FormTest, F1OpensTheTopicOfWhereThePlayerIs) {
  HelpWindow help;
  ASSERT_NE(help.hwnd(), nullptr);
  const std::string file = kve::helpFileFor(ui::modulePath()).string();
  // Each F1 must produce exactly one HELP_CONTEXT request; data is read back as a signed 32-bit
  // value because a context number may be negative.
  auto expectContext = [&](std::int32_t context, const std::string& where) {
    ASSERT_EQ(help.calls.size(), 1u) << where;
    EXPECT_EQ(help.calls[0].file, file) << where;
    EXPECT_EQ(help.calls[0].command, static_cast<UINT>(HELP_CONTEXT)) << where;
    EXPECT_EQ(static_cast<std::int32_t>(help.calls[0].data), context) << where;
  };

  struct {
    int control;
    const char* label;
  } const fields[] = {
      {IDC_ARMOR, "Armor:"},
      {IDC_MAX_DURABILITY, "Maximum Durability:"},
      {IDC_IDENTIFIED_NAME, "Identified Name:"},
      {IDC_GRAPHIC, "Graphic:"},
  };
  for (const auto& f : fields) {
    help.calls.clear();
    SetFocus(GetDlgItem(form_->hwnd(), f.control));
    // Focus may land on the control itself or on a child it owns, so either passes.
    ASSERT_TRUE(IsChild(form_->hwnd(), GetFocus()) || GetFocus() == GetDlgItem(form_->hwnd(), f.control));
    pressF1(form_->hwnd());
    // A field's context is derived from its label text, not from its control id.
    expectContext(kve::help::keywordContext(f.label), f.label);
  }

  struct {
    int command;
    const char* topic;
  } const dialogs[] = {
      {ID_PERMENANT_MAKE_EAR, "make_ear"},       {ID_PERMENANT_SEED_EDITOR, "seed_editor"},
      {ID_PERMENANT_MAKE_COMBO, "make_combo"},   {ID_OTHER_GRAPHIC_SELECTOR, "graphic_selector"},
      {ID_HELP_ABOUT, "about"},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.topic);
    help.calls.clear();
    bool stayedOpen = false;
    // F1 is pressed inside each dialog, which must stay visible; Cancel then closes it.
    const auto seen = runCommand(d.command, [&](HWND dlg) {
      pressF1(dlg);
      stayedOpen = IsWindowVisible(dlg) != FALSE;
      test::pressLater(dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.opened);
    // Dialog topics are looked up by hashing the topic name.
    expectContext(kve::help::contextHash(d.topic), d.topic);
    EXPECT_TRUE(stayedOpen);
  }

  help.calls.clear();
  SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(ID_CHARACTER_EDITOR, 0), 0);
  // The character window exists only after ID_CHARACTER_EDITOR was sent above.
  const HWND window = form_->characterWindow().hwnd();
  ASSERT_NE(window, nullptr);
  pressF1(window);
  expectContext(kve::help::contextHash("character_window"), "character window");
  EXPECT_TRUE(IsWindowVisible(window));

  // The versions window, of a character file that stands as its own version.
  const std::filesystem::path hero = std::filesystem::temp_directory_path() / L"kve-help-hero.KVC";
  // A file exactly kCharacterSaveSize bytes long, all 0x01, so it has a character save's size.
  std::ofstream(hero, std::ios::binary) << std::string(kve::kCharacterSaveSize, '\x01');
  // The one kept version is the file itself at full size.
  kve::CVersionsWindow versions(*form_, state_.graphics, hero, kve::VersionsOf::Character,
                                {kve::KeptVersion{{}, kve::kCharacterSaveSize, hero}});
  help.calls.clear();
  bool stayedOpen = false;
  const auto seen = test::driveModal([&] { versions.run(form_->hwnd()); },
                                     [&](HWND dlg) {
                                       pressF1(dlg);
                                       stayedOpen = IsWindowVisible(dlg) != FALSE;
                                       test::pressLater(dlg, IDCANCEL);
                                     });
  // Removed before the assertions, so a failure leaves no temporary file behind.
  std::filesystem::remove(hero);
  ASSERT_TRUE(seen.opened);
  expectContext(kve::help::contextHash("versions_window"), "versions window");
  EXPECT_TRUE(stayedOpen);
}

// ---- Version resource --------------------------------------------------------

TEST(VersionResource, CarriesTheProgramsVersion) {
  char path[MAX_PATH] = {};
  // A null module gives the path of the running test executable, whose own version resource is
  // read.
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query "\\" yields the fixed-size version block.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010001u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010001u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 2u);
  EXPECT_EQ(fixed->dwFileOS, 4u);
  EXPECT_EQ(fixed->dwFileType, 1u);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // Four bytes hold one language word and one code page word.
  ASSERT_GE(length, 4u);
  EXPECT_EQ(translation[0], 0x1009);
  EXPECT_EQ(translation[1], 0x04b0);
  struct {
    const char* key;
    const char* value;  // nullptr: ours, only not empty
  } const rows[] = {
      {"Comments", "Orv's Quorvale Item Editor"},
      {"FileDescription", "KVE MFC Application"},
      {"FileVersion", "v1.01a"},
      {"InternalName", "Orv's Quorvale Item Editor"},
      {"OriginalFilename", "kve.exe"},
      {"ProductName", "Orv's Quorvale Item Editor"},
      {"ProductVersion", "v1.01a"},
      {"HomePage", kve::kHomePage},
      {"CompanyName", nullptr},
      {"LegalCopyright", nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    char* value = nullptr;
    // The string table key is the translation's language and code page as eight hex digits: 0x1009
    // and 0x04b0 give "100904b0".
    const std::string query = std::string("\\StringFileInfo\\100904b0\\") + r.key;
    ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    if (r.value) {
      EXPECT_STREQ(value, r.value);
    } else {
      // Rows with no fixed value only need a nonempty string.
      EXPECT_GT(std::strlen(value), 0u);
    }
  }
}

// ---- Exit --------------------------------------------------------------------

struct FindForm {
  DWORD process;
  HWND form;
};

// EnumWindows callback: matches a visible window with a menu in the started process whose title
// begins with the 26 characters of the program's name, so a " - *Unsaved" suffix still matches.
BOOL CALLBACK findForm(HWND hwnd, LPARAM lParam) {
  auto* find = reinterpret_cast<FindForm*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  char title[128] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  if (process == find->process && IsWindowVisible(hwnd) && GetMenu(hwnd) &&
      std::strncmp(title, "Orv's Quorvale Item Editor", 26) == 0) {
    find->form = hwnd;
    // FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

// The built program, as a path this process can start.
std::string builtProgram() {
  // KVE_PROGRAM comes from the build; a path rooted at '/' becomes one on drive Z: with
  // backslashes, so "/b/kve.exe" becomes "Z:\b\kve.exe".
  std::string path = KVE_PROGRAM;
  if (!path.empty() && path[0] == '/') {
    path = "Z:" + path;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
  }
  return path;
}

// The question that Exit asks, in the program's own process, and its answer.
struct ExitQuestion {
  DWORD process;
  std::string text;
  // Set once the question box was found, read and answered; it ends the polling loop.
  bool answered = false;
};

BOOL CALLBACK answerDontSave(HWND hwnd, LPARAM lParam) {
  auto* q = reinterpret_cast<ExitQuestion*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  // Skips windows of other processes, any class other than the dialog class "#32770", hidden
  // windows, and windows with a menu such as the form.
  if (pid != q->process || lstrcmpA(cls, "#32770") || !IsWindowVisible(hwnd) || GetMenu(hwnd)) return TRUE;
  char text[256] = {};
  // Reads the question text before answering, since the box goes away once answered.
  GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text);
  q->text = text;
  q->answered = true;
  // Posted rather than sent, so this process never waits on the other program's modal loop; IDNO
  // is the Don't Save answer.
  PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
  return FALSE;
}

TEST(Program, ExitAfterAnEditAsksThenEndsWithStatusZero) {
  // The path is quoted so spaces in it survive on the command line.
  std::string commandLine(1, '"');
  commandLine.append(builtProgram()).push_back('"');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process))
      << commandLine;
  // Up to 20 seconds to settle, then up to 200 polls 100 ms apart for the form.
  WaitForInputIdle(process.hProcess, 20000);
  FindForm find{process.dwProcessId, nullptr};
  for (int tries = 0; tries < 200 && !find.form; ++tries) {
    EnumWindows(findForm, reinterpret_cast<LPARAM>(&find));
    if (!find.form) Sleep(100);
  }
  EXPECT_NE(find.form, nullptr) << "the form did not show";
  DWORD status = STILL_ACTIVE;
  if (find.form) {
    // An edit that no one saved, then Exit: the question, Don't Save, and the
    // program ends at once.
    SendMessageA(GetDlgItem(find.form, IDC_IDENTIFIED_NAME), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("Unsaved"));
    char title[128] = {};
    GetWindowTextA(find.form, title, sizeof title);
    // The title must show the edit as unsaved, with an asterisk before the new name.
    EXPECT_STREQ(title, "Orv's Quorvale Item Editor - *Unsaved");
    // Posted because Exit opens a modal question; a sent message would not return until that
    // question was answered.
    PostMessageA(find.form, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
    ExitQuestion question{process.dwProcessId, {}};
    // Up to 200 polls 50 ms apart for the question box.
    for (int tries = 0; tries < 200 && !question.answered; ++tries) {
      EnumWindows(answerDontSave, reinterpret_cast<LPARAM>(&question));
      if (!question.answered) Sleep(50);
    }
    EXPECT_EQ(question.text, "Save changes to Untitled?");
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0) << "the program did not end";
    GetExitCodeProcess(process.hProcess, &status);
  }
  // A program still running is killed so no process outlives the test; status then stays
  // STILL_ACTIVE, and the check below fails.
  if (status == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
  EXPECT_EQ(status, 0u);
  // Both handles from CreateProcessA are closed on every path.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
