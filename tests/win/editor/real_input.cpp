/*
 * Drives the editor with real input: mouseTo, mouseButton and the key functions queue events with
 * SendInput, and pump or pumpUntil run the thread's message loop so those events reach the window
 * under the mouse or the one with focus. Input is only queued, so a test pumps after it and only
 * then checks what the window did.
 */
#include "real_input.h"

namespace test {

void pump(int ms, const std::function<bool(MSG&)>& first) {
  // A done that is never true runs the loop for the whole time given.
  pumpUntil([] { return false; }, ms, first);
}

bool pumpUntil(const std::function<bool()>& done, int ms, const std::function<bool(MSG&)>& first) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
  for (;;) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (first && first(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    // The signed difference stays right across a wrap of GetTickCount: with until at 10 past the
    // wrap and now 5 before it, the result is -15, not a huge unsigned number.
    if (static_cast<int>(GetTickCount() - until) >= 0) return done();
    Sleep(5);
  }
}

void mouseTo(POINT screen) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // 0..65535 spans the virtual screen; the middle of a pixel is aimed at.
  in.mi.dx = static_cast<LONG>(((screen.x - left) * 65536LL + 32768) / width);
  // For example, with left 0, width 1920 and x 960, the result is (960 × 65536 + 32768) / 1920 =
  // 32785.
  in.mi.dy = static_cast<LONG>(((screen.y - top) * 65536LL + 32768) / height);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &in, sizeof in);
}

void mouseButton(bool left, bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  if (left) {
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  } else {
    in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  }
  SendInput(1, &in, sizeof in);
}

namespace {

void key(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  // The keys of the navigation block and the menu key are extended keys.
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_DELETE: case VK_INSERT: case VK_PRIOR: case VK_NEXT: case VK_APPS:
      in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  SendInput(1, &in, sizeof in);
}

}  // namespace

void keyDown(WORD vk) { key(vk, true); }
void keyUp(WORD vk) { key(vk, false); }

void pressKey(WORD vk, std::initializer_list<WORD> held) {
  for (WORD h : held) key(h, true);
  key(vk, true);
  key(vk, false);
  // Held keys are released in the reverse of the order they were pressed in.
  for (auto h = held.end(); h != held.begin();) key(*--h, false);
}

POINT centreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace test
