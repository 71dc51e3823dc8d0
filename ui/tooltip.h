// A tooltip control for the child windows of one window: each tool shows its
// text when the mouse rests on it, and one tool at a time can be shown
// beside its window without the mouse, for the keyboard's focus. Texts may
// run over several lines ('\n'); '&' is shown as it is.
//
// The tools pass their mouse messages on (relay) from their own window
// procedure; the tooltip does not subclass them. A subclassed window costs
// Wine a look-up of a window property, a call to its server, for every
// message it gets, each paint included.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string_view>

namespace ui {

class Tooltip {
 public:
  Tooltip() = default;
  ~Tooltip() { destroy(); }
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // Makes the tooltip window for the tools of `owner`; false on failure.
  bool create(HWND owner);
  void destroy();
  HWND hwnd() const { return hwnd_; }

  // `tool`, a child of the owner, shows `text` under the resting mouse.
  void addTool(HWND tool, std::wstring_view text);
  void setText(HWND tool, std::wstring_view text);
  // A message of `tool`, as its window procedure got it: the mouse's moves
  // and buttons go on to the tooltip, anything else is left.
  void relay(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam) const;
  // The same for a message as the thread's loop takes it (its own place and
  // time), for tools whose messages are seen there.
  void relay(const MSG& msg) const;
  // Lines wider than `pixels` are wrapped.
  void setMaxWidth(int pixels);

  // Shows `text` just below `tool`, with no mouse on it, until hideBeside.
  void showBeside(HWND tool, std::wstring_view text);
  void hideBeside();
  bool shownBeside() const { return besideShown_; }

 private:
  // A tool of this tooltip for a window, TTF_IDISHWND, with `buffer` as its text.
  TTTOOLINFOW info(HWND tool, wchar_t* buffer) const;
  // The tool shown beside a window.
  TTTOOLINFOW besideInfo(wchar_t* buffer) const;
  HWND owner_ = nullptr;
  HWND hwnd_ = nullptr;
  bool besideShown_ = false;
};

}  // namespace ui
