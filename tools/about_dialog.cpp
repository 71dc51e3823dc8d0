/*
 * Runs the About box: opening it sets the program's main icon, the Home command hands the home
 * page to the shell function chosen at construction, and F1 opens the about topic.
 */
#include "about_dialog.h"

#include "help.h"
#include "resource.h"

namespace kve {
namespace {

constexpr ui::Command<CAboutDialog> kCommands[] = {
    {ui::kCommand, IDC_HOME, &CAboutDialog::OnHome},
};

}  // namespace

// A caller may pass another function in place of ShellExecuteA, and OnHome calls only that one.
CAboutDialog::CAboutDialog(ShellOpen shellOpen) : Dialog(IDD_ABOUTBOX), shellOpen_(shellOpen) {}

BOOL CAboutDialog::onInitDialog() {
  setIcons(LoadIconA(instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)));
  return TRUE;
}

bool CAboutDialog::onCommand(UINT code, int id) { return ui::dispatch(*this, kCommands, code, id); }

void CAboutDialog::OnHome() {
  // Default verb, no parameters, no folder, maximised; a failure is not reported.
  shellOpen_(hwnd(), nullptr, kHomePage, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

bool CAboutDialog::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("about"));
  return true;
}

}  // namespace kve
