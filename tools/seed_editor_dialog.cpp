/*
 * Shows the item's seed, createInfo and baseItem as signed numbers when opened, writes them back
 * through setSeedNumbers on OK, and opens the tool's help topic on F1.
 */
#include "seed_editor_dialog.h"

#include "help.h"
#include "item_tools.h"
#include "resource.h"

namespace kve {

CSeedEditorDialog::CSeedEditorDialog(ItemRecord& item) : Dialog(IDD_SEED_EDITOR), item_(item) {}

BOOL CSeedEditorDialog::onInitDialog() {
  setIcons(LoadIconA(instance(), MAKEINTRESOURCEA(IDR_MAINFRAME)));
  setItemInt(IDC_SEED, item_.signedValue(Field::seed));
  setItemInt(IDC_CREATE_INFO, item_.signedValue(Field::createInfo));
  setItemInt(IDC_BASE_ITEM, item_.signedValue(Field::baseItem));
  return TRUE;
}

void CSeedEditorDialog::onOK() {
  setSeedNumbers(item_, itemInt(IDC_SEED), itemInt(IDC_CREATE_INFO), itemInt(IDC_BASE_ITEM));
  endDialog(IDOK);
}

bool CSeedEditorDialog::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("seed_editor"));
  // Returning true makes Dialog::handle report WM_HELP as handled.
  return true;
}

}  // namespace kve
