/*
 * Drives a modal dialog from a test running on the same thread. driveModal notes the visible
 * dialogs already open, starts a thread timer and calls open. While open runs, its message loop
 * dispatches the timer to onTimer. onTimer records the first dialog missing from that list in the
 * shared Run and hands it once to the script. The script reads and changes controls by ID through
 * the helpers below. gRun is the only shared state, and it points at driveModal's local Run only
 * while open runs.
 */
#include "modal_driver.h"

#include <algorithm>
#include <vector>

namespace test {
namespace {

// State of one driveModal call, reached by onTimer through gRun because a timer callback takes no
// user pointer.
struct Run {
  std::vector<HWND> before;
  const std::function<void(HWND)>* script = nullptr;
  Seen seen;
  UINT_PTR timer = 0;
};
Run* gRun = nullptr;

// A control's text as the program's ...A calls see it (system code page).
std::string windowText(HWND hwnd) {
  char buffer[2048] = {};
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

// A window's title or message, read wide, as UTF-8.
std::string wideWindowText(HWND hwnd) {
  wchar_t buffer[2048] = {};
  GetWindowTextW(hwnd, buffer, 2048);
  const int n = WideCharToMultiByte(CP_UTF8, 0, buffer, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer, -1, text.data(), n, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

// Keeps visible windows of the standard dialog class that have no menu; returning TRUE lets the
// enumeration continue.
BOOL CALLBACK collect(HWND hwnd, LPARAM lParam) {
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd) && !GetMenu(hwnd)) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  }
  return TRUE;
}

std::vector<HWND> dialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
  Run* run = gRun;
  // After one dialog has been handled, or outside driveModal, a tick does nothing.
  if (!run || run->seen.opened) return;
  for (HWND dlg : dialogs()) {
    // Dialogs already open before open() was called are skipped.
    if (std::find(run->before.begin(), run->before.end(), dlg) != run->before.end()) continue;
    run->seen.opened = true;
    run->seen.title = wideWindowText(dlg);
    if (HWND message = GetDlgItem(dlg, 0xFFFF)) run->seen.text = wideWindowText(message);
    // The timer stops before the script runs, so no later tick can reach a script that pumps
    // messages.
    KillTimer(nullptr, run->timer);
    run->timer = 0;
    (*run->script)(dlg);
    return;
  }
}

}  // namespace

Seen driveModal(const std::function<void()>& open, const std::function<void(HWND)>& script) {
  Run run;
  run.before = dialogs();
  run.script = &script;
  gRun = &run;
  run.timer = SetTimer(nullptr, 0, 30, onTimer);
  open();
  // Still nonzero only when no new dialog appeared while open ran.
  if (run.timer) KillTimer(nullptr, run.timer);
  gRun = nullptr;
  return run.seen;
}

std::string text(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

void setText(HWND dialog, int id, const std::string& value) { SetDlgItemTextA(dialog, id, value.c_str()); }

void typeChars(HWND dialog, int id, const std::string& chars) {
  HWND edit = GetDlgItem(dialog, id);
  // WM_CHAR passes through the edit's own input rules, such as its length limit or digit filter,
  // which setText bypasses.
  for (char c : chars) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void pick(HWND dialog, int id, int position) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, CB_SETCURSEL, position, 0);
  // CB_SETCURSEL does not notify the parent, so the selection change the dialog reacts to is sent
  // by hand.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

int selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

void click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void pressLater(HWND dialog, int id) {
  // Posted rather than sent: the press is handled by the dialog's loop after the script returns,
  // whereas click is handled before it returns.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace test
