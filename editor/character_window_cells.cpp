// The cells of the character window: one child window per slot, focusable,
// drawing its item's picture, taking the keys and the mouse of its slot.
#include <windowsx.h>

#include <algorithm>

#include "character_window.h"
#include "dialog_scale.h"
#include "resource.h"
#include "slot_card.h"
#include "slot_cell_paint.h"

namespace kve {
namespace {

bool keyDown(int key) { return GetKeyState(key) < 0; }

POINT screenPoint(HWND window, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &p);
  return p;
}

POINT cursorPoint() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

void setCursor(LPCSTR id) { SetCursor(LoadCursorA(nullptr, id)); }

}  // namespace

// Each cell is made where `layout` puts it, showing its slot's item: named
// after it, with its card. Set afterwards, each would cost the platform a
// message and a move more.
void CCharacterWindow::makeCells(const CharacterLayout& layout) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The first cell of each group is where Tab enters it.
    const bool first = slot == kSlotGroups[0].first || slot == kSlotGroups[1].first || slot == kSlotGroups[2].first;
    const DWORD style = WS_CHILD | WS_VISIBLE | (first ? WS_TABSTOP | WS_GROUP : 0);
    items_[static_cast<std::size_t>(slot)] = host_.slotItem(slot);
    cells_[static_cast<std::size_t>(slot)] = makeSlotCell(*this, hwnd(), IDC_FIRST_SLOT_CELL, slot, cellName(slot), style,
                                                          layout.cells[static_cast<std::size_t>(slot)]);
    card_.addTool(cell(slot), cardOf(slot));
  }
}

void CCharacterWindow::redrawCell(int slot) const {
  if (isValidSlot(slot) && cell(slot)) InvalidateRect(cell(slot), nullptr, FALSE);
}

void CCharacterWindow::focusCell(int slot) {
  if (isValidSlot(slot) && cell(slot)) SetFocus(cell(slot));
}

bool CCharacterWindow::onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  card_.relay(cell, msg, wParam, lParam);  // the mouse, for the cell's card
  switch (msg) {
    case WM_GETDLGCODE:
      result = cellDialogCode(reinterpret_cast<const MSG*>(lParam));
      return true;
    case WM_SETFOCUS:
      onCellFocus(slot);
      return true;
    case WM_KILLFOCUS:
      card_.hideBeside();
      redrawCell(slot);
      return true;
    case WM_LBUTTONDOWN:
      beginPress(slot, screenPoint(cell, lParam));
      return true;
    case WM_MOUSEMOVE:
      followPress(screenPoint(cell, lParam));
      return true;
    case WM_LBUTTONUP:
      endPress(screenPoint(cell, lParam), (wParam & MK_CONTROL) != 0);
      return true;
    case WM_RBUTTONDOWN:  // during a drag: the drag is cancelled, and no menu comes
      swallowRightUp_ = press_.from >= 0;
      if (swallowRightUp_) cancelPress();
      else focusCell(slot);
      return true;
    case WM_RBUTTONUP:
      if (!swallowRightUp_) return false;  // on to the cell's menu
      swallowRightUp_ = false;
      return true;
    case WM_CAPTURECHANGED:
      cancelPress();
      return true;
    case WM_CONTEXTMENU:
      showCellMenu(slot, lParam);
      return true;
    case WM_KEYDOWN:
      return onCellKey(slot, static_cast<UINT>(wParam));
    case WM_SYSKEYDOWN:  // of the keys with Alt or F10, only Shift+F10 is the cell's
      return wParam == VK_F10 && onCellKey(slot, VK_F10);
    case WM_KEYUP:
      if (wParam == VK_CONTROL) followPress(cursorPoint());
      return wParam == VK_APPS;  // its press opened the menu already
    default:
      return false;
  }
}

// The cell takes the arrows and its characters itself; Enter too, and Esc
// while a drag is on. Tab stays the dialog's.
LRESULT CCharacterWindow::cellDialogCode(const MSG* msg) const {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (msg && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN || (msg->wParam == VK_ESCAPE && press_.from >= 0)) code |= DLGC_WANTMESSAGE;
  }
  return code;
}

