// Whether every entry of a dialog's drop-down lists can be read: measured
// independently of the program, in each list's own font.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test {

// The width in pixels of the widest entry of a drop-down list, in its font.
inline int widestEntry(HWND combo) {
  HDC dc = GetDC(combo);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  int widest = 0;
  const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::string text(static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, previous);
  ReleaseDC(combo, dc);
  return widest;
}

inline std::vector<HWND> comboBoxes(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (lstrcmpiA(cls, "ComboBox") == 0) out.push_back(c);
  }
  return out;
}

// Every list of `dialog`, opened, shows its widest entry whole beside the
// scroll bar and stays within the screen's work area. Returns how many lists
// were checked.
inline int expectOpenedListsReadable(HWND dialog) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  int checked = 0;
  for (HWND combo : comboBoxes(dialog)) {
    SCOPED_TRACE("list " + std::to_string(GetDlgCtrlID(combo)));
    const int widest = widestEntry(combo);
    const int dropped = static_cast<int>(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0));
    EXPECT_GE(dropped, widest + scrollBar);
    EXPECT_LE(dropped, work.right - work.left);
    // The list as it opens on the screen: the part beside its scroll bar
    // holds the widest entry.
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    RECT list{};
    if (GetComboBoxInfo(combo, &info) && info.hwndList && GetClientRect(info.hwndList, &list)) {
      EXPECT_GE(list.right - list.left, widest);
    } else {
      ADD_FAILURE() << "the opened list has no window";
    }
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ++checked;
  }
  return checked;
}

}  // namespace test
