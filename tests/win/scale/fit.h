// Measures what a window shows against the room it has, as the user sees it
// at the window's screen scale: every text with its control's own font
// against the control (labels, buttons, check boxes, group titles), the menu
// bar's items, the title, the opened lists against their longest entry, and
// the window against the screen's work area. Each check gives the first
// thing that does not fit, named, or an empty text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

// A label of a dialog and the control it names: a text that the dialog's
// order (its tab order) follows with an edit or a list on the same row.
struct LabelPair {
  HWND label = nullptr;
  HWND control = nullptr;  // null for a label with no edit or list beside it
  RECT text{};             // the label's drawn text, measured with its own font
  RECT place{};            // the control's outer rectangle
};

// Every visible label of `window` (a left-aligned text), in the dialog's
// order, with the control it names; client coordinates of `window`.
std::vector<LabelPair> labelPairs(HWND window);

// Each label's drawn text ending at least `gap` pixels before its control
// begins; the first that does not, named with both places.
std::string firstLabelGapMisfit(HWND window, int gap);

// A control as a failure names it: its text, class and id, and its window.
std::string controlName(HWND control);

// Texts of the controls of `window`: each within its control, not touching
// or covering another control, no two controls overlapping.
std::string firstTextMisfit(HWND window, UINT dpi);

// The items of the window's menu bar, each as wide as its text.
std::string firstMenuMisfit(HWND window, UINT dpi);

// The window's title within the room its caption leaves it.
std::string titleMisfit(HWND window, UINT dpi);

// The window inside the work area of its monitor.
std::string workAreaMisfit(HWND window);

// Each drop-down list of `window`, opened, as wide as its longest entry
// (within the screen). With `closedToo`, the closed list as well.
std::string firstListMisfit(HWND window, bool closedToo = false);

// All of the above but the lists, the first that does not fit.
std::string firstMisfit(HWND window, UINT dpi);

}  // namespace test
