// Help Topics of the real program opens the built kve.HLP in the system's
// help viewer: the viewer's window shows the help's title and its contents
// page, a jump on that page leads to its topic, a keyword of the index leads
// to its topic, no error box appears, and closing the form closes the viewer. Both processes are ended whatever
// happens, so nothing outlives the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "help_context.h"
#include "resource.h"

namespace {

constexpr const char* kHelpTitle = "Orv's Quorvale Item Editor Help";
constexpr const char* kViewerClass = "MS_WINHELP";
constexpr int kViewerText = 0x701;      // the viewer's text control
constexpr int kViewerKeywords = 0x151;  // the list of its index
constexpr DWORD kPatience = 10000;  // ms for a process or window to appear or end

struct TopWindow {
  HWND hwnd;
  DWORD process;
  std::string cls, title;
};

BOOL CALLBACK collect(HWND hwnd, LPARAM lParam) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  TopWindow w{hwnd, 0, {}, {}};
  GetWindowThreadProcessId(hwnd, &w.process);
  char text[512] = {};
  GetClassNameA(hwnd, text, sizeof text);
  w.cls = text;
  GetWindowTextA(hwnd, text, sizeof text);
  w.title = text;
  reinterpret_cast<std::vector<TopWindow>*>(lParam)->push_back(w);
  return TRUE;
}

// The visible top-level windows of other processes.
std::vector<TopWindow> otherWindows() {
  std::vector<TopWindow> all, out;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
  for (const TopWindow& w : all) {
    if (w.process != GetCurrentProcessId()) out.push_back(w);
  }
  return out;
}

// The text of a box: its static controls.
std::string boxText(HWND box) {
  std::string out;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {}, text[512] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof text) > 0) out += text;
  }
  return out;
}

std::string windowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
  std::string text(length + 1, '\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           5000, &got)) {
    return {};
  }
  text.resize(got);
  return text;
}

struct FindChild {
  std::string cls, text;
  int id;
  HWND found;
};

