/*
 * Checks a window laid out at a given DPI for text that does not fit: captions wider or taller
 * than their controls, text and controls that overlap or sit closer than a small gap, labels too
 * near the field beside them, cut menu bar items and titles, a window leaving its monitor's work
 * area, and combo lists narrower than their longest entry. Each check returns an empty string when
 * it finds nothing, and otherwise a sentence naming the first culprit through nameOf. The
 * measurements rest on textSize, which lays out the text with DrawTextW and then draws it to find
 * where the ink really ends. Lengths that depend on DPI come from px and from the system metrics
 * at that DPI, so a check at 144 dpi wants half again the room it wants at 96.
 */
#include "fit.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "dialog_scale.h"

namespace test {
namespace {

using ui::nonClientMetricsAt;
using ui::systemMetricAt;

// Scales a 96-dpi length with MulDiv, which rounds: px(4, 144) = 6, and px(2, 120) = 3 from 2.5.
int px(int at96, UINT dpi) { return MulDiv(at96, static_cast<int>(dpi), 96); }

// Works in two passes: the first asks for the byte count, and the second fills a string of that
// size. Empty text gives an empty string.
std::string utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Text longer than 2047 characters is cut to that length.
std::wstring windowText(HWND hwnd) {
  wchar_t buffer[2048] = {};
  GetWindowTextW(hwnd, buffer, 2048);
  return buffer;
}

std::string className(HWND hwnd) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  return cls;
}

bool isClass(HWND hwnd, const char* name) { return lstrcmpiA(className(hwnd).c_str(), name) == 0; }

// A static control that shows a picture rather than text; nameOf names it "(a picture)", and
// firstTextMisfit keeps it as a solid.
bool isImage(HWND c) {
  const DWORD type = GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK;
  return isClass(c, "Static") && (type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE);
}

// "text" (class, id n) in "title": how a failure names a control.
std::string nameOf(HWND control) {
  // A message reads like "OK" (Button, id 1) in "Settings", where the root window supplies the
  // title.
  const HWND top = GetAncestor(control, GA_ROOT);
  std::string name = "\"";
  name += isImage(control) ? std::string("(a picture)") : utf8(windowText(control));
  name += "\" (" + className(control) + ", id " + std::to_string(GetDlgCtrlID(control)) + ") in \"";
  name += utf8(windowText(top));
  name += "\"";
  return name;
}

std::string pixels(int need, int have) {
  return "needs " + std::to_string(need) + " px, has " + std::to_string(have);
}

// The size a text takes drawn with `font`; `width` > 0 wraps it at that width.
// The width is what the text's ink covers when that is more than its
// advances say: some faces draw some sizes wider than they measure.
SIZE textSize(HFONT font, const std::wstring& text, UINT flags, int width = 0, int* advances = nullptr) {
  // A memory DC compatible with the screen, so measuring needs no visible window; DEFAULT_GUI_FONT
  // stands in when no font is given.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  // With DT_CALCRECT the rectangle grows to fit the text. Single-line text grows from zero width;
  // wrapped text stays within width unless a word cannot break.
  RECT r{0, 0, width > 0 ? width : 0, 0};
  const UINT wrap = width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_EXPANDTABS | wrap | flags);
  SIZE size{r.right - r.left, r.bottom - r.top};
  // advances gets the laid-out width before the ink can widen it; firstMenuMisfit compares the
  // two.
  if (advances) *advances = size.cx;
  // Drawn black on white, unclipped, with room to spare on the right.
  const int room = size.cx + 64, high = size.cy + 8;
  BITMAPINFO format{};
  // A negative height makes the DIB top-down, so row y starts at pixel[y * room].
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), room, -high, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (canvas && bits) {
    HGDIOBJ oldBitmap = SelectObject(dc, canvas);
    const RECT all{0, 0, room, high};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT at = r;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, DT_EXPANDTABS | DT_NOCLIP | wrap | flags);
    // Makes sure the drawing has reached bits before they are read.
    GdiFlush();
    const auto* pixel = static_cast<const DWORD*>(bits);
    int inkRight = 0;
    // Each row scans only to the right of the ink found so far, so the rightmost non-white pixel
    // over all rows is found without rescanning. The top byte of each pixel is masked off.
    for (int y = 0; y < high; ++y) {
      for (int x = inkRight; x < room; ++x) {
        if ((pixel[y * room + x] & 0xFFFFFF) != 0xFFFFFF) inkRight = x + 1;
      }
    }
    // Ink can only widen the result: a text 40 px wide by its advances whose last glyph inks up to
    // x = 42 measures 42. The height stays as DT_CALCRECT gave it, and if no bitmap could be made
    // the advances stand.
    size.cx = std::max<LONG>(size.cx, inkRight);
    SelectObject(dc, oldBitmap);
  }
  if (canvas) DeleteObject(canvas);
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return size;
}

