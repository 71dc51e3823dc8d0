/*
 * Wraps a Win32 dialog around a C++ object. doModal or create asks layout_ for a prepared
 * template, and empty bytes mean the resource is loaded by id. proc finds the object through
 * DWLP_USER, stored at WM_INITDIALOG, and passes each message to handle. handle sends commands,
 * help, DPI changes and the rest to the overridable hooks. modal_ decides whether ending and
 * destruction use EndDialog or DestroyWindow.
 */
#include "dialog.h"

#include <commctrl.h>

#include <new>
#include <vector>

#include "message.h"
#include "number.h"

namespace ui {

Dialog::Dialog(int templateId, HINSTANCE instance)
    : templateId_(templateId), instance_(instance ? instance : GetModuleHandleA(nullptr)) {}

Dialog::Dialog(int templateId, WideText, HINSTANCE instance) : Dialog(templateId, instance) { wide_ = true; }

Dialog::~Dialog() {
  // Only a modeless window still open is destroyed here; WM_NCDESTROY has cleared hwnd_ for any
  // already gone.
  if (hwnd_ && !modal_) DestroyWindow(hwnd_);
}

INT_PTR Dialog::doModal(HWND parent) {
  modal_ = true;
  const std::vector<std::uint8_t> bytes = layout_.prepare(instance_, templateId_, parent);
  // The object's address reaches proc as WM_INITDIALOG's lParam.
  const auto self = reinterpret_cast<LPARAM>(this);
  const auto* made = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
  if (bytes.empty()) {
    return wide_ ? DialogBoxParamW(instance_, MAKEINTRESOURCEW(templateId_), parent, &Dialog::proc, self)
                 : DialogBoxParamA(instance_, MAKEINTRESOURCEA(templateId_), parent, &Dialog::proc, self);
  }
  return wide_ ? DialogBoxIndirectParamW(instance_, made, parent, &Dialog::proc, self)
               : DialogBoxIndirectParamA(instance_, made, parent, &Dialog::proc, self);
}

HWND Dialog::create(HWND parent) {
  modal_ = false;
  const std::vector<std::uint8_t> bytes = layout_.prepare(instance_, templateId_, parent);
  const auto self = reinterpret_cast<LPARAM>(this);
  const auto* made = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
  HWND h = nullptr;
  if (bytes.empty()) {
    h = wide_ ? CreateDialogParamW(instance_, MAKEINTRESOURCEW(templateId_), parent, &Dialog::proc, self)
              : CreateDialogParamA(instance_, MAKEINTRESOURCEA(templateId_), parent, &Dialog::proc, self);
  } else {
    h = wide_ ? CreateDialogIndirectParamW(instance_, made, parent, &Dialog::proc, self)
              : CreateDialogIndirectParamA(instance_, made, parent, &Dialog::proc, self);
  }
  // A modeless dialog is shown explicitly after creation.
  if (h) ShowWindow(h, SW_SHOW);
  return h;
}

void Dialog::destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void Dialog::endDialog(INT_PTR result) {
  if (!hwnd_) return;
  if (modal_) {
    // EndDialog ends a modal loop, while a modeless window must be destroyed.
    EndDialog(hwnd_, result);
  } else {
    DestroyWindow(hwnd_);
  }
}

std::string Dialog::itemText(int id, std::size_t maxChars) const {
  // One extra byte for the NUL: with maxChars 63 the buffer holds 64, and longer text is cut to
  // 63.
  std::vector<char> buffer(maxChars + 1, '\0');
  UINT n = GetDlgItemTextA(hwnd_, id, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), n);
}

void Dialog::setItemText(int id, std::string_view text) {
  std::string s(text);
  SetDlgItemTextA(hwnd_, id, s.c_str());
}

int Dialog::itemInt(int id) const { return editNumberOrZero(itemText(id, 63)); }

// Signed display: -5 cast to UINT still shows as "-5".
void Dialog::setItemInt(int id, int value) { SetDlgItemInt(hwnd_, id, static_cast<UINT>(value), TRUE); }

std::string Dialog::title() const {
  char buffer[1024] = {};
  int n = GetWindowTextA(hwnd_, buffer, sizeof buffer);
  // A zero result, empty or failed, gives an empty string.
  return std::string(buffer, n > 0 ? n : 0);
}

void Dialog::setTitle(std::string_view text) {
  std::string s(text);
  SetWindowTextA(hwnd_, s.c_str());
}

void Dialog::setIcons(HICON icon) {
  setIcon(icon, true);
  setIcon(icon, false);
}

void Dialog::setIcon(HICON icon, bool big) {
  SendMessageA(hwnd_, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

INT_PTR CALLBACK Dialog::proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Dialog* self = nullptr;
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  }
  // Messages before WM_INITDIALOG find no object and get default handling.
  if (!self) return FALSE;
  INT_PTR result = FALSE;
  // No exception may cross the system's frames that called us: a handler
  // that throws ends its message here, and the user is told.
  try {
    result = self->handle(msg, wParam, lParam);
  } catch (...) {
    showCommandStopped();
  }
  // WM_NCDESTROY is the last message, so the object is detached and hwnd_ cleared for the
  // destructor and endDialog.
  if (msg == WM_NCDESTROY) {
    self->layout_.release();
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

INT_PTR Dialog::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      layout_.begin(hwnd_);
      // The layout starts before onInitDialog so the hook sees the laid-out controls.
      return onInitDialog();
    case WM_GETDPISCALEDSIZE:
    case WM_DPICHANGED:
      return scaleMessage(msg, wParam, lParam);
    case WM_COMMAND:
      return command(HIWORD(wParam), LOWORD(wParam));
    case WM_HELP:
      if (onHelp(*reinterpret_cast<const HELPINFO*>(lParam))) {
        // The value the sender sees goes in DWLP_MSGRESULT; TRUE marks the message handled.
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      break;
    default:
      // Unmatched messages go to the layout's menu bar first, then to onMessage.
      if (layout_.menuBarMessage(hwnd_, msg, wParam, lParam)) return TRUE;
      break;
  }
  INT_PTR result = FALSE;
  if (onMessage(msg, wParam, lParam, result)) return result;
  return FALSE;
}

bool Dialog::command(UINT code, int id) {
  // onCommand may take any command first; OK and Cancel clicks otherwise reach onOK and onCancel.
  if (onCommand(code, id)) return true;
  if (code == BN_CLICKED && id == IDOK) {
    onOK();
    return true;
  }
  if (code == BN_CLICKED && id == IDCANCEL) {
    onCancel();
    return true;
  }
  return false;
}

INT_PTR Dialog::scaleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDPISCALEDSIZE) {
    // The system asks, before a move to a monitor of another scale, what
    // size the window will want there.
    if (!windowSizeAt(static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam))) return FALSE;
    SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  // HIWORD carries the new DPI and lParam the suggested window rectangle.
  layout_.follow(hwnd_, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
  INT_PTR ignored = FALSE;
  onMessage(msg, wParam, lParam, ignored);  // what the dialog draws itself
  return TRUE;
}

}  // namespace ui
