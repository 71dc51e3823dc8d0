#include "dialog.h"

#include <vector>

#include "dialog_fonts.h"
#include "number.h"

namespace ui {

Dialog::Dialog(int templateId, HINSTANCE instance)
    : templateId_(templateId), instance_(instance ? instance : GetModuleHandleA(nullptr)) {}

Dialog::~Dialog() {
  if (hwnd_ && !modal_) DestroyWindow(hwnd_);
}

INT_PTR Dialog::doModal(HWND parent) {
  ensureDialogFonts();
  modal_ = true;
  return DialogBoxParamA(instance_, MAKEINTRESOURCEA(templateId_), parent, &Dialog::proc,
                         reinterpret_cast<LPARAM>(this));
}

HWND Dialog::create(HWND parent) {
  ensureDialogFonts();
  modal_ = false;
  HWND h = CreateDialogParamA(instance_, MAKEINTRESOURCEA(templateId_), parent, &Dialog::proc,
                              reinterpret_cast<LPARAM>(this));
  if (h) ShowWindow(h, SW_SHOW);
  return h;
}

void Dialog::destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void Dialog::endDialog(INT_PTR result) {
  if (!hwnd_) return;
  if (modal_) {
    EndDialog(hwnd_, result);
  } else {
    DestroyWindow(hwnd_);
  }
}

std::string Dialog::itemText(int id, std::size_t maxChars) const {
  std::vector<char> buffer(maxChars + 1, '\0');
  UINT n = GetDlgItemTextA(hwnd_, id, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), n);
}

void Dialog::setItemText(int id, std::string_view text) {
  std::string s(text);
  SetDlgItemTextA(hwnd_, id, s.c_str());
}

int Dialog::itemInt(int id) const { return editNumberOrZero(itemText(id, 63)); }

void Dialog::setItemInt(int id, int value) { SetDlgItemInt(hwnd_, id, static_cast<UINT>(value), TRUE); }

std::string Dialog::title() const {
  char buffer[1024] = {};
  int n = GetWindowTextA(hwnd_, buffer, sizeof buffer);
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
  if (!self) return FALSE;
  INT_PTR result = self->handle(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    self->hwnd_ = nullptr;
    self->onDestroyed();
  }
  return result;
}

INT_PTR Dialog::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return onInitDialog();
    case WM_COMMAND: {
      UINT code = HIWORD(wParam);
      int id = LOWORD(wParam);
      if (onCommand(code, id)) return TRUE;
      if (code == BN_CLICKED && id == IDOK) {
        onOK();
        return TRUE;
      }
      if (code == BN_CLICKED && id == IDCANCEL) {
        onCancel();
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (onNotify(reinterpret_cast<NMHDR*>(lParam), result)) {
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
        return TRUE;
      }
      return FALSE;
    }
    default: {
      INT_PTR result = FALSE;
      if (onMessage(msg, wParam, lParam, result)) return result;
      return FALSE;
    }
  }
}

}  // namespace ui
