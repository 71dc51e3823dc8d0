// Dialogs at any screen scale.
//
// A dialog template measures everything in dialog units, which the dialog
// manager turns into pixels from the size of the dialog's font at the
// screen's scale. The templates ask for a face that exists only in a few
// bitmap sizes ("MS Sans Serif" 8 point ends at a 20-pixel cell): past its
// largest size the font, and with it every control, would stop growing while
// captions, menus and message boxes grow on. Where the face has no size for a
// scale, the dialog is made with a scalable face instead, so text and
// controls keep growing together.
//
// Before a window moves to a monitor of another scale, it tells the system
// its size there (WM_GETDPISCALEDSIZE); on the move (WM_DPICHANGED) the
// dialog takes the system's suggested window rectangle, makes its font again
// for the new scale by the same rule, and lays its controls out again from the
// template's dialog units, so a dialog looks the same as one made on that
// monitor.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The screen scale of a window in dots per inch (96 is 100 %); the system's
// scale when the window is null or the system cannot tell per window.
UINT windowDpi(HWND hwnd);

// A control of a dialog template.
struct DialogItem {
  RECT units;    // its place, in dialog units
  int id;        // its control id (-1 for the unnamed ones)
  int resource;  // the resource its title names by number (an icon's), or 0
};

// A dialog template, read: its font and the place of each control.
struct DialogTemplate {
  std::vector<std::uint8_t> bytes;  // as the dialog manager takes it
  bool extended = false;            // a DLGTEMPLATEEX
  int points = 0;                   // the font's size; 0 when the template names no font
  std::wstring face;
  std::size_t faceOffset = 0, faceEnd = 0;  // where the face name lies in `bytes`
  SIZE size{};                              // client area, in dialog units
  std::vector<DialogItem> items;            // in template order
};

// Reads a template; false when the bytes are not a whole dialog template.
bool parseDialogTemplate(const void* data, std::size_t size, DialogTemplate& out);

// The template `id` of `instance`, read; false when there is none.
bool loadDialogTemplate(HINSTANCE instance, int id, DialogTemplate& out);

// The same template asking for `face` instead of its own face.
std::vector<std::uint8_t> withFace(const DialogTemplate& dialog, const std::wstring& face);

// True when `face` at `points` has a size for `dpi`: a font made for it
// comes out at the height asked for (within a pixel).
bool faceHasSize(const std::wstring& face, int points, UINT dpi);

// True when the system has the font family `family` (only a scalable one
// counts when `scalableOnly`).
bool fontFamilyInstalled(const wchar_t* family, bool scalableOnly);

// The scalable face that stands in for a face without a size: the system's
// scalable dialog face that is installed.
std::wstring scalableDialogFace();

// The face a dialog asking for `face` at `points` is drawn with at `dpi`.
std::wstring dialogFaceAt(const std::wstring& face, int points, UINT dpi);

// The measures of `font` as the screen draws it.
TEXTMETRICW fontMetrics(HFONT font);

// A dialog's font at `dpi`, as the dialog manager makes it; the caller
// deletes it.
HFONT createDialogFont(const std::wstring& face, int points, UINT dpi);

// The dialog base units of a font (average character width, and height) in
// pixels, by the dialog manager's rule.
SIZE dialogBaseUnits(HFONT font);

// A rectangle in dialog units turned into pixels for these base units.
RECT dialogUnitsToPixels(const RECT& units, SIZE base);

// The system's measures at the scale `dpi` (the system's own scale where
// the system knows no other): a metric, the fonts of captions and menus, a
// window's outer rectangle for a client rectangle.
int systemMetricAt(int index, UINT dpi);
NONCLIENTMETRICSW nonClientMetricsAt(UINT dpi);
void adjustWindowRectAt(RECT& rect, HWND window, UINT dpi);

// Leaves a dialog's changes of scale to the dialog itself: the system's own
// would keep a face that has no size for the new scale, and lay the controls
// out by proportion instead of from the template.
void keepScalingOurOwn(HWND dialog);

}  // namespace ui
