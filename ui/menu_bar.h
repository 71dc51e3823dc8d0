// A window's menu bar, drawn by the program where the system would cut its
// texts.
//
// The system makes each item of a menu bar as wide as its text measures in
// the menu font, and cuts whatever the text draws beyond that. Some faces draw
// some sizes wider than they measure (under Wine, its "Tahoma" at 14 pixels,
// which is the menu font at 120 dpi: "&Permenant" measures 70 pixels and
// draws 74). Where any item's text draws wider than it measures, the bar's
// items become owner-drawn: each as wide as its text draws, painted as the
// system paints them, keeping its text, its id and its mnemonic.
#pragma once

#include <windows.h>

namespace ui {

class MenuBar {
 public:
  MenuBar() = default;
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // Looks at the bar of `window` at the scale `dpi`, and draws it from now
  // on when the system would cut a text. Call again after a change of scale.
  void follow(HWND window, UINT dpi);
  // True while the program draws the bar.
  bool drawn() const { return drawn_; }

  // WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR for the bar's items; false
  // when the message is not about them.
  bool measure(MEASUREITEMSTRUCT& item) const;
  bool draw(const DRAWITEMSTRUCT& item) const;
  bool menuChar(wchar_t key, HMENU menu, LRESULT& result) const;

 private:
  HMENU bar_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  bool drawn_ = false;
};

// How wide a text draws with `font` (its ink, with the mnemonic's underline),
// and how wide the font measures it.
struct TextWidths {
  int ink = 0;
  int measured = 0;
};
TextWidths textWidths(HFONT font, const wchar_t* text);

}  // namespace ui
