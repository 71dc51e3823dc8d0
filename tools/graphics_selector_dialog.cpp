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
  show(graphic_);
  return TRUE;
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
  // picture area (which grows with the dialog) holds it.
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
  // On a monitor of another scale, the picture at that scale's size.
  if (msg == WM_DPICHANGED) showPicture(shownAny_);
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
