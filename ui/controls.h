// Typed helpers for the controls of a dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// A drop-down list whose entries each carry a 32-bit value.
class ComboBox {
 public:
  explicit ComboBox(HWND hwnd) : hwnd_(hwnd) {}
  HWND hwnd() const { return hwnd_; }

  void reset() const;
  // Adds an entry (sorted lists put it in its place); returns its position or -1.
  int add(std::string_view text) const;
  int add(std::string_view text, std::uint32_t value) const;
  // Inserts an entry at `position` (-1: at the end), also in a sorted list;
  // returns its position or -1.
  int insert(int position, std::string_view text, std::uint32_t value) const;
  void remove(int position) const;
  // An extra entry after the first `listed` ones: `text`, carrying `value`,
  // selected; it replaces an extra entry of another text. The positions of
  // the first `listed` entries stay. No change notification is sent. True
  // when the entry was put in; false when it was there already.
  bool showExtra(int listed, std::string_view text, std::uint32_t value) const;
  // Removes the entries after the first `listed`; true when there were any.
  bool dropExtra(int listed) const;
  int count() const;
  std::uint32_t value(int position) const;
  void setValue(int position, std::uint32_t value) const;
  std::string text(int position) const;
  // The selected position, or -1 when no entry is selected.
  int selection() const;
  // Selects an entry; -1 clears the selection. No change notification is sent.
  void select(int position) const;
  // Makes the opened list as wide as the widest of `entries` (the texts just
  // added) in the control's font, with room for the scroll bar, but never
  // wider than the work area of the list's screen; it is never narrower than
  // the closed box.
  void fitDroppedWidth(std::span<const std::string_view> entries) const;
  // The same in two steps: the room the widest of `entries` takes in the
  // opened list (its text and margins), then the opened list made that wide.
  int entryWidth(std::span<const std::string_view> entries) const;
  void setDroppedWidth(int entryWidth) const;

 private:
  // Removes the entries after the first `listed` of the list's `entries`;
  // true when there were any.
  bool removeAfter(int listed, int entries) const;
  HWND hwnd_;
};

// Paints `icon` centred in the client area of a minimised window; call it from
// WM_PAINT when IsIconic. Returns false when the window is not minimised.
bool paintMinimisedIcon(HWND hwnd, HICON icon);

}  // namespace ui
