/*
 * Runs the Custom Unique Item dialog: it fills the unique list and the create-as list, keeps OK
 * enabled only while the unique selection is a listed entry, and on OK rewrites the held item
 * through makeCustomUnique with the values of both chosen entries before closing.
 */
#include "custom_unique_dialog.h"

#include "help.h"
#include "item_tools.h"
#include "item_tools_data.h"
#include "resource.h"
#include "tool_lists.h"

namespace kve {
namespace {

constexpr ui::Command<CCustomUniqueDialog> kCommands[] = {
    {CBN_SELCHANGE, IDC_CUSTOM_UNIQUE, &CCustomUniqueDialog::OnSelChangeUnique},
};

}  // namespace

// item_ is a reference, so the caller's record must outlive the dialog; onOK writes into it
// directly.
CCustomUniqueDialog::CCustomUniqueDialog(ItemRecord& item) : Dialog(IDD_CUSTOM_UNIQUE), item_(item) {}

BOOL CCustomUniqueDialog::onInitDialog() {
  setIcons(LoadIconA(instance(), MAKEINTRESOURCEA(IDI_CHARACTER)));
  const ui::ComboBox uniques = combo(IDC_CUSTOM_UNIQUE);
  fillList(uniques, tool_lists::unique);
  // A uniqueItem no entry carries is shown by an entry of its own, which
  // makes nothing: OK waits for a pick.
  showStoredValue(uniques, tool_lists::unique, item_);
  const ui::ComboBox kinds = combo(IDC_CREATE_AS);
  fillList(kinds, tool_lists::createAs);
  // The kind list opens on its first entry, so only the unique list decides whether OK is enabled.
  kinds.select(0);
  enableOk();
  return TRUE;
}

bool CCustomUniqueDialog::onCommand(UINT code, int id) { return ui::dispatch(*this, kCommands, code, id); }

void CCustomUniqueDialog::enableOk() {
  // Checked once at opening and again after each change of the unique selection, so the extra
  // entry for an unlisted stored value leaves OK disabled.
  EnableWindow(item(IDOK), isListedEntry(tool_lists::unique, combo(IDC_CUSTOM_UNIQUE).selection()));
}

void CCustomUniqueDialog::OnSelChangeUnique() { enableOk(); }

void CCustomUniqueDialog::onOK() {
  const int unique = combo(IDC_CUSTOM_UNIQUE).selection();
  const int kind = combo(IDC_CREATE_AS).selection();
  if (!isListedEntry(tool_lists::unique, unique) || kind < 0) return;  // nothing to make yet
  makeCustomUnique(item_, tool_lists::unique.entryValue(static_cast<std::size_t>(unique)),
                   tool_lists::createAs.entryValue(static_cast<std::size_t>(kind)));
  endDialog(IDOK);
}

bool CCustomUniqueDialog::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("make_combo"));
  return true;
}

}  // namespace kve
