#include "controls.h"

#include <algorithm>
#include <vector>

namespace ui {

void ComboBox::reset() const { SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0); }

int ComboBox::add(std::string_view text) const {
  std::string s(text);
  LRESULT r = SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  return r < 0 ? -1 : static_cast<int>(r);
}

int ComboBox::add(std::string_view text, std::uint32_t value) const {
  int position = add(text);
  if (position >= 0) setValue(position, value);
  return position;
}

int ComboBox::insert(int position, std::string_view text, std::uint32_t value) const {
  std::string s(text);
  const LRESULT r = SendMessageA(hwnd_, CB_INSERTSTRING, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(s.c_str()));
  if (r < 0) return -1;
  setValue(static_cast<int>(r), value);
  return static_cast<int>(r);
}

void ComboBox::remove(int position) const { SendMessageA(hwnd_, CB_DELETESTRING, static_cast<WPARAM>(position), 0); }

bool ComboBox::showExtra(int listed, std::string_view text, std::uint32_t value) const {
  const int entries = count();
  if (entries == listed + 1 && this->text(listed) == text) {
    setValue(listed, value);
    if (selection() != listed) select(listed);
    return false;
  }
  // One entry for another: the list updates its scroll bar once, not for
  // the removal and again for the insertion. The selection went with a
  // removed entry, if it was there.
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  removeAfter(listed, entries);
  insert(-1, text, value);
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  select(listed);
  return true;
}

bool ComboBox::dropExtra(int listed) const { return removeAfter(listed, count()); }

bool ComboBox::removeAfter(int listed, int entries) const {
  for (int n = entries; n > listed; --n) remove(n - 1);
  return entries > listed;
}

int ComboBox::count() const { return static_cast<int>(SendMessageA(hwnd_, CB_GETCOUNT, 0, 0)); }

std::uint32_t ComboBox::value(int position) const {
  return static_cast<std::uint32_t>(SendMessageA(hwnd_, CB_GETITEMDATA, position, 0));
}

void ComboBox::setValue(int position, std::uint32_t value) const {
  SendMessageA(hwnd_, CB_SETITEMDATA, position, static_cast<LPARAM>(value));
}

std::string ComboBox::text(int position) const {
  LRESULT n = SendMessageA(hwnd_, CB_GETLBTEXTLEN, position, 0);
  if (n < 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  SendMessageA(hwnd_, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data());
}

int ComboBox::selection() const {
  LRESULT r = SendMessageA(hwnd_, CB_GETCURSEL, 0, 0);
  return r == CB_ERR ? -1 : static_cast<int>(r);
}

void ComboBox::select(int position) const { SendMessageA(hwnd_, CB_SETCURSEL, position, 0); }

void ComboBox::fitDroppedWidth(std::span<const std::string_view> entries) const {
  setDroppedWidth(entryWidth(entries));
}

int ComboBox::entryWidth(std::span<const std::string_view> entries) const {
  // Longest first: once an entry could not beat the widest so far even if
  // each of its letters were the font's widest, no shorter one can, and the
  // rest need no measuring.
  std::vector<std::string_view> byLength(entries.begin(), entries.end());
  std::sort(byLength.begin(), byLength.end(), [](auto a, auto b) { return a.size() > b.size(); });
  // A memory DC: measuring needs no window's surface.
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  const auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  int widest = 0;
  for (const std::string_view entry : byLength) {
    if (static_cast<int>(entry.size()) * metrics.tmMaxCharWidth <= widest) break;
    SIZE size{};
    if (GetTextExtentPoint32A(dc, entry.data(), static_cast<int>(entry.size()), &size)) {
      widest = std::max<int>(widest, size.cx);
    }
  }
  if (previous) SelectObject(dc, previous);
  DeleteDC(dc);
  // The entry's margins: an average letter.
  return widest + metrics.tmAveCharWidth;
}

void ComboBox::setDroppedWidth(int entryWidth) const {
  // The list's frame and its scroll bar.
  int width = entryWidth + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    width = std::min<int>(width, monitor.rcWork.right - monitor.rcWork.left);
  }
  const LRESULT given = SendMessageA(hwnd_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
  // Wine, asked for a narrower list than the last, first falls back to the
  // closed box's width; asked again, it takes the width.
  if (given != CB_ERR && given < width) SendMessageA(hwnd_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

bool paintMinimisedIcon(HWND hwnd, HICON icon) {
  if (!IsIconic(hwnd)) return false;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SendMessageA(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  int cxIcon = GetSystemMetrics(SM_CXICON);
  int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(hwnd, &rect);
  int x = (rect.right - rect.left - cxIcon + 1) / 2;
  int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  if (icon) DrawIcon(dc, x, y, icon);
  EndPaint(hwnd, &ps);
  return true;
}

}  // namespace ui