bool CCharacterWindow::onCellKey(int slot, UINT key) {
  if (press_.from >= 0) {  // during a press, only Esc and Ctrl count
    if (key == VK_ESCAPE) cancelPress();
    if (key == VK_CONTROL) followPress(cursorPoint());
    return true;
  }
  if (const auto step = cellStepOf(key)) {
    focusCell(cellTowards(layout_, slot, *step));
    return true;
  }
  const bool ctrl = keyDown(VK_CONTROL);
  switch (key) {
    case VK_RETURN:
      showSlot(slot);
      return true;
    case VK_DELETE:
      clearSlot(slot);
      return true;
    case VK_APPS:
      showCellMenu(slot, -1);
      return true;
    case VK_F10:
      if (!keyDown(VK_SHIFT)) return false;
      showCellMenu(slot, -1);
      return true;
    case 'C':
      if (ctrl) copySlot(slot);
      return ctrl;
    case 'V':
      if (ctrl) pasteIntoSlot(slot);
      return ctrl;
    default:
      return false;
  }
}

// The focused cell is where Tab comes back to in its group; reached by the
// keyboard (no mouse button down), it shows its card.
void CCharacterWindow::onCellFocus(int slot) {
  for (const SlotGroup& g : kSlotGroups) {
    if (slot < g.first || slot >= g.first + g.count) continue;
    for (int other = g.first; other < g.first + g.count; ++other) {
      const LONG_PTR style = GetWindowLongPtrW(cell(other), GWL_STYLE);
      const LONG_PTR wanted = other == slot ? style | WS_TABSTOP : style & ~WS_TABSTOP;
      if (wanted != style) SetWindowLongPtrW(cell(other), GWL_STYLE, wanted);
    }
  }
  redrawCell(slot);
  if (!opening_ && !keyDown(VK_LBUTTON) && !keyDown(VK_RBUTTON)) showCardBeside(slot);
}

// ---- Drawing ---------------------------------------------------------------
//
// The ring marks the current slot or the target of a drag (slot_cell_paint.h).

void CCharacterWindow::paintCell(HDC dc, int slot) {
  RECT r{};
  GetClientRect(cell(slot), &r);
  CellLook look{layout_.inset, layout_.ring, layout_.zoomHalves, ui::windowDpi(hwnd())};
  const bool target = press_.dragging && press_.target == slot && slot != press_.from;
  if (target) {
    look.ringColour = COLOR_HOTLIGHT;
  } else if (slot == current_) {
    look.ringColour = COLOR_HIGHLIGHT;
  }
  look.copySign = target && press_.copy;
  look.focused = GetFocus() == cell(slot);
  paintSlotCell(dc, r, items_[static_cast<std::size_t>(slot)], look, pictures_);
}

// ---- Dragging --------------------------------------------------------------
//
// A press on a cell takes the mouse. Released within the system's drag
// distance it is a click; moved beyond it, a drag, whose target is the cell
// under the mouse.

void CCharacterWindow::beginPress(int slot, POINT screen) {
  card_.hideBeside();
  focusCell(slot);
  press_ = Press{slot, screen};
  SetCapture(cell(slot));
}

void CCharacterWindow::followPress(POINT screen) {
  if (press_.from < 0) return;
  if (!press_.dragging) {
    const UINT dpi = ui::windowDpi(hwnd());
    const int dx = ui::systemMetricAt(SM_CXDRAG, dpi), dy = ui::systemMetricAt(SM_CYDRAG, dpi);
    const RECT still{press_.start.x - dx / 2, press_.start.y - dy / 2, press_.start.x + (dx + 1) / 2,
                     press_.start.y + (dy + 1) / 2};
    if (PtInRect(&still, screen)) return;
    press_.dragging = true;
  }
  const int target = slotAtScreen(screen);
  const bool copy = keyDown(VK_CONTROL);
  if (target != press_.target || copy != press_.copy) {
    const int before = press_.target;
    press_.target = target;
    press_.copy = copy;
    redrawCell(before);
    redrawCell(target);
  }
  setCursor(target >= 0 && target != press_.from ? IDC_SIZEALL : IDC_NO);
}

void CCharacterWindow::endPress(POINT screen, bool copy) {
  if (press_.from < 0) return;
  const Press press = press_;
  press_ = Press{};
  ReleaseCapture();
  redrawCell(press.target);
  setCursor(IDC_ARROW);
  if (!press.dragging) {
    showSlot(press.from);
    return;
  }
  const int target = slotAtScreen(screen);
  if (target < 0 || target == press.from) return;
  if (copy) {
    host_.copyItem(press.from, target);
  } else {
    host_.moveItem(press.from, target);
  }
}

void CCharacterWindow::cancelPress() {
  if (press_.from < 0) return;
  const int target = press_.target;
  press_ = Press{};
  if (slotOfCell(GetCapture()) >= 0) ReleaseCapture();
  redrawCell(target);
  setCursor(IDC_ARROW);
}

int CCharacterWindow::slotAtScreen(POINT screen) const {
  POINT p = screen;
  ScreenToClient(hwnd(), &p);
  return cellAt(layout_, p);
}

}  // namespace kve
