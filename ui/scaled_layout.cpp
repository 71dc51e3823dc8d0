/*
 * Lays out a dialog from its template at its monitor's scale, and again whenever the scale
 * changes. prepare loads the template and returns its bytes with the face suited to the parent's
 * scale. begin relays out a dialog made on a monitor of another scale. follow builds a font for
 * the new scale, places every template control by its dialog units, re-seats arrow pairs and
 * resizes the window. Only after that does it swap in the new font and icons, freeing the old ones
 * through release.
 */
#include "scaled_layout.h"

#include <commctrl.h>

namespace ui {
namespace {

bool isClass(HWND window, const char* name) {
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

// An arrow pair set beside its edit takes its place beside it again.
void placeArrowsBesideTheirEdits(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!isClass(c, UPDOWN_CLASSA) || !(GetWindowLongPtrW(c, GWL_STYLE) & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) continue;
    if (HWND buddy = reinterpret_cast<HWND>(SendMessageW(c, UDM_GETBUDDY, 0, 0))) {
      // Setting the same buddy again makes an aligned arrow pair move to its edit's new place.
      SendMessageW(c, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    }
  }
}

void placeWindow(HWND dialog, const RECT* window, SIZE size) {
  if (window) {
    SetWindowPos(dialog, nullptr, window->left, window->top, window->right - window->left,
                 window->bottom - window->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT now{};
  GetWindowRect(dialog, &now);
  // The size changes about the current centre: a window at 100,100 to 500,400 given 600 by 500
  // goes to 0,0.
  SetWindowPos(dialog, nullptr, (now.left + now.right - size.cx) / 2, (now.top + now.bottom - size.cy) / 2, size.cx,
               size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::vector<std::uint8_t> ScaledLayout::prepare(HINSTANCE instance, int templateId, HWND parent) {
  instance_ = instance;
  // A failed load returns before dpi_ is set, so for a new object it stays 0 and begin skips the
  // relayout.
  if (!loadDialogTemplate(instance, templateId, template_)) return {};
  dpi_ = windowDpi(parent);
  // A template that names no font is left for the dialog manager to lay out with the system font.
  if (template_.points == 0) return template_.bytes;
  const std::wstring face = dialogFaceAt(template_.face, template_.points, dpi_);
  return face == template_.face ? template_.bytes : withFace(template_, face);
}

void ScaledLayout::begin(HWND dialog) {
  keepScalingOurOwn(dialog);
  // Made on another monitor than its parent's: laid out for this one.
  if (dpi_ && windowDpi(dialog) != dpi_) follow(dialog, windowDpi(dialog), nullptr);
  if (GetMenu(dialog)) menuBar_.follow(dialog, windowDpi(dialog));
}

void ScaledLayout::follow(HWND dialog, UINT dpi, const RECT* window) {
  HFONT font = createFontAt(dpi);
  // Without a font nothing moves, and the dialog keeps its current layout.
  if (!font) return;
  const SIZE base = dialogBaseUnits(font);
  std::vector<HICON> icons;
  placeControls(dialog, font, base, dpi, icons);
  placeArrowsBesideTheirEdits(dialog);
  placeWindow(dialog, window, windowSize(dialog, base, dpi));
  // The old font is freed only after every control has been given the new one.
  release();
  font_ = font;
  icons_ = std::move(icons);
  dpi_ = dpi;
  if (GetMenu(dialog)) menuBar_.follow(dialog, dpi);
  // Fonts were set with redraw off, so the whole dialog is repainted here.
  InvalidateRect(dialog, nullptr, TRUE);
}

void ScaledLayout::placeControls(HWND dialog, HFONT font, SIZE base, UINT dpi, std::vector<HICON>& icons) const {
  const int iconSize = systemMetricAt(SM_CXICON, dpi);
  // The controls are the template's, in its order; one that is not (made by
  // the program later) keeps its place.
  std::size_t i = 0;
  // i follows the children in z-order, which for template controls is the template's order.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++i) {
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (i >= template_.items.size()) continue;
    const DialogItem& item = template_.items[i];
    // An id of -1 matches any control; any other mismatch means the child is not this item.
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
        // Without either style the static takes the icon's own size, so only its place is set.
        if (!(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) flags |= SWP_NOSIZE;
      }
    }
    SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
  }
}

SIZE ScaledLayout::windowSize(HWND dialog, SIZE base, UINT dpi) const {
  RECT wanted = dialogUnitsToPixels({0, 0, template_.size.cx, template_.size.cy}, base);
  adjustWindowRectAt(wanted, dialog, dpi);
  return {wanted.right - wanted.left, wanted.bottom - wanted.top};
}

HFONT ScaledLayout::createFontAt(UINT dpi) const {
  if (!dpi || template_.points == 0) return nullptr;
  return createDialogFont(dialogFaceAt(template_.face, template_.points, dpi), template_.points, dpi);
}

bool ScaledLayout::windowSizeAt(HWND dialog, UINT dpi, SIZE& size) const {
  HFONT font = createFontAt(dpi);
  if (!font) return false;
  size = windowSize(dialog, dialogBaseUnits(font), dpi);
  // The font served only to get base units.
  DeleteObject(font);
  return true;
}

bool ScaledLayout::menuBarMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MEASUREITEM:
      // wParam 0 marks a menu item rather than a control.
      return wParam == 0 && menuBar_.measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
      return wParam == 0 && menuBar_.draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MENUCHAR: {
      LRESULT found = 0;
      if (!menuBar_.menuChar(static_cast<wchar_t>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam), found)) {
        return false;
      }
      // A dialog procedure returns only whether it handled the message, so the WM_MENUCHAR answer
      // goes into DWLP_MSGRESULT.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, found);
      return true;
    }
    default:
      return false;
  }
}

void ScaledLayout::release() {
  // Clearing the icons and the font means a second call does nothing.
  for (HICON icon : icons_) DestroyIcon(icon);
  icons_.clear();
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

}  // namespace ui
