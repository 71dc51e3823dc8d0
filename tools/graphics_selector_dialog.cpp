#include "graphics_selector_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "graphics_library.h"
#include "help.h"
#include "item_lists.h"
#include "item_tools_data.h"
#include "number.h"
#include "picture_zoom.h"
#include "resource.h"

namespace kve {
namespace {

constexpr ui::Command<CGraphicsSelectorDialog> kCommands[] = {
    {EN_CHANGE, IDC_GRAPHIC_NUMBER, &CGraphicsSelectorDialog::OnChangeNumber},
};

constexpr int kLastGraphic = static_cast<int>(kGraphicCount) - 1;

// `picture` enlarged `zoom` times, every pixel a square of pixels (no
// smoothing); `picture` itself when zoom is 1 or the copy cannot be made.
HBITMAP enlarged(HBITMAP picture, int zoom) {
  BITMAP info{};
  if (zoom <= 1 || !picture || !GetObjectW(picture, sizeof info, &info)) return picture;
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
  HBITMAP out = CreateCompatibleBitmap(screen, info.bmWidth * zoom, info.bmHeight * zoom);
  if (out) {
    HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, out);
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, info.bmWidth * zoom, info.bmHeight * zoom, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  if (!out) return picture;
  DeleteObject(picture);
  return out;
}

}  // namespace

std::uint32_t openingPosition(std::uint32_t graphic) {
  const int low = static_cast<std::int16_t>(graphic & 0xFFFFu);
  return static_cast<std::uint32_t>(std::clamp(low, 0, kLastGraphic));
}

CGraphicsSelectorDialog::CGraphicsSelectorDialog(GraphicSelectorState& state, std::uint32_t graphic,
                                                 std::filesystem::path libraryPath)
    : Dialog(IDD_GRAPHICS_SELECTOR), state_(state), graphic_(graphic), libraryPath_(std::move(libraryPath)) {}

BOOL CGraphicsSelectorDialog::onInitDialog() {
  state_.selectedGraphic = graphic_;
  // Loaded once; a failed load is tried again at the next opening.
  if (!state_.graphicsLibrary) state_.graphicsLibrary = loadGraphicsLibrary(libraryPath_);
  HWND spin = item(IDC_GRAPHIC_SPIN);
  SendMessageA(spin, UDM_SETRANGE32, 0, kLastGraphic);
  // The arrows start from the nearest position; the edit shows the record's
  // own number, also one past the library.
  opening_ = true;
  SendMessageA(spin, UDM_SETPOS32, 0, static_cast<LPARAM>(openingPosition(graphic_)));
  if (graphic_ > static_cast<std::uint32_t>(kLastGraphic)) setItemText(IDC_GRAPHIC_NUMBER, std::to_string(graphic_));
  opening_ = false;
  makeRoomForPicture(true);
  show(graphic_);
  return TRUE;
}

SIZE CGraphicsSelectorDialog::frameGrowthAt(UINT dpi) const {
  ui::DialogTemplate layout;
  HWND frameWindow = item(IDC_GRAPHIC_PICTURE);
  const HFONT font = createFontAt(dpi);
  if (!font || !frameWindow || !ui::loadDialogTemplate(instance(), IDD_GRAPHICS_SELECTOR, layout)) {
    if (font) DeleteObject(font);
    return {0, 0};
  }
  const SIZE base = ui::dialogBaseUnits(font);
  DeleteObject(font);
  const auto frameUnits = std::find_if(layout.items.begin(), layout.items.end(),
                                       [](const ui::DialogItem& i) { return i.id == IDC_GRAPHIC_PICTURE; });
  if (frameUnits == layout.items.end()) return {0, 0};
  // The room inside the frame: its place in pixels less its sunken edge.
  RECT outer{}, inner{};
  GetWindowRect(frameWindow, &outer);
  GetClientRect(frameWindow, &inner);
  const RECT frame = ui::dialogUnitsToPixels(frameUnits->units, base);
  const SIZE room{frame.right - frame.left - (outer.right - outer.left - inner.right),
                  frame.bottom - frame.top - (outer.bottom - outer.top - inner.bottom)};
  SIZE window{};
  if (!Dialog::windowSizeAt(dpi, window)) return {0, 0};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const SIZE work{monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
  const auto growthFor = [&](int zoom) {
    return SIZE{std::max(0L, kLargestPicture.cx * zoom - room.cx), std::max(0L, kLargestPicture.cy * zoom - room.cy)};
  };
  const int zoom = ui::fittingZoom(dpi, [&](int z) {
    const SIZE g = growthFor(z);
    return window.cx + g.cx <= work.cx && window.cy + g.cy <= work.cy;
  });
  return growthFor(zoom);
}

bool CGraphicsSelectorDialog::windowSizeAt(UINT dpi, SIZE& size) const {
  if (!Dialog::windowSizeAt(dpi, size)) return false;
  const SIZE growth = frameGrowthAt(dpi);
  size.cx += growth.cx;
  size.cy += growth.cy;
  return true;
}

void CGraphicsSelectorDialog::makeRoomForPicture(bool aboutCentre) {
  const UINT dpi = ui::windowDpi(hwnd());
  const SIZE growth = frameGrowthAt(dpi);
  SIZE window{};
  if ((growth.cx == 0 && growth.cy == 0) || !Dialog::windowSizeAt(dpi, window)) return;
  for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    if (GetDlgCtrlID(child) == IDC_GRAPHIC_PICTURE) {
      r.right += growth.cx;
      r.bottom += growth.cy;
    } else {
      OffsetRect(&r, growth.cx / 2, growth.cy);
    }
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT now{};
  GetWindowRect(hwnd(), &now);
  const SIZE grown{window.cx + growth.cx, window.cy + growth.cy};
  const int left = aboutCentre ? (now.left + now.right - grown.cx) / 2 : now.left;
  const int top = aboutCentre ? (now.top + now.bottom - grown.cy) / 2 : now.top;
  SetWindowPos(hwnd(), nullptr, left, top, grown.cx, grown.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CGraphicsSelectorDialog::onCommand(UINT code, int id) { return ui::dispatch(*this, kCommands, code, id); }

bool CGraphicsSelectorDialog::position(std::uint32_t& value) const {
  // The edit is read by the same rule as every number edit; the arrows
  // follow whatever it holds.
  const auto typed = ui::editNumber(itemText(IDC_GRAPHIC_NUMBER, 63));
  if (!typed || *typed < 0 || *typed > kLastGraphic) return false;
  value = static_cast<std::uint32_t>(*typed);
  return true;
}

void CGraphicsSelectorDialog::OnChangeNumber() {
  // A number out of range keeps the last valid position and its picture.
  std::uint32_t pos = 0;
  if (opening_ || !position(pos)) return;
  state_.selectedGraphic = pos;
  show(pos);
}

void CGraphicsSelectorDialog::show(std::uint32_t graphic) {
  const bool inLibrary = graphic < kGraphicCount;
  if (inLibrary) state_.shownBitmapId = graphic + kFirstGraphicBitmapId;
  showPicture(inLibrary);
  // The name the form's "Graphic:" list gives the number, whose entry number
  // is the picture's index in hexadecimal.
  setItemText(IDC_GRAPHIC_NAME, inLibrary ? std::string(lists::graphic.texts[graphic]) : unlistedEntryText(graphic));
}

void CGraphicsSelectorDialog::showPicture(bool any) {
  shownAny_ = any;
  HBITMAP next = any ? loadPicture(static_cast<HMODULE>(state_.graphicsLibrary),
                                   static_cast<std::uint16_t>(state_.shownBitmapId & 0xFFFFu))
                     : nullptr;
  BITMAP info{};
  RECT area{};
  // Enlarged as the character window enlarges its pictures, as far as the
  // picture area holds it (it grows with the dialog, and more where the
  // largest picture would not fit it at the scale's factor).
  if (next && GetObjectW(next, sizeof info, &info) && GetClientRect(item(IDC_GRAPHIC_PICTURE), &area)) {
    next = enlarged(next, ui::pictureZoom(ui::windowDpi(hwnd()), {info.bmWidth, info.bmHeight}, {area.right, area.bottom}));
  }
  const HBITMAP previous = picture_;
  const auto replaced = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(
      hwnd(), IDC_GRAPHIC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(next)));
  picture_ = next;
  // The control may have kept a copy of its own; release that too.
  if (replaced && replaced != previous) DeleteObject(replaced);
  if (previous) DeleteObject(previous);
}

void CGraphicsSelectorDialog::releasePicture() {
  const auto replaced = reinterpret_cast<HBITMAP>(
      SendDlgItemMessageA(hwnd(), IDC_GRAPHIC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (replaced && replaced != picture_) DeleteObject(replaced);
  if (picture_) DeleteObject(picture_);
  picture_ = nullptr;
}

bool CGraphicsSelectorDialog::onMessage(UINT msg, WPARAM, LPARAM, INT_PTR&) {
  if (msg == WM_DESTROY) releasePicture();
  // On a monitor of another scale, the frame and the picture at that
  // scale's size.
  if (msg == WM_DPICHANGED) {
    makeRoomForPicture(false);
    showPicture(shownAny_);
  }
  return false;
}

void CGraphicsSelectorDialog::onOK() {
  std::uint32_t pos = 0;
  if (position(pos)) state_.selectedGraphic = pos;
  // Otherwise the last valid position, which the change handler kept, or
  // the record's own number when none was chosen.
  endDialog(IDOK);
}

bool CGraphicsSelectorDialog::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("graphic_selector"));
  return true;
}

}  // namespace kve