// Null when the control reports no font; textSize then measures with DEFAULT_GUI_FONT.
HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

// A child's rectangle in the client coordinates of the window.
RECT placeIn(HWND window, HWND child, bool client) {
  RECT r{};
  // With client true this is the area inside the child's border, mapped from the child's client
  // coordinates; otherwise it is the child's outer rectangle, mapped from screen coordinates.
  if (client) {
    GetClientRect(child, &r);
    MapWindowPoints(child, window, reinterpret_cast<POINT*>(&r), 2);
  } else {
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

bool intersects(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != 0;
}

// Something drawn in the window that nothing else may touch.
struct Solid {
  RECT rect;
  HWND control;
  bool text;  // the ink of a text (kept a gap from its neighbours)
};

// Where a control's text is drawn, in window coordinates, after checking
// that it fits its control; an error names it when it does not.
struct Ink {
  bool any = false;
  RECT rect{};
  std::string error;
};

// Only the text styles are checked; picture, frame and other static types return no ink. The left,
// centred and right styles wrap at the client width, while the others are measured on one
// unbounded line. Width is checked before height, so the message reports one overflow.
Ink staticInk(HWND window, HWND c, DWORD style) {
  Ink ink;
  const DWORD type = style & SS_TYPEMASK;
  const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  if (!wraps && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) return ink;
  const std::wstring text = windowText(c);
  if (text.empty()) return ink;
  const RECT room = placeIn(window, c, true);
  const int width = room.right - room.left, height = room.bottom - room.top;
  const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  const SIZE size = textSize(fontOf(c), text, prefix, wraps ? width : 0);
  if (size.cx > width) ink.error = nameOf(c) + " is cut: " + pixels(size.cx, width) + " wide";
  else if (size.cy > height) ink.error = nameOf(c) + " is cut: " + pixels(size.cy, height) + " high";
  int left = room.left;
  // Places the ink as the control aligns it: centred text 60 px wide in 100 px starts 20 px in,
  // and right-aligned text ends at the right edge. The top always stays at the client top.
  if (type == SS_CENTER) left += (width - size.cx) / 2;
  if (type == SS_RIGHT) left = room.right - size.cx;
  ink.any = true;
  ink.rect = {left, room.top, left + size.cx, room.top + size.cy};
  return ink;
}

// The text must fit the client width less the room the button's own drawing takes. Types not
// listed in the switch, such as owner-drawn buttons, return no ink and are not checked.
Ink buttonInk(HWND window, HWND c, DWORD style, UINT dpi) {
  Ink ink;
  const std::wstring text = windowText(c);
  if (text.empty()) return ink;
  const DWORD type = style & BS_TYPEMASK;
  const RECT room = placeIn(window, c, true);
  const int width = room.right - room.left, height = room.bottom - room.top;
  const SIZE size = textSize(fontOf(c), text, 0);
  int lead = 0, trail = 0;  // room the button takes from its text
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      // At 96 dpi a push button needs its text's width plus 8 px.
      lead = trail = px(4, dpi);  // edge and focus frame
      break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
      // The check box or radio circle at this DPI plus its gap, taken on the left only.
      lead = systemMetricAt(SM_CXMENUCHECK, dpi) + px(4, dpi);  // the box and its gap
      break;
    case BS_GROUPBOX:
      lead = trail = px(8, dpi);  // the frame's ends beside the title
      break;
    default:
      return ink;
  }
  if (size.cx + lead + trail > width) {
    ink.error = nameOf(c) + " is cut: " + pixels(size.cx + lead + trail, width) + " wide";
  } else if (size.cy > height) {
    ink.error = nameOf(c) + " is cut: " + pixels(size.cy, height) + " high";
  }
  // BS_CENTER is made of both the BS_LEFT and BS_RIGHT bits, so both must be set. Otherwise check
  // and radio text starts just after the box.
  const bool centred = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_CENTER) == BS_CENTER;
  const int left = centred ? room.left + (width - size.cx) / 2 : room.left + lead;
  // A group box title sits on the top edge; other texts are centred vertically.
  const int top = type == BS_GROUPBOX ? room.top : room.top + (height - size.cy) / 2;
  // With any false, firstTextMisfit counts a push button as a whole-control solid instead of as
  // text.
  ink.any = type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON;  // a push button's text stays inside it
  ink.rect = {left, top, left + size.cx, top + size.cy};
  return ink;
}

