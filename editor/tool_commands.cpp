// The main form's commands that open the item tools, the About box and the
// help file. Each tool writes into the current item only when it ends with
// OK, and only then is the form refreshed.
#include "about_dialog.h"
#include "custom_unique_dialog.h"
#include "ear_maker_dialog.h"
#include "graphics_library.h"
#include "graphics_selector_dialog.h"
#include "help.h"
#include "item_editor_dialog.h"
#include "seed_editor_dialog.h"

namespace kve {

void CItemEditorDialog::OnMakeEar() {
  CEarMakerDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnSeedEditor() {
  CSeedEditorDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnMakeComboItem() {
  CCustomUniqueDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnGraphicSelector() {
  GraphicSelectorState& selector = state_.graphics;
  const std::uint32_t graphic = state_.item.value(Field::graphic);
  selector.selectedGraphic = graphic;
  CGraphicsSelectorDialog dialog(selector, graphic, graphicsLibraryPath());
  if (dialog.doModal(hwnd()) != IDOK) return;
  state_.item.setValue(Field::graphic, selector.selectedGraphic);
  OnRefresh();
}

void CItemEditorDialog::OnAbout() {
  CAboutDialog about;
  about.doModal(hwnd());
}

void CItemEditorDialog::OnHelpTopics() { showHelpContents(hwnd()); }

void CItemEditorDialog::OnDestroyForm() { closeHelp(hwnd()); }

}  // namespace kve
