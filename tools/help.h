// The program's help: the guide, as the help file beside the program
// (its path with the extension ".HLP", shown by the system's help viewer) and
// as one HTML page (".html", shown by the user's web browser). The help file
// is the first choice wherever the system has a viewer for it; where it has
// none (Windows since Vista without the viewer added, Windows 10 and later),
// or where the viewer cannot be started, the page is opened at the same
// place. A place is the contents, a topic by its context id, or a form field
// by its label, which is a keyword of the guide's index.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "module_path.h"

namespace kve {

// The help engine's entry point; WinHelpW in the program.
using HelpEngine = BOOL(WINAPI*)(HWND, LPCWSTR, UINT, ULONG_PTR);

// `program` with the extension of its file name replaced by ".HLP".
std::filesystem::path helpFileFor(const std::filesystem::path& program);
// `program` with the extension of its file name replaced by ".html".
std::filesystem::path helpPageFor(const std::filesystem::path& program);
// The file name of `program` without folder and extension.
std::wstring applicationNameFor(const std::filesystem::path& program);

// A place in the guide.
struct HelpPlace {
  enum class Kind { contents, topic, keyword };
  Kind kind = Kind::contents;
  std::string name;  // topic: its context id; keyword: the keyword or a form label
};
inline HelpPlace helpContents() { return {}; }
inline HelpPlace helpTopic(std::string id) { return {HelpPlace::Kind::topic, std::move(id)}; }
inline HelpPlace helpKeyword(std::string keyword) { return {HelpPlace::Kind::keyword, std::move(keyword)}; }

// The anchor of `place` in the HTML page ("contents" for the contents).
std::string pageAnchorOf(const HelpPlace& place);
// The page as a file URL that goes to `anchor`: "file:///C:/Games/kve.html#graphic_selector",
// with every byte outside unreserved ASCII of the path's UTF-8 percent-encoded.
std::wstring pageUrl(const std::filesystem::path& page, std::string_view anchor);

// Whether the system has a viewer for help files: under Wine (its own
// viewer), on Windows before Vista, and on Vista to 8.1 when the viewer was
// added to it (its full-text search library is in the system folder then).
bool systemHasHelpViewer();
// Opens `url` in the user's web browser (the program that opens http
// addresses), or failing that the page itself with whatever opens .html
// files; false when neither could be started.
bool openInBrowser(HWND owner, const std::wstring& url, const std::filesystem::path& page);

// The roads to the help; the program takes the defaults, tests their own.
struct HelpRoads {
  HelpEngine engine = &WinHelpW;
  bool (*viewerAvailable)() = &systemHasHelpViewer;
  bool (*browser)(HWND, const std::wstring&, const std::filesystem::path&) = &openInBrowser;
  std::filesystem::path program = ui::modulePath();
};

// Shows `place`: in the help file where a viewer exists and starts,
// otherwise on the page; when neither opens, "Failed to launch help." with
// the exclamation icon and the application name as caption.
void showHelp(HWND owner, const HelpPlace& place, const HelpRoads& roads = {});

// Shows the contents of the help.
void showHelpContents(HWND owner, HelpEngine engine = &WinHelpW,
                      const std::filesystem::path& program = ui::modulePath());
// Tells the help engine to close the help file.
void closeHelp(HWND owner, HelpEngine engine = &WinHelpW, const std::filesystem::path& program = ui::modulePath());

}  // namespace kve