// Group boxes and etched lines frame or divide other controls, so firstTextMisfit never counts
// them as solids.
bool isGroupBox(HWND c) {
  return isClass(c, "Button") && (GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool isLine(HWND c) {
  const DWORD type = GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK;
  return isClass(c, "Static") && (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME);
}

// An arrow pair and the edit it sits beside share an edge.
bool partners(HWND a, HWND b) {
  // An up-down control sits against its buddy, so the pair is left out of the overlap checks,
  // whichever order they come in.
  auto buddyOf = [](HWND c) {
    return isClass(c, UPDOWN_CLASSA) ? reinterpret_cast<HWND>(SendMessageW(c, UDM_GETBUDDY, 0, 0)) : nullptr;
  };
  return buddyOf(a) == b || buddyOf(b) == a;
}

// Only direct, visible children in Z order; controls inside a child window are not examined.
std::vector<HWND> childrenOf(HWND window) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsWindowVisible(c)) out.push_back(c);
  }
  return out;
}

}  // namespace

// Works in two passes. First each control's text is checked against its own control, returning at
// the first cut. Then each text's ink and each other control's rectangle are checked against one
// another.
std::string firstTextMisfit(HWND window, UINT dpi) {
  std::vector<Solid> solids;
  for (HWND c : childrenOf(window)) {
    const auto style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
    Ink ink;
    if (isClass(c, "Static")) ink = staticInk(window, c, style);
    if (isClass(c, "Button")) ink = buttonInk(window, c, style, dpi);
    if (!ink.error.empty()) return ink.error;
    if (ink.any) {
      solids.push_back({ink.rect, c, true});
    } else if (!isGroupBox(c) && !isLine(c) && !(isClass(c, "Static") && !isImage(c) && !windowText(c).empty())) {
      solids.push_back({placeIn(window, c, false), c, false});
    }
  }
  // Text must keep this gap on its left and right. At 144 dpi the gap is 3 px, so ink ending at x
  // = 50 touches a control that starts at x = 52.
  const int gap = px(2, dpi);
  for (std::size_t i = 0; i < solids.size(); ++i) {
    for (std::size_t j = 0; j < solids.size(); ++j) {
      const Solid& a = solids[i];
      const Solid& b = solids[j];
      if (i == j || a.control == b.control || partners(a.control, b.control)) continue;
      // Text is checked against every other solid, text or not, and in both orders, so the message
      // names the text first.
      if (a.text) {
        RECT room = a.rect;
        InflateRect(&room, gap, 0);
        if (intersects(room, b.rect)) return nameOf(a.control) + " touches " + nameOf(b.control);
      } else if (i < j && !b.text && intersects(a.rect, b.rect)) {
        return nameOf(a.control) + " overlaps " + nameOf(b.control);
      }
    }
  }
  return {};
}

