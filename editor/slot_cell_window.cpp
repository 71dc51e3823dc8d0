/*
 * Gives each slot a child window of one private class and routes that window's messages to a
 * SlotCellOwner. makeSlotCell passes the owner and the slot through the creation parameters. On
 * WM_NCCREATE, cellProc stores the owner in the window's user data and the slot in its extra
 * bytes, and it reads both back on every later message. Painting goes to paintCell, and every
 * other message goes first to onCellMessage, then to DefWindowProcW when that does not handle it.
 * slotOfCell works the other way, checking the parent and the class before it reads the slot.
 */
#include "slot_cell_window.h"

#include <new>

#include "message.h"

namespace kve {
namespace {

constexpr const wchar_t* kCellClass = L"KveSlotCell";
// A cell's slot, in the window's own extra bytes.
constexpr int kSlotBytes = 0;

// Lives on makeSlotCell's stack and is read only during WM_NCCREATE, which CreateWindowExW sends
// before it returns.
struct CellMade {
  SlotCellOwner* owner;
  int slot;
};

LRESULT CALLBACK cellProc(HWND cell, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Until this message stores the owner, the user data reads null and the message goes to
  // DefWindowProcW.
  if (msg == WM_NCCREATE) {
    const auto* made = static_cast<const CellMade*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(cell, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made->owner));
    SetWindowLongW(cell, kSlotBytes, made->slot);
  }
  auto* owner = reinterpret_cast<SlotCellOwner*>(GetWindowLongPtrW(cell, GWLP_USERDATA));
  const int slot = GetWindowLongW(cell, kSlotBytes);
  LRESULT result = 0;
  // No exception may cross the system's frames that called us.
  try {
    if (!owner) return DefWindowProcW(cell, msg, wParam, lParam);
    switch (msg) {
      case WM_ERASEBKGND:  // the cell paints all of itself
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(cell, &ps);
        owner->paintCell(dc, slot);
        EndPaint(cell, &ps);
        return 0;
      }
      case WM_PRINTCLIENT:
        owner->paintCell(reinterpret_cast<HDC>(wParam), slot);
        return 0;
      default:
        if (owner->onCellMessage(cell, slot, msg, wParam, lParam, result)) return result;
    }
  } catch (...) {
    ui::showCommandStopped();
    return 0;
  }
  return DefWindowProcW(cell, msg, wParam, lParam);
}

// Registered once for the program, which is one module.
ATOM cellClass() {
  // A failed registration is kept as 0, so later calls return 0 without trying again, and
  // makeSlotCell then returns nullptr.
  static const ATOM atom = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &cellProc;
    // Room for the slot, written and read at offset kSlotBytes.
    cls.cbWndExtra = sizeof(LONG);
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = kCellClass;
    return RegisterClassExW(&cls);
  }();
  return atom;
}

}  // namespace

HWND makeSlotCell(SlotCellOwner& owner, HWND parent, int firstId, int slot, const std::wstring& name, DWORD style,
                  const RECT& place) {
  const ATOM atom = cellClass();
  if (!atom) return nullptr;
  CellMade made{&owner, slot};
  // The atom stands in for the class name; the control id is firstId plus the slot, e.g. firstId
  // 1000 and slot 7 give 1007.
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), name.c_str(), style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstId + slot)), GetModuleHandleW(nullptr),
                         &made);
}

int slotOfCell(HWND parent, HWND window) {
  if (!window || GetParent(window) != parent) return -1;
  // Another class's extra bytes hold something else, so only cells of this class are read.
  if (static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM)) != cellClass()) return -1;
  return GetWindowLongW(window, kSlotBytes);
}

}  // namespace kve
