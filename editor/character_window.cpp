#include "character_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "clipboard.h"
#include "dialog_scale.h"
#include "dropped_files.h"
#include "help.h"
#include "registry.h"
#include "resource.h"
#include "slot_card.h"
#include "text.h"

namespace kve {
namespace {

// The frames of the groups, in kSlotGroups' order.
constexpr std::array<int, 3> kGroupIds{IDC_EQUIPMENT_GROUP, IDC_INVENTORY_GROUP, IDC_BELT_GROUP};

UINT itemClipboardFormat() {
  static const UINT format = ui::clipboardFormat(kItemClipboardFormat);
  return format;
}

// ---- The keys of the thread's dialog-manager loops ---------------------------
//
// The form runs modally, in the dialog manager's own loop, which passes each
// message to the thread's message filters (MSGF_DIALOGBOX) and then to the
// form's IsDialogMessage only: a modeless window beside it would never see its
// Tab, Esc and Enter. While a character window is open, a filter of the thread
// hands every message to the open windows first.

struct Watched {
  HHOOK hook = nullptr;
  std::vector<CCharacterWindow*> windows;
};
thread_local Watched tWatched;

LRESULT CALLBACK filterMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    MSG& msg = *reinterpret_cast<MSG*>(lParam);
    // A window may close while it handles the message (Esc).
    const std::vector<CCharacterWindow*> windows = tWatched.windows;
    for (CCharacterWindow* w : windows) {
      if (w->translate(msg)) return TRUE;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void watch(CCharacterWindow* window) {
  if (tWatched.windows.empty()) {
    tWatched.hook = SetWindowsHookExW(WH_MSGFILTER, &filterMessage, nullptr, GetCurrentThreadId());
  }
  tWatched.windows.push_back(window);
}

void unwatch(CCharacterWindow* window) {
  auto& windows = tWatched.windows;
  const auto found = std::find(windows.begin(), windows.end(), window);
  if (found == windows.end()) return;
  windows.erase(found);
  if (windows.empty() && tWatched.hook) {
    UnhookWindowsHookEx(tWatched.hook);
    tWatched.hook = nullptr;
  }
}

// ---- Places on the screen --------------------------------------------------

RECT workAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

bool contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// True when `r` lies wholly on the work area of one monitor.
bool onAWorkArea(const RECT& r) {
  HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
  return monitor && contains(workAreaOf(monitor), r);
}

// `r` moved (not resized) as little as needed to lie within `area`, its top
// left corner first where it is larger.
RECT movedInto(RECT r, const RECT& area) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int left = std::max<LONG>(area.left, std::min<LONG>(r.left, area.right - width));
  const int top = std::max<LONG>(area.top, std::min<LONG>(r.top, area.bottom - height));
  return {left, top, left + width, top + height};
}

SIZE sizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// A child's rectangle in its parent's client area.
RECT placeOf(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring windowTextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

}  // namespace

CCharacterWindow::CCharacterWindow(CharacterWindowHost& host, GraphicSelectorState& graphics,
                                   std::string userSettingsKey, std::filesystem::path libraryPath)
    : Dialog(IDD_CHARACTER_WINDOW, WideText{}),
      host_(host),
      graphics_(graphics),
      settingsKey_(std::move(userSettingsKey)),
      libraryPath_(std::move(libraryPath)),
      pictures_(graphics) {}

CCharacterWindow::~CCharacterWindow() {
  close();
}

// ---- Opening and closing ---------------------------------------------------

HWND CCharacterWindow::open(HWND owner) {
  if (isOpen()) {
    if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
    SetForegroundWindow(hwnd());
    return hwnd();
  }
  opening_ = true;
  HWND made = create(owner);
  if (made) focusCell(isValidSlot(current_) ? current_ : 0);
  opening_ = false;
  return made;
}

BOOL CCharacterWindow::onInitDialog() {
  // Loaded once for the program; a failed load is tried again next time.
  if (!graphics_.graphicsLibrary) graphics_.graphicsLibrary = loadGraphicsLibrary(libraryPath_);
  card_.create(hwnd());
  HWND owner = GetWindow(hwnd(), GW_OWNER);
  const CharacterLayout layout =
      layoutAt(ui::windowDpi(hwnd()), MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTONEAREST));
  makeCells(layout);
  applyLayout(layout);
  placeWindow(owner);
  watch(this);
  showCharacter();
  return FALSE;  // open() gives the focus to a cell
}

void CCharacterWindow::close() {
  if (isOpen()) destroy();
}

void CCharacterWindow::closeByUser() {
  close();
  host_.characterWindowClosed();
}

void CCharacterWindow::onDestroy() {
  rememberPlace();
  unwatch(this);
  cancelPress();
  card_.destroy();
  cells_.fill(nullptr);
  pictures_.release();
}

bool CCharacterWindow::translate(MSG& msg) {
  if (!isOpen() || translating_) return false;
  if (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd)) return false;
  // IsDialogMessage hands the message to the thread's filters again.
  translating_ = true;
  const bool handled = IsDialogMessageW(hwnd(), &msg) != FALSE;
  translating_ = false;
  return handled;
}

