/*
 * Decides whether a window's menu bar must be drawn by the program, then measures, paints and
 * answers mnemonics for its items. follow runs textWidths over every bar item at the current scale
 * and switches all items to or from owner-drawn, tagging each with kOurItem plus its position.
 * measure and draw recover the item's text from that position, and menuChar finds the item whose &
 * letter matches a typed key. follow must run first, since it sets the bar, font and scale the
 * others read.
 */
#include "menu_bar.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "dialog_scale.h"

namespace ui {
namespace {

// The item data that marks an item of the bar as ours; the low byte is its
// position.
constexpr ULONG_PTR kOurItem = 0x4B564D00;

HFONT menuFont(UINT dpi) {
  const NONCLIENTMETRICSW metrics = nonClientMetricsAt(dpi);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

std::wstring itemText(HMENU menu, int position) {
  wchar_t text[256] = {};
  // Texts longer than 255 characters come back cut to that length.
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

// Sets or clears the owner-drawn type of an item, keeping its other type
// bits, its text and its submenu.
void setDrawnByUs(HMENU menu, int position, bool ours) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  // The current type is read first so that only the owner-draw bit changes.
  GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  info.fMask = MIIM_FTYPE | MIIM_DATA;
  info.fType = ours ? (info.fType | MFT_OWNERDRAW) : (info.fType & ~static_cast<UINT>(MFT_OWNERDRAW));
  // Position 3 gets item data kOurItem|3; measure and draw reject items whose upper bits differ,
  // so other owner-drawn items pass through.
  info.dwItemData = ours ? kOurItem | static_cast<ULONG_PTR>(position) : 0;
  SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
}

}  // namespace

TextWidths textWidths(HFONT font, const wchar_t* text) {
  TextWidths widths;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT measured{};
  DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  widths.measured = measured.right;
  // Drawn unclipped on a strip with room to spare; the rightmost column with
  // ink is where the text ends.
  const int width = measured.right * 2 + 32, height = measured.bottom + 8;
  BITMAPINFO format{};
  // The negative height makes the DIB top-down, so row y starts at pixels[y * width].
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  if (HBITMAP strip = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0)) {
    HGDIOBJ oldBitmap = SelectObject(dc, strip);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, -1, &measured, DT_SINGLELINE | DT_NOCLIP);
    // GDI may batch drawing; flushing makes it reach the bits before they are read.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    // From the right, the first column with any non-white pixel sets ink to its index plus one; an
    // all-white strip leaves ink 0.
    for (int x = width - 1; x >= 0 && widths.ink == 0; --x) {
      for (int y = 0; y < height; ++y) {
        if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
          widths.ink = x + 1;
          break;
        }
      }
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(strip);
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return widths;
}

MenuBar::~MenuBar() {
  if (font_) DeleteObject(font_);
}

void MenuBar::follow(HWND window, UINT dpi) {
  bar_ = GetMenu(window);
  if (!bar_) return;
  if (font_) DeleteObject(font_);
  font_ = menuFont(dpi);
  dpi_ = dpi;
  const int count = GetMenuItemCount(bar_);
  bool cut = false;
  for (int i = 0; i < count && !cut; ++i) {
    const TextWidths widths = textWidths(font_, itemText(bar_, i).c_str());
    // Measured 70 with ink 71 is not cut; ink 72 is.
    cut = widths.ink > widths.measured + 1;  // a pixel of a glyph's overhang aside
  }
  // When no text is cut and the bar is not owner-drawn, nothing changes; otherwise every item is
  // switched.
  if (!cut && !drawn_) return;
  // Set again after a change of scale too, so the system asks the sizes anew.
  for (int i = 0; i < count; ++i) setDrawnByUs(bar_, i, cut);
  drawn_ = cut;
  DrawMenuBar(window);
}

bool MenuBar::measure(MEASUREITEMSTRUCT& item) const {
  if (!drawn_ || item.CtlType != ODT_MENU || (item.itemData & ~ULONG_PTR{0xFF}) != kOurItem) return false;
  const TextWidths widths = textWidths(font_, itemText(bar_, static_cast<int>(item.itemData & 0xFF)).c_str());
  // The system's room beside the text: a character's width on either side.
  item.itemWidth = static_cast<UINT>(std::max(widths.ink, widths.measured) + 2 * dialogBaseUnits(font_).cx);
  item.itemHeight = static_cast<UINT>(systemMetricAt(SM_CYMENU, dpi_) - 1);
  return true;
}

bool MenuBar::draw(const DRAWITEMSTRUCT& item) const {
  if (!drawn_ || item.CtlType != ODT_MENU || (item.itemData & ~ULONG_PTR{0xFF}) != kOurItem) return false;
  const std::wstring text = itemText(bar_, static_cast<int>(item.itemData & 0xFF));
  const bool selected = item.itemState & (ODS_SELECTED | ODS_HOTLIGHT);
  BOOL flat = FALSE;
  SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
  const int back = selected ? COLOR_HIGHLIGHT : (flat ? COLOR_MENUBAR : COLOR_MENU);
  const int fore = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) ? COLOR_GRAYTEXT
                   : selected                                     ? COLOR_HIGHLIGHTTEXT
                                                                  : COLOR_MENUTEXT;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(back));
  HGDIOBJ oldFont = SelectObject(item.hDC, font_);
  SetTextColor(item.hDC, GetSysColor(fore));
  SetBkMode(item.hDC, TRANSPARENT);
  RECT r = item.rcItem;
  // Keyboard cues are hidden, so the & underline is hidden too.
  const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
  DrawTextW(item.hDC, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
  SelectObject(item.hDC, oldFont);
  return true;
}

bool MenuBar::menuChar(wchar_t key, HMENU menu, LRESULT& result) const {
  if (!drawn_ || menu != bar_) return false;
  const int count = GetMenuItemCount(bar_);
  for (int i = 0; i < count; ++i) {
    const std::wstring text = itemText(bar_, i);
    // The next search starts two past the &, which skips an escaped "&&": in "A&&B&C" the & at 1
    // is passed over and C at 5 is found.
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos && at + 1 < text.size();
         at = text.find(L'&', at + 2)) {
      if (text[at + 1] == L'&') continue;
      if (std::towupper(text[at + 1]) == std::towupper(key)) {
        result = MAKELRESULT(i, MNC_EXECUTE);
        return true;
      }
      // Only an item's first real mnemonic counts; a mismatch ends the search in that item.
      break;
    }
  }
  return false;
}

}  // namespace ui
