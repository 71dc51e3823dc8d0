// The help as the tests see it: the help engine's window played by the test,
// and F1 pressed as the user presses it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace test {

// What the help engine's window got: the file name in the system code page.
struct EngineCall {
  std::string file;
  UINT command;
  ULONG_PTR data;
};

// The help engine's window, played by the test. The platform's help call
// finds the window of class "MS_WINHELP" and hands it each request as
// WM_COPYDATA: a record of 16 bytes (size, command, data, reserved, offset of
// the file name, offset of extra data) followed by the file name. What the
// window answers is what the help call returns.
class HelpWindow {
 public:
  HelpWindow() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = &HelpWindow::proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = "MS_WINHELP";
    RegisterClassA(&cls);  // already there from an earlier test: fine
    current_ = this;
    hwnd_ = CreateWindowExA(0, "MS_WINHELP", "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  ~HelpWindow() {
    DestroyWindow(hwnd_);
    current_ = nullptr;
  }
  HWND hwnd() const { return hwnd_; }

  std::vector<EngineCall> calls;
  BOOL answer = TRUE;

 private:
  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA && current_) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const char*>(copy->lpData);
      WORD command = 0, fileAt = 0;
      LONG data = 0;
      std::memcpy(&command, bytes + 2, sizeof command);
      std::memcpy(&data, bytes + 4, sizeof data);
      std::memcpy(&fileAt, bytes + 12, sizeof fileAt);
      current_->calls.push_back({fileAt ? bytes + fileAt : "", command, static_cast<ULONG_PTR>(data)});
      return current_->answer;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  static HelpWindow* current_;
  HWND hwnd_ = nullptr;
};
inline HelpWindow* HelpWindow::current_ = nullptr;

// F1 as the user presses it: a key of the keyboard's own input, which the
// system turns into a help request for the window with the focus once the
// window's message loop takes the key.
inline void pressF1(HWND dialog) {
  INPUT keys[2] = {};
  for (INPUT& k : keys) {
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = VK_F1;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SetForegroundWindow(dialog);
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  // The dialog's loop, until the key is up again and what it caused is done.
  bool released = false;
  const DWORD until = GetTickCount() + 3000;
  MSG msg;
  while (GetTickCount() < until) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYUP && msg.wParam == VK_F1) released = true;
      if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    if (released) return;
    Sleep(10);
  }
  ADD_FAILURE() << "F1 never reached the window";
}

// F1 opens the help file's contents as Help Topics does: on the form, and in
// every dialog the form opens, which stays open.

}  // namespace test