bool CCharacterWindow::onMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (msg) {
    case WM_DROPFILES:
      onDropFiles(reinterpret_cast<HDROP>(wParam));
      result = TRUE;
      return true;
    case WM_CLOSE:  // the close box, Alt+F4, the system menu's Close
      closeByUser();
      result = TRUE;
      return true;
    case WM_DESTROY:
      onDestroy();
      return false;
    case WM_DPICHANGED: {  // the template's frames laid out again; the cells are ours
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      applyLayout(layoutAt(HIWORD(wParam), MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)));
      return false;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) card_.hideBeside();
      return false;
    default:
      return false;
  }
}

bool CCharacterWindow::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("character_window"));
  return true;
}

// ---- What the window shows -------------------------------------------------

// The host calls this after every change, and a change touches one or two
// slots of the 55; each cell's name, card and repaint cost the platform a
// message or more (a repaint about a millisecond under Wine). So only the
// cells whose item differs from the one they show are set anew (a cell is
// made showing its item), and only the frame of the current slot that moved.
void CCharacterWindow::showCharacter() {
  if (!isOpen()) return;
  const std::wstring title = host_.characterWindowTitle();
  if (windowTextOf(hwnd()) != title) SetWindowTextW(hwnd(), title.c_str());
  const int current = host_.currentSlot();
  if (current != current_) {
    redrawCell(current_);
    redrawCell(current);
    current_ = current;
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    ItemRecord& shown = items_[static_cast<std::size_t>(slot)];
    const ItemRecord item = host_.slotItem(slot);
    if (item == shown) continue;
    shown = item;
    SetWindowTextW(cell(slot), cellName(slot).c_str());
    card_.setText(cell(slot), cardOf(slot));
    redrawCell(slot);
  }
  if (card_.shownBeside()) {
    const int focused = slotOfCell(GetFocus());
    if (isValidSlot(focused)) showCardBeside(focused);
  }
}

std::wstring CCharacterWindow::cellName(int slot) const {
  return ui::wideFromWestern(slotCellName(slot, items_[static_cast<std::size_t>(slot)]));
}

std::wstring CCharacterWindow::cardOf(int slot) const {
  return ui::wideFromWestern(slotCardText(slot, items_[static_cast<std::size_t>(slot)]));
}

void CCharacterWindow::showCardBeside(int slot) { card_.showBeside(cell(slot), cardOf(slot)); }

// ---- Layout ----------------------------------------------------------------

CharacterLayout CCharacterWindow::layoutAt(UINT dpi, HMONITOR monitor) const {
  CharacterLayoutMeasures m;
  m.dpi = dpi;
  if (HFONT font = createFontAt(dpi)) {
    m.titleHeight = lineHeightOf(font);
    DeleteObject(font);
  }
  RECT frame{0, 0, 0, 0};
  ui::adjustWindowRectAt(frame, hwnd(), dpi);
  m.frame = sizeOf(frame);
  m.workArea = sizeOf(workAreaOf(monitor));
  return layOutCharacterWindow(m);
}

bool CCharacterWindow::windowSizeAt(UINT dpi, SIZE& size) const {
  size = layoutAt(dpi, MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST)).window;
  return true;
}

void CCharacterWindow::applyLayout(const CharacterLayout& layout) {
  layout_ = layout;
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  for (std::size_t g = 0; g < kGroupIds.size(); ++g) {
    const RECT& r = layout.groups[g];
    SetWindowPos(item(kGroupIds[g]), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kFlags);
  }
  // A cell already in its place (made there) is left: each move costs Wine
  // about a millisecond.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const RECT& r = layout.cells[static_cast<std::size_t>(slot)];
    const RECT now = placeOf(cell(slot), hwnd());
    if (EqualRect(&now, &r)) continue;
    SetWindowPos(cell(slot), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kFlags);
  }
  // The same top left corner, unless the new size runs off the work area.
  RECT window{};
  GetWindowRect(hwnd(), &window);
  window.right = window.left + layout.window.cx;
  window.bottom = window.top + layout.window.cy;
  window = movedInto(window, workAreaOf(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST)));
  SetWindowPos(hwnd(), nullptr, window.left, window.top, layout.window.cx, layout.window.cy, kFlags);
  card_.setMaxWidth(layout.client.cx);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

