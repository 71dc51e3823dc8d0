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

#include "character_window.h"
#include "character_window_host.h"
#include "dialog.h"
#include "editor_state.h"
#include "form_fields.h"
#include "form_lists.h"
#include "item_file.h"
#include "item_lists.h"
#include "recent_files.h"
#include "save_changes_dialog.h"
#include "tooltip.h"
#include "versions_window.h"

namespace kve {

class CItemEditorDialog : public ui::Dialog, public CharacterWindowHost, public VersionsWindowHost {
 public:
  // Runs at the end of the form's opening (command-line file, registration);
  // its result is the result of the opening.
  using StartupWork = std::function<BOOL(CItemEditorDialog&)>;

  explicit CItemEditorDialog(EditorState& state, StartupWork startup = {});
  ~CItemEditorDialog() override;

  EditorState& state() { return state_; }
  HICON icon() const { return icon_; }

  // Puts the whole current item into the form. Showing never changes the item.
  void OnRefresh();
  // What a field's mark says: the item check's findings in it, one sentence
  // a line; empty when its mark is hidden (for the tests).
  std::string markText(int markId) const;
  // Marks the current slot in the Character menu while a character is
  // loaded: a radio check on its entry and a check on its submenu's entry.
  void showCurrentSlot();

  // File menu
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnExit();

  // Edit menu: each change to the item or the character is one step.
  void OnUndo();
  void OnRedo();

  // Opens an item file or a character file as File > Open and Character >
  // Open Character do after their dialog (a recent file, a dropped file),
  // asking first about work they would drop. False when nothing was opened.
  bool openItemFile(const std::filesystem::path& path);
  bool openCharacterFile(const std::filesystem::path& path, bool ask = true);
  // A file dropped on the form: an item file is opened, a character file
  // opened as a character; anything else gets Open's message.
  void openDroppedFile(const std::filesystem::path& path);

  // Asks about every changed document before the program would end: false
  // when the player cancelled or a save failed, and nothing may end.
  bool askBeforeEnding();

  // The form's keys (Ctrl+Z, Ctrl+Y, Ctrl+E) for a message of the form's
  // thread; true when it was one of them and has been handled.
  bool translateKey(const MSG& msg);
  // Passes the mouse's messages of a mark on to the marks' tooltip.
  void relayToMarks(const MSG& msg);

  // What the character window shows and asks (see character_window_host.h).
  // Every change stores the form's item into the current slot first, is one
  // step, and leaves the form showing the current slot's item; when the
  // form's item moved, the current slot follows it.
  ItemRecord slotItem(int slot) const override;
  int currentSlot() const override;
  std::wstring characterWindowTitle() const override;
  void showSlot(int slot) override;
  void moveItem(int from, int to) override;
  void copyItem(int from, int to) override;
  void clearSlot(int slot) override;
  void pasteItem(const ItemRecord& item, int slot) override;
  void importItem(int slot) override;
  void exportItem(int slot) override;
  void dropFilesOnSlot(const std::vector<std::filesystem::path>& files, int slot) override;
  void characterWindowClosed() override {}
  // What the versions window asks (see versions_window.h); slotItem and
  // pasteItem are the character window's. Each change is one step.
  ItemRecord formItem() const override { return state_.item; }
  void takeBackItem(const ItemRecord& item) override;
  bool openCharacterVersion(const CharacterImage& image) override;
  bool openItemVersion(const ItemRecord& item) override;
  // File > Versions... and Character > Versions....
  void OnFileVersions();
  void OnCharacterVersions();

  // The character window, open or not (for the tests and the bench).
  CCharacterWindow& characterWindow() { return characterWindow_; }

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
  bool onHelp(const HELPINFO& info) override;
  // Enter and Esc do not close the form; the close box, Alt+F4, the system
  // menu's Close and Exit do.
  void onOK() override {}
  void onCancel() override {}

 private:
  // ---- changes, steps and questions
  // The state the history keeps, and going back to one.
  EditorSnapshot snapshot();
  void restore(const EditorSnapshot& s);
  // Runs `change`; when it changed the item or the character, what was
  // there before becomes one step of the history.
  template <class Change>
  void asStep(Change&& change);
  bool changedSince(const EditorSnapshot& before) const;
  // Ends a run of typing in one field, which is one step.
  void endTyping();
  // Title, the character window's title, the Edit menu: what shows changes.
  void showChanges();
  // Asks whether to save the item or the character; false: stop.
  bool askAboutItem();
  bool askAboutCharacter();
  bool askToSave(const std::wstring& document, bool (CItemEditorDialog::*save)());
  template <class Tool>
  void runItemTool();
  // The document's own save, as the question's Save runs it; false when it
  // did not happen.
  bool saveItemDocument();
  bool saveCharacterDocument();
  // Before a save over `path`: false when another program changed it since
  // kve read or wrote it and the player says not to replace it.
  bool mayReplace(const std::filesystem::path& path);
  bool saveItemAs(const std::filesystem::path& path, ItemFileFormat format);
  bool saveCharacterAs(const std::filesystem::path& path);
  std::optional<std::filesystem::path> askCharacterFile();
  bool readItemFileIntoForm(const std::filesystem::path& path);
  void showRecentFiles();
  void openRecent(int command);
  // A change of the character's slots by the one rule above: `edit` changes
  // the image and returns the slot that now holds the form's item.
  template <class Edit>
  void editSlots(Edit&& edit);
  // An item file read into slot `slot` (Import Item of a cell, a dropped file).
  void importInto(int slot, const std::filesystem::path& path);
  // The control's window, looked up once for the form's life.
  HWND control(int id);
  // Refresh puts a text, number or list entry into a control only when the
  // control does not show it already. What an edit shows is known without
  // asking it while it still holds the text the form last put in.
  void showText(int id, const std::string& text);
  void showNumber(int id, std::int32_t value);
  void showField(const FormField& f);
  void storeField(const FormField& f);
  // The marks beside the fields: each shown with the item check's findings
  // in its field as its tooltip, or hidden. Called with every change.
  void makeMarks();
  void makeMarkTips();
  void showMarks();
  void showTitle();
  // The item file that Save As or Export Item writes, asked for with the
  // item's name offered; a name that is not .KVE or .ITM is reported.
  struct ItemFileTarget {
    std::filesystem::path path;
    ItemFileFormat format;
  };
  std::optional<ItemFileTarget> askItemFileTarget(UINT filter);

  EditorState& state_;
  StartupWork startup_;
  HICON icon_ = nullptr;
  bool showing_ = false;  // Refresh is putting the item into the form
  int markedSlot_ = -1;   // the slot the Character menu marks; -1: none
  std::unordered_map<int, HWND> controls_;
  // The text the form last put into each edit, while no change notice has
  // come from that edit since; absent: ask the edit.
  std::unordered_map<int, std::string> putTexts_;
  FormLists lists_;
  ui::Tooltip markTips_;
  std::unordered_map<int, std::string> marks_;  // what each mark shows; absent: hidden
  int typingIn_ = 0;      // the field whose run of typing is the last step; 0: none
  HACCEL keys_ = nullptr;
  HHOOK keyHook_ = nullptr;
  RecentFiles recentItems_;
  RecentFiles recentCharacters_;
  CCharacterWindow characterWindow_;
};

}  // namespace kve
