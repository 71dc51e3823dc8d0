// The main form's bare template: the dialog, its menu and every control as
// the resource script makes them, with no code of kve's behind them (no
// lists filled, no item shown, nothing registered). Between the baseline and
// kve it shows what the platform itself costs for the form's windows.
//
// Two private messages let the bench ask what the platform itself costs to
// show an item: kFillLists puts entries into every list (once, before any
// timing), kShowSample sets every edit and list of the form to one of two
// samples that differ in every control, as kve's Refresh does between two
// items that differ in every field.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "resource.h"

namespace {

constexpr UINT kFillLists = WM_APP + 1;
constexpr UINT kShowSample = WM_APP + 2;
constexpr int kEntries = 40;

// The form's edits and lists, found once when the lists are filled.
std::vector<HWND> edits, lists;

BOOL CALLBACK fillList(HWND child, LPARAM) {
  wchar_t cls[16] = {};
  GetClassNameW(child, cls, 16);
  if (lstrcmpiW(cls, L"Edit") == 0) edits.push_back(child);
  if (lstrcmpiW(cls, L"ComboBox") != 0) return TRUE;
  lists.push_back(child);
  for (int i = 0; i < kEntries; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "Entry %d", i);
    SendMessageA(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  return TRUE;
}

void showSample(int which) {
  for (std::size_t i = 0; i < edits.size(); ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", 100 * which + static_cast<int>(i) + 1);
    SetWindowTextA(edits[i], text);
  }
  for (std::size_t i = 0; i < lists.size(); ++i)
    SendMessageA(lists[i], CB_SETCURSEL, (static_cast<int>(i) + 7 * which) % kEntries, 0);
}

INT_PTR CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case kFillLists:
      if (edits.empty()) EnumChildWindows(hwnd, fillList, 0);
      return TRUE;
    case kShowSample:
      showSample(static_cast<int>(wParam % 2));
      return TRUE;
    case WM_CLOSE:
      EndDialog(hwnd, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_KVE_DIALOG), nullptr, proc, 0);
  return 0;
}
