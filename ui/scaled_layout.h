// A dialog laid out at the screen scale of its monitor, from its template.
//
// The dialog is made from its template with the face that has a size for
// the monitor's scale (dialog_scale.h), so its controls are where the
// template's dialog units put them at that scale. When the dialog moves to
// a monitor of another scale, follow() makes the font again for the new
// scale and lays out every control from the template again: its place, its
// font, the icon of an icon control at the new icon size, an arrow pair
// beside its edit; then the window. A menu bar is looked at again at each
// scale and drawn by the program where the system would cut its texts
// (menu_bar.h).
//
// One object per dialog window, held by the dialog: it owns the template as
// read, the font and the icons made for a change of scale, and the menu bar.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "dialog_scale.h"
#include "menu_bar.h"

namespace ui {

class ScaledLayout {
 public:
  ScaledLayout() = default;
  ~ScaledLayout() { release(); }
  ScaledLayout(const ScaledLayout&) = delete;
  ScaledLayout& operator=(const ScaledLayout&) = delete;

  // The template `templateId` of `instance` as the dialog manager is to make
  // it at the scale of `parent`'s monitor; empty when the resource cannot be
  // read (the dialog manager then reports it).
  std::vector<std::uint8_t> prepare(HINSTANCE instance, int templateId, HWND parent);

  // The dialog's window is made (WM_INITDIALOG): laid out again when it came
  // up on a monitor of another scale than its parent's, and its menu bar
  // looked at.
  void begin(HWND dialog);
  // Lays the dialog out again for the scale `dpi`, the window to `window`
  // when given, otherwise about its centre.
  void follow(HWND dialog, UINT dpi, const RECT* window);

  // The template's window size at the scale `dpi`; false when the template
  // names no font (the dialog manager laid it out with the system's).
  bool windowSizeAt(HWND dialog, UINT dpi, SIZE& size) const;
  // The dialog's font as made at the scale `dpi`; the caller deletes it.
  // nullptr when the template names no font.
  HFONT createFontAt(UINT dpi) const;

  // The menu bar's messages (WM_MEASUREITEM, WM_DRAWITEM, WM_MENUCHAR): true
  // when the message was about the bar's items and is answered, the answer
  // set as the dialog's message result where it has one.
  bool menuBarMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  // Releases what was made for a change of scale (the window is going).
  void release();

 private:
  // Every control from the template's units, with `font`; the icons made
  // for the icon controls are added to `icons`.
  void placeControls(HWND dialog, HFONT font, SIZE base, UINT dpi, std::vector<HICON>& icons) const;
  // The window's size for the template laid out with these base units.
  SIZE windowSize(HWND dialog, SIZE base, UINT dpi) const;

  HINSTANCE instance_ = nullptr;
  DialogTemplate template_;
  UINT dpi_ = 0;                // the scale the controls are laid out for
  HFONT font_ = nullptr;        // ours after a change of scale
  std::vector<HICON> icons_;    // the icons loaded for a change of scale
  MenuBar menuBar_;
};

}  // namespace ui
