// Drives a modal dialog from inside its own message loop: a timer of this
// thread waits for a new visible dialog window (not the form, which has a
// menu) and hands it to a script, which sets controls and presses a button.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace test {

struct Seen {
  bool opened = false;
  std::string title;  // UTF-8, as the window shows it
  std::string text;   // the message of a message box, UTF-8
};

// Runs `open` (which starts the modal dialog) and calls `script` once with
// the dialog's window when it shows. The script must end the dialog.
Seen driveModal(const std::function<void()>& open, const std::function<void(HWND)>& script);

// Helpers for the script, doing what a user does.
std::string text(HWND dialog, int id);
void setText(HWND dialog, int id, const std::string& value);   // WM_SETTEXT
void typeChars(HWND dialog, int id, const std::string& chars);  // WM_CHAR, one by one
void pick(HWND dialog, int id, int position);                 // CB_SETCURSEL + CBN_SELCHANGE
int selection(HWND dialog, int id);
void click(HWND dialog, int id);       // BN_CLICKED, handled before it returns
void pressLater(HWND dialog, int id);  // BN_CLICKED posted: ends the dialog's loop

}  // namespace test
