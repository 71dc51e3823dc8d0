// The cells of the character window: one child window per slot, focusable,
// drawing its item's picture, taking the keys and the mouse of its slot.
#include <windowsx.h>

#include <algorithm>
#include <new>

#include "character_window.h"
#include "dialog_scale.h"
#include "item_tools_data.h"
#include "message.h"
#include "resource.h"
#include "slot_card.h"

namespace kve {
namespace {

constexpr const wchar_t* kCellClass = L"KveSlotCell";

// The keys that move between the cells.
struct StepKey {
  UINT key;
  CellStep step;
};
constexpr StepKey kStepKeys[] = {
    {VK_LEFT, CellStep::Left}, {VK_RIGHT, CellStep::Right}, {VK_UP, CellStep::Up},
    {VK_DOWN, CellStep::Down}, {VK_HOME, CellStep::First},  {VK_END, CellStep::Last},
};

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

RECT deflated(RECT r, int by) {
  InflateRect(&r, -by, -by);
  return r;
}

// A frame `width` pixels wide just inside `r`.
void frame(HDC dc, const RECT& r, int width, int colour) {
  HBRUSH brush = GetSysColorBrush(colour);
  for (int i = 0; i < width; ++i) {
    const RECT ring = deflated(r, i);
    FrameRect(dc, &ring, brush);
  }
}

// The sign of a copy: a plus in the top left corner of `area`.
void drawCopySign(HDC dc, const RECT& area, int size) {
  const int thick = std::max(1, size / 4), x = area.left + thick, y = area.top + thick;
  HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHTTEXT);
  const RECT across{x, y + (size - thick) / 2, x + size, y + (size + thick) / 2};
  const RECT down{x + (size - thick) / 2, y, x + (size + thick) / 2, y + size};
  FillRect(dc, &across, brush);
  FillRect(dc, &down, brush);
}

// The mark of an item the item check finds something amiss in: an "!" in a
// box in the top right corner of `area`, in the window's own text colours,
// so that it reads by its shape in every colour scheme.
void drawFindingMark(HDC dc, const RECT& area, int size) {
  const RECT box{area.right - size, area.top, area.right, area.top + size};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  frame(dc, box, 1, COLOR_WINDOWTEXT);
  const int thick = std::max(1, size / 6), x = (box.left + box.right - thick) / 2;
  HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
  const RECT bar{x, box.top + size / 5, x + thick, box.bottom - size / 5 - 2 * thick};
  const RECT dot{x, box.bottom - size / 5 - thick, x + thick, box.bottom - size / 5};
  FillRect(dc, &bar, ink);
  FillRect(dc, &dot, ink);
}

}  // namespace

// Each cell is made where `layout` puts it, showing its slot's item: named
// after it, with its card. Set afterwards, each would cost the platform a
// message and a move more.
void CCharacterWindow::makeCells(const CharacterLayout& layout) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = &CCharacterWindow::cellProc;
  cls.hInstance = instance();
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.lpszClassName = kCellClass;
  RegisterClassExW(&cls);  // once for the program; later calls find it there
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The first cell of each group is where Tab enters it.
    const bool first = slot == kSlotGroups[0].first || slot == kSlotGroups[1].first || slot == kSlotGroups[2].first;
    const DWORD style = WS_CHILD | WS_VISIBLE | (first ? WS_TABSTOP | WS_GROUP : 0);
    const RECT& r = layout.cells[static_cast<std::size_t>(slot)];
    items_[static_cast<std::size_t>(slot)] = host_.slotItem(slot);
    cells_[static_cast<std::size_t>(slot)] =
        CreateWindowExW(0, kCellClass, cellName(slot).c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRST_SLOT_CELL + slot)),
                        instance(), this);
    card_.addTool(cell(slot), cardOf(slot));
  }
}

int CCharacterWindow::slotOfCell(HWND window) const {
  if (!window || GetParent(window) != hwnd()) return -1;
  const int slot = GetDlgCtrlID(window) - IDC_FIRST_SLOT_CELL;
  return isValidSlot(slot) && cell(slot) == window ? slot : -1;
}

void CCharacterWindow::redrawCell(int slot) const {
  if (isValidSlot(slot) && cell(slot)) InvalidateRect(cell(slot), nullptr, FALSE);
}

void CCharacterWindow::focusCell(int slot) {
  if (isValidSlot(slot) && cell(slot)) SetFocus(cell(slot));
}

