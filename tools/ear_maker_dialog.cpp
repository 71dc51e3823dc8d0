/*
 * Runs the ear maker: it offers the ear classes, a name limited to what the name field holds, and
 * a level, all starting from the ear defaults. On OK it rewrites the held item through makeEar.
 */
#include "ear_maker_dialog.h"

#include "help.h"
#include "item_tools.h"
#include "item_tools_data.h"
#include "resource.h"
#include "tool_lists.h"

namespace kve {

// The item is held by reference and is changed only in onOK.
CEarMakerDialog::CEarMakerDialog(ItemRecord& item) : Dialog(IDD_EAR_MAKER), item_(item) {}

BOOL CEarMakerDialog::onInitDialog() {
  setIcons(LoadIconA(instance(), MAKEINTRESOURCEA(IDI_EAR)));
  ui::ComboBox classes = combo(IDC_EAR_CLASS);
  fillList(classes, tool_lists::earClass);
  classes.select(static_cast<int>(ear::kDefaultClass));
  // "Ear of " and the name must fit the 63 characters of the name field.
  SendDlgItemMessageA(hwnd(), IDC_EAR_NAME, EM_LIMITTEXT, ear::kMaxNameLength, 0);
  setItemText(IDC_EAR_NAME, ear::kDefaultName);
  setItemInt(IDC_EAR_LEVEL, ear::kDefaultLevel);
  return TRUE;
}

void CEarMakerDialog::onOK() {
  const ui::ComboBox classes = combo(IDC_EAR_CLASS);
  const int choice = classes.selection();
  // With no class selected, the graphic comes from the default class's entry, the same one the
  // dialog opened on.
  const std::uint32_t graphic =
      tool_lists::earClass.entryValue(choice >= 0 ? static_cast<std::size_t>(choice) : ear::kDefaultClass);
  makeEar(item_, itemText(IDC_EAR_NAME, kNameMaxLength), itemInt(IDC_EAR_LEVEL), graphic);
  endDialog(IDOK);
}

bool CEarMakerDialog::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("make_ear"));
  return true;
}

}  // namespace kve
