// The About box: version, date, the program's icons, the notices and the
// "&Home" button that opens the maker's home page.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "dialog.h"

namespace kve {

// The maker's home page (also in the program's version resource).
inline constexpr const char* kHomePage = "http://www.vantrel.example/";

class CAboutDialog : public ui::Dialog {
 public:
  // How the home page is handed to the shell; ShellExecuteA in the program.
  using ShellOpen = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

  explicit CAboutDialog(ShellOpen shellOpen = &ShellExecuteA);

  void OnHome();

 protected:
  bool onHelp(const HELPINFO& info) override;  // F1: the tool's own topic
  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;

 private:
  ShellOpen shellOpen_;
};

}  // namespace kve
