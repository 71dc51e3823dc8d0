/*
 * Wraps one common-controls tooltip window that belongs to an owner window. Child windows register
 * as tools by their handle, and their relayed mouse messages let the control show hover tips
 * without subclassing. A single tracking tool with a plain id (not a window) is added once at
 * creation. showBeside gives it text, places it and turns it on, and hideBeside turns it off, with
 * besideShown_ recording the state between them. The other calls send to hwnd_, so they take
 * effect only after create succeeds.
 */
#include "tooltip.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

namespace ui {
namespace {

// The tool shown beside a window for the keyboard: not a window of its own.
constexpr UINT_PTR kBesideTool = 1;

}  // namespace

bool Tooltip::create(HWND owner) {
  // Destroying first keeps a second create from leaving the earlier tooltip window behind.
  destroy();
  owner_ = owner;
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  // The tracking tool is added here with empty text; showBeside only updates that text.
  wchar_t none[1] = {};
  TTTOOLINFOW beside = besideInfo(none);
  SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&beside));
  return true;
}

void Tooltip::destroy() {
  // Gone already when its owner was destroyed first.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
  besideShown_ = false;
}

TTTOOLINFOW Tooltip::info(HWND tool, wchar_t* buffer) const {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = owner_;
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  ti.lpszText = buffer;
  return ti;
}

TTTOOLINFOW Tooltip::besideInfo(wchar_t* buffer) const {
  TTTOOLINFOW ti = info(owner_, buffer);
  // Replacing TTF_IDISHWND makes uId kBesideTool a plain id, not a window handle.
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.uId = kBesideTool;
  return ti;
}

void Tooltip::addTool(HWND tool, std::wstring_view text) {
  // The copy gives a zero-ended, writable buffer, which lpszText needs and a view may not provide.
  std::wstring copy(text);
  TTTOOLINFOW ti = info(tool, copy.data());
  SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Tooltip::setText(HWND tool, std::wstring_view text) {
  std::wstring copy(text);
  TTTOOLINFOW ti = info(tool, copy.data());
  SendMessageW(hwnd_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

namespace {

// The mouse's messages that a tooltip takes to show and hide its tips.
bool isRelayed(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Tooltip::relay(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!isRelayed(msg) || !hwnd_) return;
  const DWORD at = GetMessagePos();
  // GET_X_LPARAM keeps the sign, so negative screen coordinates on other monitors survive.
  MSG m{tool, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {GET_X_LPARAM(at), GET_Y_LPARAM(at)}};
  SendMessageW(hwnd_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

void Tooltip::relay(const MSG& msg) const {
  if (!isRelayed(msg.message) || !hwnd_) return;
  MSG copy = msg;
  SendMessageW(hwnd_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

void Tooltip::setMaxWidth(int pixels) { SendMessageW(hwnd_, TTM_SETMAXTIPWIDTH, 0, pixels); }

void Tooltip::showBeside(HWND tool, std::wstring_view text) {
  std::wstring copy(text);
  TTTOOLINFOW ti = besideInfo(copy.data());
  SendMessageW(hwnd_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  RECT r{};
  GetWindowRect(tool, &r);
  // GetWindowRect gives screen coordinates, which TTF_ABSOLUTE tracking takes; a tool whose bottom
  // is 300 puts the tip's top at 302.
  SendMessageW(hwnd_, TTM_TRACKPOSITION, 0, MAKELPARAM(r.left, r.bottom + 2));
  SendMessageW(hwnd_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  besideShown_ = true;
}

void Tooltip::hideBeside() {
  if (!besideShown_) return;
  wchar_t none[1] = {};
  TTTOOLINFOW ti = besideInfo(none);
  SendMessageW(hwnd_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  besideShown_ = false;
}

}  // namespace ui
