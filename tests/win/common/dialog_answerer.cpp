/*
 * Answers the dialogs that the program under test opens on the test's thread. A DialogAnswerer
 * polls every 40 ms through a thread timer and finds visible, enabled, menu-less dialog-class
 * windows whose owner is disabled. It records what each one shows and answers it once with the
 * next scripted Answer, or with Cancel when the script has run out. A TimerScript calls a step
 * function every 60 ms until the step returns false. Both reach their object through a global set
 * by the constructor, so only one of each can be live at a time, and they run only while the
 * thread pumps messages.
 */
#include "dialog_answerer.h"

#include <algorithm>

namespace test {
namespace {

// Thread timers made with a null window pass no object to their callback, so the static callbacks
// find their object through these pointers.
DialogAnswerer* gAnswerer = nullptr;
TimerScript* gScript = nullptr;

constexpr int kFileNameCombo = 0x47C;  // name field of explorer-style file dialogs
constexpr int kFileNameEdit = 0x480;   // name field of old-style file dialogs
constexpr int kMessageText = 0xFFFF;   // the text of a message box
constexpr int kFileTypeCombo = 0x470;  // the file type list of a file dialog

// A dialog whose owner still takes input is a modeless one (the character
// window beside the form), not one that waits for an answer.
bool isModeless(HWND hwnd) {
  // A dialog with no owner counts as waiting for an answer.
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  return owner && IsWindowEnabled(owner);
}

BOOL CALLBACK collect(HWND hwnd, LPARAM lParam) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  // "#32770" is the system dialog class; a window with a menu, a hidden or disabled one, and a
  // modeless one are all skipped.
  if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && !GetMenu(hwnd) &&
      !isModeless(hwnd)) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  }
  return TRUE;
}

}  // namespace

std::string codePageText(HWND hwnd) {
  // Reads the text in the code page, not as UTF-8, and keeps at most 2047 characters.
  char buffer[2048] = {};
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

std::vector<HWND> waitingDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures; the second fills a string of exactly that size.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string windowText(HWND hwnd) {
  // The extra element leaves room for the terminating NUL. The resize then drops it, and a failed
  // read (n ≤ 0) gives an empty string.
  std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  const int n = GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
  buffer.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return utf8(buffer);
}

DialogAnswerer::DialogAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) {
  gAnswerer = this;
  // With a null window and id 0, the system picks the timer id and returns it.
  timer_ = SetTimer(nullptr, 0, 40, &DialogAnswerer::onTimer);
}

DialogAnswerer::~DialogAnswerer() {
  KillTimer(nullptr, timer_);
  gAnswerer = nullptr;
}

void CALLBACK DialogAnswerer::onTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (gAnswerer) gAnswerer->tick();
}

void DialogAnswerer::tick() {
  // Forgets destroyed dialogs so that handled_ holds only live windows.
  handled_.erase(std::remove_if(handled_.begin(), handled_.end(), [](HWND h) { return !IsWindow(h); }),
                 handled_.end());
  for (HWND dlg : waitingDialogs()) {
    // A dialog stays open until its posted command is processed, so without this list the same
    // dialog would be answered again on the next tick.
    if (std::find(handled_.begin(), handled_.end(), dlg) != handled_.end()) continue;
    handled_.push_back(dlg);
    SeenDialog seen;
    seen.title = windowText(dlg);
    HWND name = GetDlgItem(dlg, kFileNameCombo);
    if (!name) name = GetDlgItem(dlg, kFileNameEdit);
    seen.isFileDialog = name != nullptr;
    if (name) seen.initialFileName = codePageText(name);
    if (HWND types = GetDlgItem(dlg, kFileTypeCombo)) {
      const LRESULT count = SendMessageA(types, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[256] = {};
        SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        seen.fileTypes.push_back(utf8(entry));
      }
    }
    if (HWND text = GetDlgItem(dlg, kMessageText)) seen.text = windowText(text);
    Answer answer;
    // Answers are used in order, one per dialog seen.
    if (next_ < answers_.size()) {
      answer = answers_[next_++];
    } else {
      // An unscripted dialog is marked unexpected and cancelled so the test does not wait on it
      // forever.
      seen.expected = false;
      answer.button = IDCANCEL;
    }
    seen_.push_back(seen);
    // The file name is set before the button's command is posted, so the dialog reads the new name
    // when it handles it.
    if (name && !answer.fileName.empty()) SetWindowTextW(name, wide(answer.fileName).c_str());
    if (name && answer.button == IDOK) {
      // Press the dialog's OK button itself, as a user does.
      if (HWND ok = GetDlgItem(dlg, IDOK)) {
        // Passing OK's own handle makes the message look like a real click on that button.
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
        return;
      }
    }
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED), 0);
    // Only one dialog is answered per tick, so each answer can take effect before the next dialog
    // is handled.
    return;
  }
}

TimerScript::TimerScript(std::function<bool(int)> step) : step_(std::move(step)) {
  gScript = this;
  timer_ = SetTimer(nullptr, 0, 60, &TimerScript::onTimer);
}

TimerScript::~TimerScript() {
  // timer_ is already 0 once the step has stopped and its timer was killed.
  if (timer_) KillTimer(nullptr, timer_);
  gScript = nullptr;
}

void CALLBACK TimerScript::onTimer(HWND, UINT, UINT_PTR, DWORD) {
  TimerScript* s = gScript;
  // Checking timer_ makes a WM_TIMER message still queued after the kill do nothing.
  if (!s || !s->timer_) return;
  // The step receives 0, 1, 2 and so on; returning false kills the timer and stops the calls.
  if (!s->step_(s->count_++)) {
    KillTimer(nullptr, s->timer_);
    s->timer_ = 0;
  }
}

}  // namespace test
