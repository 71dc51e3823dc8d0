// The roads to the help: the help file in the system's viewer where there is
// one, the HTML page in the user's browser where there is none or it will not
// start, at the same place; and the fonts a newly started viewer gets.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dialog_fonts.h"
#include "form_fixture.h"
#include "help.h"
#include "help_context.h"
#include "help_fakes.h"
#include "module_path.h"
#include "registry.h"
#include "resource.h"

namespace {

using test::FormTest;
using test::HelpWindow;

std::string narrow(const std::wstring& wide) {
  std::string out;
  for (const wchar_t c : wide) out += static_cast<char>(c < 0x80 ? c : '?');
  return out;
}

TEST(HelpPage, AddressesThePlaceOnThePageWithEveryOtherByteEscaped) {
  struct {
    const wchar_t* page;
    kve::HelpPlace place;
    const char* url;
  } const rows[] = {
      {L"C:\\Games\\kve\\kve.html", kve::helpContents(), "file:///C:/Games/kve/kve.html#contents"},
      {L"C:\\My Games\\kve.html", kve::helpTopic("graphic_selector"),
       "file:///C:/My%20Games/kve.html#graphic_selector"},
      {L"C:\\a#b%c\\kve.html", kve::helpTopic("Make_Ear"), "file:///C:/a%23b%25c/kve.html#make_ear"},
      {L"C:\\\u00c9p\u00e9es\\kve.html", kve::helpKeyword("Maximum Durability:"),
       "file:///C:/%C3%89p%C3%A9es/kve.html#key-maximum-durability"},
      {L"Z:\\tmp\\kve.html", kve::helpKeyword("Damage Bonus (%):"), "file:///Z:/tmp/kve.html#key-damage-bonus"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(narrow(kve::pageUrl(r.page, kve::pageAnchorOf(r.place))), r.url);
  }
}

// Stands in for the user's web browser while it lives: the program that
// opens http addresses is the test's recorder, which writes the address it
// gets into a file. The command of the prefix (Wine's browser) is put back
// after. The machine's classes are the ones to change: Wine's system looks
// only there.
class BrowserStandIn {
 public:
  BrowserStandIn() : out_(std::filesystem::temp_directory_path() / L"kve-help-address.txt") {
    std::filesystem::remove(out_);
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    wchar_t before[2048] = {};
    DWORD size = sizeof before;
    hadBefore_ = RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(before), &size) ==
                 ERROR_SUCCESS;
    before_ = before;
    set(L"\"" + recorder() + L"\" \"" + out_.wstring() + L"\" \"%1\"");
  }
  ~BrowserStandIn() {
    if (!key_) return;
    if (hadBefore_) {
      set(before_);
    } else {
      RegDeleteValueW(key_, nullptr);
    }
    RegCloseKey(key_);
    std::filesystem::remove(out_);
  }
  bool ready() const { return key_ != nullptr; }

  // The address the browser was given, waiting for it a while; empty if none.
  std::string address() const {
    for (int i = 0; i < 100; ++i) {
      std::string text;
      {
        std::ifstream in(out_, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      if (!text.empty()) {
        std::filesystem::remove(out_);
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

 private:
  static constexpr const wchar_t* kKey = L"Software\\Classes\\http\\shell\\open\\command";
  static std::wstring recorder() {
    std::wstring path;
    for (const char c : std::string(KVE_URL_RECORDER)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
  }
  void set(const std::wstring& command) {
    RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }
  std::filesystem::path out_;
  HKEY key_ = nullptr;
  bool hadBefore_ = false;
  std::wstring before_;
};

// The page beside the program while it lives.
class PageBesideProgram {
 public:
  PageBesideProgram() : page_(kve::helpPageFor(ui::modulePath())) {
    std::ofstream(page_) << "<!DOCTYPE html><title>help</title>";
  }
  ~PageBesideProgram() { std::filesystem::remove(page_); }
  std::string urlOf(const kve::HelpPlace& place) const { return narrow(kve::pageUrl(page_, kve::pageAnchorOf(place))); }

 private:
  std::filesystem::path page_;
};

// Where the viewer will not start (its engine answers no), Help Topics,
// F1 in a tool and F1 on a field open the page in the browser at the same
// place the viewer would have shown.
TEST_F(FormTest, WithoutAViewerTheHelpOpensThePageInTheBrowserAtThePlace) {
  HelpWindow help;
  ASSERT_NE(help.hwnd(), nullptr);
  help.answer = FALSE;
  BrowserStandIn browser;
  ASSERT_TRUE(browser.ready());
  PageBesideProgram page;

  SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(ID_HELP_TOPICS, 0), 0);
  EXPECT_EQ(browser.address(), page.urlOf(kve::helpContents()));

  const auto seen = runCommand(ID_OTHER_GRAPHIC_SELECTOR, [&](HWND dlg) {
    test::pressF1(dlg);
    test::pressLater(dlg, IDCANCEL);
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(browser.address(), page.urlOf(kve::helpTopic("graphic_selector")));

  SetFocus(GetDlgItem(form_->hwnd(), IDC_MAX_DURABILITY));
  test::pressF1(form_->hwnd());
  EXPECT_EQ(browser.address(), page.urlOf(kve::helpKeyword("Maximum Durability:")));
  EXPECT_FALSE(seen.text == "Failed to launch help.");
}

// The road is chosen before the engine is asked: where the system has no
// viewer, the engine is never called and the page opens.
TEST(HelpRoads, WithNoViewerTheEngineIsNotAskedAndThePageOpens) {
  static int engineCalls = 0;
  static std::wstring opened;
  engineCalls = 0;
  opened.clear();
  PageBesideProgram page;
  kve::HelpRoads roads;
  roads.engine = [](HWND, LPCWSTR, UINT, ULONG_PTR) -> BOOL {
    ++engineCalls;
    return TRUE;
  };
  roads.viewerAvailable = [] { return false; };
  roads.browser = [](HWND, const std::wstring& url, const std::filesystem::path&) {
    opened = url;
    return true;
  };
  kve::showHelp(nullptr, kve::helpTopic("seed_editor"), roads);
  EXPECT_EQ(engineCalls, 0);
  EXPECT_EQ(narrow(opened), page.urlOf(kve::helpTopic("seed_editor")));
}

// A viewer started while kve lends its fonts finds every family kve's own
// windows are drawn with; the lending leaves nothing behind in the system's
// list of fonts.
TEST(HelpViewerFonts, AProcessStartedMeanwhileFindsTheFontsAndNothingStaysBehind) {
  auto probe = [] {
    std::wstring line = L"\"";
    for (const char c : std::string(KVE_FONT_PROBE)) line += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    line += L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      return -1;
    }
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 99);
      code = 99;
    } else {
      GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
  };
  auto kveEntries = [] {
    int count = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ui::kInstalledFontsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      DWORD size = 256;
      if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      if (wcsncmp(name, L"kve: ", 5) == 0) ++count;
    }
    RegCloseKey(key);
    return count;
  };
  auto cachedFamilies = [] { return ui::registrySubkeys(HKEY_CURRENT_USER, ui::kWineFontCacheKey); };
  const int before = probe();
  const auto cachedBefore = cachedFamilies();
  {
    ui::FontsLentToNewProcesses fonts;
    EXPECT_EQ(kveEntries(), fonts.lent());
    EXPECT_EQ(probe(), 7) << "1 MS Sans Serif, 2 Tahoma, 4 Marlett";
  }
  EXPECT_EQ(kveEntries(), 0);
  EXPECT_EQ(cachedFamilies(), cachedBefore) << "Wine's font cache keeps what the lending added";
  EXPECT_EQ(probe(), before) << "a process started afterwards finds other fonts than one started before";
}

}  // namespace
