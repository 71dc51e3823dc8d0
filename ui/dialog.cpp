#include "dialog.h"

#include <commctrl.h>

#include <new>
#include <vector>

#include "dialog_fonts.h"
#include "message.h"
#include "number.h"

namespace ui {
namespace {

bool isClass(HWND window, const char* name) {
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

}  // namespace

Dialog::Dialog(int templateId, HINSTANCE instance)
    : templateId_(templateId), instance_(instance ? instance : GetModuleHandleA(nullptr)) {}

Dialog::Dialog(int templateId, WideText, HINSTANCE instance) : Dialog(templateId, instance) { wide_ = true; }

Dialog::~Dialog() {
  if (hwnd_ && !modal_) DestroyWindow(hwnd_);
}

std::vector<std::uint8_t> Dialog::prepareTemplate(HWND parent) {
  ensureDialogFonts();
  if (!loadDialogTemplate(instance_, templateId_, template_)) return {};
  dpi_ = windowDpi(parent);
  if (template_.points == 0) return template_.bytes;
  const std::wstring face = dialogFaceAt(template_.face, template_.points, dpi_);
  return face == template_.face ? template_.bytes : withFace(template_, face);
}

INT_PTR Dialog::doModal(HWND parent) {
  modal_ = true;
  const std::vector<std::uint8_t> bytes = prepareTemplate(parent);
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
  const std::vector<std::uint8_t> bytes = prepareTemplate(parent);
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

void Dialog::rescale(UINT dpi, const RECT* window) {
  HFONT font = createFontAt(dpi);
  if (!font) return;
  const SIZE base = dialogBaseUnits(font);
  const int iconSize = systemMetricAt(SM_CXICON, dpi);
  std::vector<HICON> icons;
  // The controls are the template's, in its order; one that is not (made by
  // the program later) keeps its place.
  std::size_t i = 0;
  for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++i) {
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (i >= template_.items.size()) continue;
    const DialogItem& item = template_.items[i];
    if (item.id != -1 && item.id != GetDlgCtrlID(c)) continue;
    const RECT r = dialogUnitsToPixels(item.units, base);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
    if (isClass(c, "Static") && (style & SS_TYPEMASK) == SS_ICON && item.resource) {
      // An icon control takes the size of its icon: the one for this scale.
      HICON icon = static_cast<HICON>(
          LoadImageW(instance_, MAKEINTRESOURCEW(item.resource), IMAGE_ICON, iconSize, iconSize, 0));
      if (icon) {
        icons.push_back(icon);
        SendMessageW(c, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        if (!(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) flags |= SWP_NOSIZE;
      }
    }
    SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
  }
  // An arrow pair set beside its edit takes its place beside it again.
  for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!isClass(c, UPDOWN_CLASSA) || !(GetWindowLongPtrW(c, GWL_STYLE) & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) continue;
    if (HWND buddy = reinterpret_cast<HWND>(SendMessageW(c, UDM_GETBUDDY, 0, 0))) {
      SendMessageW(c, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    }
  }
  if (window) {
    SetWindowPos(hwnd_, nullptr, window->left, window->top, window->right - window->left,
                 window->bottom - window->top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    RECT now{};
    GetWindowRect(hwnd_, &now);
    const SIZE size = windowSize(base, dpi);
    SetWindowPos(hwnd_, nullptr, (now.left + now.right - size.cx) / 2, (now.top + now.bottom - size.cy) / 2, size.cx,
                 size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  releaseScaled();
  font_ = font;
  icons_ = std::move(icons);
  dpi_ = dpi;
  if (GetMenu(hwnd_)) menuBar_.follow(hwnd_, dpi);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

SIZE Dialog::windowSize(SIZE base, UINT dpi) const {
  RECT wanted = dialogUnitsToPixels({0, 0, template_.size.cx, template_.size.cy}, base);
  adjustWindowRectAt(wanted, hwnd_, dpi);
  return {wanted.right - wanted.left, wanted.bottom - wanted.top};
}

HFONT Dialog::createFontAt(UINT dpi) const {
  if (!dpi || template_.points == 0) return nullptr;
  return createDialogFont(dialogFaceAt(template_.face, template_.points, dpi), template_.points, dpi);
}

bool Dialog::scaledSize(UINT dpi, SIZE& size) const {
  HFONT font = createFontAt(dpi);
  if (!font) return false;
  size = windowSize(dialogBaseUnits(font), dpi);
  DeleteObject(font);
  return true;
}

void Dialog::releaseScaled() {
  for (HICON icon : icons_) DestroyIcon(icon);
  icons_.clear();
  if (font_) DeleteObject(font_);
  font_ = nullptr;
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
  INT_PTR result = FALSE;
  // No exception may cross the system's frames that called us: a handler
  // that throws ends its message here, and the user is told.
  try {
    result = self->handle(msg, wParam, lParam);
  } catch (const std::bad_alloc&) {
    showMessage(MB_ICONHAND, kOutOfMemory);
  } catch (...) {
    showMessage(MB_ICONHAND, kUnexpectedError);
  }
  if (msg == WM_NCDESTROY) {
    self->releaseScaled();
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

INT_PTR Dialog::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      keepScalingOurOwn(hwnd_);
      // Made on another monitor than its parent's: laid out for this one.
      if (dpi_ && windowDpi(hwnd_) != dpi_) rescale(windowDpi(hwnd_), nullptr);
      if (GetMenu(hwnd_)) menuBar_.follow(hwnd_, windowDpi(hwnd_));
      return onInitDialog();
    case WM_MEASUREITEM:
      if (wParam == 0 && menuBar_.measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (wParam == 0 && menuBar_.draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_MENUCHAR: {
      LRESULT found = 0;
      if (menuBar_.menuChar(static_cast<wchar_t>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam), found)) {
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, found);
        return TRUE;
      }
      break;
    }
    case WM_GETDPISCALEDSIZE:
      // The system asks, before a move to a monitor of another scale, what
      // size the window will want there.
      if (!windowSizeAt(static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam))) return FALSE;
      SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DPICHANGED: {
      rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      INT_PTR ignored = FALSE;
      onMessage(msg, wParam, lParam, ignored);  // what the dialog draws itself
      return TRUE;
    }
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
    case WM_HELP:
      if (onHelp(*reinterpret_cast<const HELPINFO*>(lParam))) {
        SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      break;
    default:
      break;
  }
  INT_PTR result = FALSE;
  if (onMessage(msg, wParam, lParam, result)) return result;
  return FALSE;
}

}  // namespace ui