// Pairs each left-aligned text label with the Edit or ComboBox just after it in Z order, when that
// control shares the label's row and starts to its right. A label without such a control is kept,
// with control null and an empty place.
std::vector<LabelPair> labelPairs(HWND window) {
  std::vector<LabelPair> out;
  for (HWND c : childrenOf(window)) {
    const auto style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    if (!isClass(c, "Static") || (type != SS_LEFT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)) continue;
    const Ink ink = staticInk(window, c, style);
    if (!ink.any) continue;
    LabelPair pair{c, nullptr, ink.rect, {}};
    HWND next = GetWindow(c, GW_HWNDNEXT);
    if (next && IsWindowVisible(next) && (isClass(next, "Edit") || isClass(next, "ComboBox"))) {
      const RECT label = placeIn(window, c, false), control = placeIn(window, next, false);
      // Beside it: the two share a row, and the control lies to the right.
      if (label.top < control.bottom && control.top < label.bottom && control.left > label.left) {
        pair.control = next;
        pair.place = control;
      }
    }
    out.push_back(pair);
  }
  return out;
}

std::string firstLabelGapMisfit(HWND window, int gap) {
  for (const LabelPair& p : labelPairs(window)) {
    // Pairs without a control are skipped. The gap is measured from the ink's right end, not from
    // the label's rectangle: ink ending at 120 beside a field at 123 falls short of a gap of 4.
    if (!p.control || p.place.left - p.text.right >= gap) continue;
    return nameOf(p.label) + " ends at " + std::to_string(p.text.right) + " px, " +
           std::to_string(p.place.left - p.text.right) + " px before " + nameOf(p.control) + " begins at " +
           std::to_string(p.place.left) + " (wanted " + std::to_string(gap) + ")";
  }
  return {};
}

std::string controlName(HWND control) { return nameOf(control); }

// Checks only the items of the menu bar, not their submenus, and stops at the first fault. The
// font is the menu font at dpi and is freed after the loop.
std::string firstMenuMisfit(HWND window, UINT dpi) {
  HMENU menu = GetMenu(window);
  if (!menu) return {};
  const NONCLIENTMETRICSW metrics = nonClientMetricsAt(dpi);
  HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
  RECT frame{};
  GetWindowRect(window, &frame);
  std::string error;
  for (int i = 0; i < GetMenuItemCount(menu) && error.empty(); ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    RECT item{};
    // GetMenuItemRect gives screen coordinates, as GetWindowRect did for frame, so the edge test
    // compares like with like.
    GetMenuItemRect(window, menu, static_cast<UINT>(i), &item);
    int advances = 0;
    const SIZE size = textSize(font, text, 0, 0, &advances);
    const std::string name = "menu bar item \"" + utf8(text) + "\" of \"" + utf8(windowText(window)) + "\"";
    MENUITEMINFOW type{};
    type.cbSize = sizeof type;
    type.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &type);
    // The system makes each item as wide as its text measures and draws the
    // text clipped to that measure; an item the program draws is clipped to
    // the item.
    if (type.fType & MFT_OWNERDRAW) {
      if (size.cx > item.right - item.left) error = name + " is cut: " + pixels(size.cx, item.right - item.left) + " wide";
    } else if (advances > item.right - item.left) {
      error = name + " is cut: " + pixels(advances, item.right - item.left) + " wide";
    } else if (size.cx > advances + 1) {  // a pixel of a glyph's overhang aside
      error = name + " is cut: its text draws " + std::to_string(size.cx) + " px wide in the " +
              std::to_string(advances) + " px its font measures it";
    } else if (item.right > frame.right) {
      error = name + " lies outside the window";
    }
  }
  DeleteObject(font);
  return error;
}

