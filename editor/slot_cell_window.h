// The window of a slot's cell, shared by the character window and the
// versions window: a child window that the window owning the cells paints,
// and that hands every other message it gets to that window, with the
// number of its slot. Its control id is
// the owner's first cell id plus the slot; its name is what screen readers
// say of it.
#pragma once

#include <windows.h>

#include <string>

namespace kve {

class SlotCellOwner {
 public:
  // Draws the whole cell of `slot` (a cell paints all of itself, its
  // background too), for WM_PAINT and WM_PRINTCLIENT.
  virtual void paintCell(HDC dc, int slot) = 0;
  // Any other message of the cell of `slot`; true when handled, with
  // `result` (otherwise the system's default handling follows).
  virtual bool onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 protected:
  ~SlotCellOwner() = default;
};

// Makes the cell of `slot`, a child of `parent` at `place` (its client
// coordinates), with the id `firstId + slot`; nullptr when it cannot be made.
HWND makeSlotCell(SlotCellOwner& owner, HWND parent, int firstId, int slot, const std::wstring& name, DWORD style,
                  const RECT& place);

// The slot of a cell made so whose parent is `parent`; -1 for any other window.
int slotOfCell(HWND parent, HWND window);

}  // namespace kve