LRESULT CALLBACK CCharacterWindow::cellProc(HWND cell, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(cell, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<CCharacterWindow*>(GetWindowLongPtrW(cell, GWLP_USERDATA));
  const int slot = self ? self->slotOfCell(cell) : -1;
  LRESULT result = 0;
  // No exception may cross the system's frames that called us.
  try {
    if (slot >= 0 && self->onCellMessage(cell, slot, msg, wParam, lParam, result)) return result;
  } catch (...) {
    ui::showCommandStopped();
    return 0;
  }
  return DefWindowProcW(cell, msg, wParam, lParam);
}

bool CCharacterWindow::onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  card_.relay(cell, msg, wParam, lParam);  // the mouse, for the cell's card
  switch (msg) {
    case WM_GETDLGCODE:
      result = cellDialogCode(reinterpret_cast<const MSG*>(lParam));
      return true;
    case WM_ERASEBKGND:  // the cell paints all of itself
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(cell, &ps);
      paintCell(dc, slot);
      EndPaint(cell, &ps);
      return true;
    }
    case WM_PRINTCLIENT:
      paintCell(reinterpret_cast<HDC>(wParam), slot);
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
  for (const StepKey& s : kStepKeys) {
    if (s.key != key) continue;
    focusCell(cellTowards(layout_, slot, s.step));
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
// From the edge in: a pixel of air (where the focus is drawn), the ring that
// marks the current slot or the target of a drag, a well with an edge of its
// own, and the picture centred in the well.

void CCharacterWindow::paintCell(HDC dc, int slot) {
  RECT r{};
  GetClientRect(cell(slot), &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  const int edge = (layout_.inset - layout_.ring) / 2;
  const bool target = press_.dragging && press_.target == slot && slot != press_.from;
  if (target) {
    frame(dc, deflated(r, edge), layout_.ring, COLOR_HOTLIGHT);
  } else if (slot == current_) {
    frame(dc, deflated(r, edge), layout_.ring, COLOR_HIGHLIGHT);
  }
  const RECT well = deflated(r, edge + layout_.ring);
  FillRect(dc, &well, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  frame(dc, well, 1, COLOR_3DSHADOW);
  const RECT area = deflated(r, layout_.inset);
  const ItemRecord& item = items_[static_cast<std::size_t>(slot)];
  drawPicture(dc, area, item);
  const int dpi = static_cast<int>(ui::windowDpi(hwnd()));
  if (!isEmptyItem(item) && hasFindings(item)) drawFindingMark(dc, area, MulDiv(11, dpi, 96));
  if (target && press_.copy) drawCopySign(dc, area, MulDiv(9, dpi, 96));
  if (GetFocus() == cell(slot)) DrawFocusRect(dc, &r);
}

void CCharacterWindow::drawPicture(HDC dc, const RECT& area, const ItemRecord& item) {
  if (isEmptyItem(item)) return;
  const std::uint32_t graphic = item.value(Field::graphic);
  HBITMAP bitmap = graphic < kGraphicCount ? picture(graphic) : nullptr;
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) {
    drawMissingMark(dc, area);
    return;
  }
  const SIZE shown = shownPictureSize({info.bmWidth, info.bmHeight}, layout_.zoomHalves);
  const int x = (area.left + area.right - shown.cx) / 2, y = (area.top + area.bottom - shown.cy) / 2;
  HDC from = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(from, bitmap);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetStretchBltMode(dc, COLORONCOLOR);  // every pixel a square of pixels, no smoothing
  StretchBlt(dc, x, y, shown.cx, shown.cy, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  RestoreDC(dc, saved);
  SelectObject(from, old);
  DeleteDC(from);
}

// A picture the library does not have: a frame the size of the largest
// picture, crossed.
void CCharacterWindow::drawMissingMark(HDC dc, const RECT& area) const {
  const SIZE box = shownPictureSize(kLargestPicture, layout_.zoomHalves);
  const int x = (area.left + area.right - box.cx) / 2, y = (area.top + area.bottom - box.cy) / 2;
  const int width = std::max(1, MulDiv(1, static_cast<int>(ui::windowDpi(hwnd())), 96));
  HPEN pen = CreatePen(PS_SOLID, width, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, x, y, x + box.cx, y + box.cy);
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x + box.cx, y + box.cy);
  MoveToEx(dc, x + box.cx - 1, y, nullptr);
  LineTo(dc, x - 1, y + box.cy);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// The picture of `graphic` at its own size, loaded from the library once.
HBITMAP CCharacterWindow::picture(std::uint32_t graphic) {
  const auto known = pictures_.find(graphic);
  if (known != pictures_.end()) return known->second;
  HBITMAP loaded = loadPicture(static_cast<HMODULE>(graphics_.graphicsLibrary),
                               static_cast<std::uint16_t>(graphic + kFirstGraphicBitmapId));
  pictures_.emplace(graphic, loaded);
  return loaded;
}

void CCharacterWindow::releasePictures() {
  for (const auto& [graphic, bitmap] : pictures_) {
    if (bitmap) DeleteObject(bitmap);
  }
  pictures_.clear();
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
