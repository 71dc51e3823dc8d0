// Input as the user gives it: mouse and keys through SendInput, which the
// system turns into the messages of the window under the mouse or with the
// keyboard's focus; and a message pump that lets them arrive.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

namespace test {

// Runs the thread's messages for `ms` milliseconds. `first`, when given, sees
// each message before it is dispatched and keeps it when it returns true (as
// a program's loop does with a modeless dialog's translate).
void pump(int ms, const std::function<bool(MSG&)>& first = {});

// Pumps until `done` says so or `ms` have passed; returns `done()`.
bool pumpUntil(const std::function<bool()>& done, int ms, const std::function<bool(MSG&)>& first = {});

// The mouse to a point of the screen, and its buttons.
void mouseTo(POINT screen);
void mouseButton(bool left, bool down);

// A key pressed and released with these held down around it.
void pressKey(WORD key, std::initializer_list<WORD> held = {});
void keyDown(WORD key);
void keyUp(WORD key);

// The centre of a window on the screen.
POINT centreOf(HWND window);

}  // namespace test
