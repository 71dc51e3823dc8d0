// The main form: every field of the current item in its own control, every
// change written straight into the item, and the menu of file, character and
// tool commands.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <unordered_map>

#include "dialog.h"
#include "editor_state.h"
#include "form_fields.h"
#include "item_file.h"
#include "item_lists.h"

namespace kve {

class CItemEditorDialog : public ui::Dialog {
 public:
  // Runs at the end of the form's opening (command-line file, registration);
  // its result is the result of the opening.
  using StartupWork = std::function<BOOL(CItemEditorDialog&)>;

  explicit CItemEditorDialog(EditorState& state, StartupWork startup = {});

  EditorState& state() { return state_; }
  HICON icon() const { return icon_; }

  // Puts the whole current item into the form. Showing never changes the item.
  void OnRefresh();
  // Marks the current slot in the Character menu while a character is
  // loaded: a radio check on its entry and a check on its submenu's entry.
  void showCurrentSlot();

  // File menu
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnExit();

  // Character menu
  void OnOpenCharacter();
  void OnSaveCharacter();
  void OnImportItem();
  void OnExportItem();
  void selectSlot(int slot);
  void OnCharacterEditor();
  void OnExtensions();

  // Item tools, About and help.
  void OnMakeEar();
  void OnMakeComboItem();
  void OnSeedEditor();
  void OnGraphicSelector();
  void OnHelpTopics();
  void OnAbout();
  void OnDestroyForm();

 protected:
  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;
  bool onMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  // Enter and Esc do not close the form; the close box, Alt+F4, the system
  // menu's Close and Exit do.
  void onOK() override {}
  void onCancel() override {}

 private:
  void fillLists();
  void fitListWidths();
  // The control's window, looked up once for the form's life.
  HWND control(int id);
  // Refresh puts a text, number or list entry into a control only when the
  // control does not show it already.
  void showText(int id, const std::string& text);
  void showNumber(int id, std::int32_t value);
  void showEntry(int id, int position);
  void showField(const FormField& f);
  void storeField(const FormField& f);
  void showTitle();
  void saveItemTo(const std::filesystem::path& path, ItemFileFormat format);
  // The item file that Save As or Export Item writes, asked for with the
  // item's name offered; a name that is not .KVE or .ITM is reported.
  struct ItemFileTarget {
    std::filesystem::path path;
    ItemFileFormat format;
  };
  std::optional<ItemFileTarget> askItemFileTarget(const char* filter);

  EditorState& state_;
  StartupWork startup_;
  HICON icon_ = nullptr;
  bool showing_ = false;  // Refresh is putting the item into the form
  int markedSlot_ = -1;   // the slot the Character menu marks; -1: none
  std::unordered_map<int, HWND> controls_;
};

}  // namespace kve
