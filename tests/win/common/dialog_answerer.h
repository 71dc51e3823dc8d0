// Answers the modal dialogs and message boxes that a command opens on this
// thread: a timer finds the visible dialog window of the thread, notes its
// title and text, types a file name where the dialog has one and presses a
// button. The answers are used in order; a dialog beyond them is cancelled
// and noted as unexpected. Texts are read and typed in their wide forms and
// held here as UTF-8, so names in any script pass through whole.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

struct Answer {
  std::string fileName;  // UTF-8, typed (wide) into the file name field, if not empty
  int button = IDOK;     // IDOK, IDCANCEL, IDYES, ...
};

// Texts as the window shows them, in UTF-8.
struct SeenDialog {
  std::string title;
  std::string text;  // the message of a message box
  bool isFileDialog = false;
  // The file name field as the dialog opened, in the system code page: the
  // program offers a form text there (the item's name), which it holds so.
  std::string initialFileName;
  std::vector<std::string> fileTypes;  // the entries of the file type list
  bool expected = true;
};

class DialogAnswerer {
 public:
  explicit DialogAnswerer(std::vector<Answer> answers = {});
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  const std::vector<SeenDialog>& seen() const { return seen_; }
  std::size_t unused() const { return answers_.size() - next_; }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
  void tick();

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  std::vector<SeenDialog> seen_;
  std::vector<HWND> handled_;
  UINT_PTR timer_ = 0;
};

// Calls `step` (0, 1, 2 ...) from a timer of this thread until it returns false;
// for driving a modal loop from inside.
// UTF-8 and the wide text of the windows, both ways.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide);
// A window's text, read wide, as UTF-8.
std::string windowText(HWND hwnd);
// A window's text as the program's ...A calls see it (system code page).
std::string codePageText(HWND hwnd);

// The dialog windows of this thread that wait for an answer: visible,
// enabled, without a menu (not the form) and not modeless beside an owner
// that still takes input (not the character window).
std::vector<HWND> waitingDialogs();

class TimerScript {
 public:
  explicit TimerScript(std::function<bool(int)> step);
  ~TimerScript();

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
  std::function<bool(int)> step_;
  int count_ = 0;
  UINT_PTR timer_ = 0;
};

}  // namespace test
