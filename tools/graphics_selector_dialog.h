// "Graphics Selector": chooses the item's picture by looking at it. The
// number under the picture is a graphic index 0 to 226; its arrows wrap.
// Under the number stands the picture's name with its hexadecimal number, as
// the form's "Graphic:" list shows it. A record's number past the library is
// shown as it is, with no picture and the name the list gives it
// ("12C - (not in this list)"), until another number is chosen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>

#include "dialog.h"
#include "graphic_selector_state.h"

namespace kve {

class CGraphicsSelectorDialog : public ui::Dialog {
 public:
  // Opens on `graphic` (the record's), with the pictures of the library at
  // `libraryPath`. On OK the chosen index is in state.selectedGraphic.
  CGraphicsSelectorDialog(GraphicSelectorState& state, std::uint32_t graphic, std::filesystem::path libraryPath);

  void OnChangeNumber();

 protected:
  bool onHelp(const HELPINFO& info) override;  // F1: the tool's own topic
  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;
  bool onMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void onOK() override;
  bool windowSizeAt(UINT dpi, SIZE& size) const override;

 private:
  // The arrows' position; false when the edit holds no position in range.
  bool position(std::uint32_t& value) const;
  // The picture of `graphic` and its name; a number past the library has no
  // picture.
  void show(std::uint32_t graphic);
  // The picture of state_.shownBitmapId, or none.
  void showPicture(bool any = true);
  void releasePicture();
  // How much the picture frame grows at `dpi` beyond what the template
  // makes of it, so that the largest picture fits it at the factor the
  // scale calls for (or at the largest factor for which the grown window
  // still fits its monitor's work area).
  SIZE frameGrowthAt(UINT dpi) const;
  // Lays the controls laid out from the template at the window's scale out
  // again with the grown frame: the frame wider and taller, the column
  // under it moved down and kept in the middle, the window as much larger
  // (about its centre, or from its top-left corner when it was just placed
  // by a change of scale).
  void makeRoomForPicture(bool aboutCentre);

  GraphicSelectorState& state_;
  std::uint32_t graphic_;
  std::filesystem::path libraryPath_;
  HBITMAP picture_ = nullptr;  // the picture shown, ours to release
  bool opening_ = false;       // the number is being written for the record's graphic
  bool shownAny_ = false;      // a picture of the library is shown
};

// The position the selector opens on for a record's graphic: its low 16 bits
// as the arrows take them, moved to the nearest end of 0 to 226.
std::uint32_t openingPosition(std::uint32_t graphic);

}  // namespace kve
