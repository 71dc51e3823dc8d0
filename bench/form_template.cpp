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
//
// Started with the name of a cells file (written by the launcher from kve's
// own character window), Character > Character Editor opens the character
// window's bare template: the window's dialog with its 55 cells of the same
// size and place as kve's, each drawing its picture from kvegfx.dll at the
// largest whole enlargement its cell holds (the one kve's layout chose), and
// nothing else: no names, no cards, no keys, no mouse, no kve code. Its close
// box closes it. The cells file is text:
//   library <path of kvegfx.dll, UTF-8>
//   window <left> <top> <width> <height>             (screen pixels)
//   group <control id> <left> <top> <right> <bottom>  (client pixels)
//   cell <slot> <left> <top> <right> <bottom> <picture id, 0 for none>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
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

// ---- the character window's bare template -------------------------------------

// The largest picture of the library; a cell holds it at the enlargement
// the window draws every picture at.
constexpr SIZE kLargestPicture{56, 84};
constexpr int kCells = 55;

struct Cell {
  RECT place{};
  int pictureId = 0;
  HBITMAP picture = nullptr;
  HWND window = nullptr;
};

struct CharacterTemplate {
  bool known = false;  // a cells file was read
  std::wstring library;
  RECT window{};  // left, top, width, height
  std::vector<std::pair<int, RECT>> groups;
  std::array<Cell, kCells> cells{};
  HMODULE pictures = nullptr;  // the library, loaded at the first opening
  HWND open = nullptr;
};
CharacterTemplate character;

std::wstring fromUtf8(const char* s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  return w;
}

bool readCellsFile(const wchar_t* path) {
  FILE* f = _wfopen(path, L"r");
  if (!f) return false;
  char line[1024];
  int cells = 0;
  while (std::fgets(line, sizeof line, f)) {
    line[std::strcspn(line, "\r\n")] = 0;
    RECT r{};
    int a = 0, b = 0;
    if (std::strncmp(line, "library ", 8) == 0) {
      character.library = fromUtf8(line + 8);
    } else if (std::sscanf(line, "window %ld %ld %ld %ld", &r.left, &r.top, &r.right, &r.bottom) == 4) {
      character.window = r;
    } else if (std::sscanf(line, "group %d %ld %ld %ld %ld", &a, &r.left, &r.top, &r.right, &r.bottom) == 5) {
      character.groups.emplace_back(a, r);
    } else if (std::sscanf(line, "cell %d %ld %ld %ld %ld %d", &a, &r.left, &r.top, &r.right, &r.bottom, &b) == 6 &&
               a >= 0 && a < kCells) {
      character.cells[static_cast<std::size_t>(a)].place = r;
      character.cells[static_cast<std::size_t>(a)].pictureId = b;
      ++cells;
    }
  }
  std::fclose(f);
  return cells == kCells && !character.library.empty();
}

const Cell* cellOf(HWND window) {
  for (const Cell& c : character.cells)
    if (c.window == window) return &c;
  return nullptr;
}

// The cell's face, and its picture in the middle at the enlargement the cell
// is made for.
void paintCell(HWND window, HDC dc) {
  RECT r{};
  GetClientRect(window, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  const Cell* c = cellOf(window);
  BITMAP info{};
  if (!c || !c->picture || !GetObjectW(c->picture, sizeof info, &info)) return;
  const int zoom = std::max<LONG>(1, std::min(r.right / kLargestPicture.cx, r.bottom / kLargestPicture.cy));
  const int w = info.bmWidth * zoom, h = info.bmHeight * zoom;
  HDC from = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(from, c->picture);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, (r.right - w) / 2, (r.bottom - h) / 2, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, old);
  DeleteDC(from);
}

LRESULT CALLBACK cellProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(window, &ps);
      paintCell(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

void makeCharacterWindow(HWND window) {
  if (!character.pictures)
    character.pictures =
        LoadLibraryExW(character.library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const auto& [id, r] : character.groups)
    SetWindowPos(GetDlgItem(window, id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  for (int slot = 0; slot < kCells; ++slot) {
    Cell& c = character.cells[static_cast<std::size_t>(slot)];
    if (c.pictureId && character.pictures)
      c.picture = static_cast<HBITMAP>(
          LoadImageA(character.pictures, MAKEINTRESOURCEA(c.pictureId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    const RECT& r = c.place;
    c.window = CreateWindowExW(0, L"BareSlotCell", L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRST_SLOT_CELL + slot)),
                               instance, nullptr);
  }
  const RECT& w = character.window;
  SetWindowPos(window, nullptr, w.left, w.top, w.right, w.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK characterProc(HWND window, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      makeCharacterWindow(window);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return TRUE;
    case WM_DESTROY:
      for (Cell& c : character.cells) {
        if (c.picture) DeleteObject(c.picture);
        c.picture = nullptr;
        c.window = nullptr;
      }
      character.open = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void openCharacterWindow(HWND form) {
  if (!character.known) return;
  if (character.open) {
    SetForegroundWindow(character.open);
    return;
  }
  static const bool registered = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = cellProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = L"BareSlotCell";
    return RegisterClassExW(&cls) != 0;
  }();
  if (!registered) return;
  character.open = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CHARACTER_WINDOW), form,
                                      characterProc, 0);
  if (character.open) ShowWindow(character.open, SW_SHOW);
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
    case WM_COMMAND:
      if (LOWORD(wParam) != ID_CHARACTER_EDITOR) return FALSE;
      openCharacterWindow(hwnd);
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
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv && argc > 1) character.known = readCellsFile(argv[1]);
  if (argv) LocalFree(argv);
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_KVE_DIALOG), nullptr, proc, 0);
  return 0;
}
