// The fonts that kve's windows and the common dialogs are drawn with.
//
// Under Wine, the dialogs ask for "MS Sans Serif" (kve's own dialogs) and
// "MS Shell Dlg", which Wine maps to "Tahoma" (the common dialogs and message
// boxes). Wine brings both fonts in its own font folder, but some builds of
// Wine look for that folder in the wrong place and then draw every dialog with
// whatever font the host offers instead (typically DejaVu Sans). Two things go
// wrong then:
//
//  - Wine's text shaping reads outside its glyph buffer when a run of text
//    begins with a glyph that the host font positions as a mark on a
//    preceding ligature or mark (its mark-to-ligature and mark-to-mark
//    lookups look one glyph back without checking that there is one). In
//    DejaVu Sans the small tilde "˜" (byte 0x98 of the Western code page) is
//    such a glyph, and a run begins at the start of the text and after digits
//    and most punctuation: an edit control given "˜Heart", "1˜" or "(˜)"
//    crashes inside Wine, and with it any file dialog offering such a name.
//  - The host font is wider than "MS Sans Serif", so labels laid out in dialog
//    units are clipped.
//
// ensureDialogFonts() makes Wine's own "MS Sans Serif" and "Tahoma" (and the
// "Marlett" symbols of the caption buttons) available
// to this process (and to no other) when Wine did not find them itself. Both
// carry every character of the Western code page, so Wine never falls back to
// a host font for a name, and neither positions a mark that way. On Windows,
// and under a Wine that found its fonts, it does nothing. "Tahoma" is also the
// scalable face that stands in for "MS Sans Serif" where that has no size for
// the screen's scale (see dialog_scale.h).
#pragma once

#include <string>
#include <vector>

namespace ui {

// Called once at the program's start, before the first dialog is made (the
// dialogs' layout at each scale rests on these faces); cheap to call again.
void ensureDialogFonts();

// The fonts that ensureDialogFonts() made available to this process, lent
// to the processes that start while an object of this class lives: the help
// viewer, another program of Wine's, draws its captions and buttons with the
// same fonts and would otherwise miss them as kve's dialogs would. Wine
// reads the system's list of installed fonts when a process starts, so the
// font files are entered there (by their full path) for that time and taken
// out again when the object goes; an entry that was there before is left as
// it is. A process that started meanwhile keeps its fonts. Wine notes the
// fonts such a process loaded in its font cache, from which later processes
// would load them too; the entries that appeared in the cache meanwhile are
// taken out as well, so nothing outlives the object. Nothing happens on
// Windows, under a Wine that found its fonts itself, or where the list
// cannot be written.
class FontsLentToNewProcesses {
 public:
  FontsLentToNewProcesses();
  ~FontsLentToNewProcesses();
  FontsLentToNewProcesses(const FontsLentToNewProcesses&) = delete;
  FontsLentToNewProcesses& operator=(const FontsLentToNewProcesses&) = delete;

  // How many font files this object entered into the list.
  int lent() const { return static_cast<int>(entered_.size()); }

 private:
  std::vector<std::wstring> entered_;       // the names of the entries it made
  std::vector<std::wstring> cachedBefore_;  // the families in Wine's font cache before
};

// The system's list of installed fonts: a registry key of the local machine,
// a value per font whose data is the font file.
inline constexpr const wchar_t* kInstalledFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// Wine's font cache: a key of the current user, a subkey per family.
inline constexpr const wchar_t* kWineFontCacheKey = L"Software\\Wine\\Fonts\\Cache";

// True when the program runs under Wine.
bool runningUnderWine();

}  // namespace ui