BOOL CALLBACK findChild(HWND hwnd, LPARAM lParam) {
  auto* find = reinterpret_cast<FindChild*>(lParam);
  char cls[64] = {}, text[256] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, text, sizeof text);
  std::string plain;
  for (const char* c = text; *c; ++c) {
    if (*c != '&') plain += *c;
  }
  if (lstrcmpiA(cls, find->cls.c_str()) == 0 && (find->text.empty() || plain == find->text) &&
      (find->id < 0 || GetDlgCtrlID(hwnd) == find->id)) {
    find->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A window anywhere below `parent` of class `cls`, with the text `text`
// (its '&' left out) or, when `text` is empty, the id `id`.
HWND descendant(HWND parent, const std::string& cls, const std::string& text, int id = -1) {
  FindChild find{cls, text, id, nullptr};
  EnumChildWindows(parent, findChild, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// Waits up to kPatience for `ready` to give true, checking every 100 ms.
template <typename Ready>
bool waitFor(Ready ready) {
  for (DWORD waited = 0; waited < kPatience; waited += 100) {
    if (ready()) return true;
    Sleep(100);
  }
  return ready();
}

// Processes the test started or found; each is ended at the end if it is
// still there.
class Processes {
 public:
  ~Processes() {
    for (HANDLE h : handles_) {
      if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) TerminateProcess(h, 1);
      CloseHandle(h);
    }
  }
  HANDLE keep(HANDLE h) {
    if (h) handles_.push_back(h);
    return h;
  }
  HANDLE open(DWORD id) { return keep(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id)); }

 private:
  std::vector<HANDLE> handles_;
};

TEST(HelpViewer, HelpTopicsShowsTheHelpFileAndClosingTheFormClosesTheViewer) {
  const std::string program = KVE_PROGRAM;
  const std::string helpFile = program.substr(0, program.rfind('.')) + ".HLP";
  ASSERT_NE(GetFileAttributesA(helpFile.c_str()), INVALID_FILE_ATTRIBUTES) << helpFile << " is not beside kve.exe";
  char viewerPath[MAX_PATH] = {};
  ASSERT_NE(SearchPathA(nullptr, "winhlp32.exe", nullptr, MAX_PATH, viewerPath, nullptr), 0u)
      << "the system has no help viewer (winhlp32.exe)";
  for (const TopWindow& w : otherWindows()) ASSERT_NE(w.cls, kViewerClass) << "a help viewer is already open";

  Processes processes;
  std::string commandLine = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION kve{};
  ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &kve))
      << commandLine;
  processes.keep(kve.hProcess);
  CloseHandle(kve.hThread);

  HWND form = nullptr;
  ASSERT_TRUE(waitFor([&] {
    for (const TopWindow& w : otherWindows()) {
      if (w.process == kve.dwProcessId && GetMenu(w.hwnd) && w.title.rfind("Orv's Quorvale Item Editor", 0) == 0) {
        form = w.hwnd;
      }
    }
    return form != nullptr;
  })) << "the form did not show";

  // Help Topics, as the menu sends it; the help call runs inside the program.
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(ID_HELP_TOPICS, 0), 0);
  TopWindow viewer{};
  std::vector<TopWindow> boxes;
  waitFor([&] {
    for (const TopWindow& w : otherWindows()) {
      if (w.cls == kViewerClass && w.title.find(kHelpTitle) != std::string::npos) viewer = w;
      if (w.cls == "#32770" && w.hwnd != form) boxes.push_back(w);
    }
    return viewer.hwnd || !boxes.empty();
  });
  for (const TopWindow& w : otherWindows()) {
    if (w.cls == kViewerClass) processes.open(w.process);  // ended at the end, whatever happens
  }
  for (const TopWindow& box : boxes) {
    ADD_FAILURE() << "a box appeared: \"" << box.title << "\": " << boxText(box.hwnd);
    if (box.process != kve.dwProcessId) processes.open(box.process);
  }
  if (!viewer.hwnd) {
    std::string seen;
    for (const TopWindow& w : otherWindows()) seen += "\n  " + w.cls + " \"" + w.title + "\"";
    FAIL() << "no help viewer window with the title \"" << kHelpTitle << "\"; windows:" << seen;
  }
  ASSERT_NE(viewer.process, kve.dwProcessId);
  const HANDLE viewerProcess = processes.open(viewer.process);
  ASSERT_NE(viewerProcess, nullptr);

  // The contents page: its title, and the jump to the editor window's topic.
  const HWND text = GetDlgItem(viewer.hwnd, kViewerText);
  ASSERT_NE(text, nullptr);
  std::string shown;
  EXPECT_TRUE(waitFor([&] { return (shown = windowText(text)).rfind(kHelpTitle, 0) == 0; })) << shown;
  const std::string link = "The editor window";
  const auto at = shown.find(link);
  ASSERT_NE(at, std::string::npos) << shown;

  // A click on the jump: the viewer then shows that topic.
  std::size_t character = at;  // the control counts a paragraph's end as one character
  for (std::size_t i = 0; i < at; ++i) {
    if (shown[i] == '\n') --character;
  }
  DWORD_PTR position = 0;
  ASSERT_TRUE(SendMessageTimeoutA(text, EM_POSFROMCHAR, character + 2, 0, SMTO_ABORTIFHUNG, 5000, &position));
  const LPARAM point = MAKELPARAM(LOWORD(position) + 1, HIWORD(position) + 3);
  PostMessageA(text, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(text, WM_LBUTTONUP, 0, point);
  EXPECT_TRUE(waitFor([&] { return (shown = windowText(text)).rfind(link, 0) == 0; }))
      << "after the jump the viewer shows: " << shown.substr(0, 200);

  // The Index: the viewer lists the keywords; one of them leads to its topic.
  const HWND index = descendant(viewer.hwnd, "Button", "Index");
  ASSERT_NE(index, nullptr) << "the viewer has no Index button";
  PostMessageA(index, BM_CLICK, 0, 0);
  HWND sheet = nullptr;
  ASSERT_TRUE(waitFor([&] {
    for (const TopWindow& w : otherWindows()) {
      if (w.process == viewer.process && w.cls == "#32770") sheet = w.hwnd;
    }
    return sheet != nullptr;
  })) << "the viewer showed no index";
  const HWND keywords = descendant(sheet, "ListBox", "", kViewerKeywords);
  ASSERT_NE(keywords, nullptr);
  const LRESULT count = SendMessageA(keywords, LB_GETCOUNT, 0, 0);
  EXPECT_GE(count, 100) << "fewer keywords than the guide gives";
  // Looked up as a reader types them; one that the guide does not give is absent.
  const LRESULT belt = SendMessageA(keywords, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("belt"));
  ASSERT_NE(belt, LB_ERR) << "the index lacks the keyword \"belt\"";
  EXPECT_NE(SendMessageA(keywords, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("scratch file")), LB_ERR);
  EXPECT_EQ(SendMessageA(keywords, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("no such keyword")), LB_ERR);
  SendMessageA(keywords, LB_SETCURSEL, belt, 0);
  PostMessageA(GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
  const std::string slots = "Equipment, Inventory and Belt";
  EXPECT_TRUE(waitFor([&] { return (shown = windowText(text)).rfind(slots, 0) == 0; }))
      << "after the keyword the viewer shows: " << shown.substr(0, 200);
  EXPECT_FALSE(IsWindow(sheet));

  for (const TopWindow& w : otherWindows()) {
    if (w.hwnd != form) {
      EXPECT_NE(w.cls, "#32770") << "a box appeared: \"" << w.title << "\": " << boxText(w.hwnd);
    }
  }

  // Closing the form tells the viewer to close: it ends, and so does kve.
  PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(viewerProcess, kPatience), WAIT_OBJECT_0) << "the viewer stayed open";
  EXPECT_EQ(WaitForSingleObject(kve.hProcess, kPatience), WAIT_OBJECT_0) << "the program did not end";
}