// Only a window with a full caption, both bits of WS_CAPTION, and a non-empty title is checked.
std::string titleMisfit(HWND window, UINT dpi) {
  const std::wstring title = windowText(window);
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  if (title.empty() || (style & WS_CAPTION) != WS_CAPTION) return {};
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // The caption spans the window within its side frames; the window's icon
  // sits at its left end, the buttons at its right.
  int room = client.right - client.left;
  // A window counts as showing an icon when it has one set, or when it lacks the modal dialog
  // frame.
  const bool icon = SendMessageW(window, WM_GETICON, ICON_SMALL, 0) || SendMessageW(window, WM_GETICON, ICON_BIG, 0) ||
                    !(exStyle & WS_EX_DLGMODALFRAME);
  if ((style & WS_SYSMENU) && icon) room -= systemMetricAt(SM_CXSMICON, dpi) + 2;
  if (style & WS_SYSMENU) {
    // The close button is taken as the caption height less one pixel, and the minimize and
    // maximize boxes as two more buttons when either style is set. A client 300 px wide with a 16
    // px icon and a 22 px caption leaves 300 - 18 - 21 - 4 = 257 at 96 dpi.
    room -= systemMetricAt(SM_CYCAPTION, dpi) - 1;
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) room -= 2 * (systemMetricAt(SM_CXSIZE, dpi) + 1);
  }
  room -= 2 * px(2, dpi);  // a little air at either end of the text
  const NONCLIENTMETRICSW metrics = nonClientMetricsAt(dpi);
  HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  const SIZE size = textSize(font, title, DT_NOPREFIX);
  DeleteObject(font);
  if (size.cx > room) return "title \"" + utf8(title) + "\" is cut: " + pixels(size.cx, room) + " wide";
  return {};
}

// The whole frame must lie within the work area of the nearest monitor; the message gives the
// window's size and place against the work area's size.
std::string workAreaMisfit(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT frame{};
  GetWindowRect(window, &frame);
  const RECT& work = monitor.rcWork;
  if (frame.left >= work.left && frame.top >= work.top && frame.right <= work.right && frame.bottom <= work.bottom) {
    return {};
  }
  std::string found = "\"";
  found += utf8(windowText(window));
  found += "\" (" + std::to_string(frame.right - frame.left) + " x " + std::to_string(frame.bottom - frame.top);
  found += " px at " + std::to_string(frame.left) + "," + std::to_string(frame.top);
  found += ") does not fit the work area " + std::to_string(work.right - work.left) + " x " +
           std::to_string(work.bottom - work.top);
  return found;
}

// For each visible ComboBox child that has entries, the entry that draws widest sets the need.
// closedToo also checks the selection field, and the list is dropped down and closed again to read
// its width.
std::string firstListMisfit(HWND window, bool closedToo) {
  for (HWND c : childrenOf(window)) {
    if (!isClass(c, "ComboBox")) continue;
    const int count = static_cast<int>(SendMessageW(c, CB_GETCOUNT, 0, 0));
    int longest = 0;
    std::wstring longestText;
    for (int i = 0; i < count; ++i) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(c, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
      SendMessageW(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      // CB_GETLBTEXT writes a terminator, and the resize drops it along with anything after it.
      text.resize(wcslen(text.c_str()));
      const int width = textSize(fontOf(c), text, DT_NOPREFIX).cx;
      if (width > longest) {
        longest = width;
        longestText = text;
      }
    }
    if (count == 0) continue;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(c, &info);
    const std::string name = "the list " + nameOf(c) + " with its longest entry \"" + utf8(longestText) + "\"";
    // An entry's text starts a pixel inside the list, and needs one beyond.
    const int need = longest + 2;
    if (closedToo && info.rcItem.right - info.rcItem.left < need) {
      return name + ", closed, is cut: " + pixels(need, info.rcItem.right - info.rcItem.left) + " wide";
    }
    SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
    RECT list{};
    GetClientRect(info.hwndList, &list);
    SendMessageW(c, CB_SHOWDROPDOWN, FALSE, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    // The open list need never be wider than the work area less two scroll bar widths: with a 1024
    // px work area and 17 px bars the cap is 990, so an entry 2000 px wide only needs 990.
    const int screen = monitor.rcWork.right - monitor.rcWork.left - 2 * GetSystemMetrics(SM_CXVSCROLL);
    if (list.right < std::min(need, screen)) return name + ", opened, is cut: " + pixels(need, list.right) + " wide";
  }
  return {};
}

// All four checks run, because the list is built before the loop. The first non-empty result wins
// in the order text, menu, title, work area; label gaps and combo lists are not part of it.
std::string firstMisfit(HWND window, UINT dpi) {
  for (const std::string& found :
       {firstTextMisfit(window, dpi), firstMenuMisfit(window, dpi), titleMisfit(window, dpi), workAreaMisfit(window)}) {
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace test
