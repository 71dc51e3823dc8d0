/*
 * Opens a modal dialog and hands it to a script from a timer that the dialog's own message loop
 * dispatches. driveModal notes the dialogs already waiting, sets gRun and starts the timer before
 * calling open. onTimer then takes the first new waiting dialog, records its title and message,
 * stops the timer and runs the script once. The helpers send the messages a user's actions would.
 */
#include "modal_driver.h"

#include <algorithm>
#include <vector>

#include "dialog_answerer.h"

namespace test {
namespace {

struct Run {
  std::vector<HWND> before;
  const std::function<void(HWND)>* script = nullptr;
  Seen seen;
  UINT_PTR timer = 0;
};
// The timer callback takes no user data, so it reaches the run through this pointer, set only
// while driveModal runs.
Run* gRun = nullptr;

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
  Run* run = gRun;
  if (!run || run->seen.opened) return;
  for (HWND dlg : waitingDialogs()) {
    if (std::find(run->before.begin(), run->before.end(), dlg) != run->before.end()) continue;
    run->seen.opened = true;
    run->seen.title = windowText(dlg);
    if (HWND message = GetDlgItem(dlg, 0xFFFF)) run->seen.text = windowText(message);
    // Stopped before the script runs, so that the script's own message pumping cannot dispatch
    // this timer again.
    KillTimer(nullptr, run->timer);
    run->timer = 0;
    (*run->script)(dlg);
    return;
  }
}

}  // namespace

Seen driveModal(const std::function<void()>& open, const std::function<void(HWND)>& script) {
  Run run;
  run.before = waitingDialogs();
  run.script = &script;
  gRun = &run;
  run.timer = SetTimer(nullptr, 0, 30, onTimer);
  open();
  if (run.timer) KillTimer(nullptr, run.timer);
  gRun = nullptr;
  return run.seen;
}

std::string text(HWND dialog, int id) { return codePageText(GetDlgItem(dialog, id)); }

void setText(HWND dialog, int id, const std::string& value) { SetDlgItemTextA(dialog, id, value.c_str()); }

void typeChars(HWND dialog, int id, const std::string& chars) {
  HWND edit = GetDlgItem(dialog, id);
  for (char c : chars) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void pick(HWND dialog, int id, int position) {
  HWND box = GetDlgItem(dialog, id);
  // CB_SETCURSEL sends no notification, so the dialog is told of the change by hand.
  SendMessageA(box, CB_SETCURSEL, position, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

int selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

void click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void pressLater(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace test