// The numbers kve asks the viewer for (a topic by its id, a form field by its
// label) open that topic in the real viewer from the built help file.
TEST(HelpViewer, AContextNumberOpensItsTopic) {
  const std::string program = KVE_PROGRAM;
  const std::string helpFile = program.substr(0, program.rfind('.')) + ".HLP";
  ASSERT_NE(GetFileAttributesA(helpFile.c_str()), INVALID_FILE_ATTRIBUTES) << helpFile << " is not beside kve.exe";
  for (const TopWindow& w : otherWindows()) ASSERT_NE(w.cls, kViewerClass) << "a help viewer is already open";
  const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  Processes processes;

  struct {
    std::int32_t context;
    const char* what;
    const char* title;
  } const rows[] = {
      {kve::help::contextHash("graphic_selector"), "the graphic selector", "Other > Graphic Selector"},
      {kve::help::contextHash("character_window"), "the character window", "Character > Character Editor"},
      {kve::help::keywordContext("Maximum Durability:"), "the field Maximum Durability",
       "Charges, durability and attribute bonuses"},
      {kve::help::keywordContext("Graphic:"), "the field Graphic", "Graphic, spell, magic type and unique item"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(WinHelpA(owner, helpFile.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(static_cast<std::uint32_t>(r.context))));
    TopWindow viewer{};
    ASSERT_TRUE(waitFor([&] {
      for (const TopWindow& w : otherWindows()) {
        if (w.cls == kViewerClass) viewer = w;
      }
      return viewer.hwnd != nullptr;
    }));
    processes.open(viewer.process);
    const HWND text = GetDlgItem(viewer.hwnd, kViewerText);
    ASSERT_NE(text, nullptr);
    std::string shown;
    EXPECT_TRUE(waitFor([&] { return (shown = windowText(text)).rfind(r.title, 0) == 0; }))
        << "the viewer shows: " << shown.substr(0, 200);
  }
  WinHelpA(owner, helpFile.c_str(), HELP_QUIT, 0);
  DestroyWindow(owner);
}

}  // namespace