// Where the user left it, when that lies on a monitor's work area; otherwise
// to the right of its owner, or where it fits best on the owner's monitor.
void CCharacterWindow::placeWindow(HWND owner) {
  RECT now{};
  GetWindowRect(hwnd(), &now);
  const SIZE size = sizeOf(now);
  const auto left = ui::readRegistryDword(HKEY_CURRENT_USER, settingsKey_.c_str(), kCharacterWindowLeft);
  const auto top = ui::readRegistryDword(HKEY_CURRENT_USER, settingsKey_.c_str(), kCharacterWindowTop);
  RECT place{};
  if (left && top) {
    const auto x = static_cast<std::int32_t>(*left), y = static_cast<std::int32_t>(*top);
    place = {x, y, x + size.cx, y + size.cy};
  }
  if (!left || !top || !onAWorkArea(place)) {
    RECT beside{};
    if (owner) GetWindowRect(owner, &beside);
    place = {beside.right, beside.top, beside.right + size.cx, beside.top + size.cy};
    place = movedInto(place, workAreaOf(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTONEAREST)));
  }
  SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCharacterWindow::rememberPlace() const {
  RECT r{};
  if (IsIconic(hwnd()) || !GetWindowRect(hwnd(), &r)) return;
  ui::setRegistryDword(HKEY_CURRENT_USER, settingsKey_.c_str(), kCharacterWindowLeft, static_cast<std::uint32_t>(r.left));
  ui::setRegistryDword(HKEY_CURRENT_USER, settingsKey_.c_str(), kCharacterWindowTop, static_cast<std::uint32_t>(r.top));
}

// ---- Commands --------------------------------------------------------------

bool CCharacterWindow::isEmptySlot(int slot) const { return isEmptyItem(host_.slotItem(slot)); }

void CCharacterWindow::showCellMenu(int slot, LPARAM where) {
  HMENU menu = LoadMenuW(instance(), MAKEINTRESOURCEW(IDR_SLOT_MENU));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  const UINT filled = isEmptySlot(slot) ? MF_GRAYED : MF_ENABLED;
  for (int id : {ID_SLOT_COPY, ID_SLOT_CLEAR, ID_SLOT_EXPORT}) EnableMenuItem(popup, id, MF_BYCOMMAND | filled);
  EnableMenuItem(popup, ID_SLOT_PASTE,
                 MF_BYCOMMAND | (ui::clipboardHas(itemClipboardFormat()) ? MF_ENABLED : MF_GRAYED));
  SetMenuDefaultItem(popup, ID_SLOT_SHOW, FALSE);
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (where == -1) {  // from the keyboard: at the cell
    RECT r{};
    GetWindowRect(cell(slot), &r);
    at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  card_.hideBeside();
  const int id = static_cast<int>(
      TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd(), nullptr));
  DestroyMenu(menu);
  runCellCommand(id, slot);
}

void CCharacterWindow::runCellCommand(int id, int slot) {
  struct CellCommand {
    int id;
    void (CCharacterWindow::*run)(int slot);
  };
  static constexpr CellCommand kCommands[] = {
      {ID_SLOT_SHOW, &CCharacterWindow::showSlot},         {ID_SLOT_COPY, &CCharacterWindow::copySlot},
      {ID_SLOT_PASTE, &CCharacterWindow::pasteIntoSlot},   {ID_SLOT_CLEAR, &CCharacterWindow::clearSlot},
      {ID_SLOT_IMPORT, &CCharacterWindow::importIntoSlot}, {ID_SLOT_EXPORT, &CCharacterWindow::exportSlot},
  };
  for (const CellCommand& c : kCommands) {
    if (c.id == id) (this->*c.run)(slot);
  }
}

void CCharacterWindow::copySlot(int slot) {
  const ItemRecord item = host_.slotItem(slot);
  if (isEmptyItem(item)) return;
  ui::putOnClipboard(hwnd(), itemClipboardFormat(), item.bytes(), ui::wideFromWestern(shownName(item)));
}

void CCharacterWindow::pasteIntoSlot(int slot) {
  const auto bytes = ui::clipboardBytes(hwnd(), itemClipboardFormat());
  if (!bytes || bytes->size() != kItemRecordSize) return;
  ItemRecord item;
  std::copy(bytes->begin(), bytes->end(), item.bytes().begin());
  host_.pasteItem(item, slot);
}

void CCharacterWindow::clearSlot(int slot) {
  if (!isEmptySlot(slot)) host_.clearSlot(slot);
}

void CCharacterWindow::exportSlot(int slot) {
  if (!isEmptySlot(slot)) host_.exportItem(slot);
}

void CCharacterWindow::onDropFiles(HDROP drop) {
  const ui::DroppedFiles dropped = ui::readDroppedFiles(drop);
  DragFinish(drop);
  if (dropped.paths.empty()) return;
  host_.dropFilesOnSlot(dropped.paths, dropped.inClient ? cellAt(layout_, dropped.point) : -1);
}

}  // namespace kve
