/*
 * Opens the program's guide at a place: showHelp first tries the ".HLP" file through the help
 * engine when the viewer check says one exists, then the ".html" page beside the program in a
 * browser at the place's anchor, and last shows a failure message. HelpRoads carries the engine,
 * the viewer check, the browser opener and the program path, so each step can be replaced. Both
 * files are found from the program path by extension. The viewer is given a numeric context made
 * from the place's name, and the page a URL anchor.
 */
#include "help.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>
#include <system_error>

#include "dialog_fonts.h"
#include "help_context.h"
#include "resource.h"
#include "text.h"

namespace kve {

std::filesystem::path helpFileFor(const std::filesystem::path& program) {
  // Works on a copy: "C:\Games\kve.exe" gives "C:\Games\kve.HLP".
  std::filesystem::path file = program;
  return file.replace_extension(L".HLP");
}

std::filesystem::path helpPageFor(const std::filesystem::path& program) {
  std::filesystem::path file = program;
  return file.replace_extension(L".html");
}

std::wstring applicationNameFor(const std::filesystem::path& program) { return program.stem().wstring(); }

// The contents kind has no name, so it falls out of the switch to the fixed anchor.
std::string pageAnchorOf(const HelpPlace& place) {
  switch (place.kind) {
    case HelpPlace::Kind::topic: return help::topicAnchor(place.name);
    case HelpPlace::Kind::keyword: return help::keywordAnchor(place.name);
    case HelpPlace::Kind::contents: break;
  }
  return "contents";
}

std::wstring pageUrl(const std::filesystem::path& page, std::string_view anchor) {
  const std::u8string utf8 = page.u8string();
  std::wstring url = L"file:///";
  // Walks UTF-8 bytes, so a character outside ASCII becomes one escape per byte.
  for (const char8_t c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/' || byte == ':';
    // Windows separators become URL slashes rather than escapes; ':' stays plain so "C:" survives.
    if (byte == '\\') {
      url += L'/';
    } else if (plain) {
      url += static_cast<wchar_t>(byte);
    } else {
      wchar_t escaped[4];
      // Four wide characters hold '%', two hex digits and the NUL: a space (0x20) gives "%20".
      std::swprintf(escaped, 4, L"%%%02X", byte);
      url += escaped;
    }
  }
  url += L'#';
  // The anchor is copied byte for byte, unescaped.
  for (const char c : anchor) url += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return url;
}

bool systemHasHelpViewer() {
  // Under Wine the answer is yes without any version check.
  if (ui::runningUnderWine()) return true;
  // The version as the system is, whatever the program's manifest says.
  using GetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  const auto getVersion = reinterpret_cast<GetVersionFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  // A missing export or a failing status both count as no viewer.
  if (!getVersion || getVersion(&version) != 0) return false;
  if (version.dwMajorVersion < 6) return true;
  if (version.dwMajorVersion >= 10) return false;
  wchar_t system[MAX_PATH];
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  // A result of MAX_PATH or more means the folder name did not fit the buffer.
  if (n == 0 || n >= MAX_PATH) return false;
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(system) / L"ftsrch.dll", error);
}

namespace {

// The command line that opens `url` with the program for http addresses:
// its command with the address for "%1" (or after it when it names none).
std::wstring browserCommand(const std::wstring& url) {
  wchar_t command[2048];
  DWORD size = 2048;
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L"http", L"open", command, &size) != S_OK) return {};
  std::wstring line(command);
  bool placed = false;
  for (const wchar_t* mark : {L"%1", L"%L", L"%l"}) {
    // Searching resumes past the inserted URL, so a mark inside the URL itself is not replaced
    // again.
    for (std::size_t at = line.find(mark); at != std::wstring::npos; at = line.find(mark, at + url.size())) {
      line.replace(at, 2, url);
      placed = true;
    }
  }
  // With no mark, the quoted URL goes after the whole command.
  if (!placed) line += L" \"" + url + L"\"";
  return line;
}

}  // namespace

bool openInBrowser(HWND owner, const std::wstring& url, const std::filesystem::path& page) {
  std::wstring line = browserCommand(url);
  if (!line.empty()) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the string's own mutable buffer; both
    // handles are closed at once and the browser keeps running.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
      return true;
    }
  }
  // Without the anchor, but the page.
  const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success with a value above 32.
  return opened > 32;
}

namespace {

bool showInViewer(HWND owner, const HelpPlace& place, const HelpRoads& roads) {
  const std::wstring file = helpFileFor(roads.program).wstring();
  UINT command = HELP_CONTENTS;
  ULONG_PTR data = 0;
  if (place.kind == HelpPlace::Kind::topic) {
    command = HELP_CONTEXT;
    // Narrowing to 32 bits before widening zero-extends the id on 64-bit builds instead of
    // sign-extending a negative one.
    data = static_cast<ULONG_PTR>(static_cast<std::uint32_t>(help::contextHash(place.name)));
  } else if (place.kind == HelpPlace::Kind::keyword) {
    command = HELP_CONTEXT;
    data = static_cast<ULONG_PTR>(static_cast<std::uint32_t>(help::keywordContext(place.name)));
  }
  // A viewer that starts now gets the fonts kve's own windows have.
  ui::FontsLentToNewProcesses fonts;
  // The font object lives until the return, so it covers the engine call.
  return roads.engine(owner, file.c_str(), command, data) != FALSE;
}

bool showOnPage(HWND owner, const HelpPlace& place, const HelpRoads& roads) {
  const std::filesystem::path page = helpPageFor(roads.program);
  std::error_code error;
  // A missing page returns false, which leads showHelp to its message box.
  if (!std::filesystem::is_regular_file(page, error)) return false;
  return roads.browser(owner, pageUrl(page, pageAnchorOf(place)), page);
}

}  // namespace

void showHelp(HWND owner, const HelpPlace& place, const HelpRoads& roads) {
  // A viewer that exists but fails to start still falls through to the page.
  if (roads.viewerAvailable() && showInViewer(owner, place, roads)) return;
  if (showOnPage(owner, place, roads)) return;
  MessageBoxW(owner, ui::loadText(IDS_HELP_FAILED).c_str(), applicationNameFor(roads.program).c_str(),
              MB_OK | MB_ICONEXCLAMATION);
}

void showHelpContents(HWND owner, HelpEngine engine, const std::filesystem::path& program) {
  // Only engine and program are set; the viewer check and browser keep their defaults.
  HelpRoads roads;
  roads.engine = engine;
  roads.program = program;
  showHelp(owner, helpContents(), roads);
}

void closeHelp(HWND owner, HelpEngine engine, const std::filesystem::path& program) {
  // HELP_QUIT names the same ".HLP" path that showInViewer opened.
  engine(owner, helpFileFor(program).c_str(), HELP_QUIT, 0);
}

}  // namespace kve
