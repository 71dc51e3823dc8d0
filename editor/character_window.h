// The character window: the character's 55 slots at a glance, each a cell
// showing its item's picture, in three groups (Equipment, Inventory, Belt).
// A modeless window owned by the form. It never changes a slot itself: what
// the user does in it goes to its host (character_window_host.h), which
// makes the change and calls showCharacter().
//
// What the user does in it:
//   - click, Enter, double-click, or Show in a cell's menu: show the slot;
//   - drag a cell onto another: move (swap with a filled one); with Ctrl held
//     at the drop: copy. Esc or the right button during the drag cancels it;
//     a drop outside every cell does nothing. The drag begins only past the
//     system's drag distance, so a click stays a click;
//   - a cell's menu (right button, Shift+F10, the menu key): Show, Copy,
//     Paste, Clear, Import Item..., Export Item...;
//   - arrows, Home and End move between the cells, Tab between the groups;
//     Ctrl+C copies the item (clipboard format kItemClipboardFormat, the 368
//     bytes, and its name as text), Ctrl+V pastes one, Del clears the slot;
//     Copy, Clear and Export do nothing on an empty cell;
//   - resting the mouse on a cell, or reaching it by keyboard, shows its card;
//   - files dropped from the shell: on a cell, for that slot; elsewhere in the
//     window, slot -1.
//
// How the form wires it:
//   - one CCharacterWindow for the form's life, with the form as its host:
//     a member of the form, so that it never outlives the host or the
//     editor state it reads. When the form's window goes, the character
//     window goes with it (without characterWindowClosed). The host never
//     destroys the object from inside one of its calls (it may close() it);
//   - Character Editor (Ctrl+E): open(form); open again brings it forward;
//   - after every change of a slot, the current slot or the file:
//     showCharacter(), which does nothing while the window is closed;
//   - the keys: while it is open, the window watches the messages of every
//     dialog-manager loop of its thread (a WH_MSGFILTER hook, removed when it
//     closes), so Tab, Esc, Enter and the arrows work in it while the form
//     runs modally (DialogBox's loop). A program that runs a GetMessage loop
//     of its own calls translate(msg) for each message first, and skips
//     TranslateMessage and DispatchMessage when it returns true.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <filesystem>
#include <string>

#include "character.h"
#include "character_layout.h"
#include "character_window_host.h"
#include "dialog.h"
#include "graphic_selector_state.h"
#include "graphics_library.h"
#include "item_record.h"
#include "slot_cell_paint.h"
#include "slot_cell_window.h"
#include "tooltip.h"

namespace kve {

// The clipboard format of an item: its 368 bytes.
inline constexpr const wchar_t* kItemClipboardFormat = L"Quorvale Item Record";

// Where the window's place is remembered, under the user's settings key.
inline constexpr const char* kCharacterWindowLeft = "Character Window Left";
inline constexpr const char* kCharacterWindowTop = "Character Window Top";

class CCharacterWindow : private ui::Dialog, private SlotCellOwner {
 public:
  // `graphics` holds the picture library, loaded once for the program and
  // shared with the graphic selector; `userSettingsKey` is the key under
  // HKEY_CURRENT_USER where the window's place is kept.
  CCharacterWindow(CharacterWindowHost& host, GraphicSelectorState& graphics, std::string userSettingsKey,
                   std::filesystem::path libraryPath = graphicsLibraryPath());
  ~CCharacterWindow() override;

  // Makes the window, owned by `owner`, and shows the character; when it is
  // open already, brings it to the front. nullptr when it cannot be made.
  HWND open(HWND owner);
  // Reads every slot, the current slot and the title from the host again,
  // and sets anew only what now differs from what the window shows: the
  // name, card and picture of each cell whose item changed, the frame of the
  // current slot where it moved, the title when it is another.
  void showCharacter();
  // Closes the window (the host's own doing: characterWindowClosed is not
  // called). Its place is remembered.
  void close();
  bool isOpen() const { return hwnd() != nullptr; }
  using ui::Dialog::hwnd;

  // Runs a message of the window through its dialog keys (Tab, Esc, Enter,
  // the arrows); true when it was handled and must not be dispatched. For a
  // message loop of the program's own; the dialog-manager loops of the
  // thread are watched without it while the window is open.
  bool translate(MSG& msg);

 private:
  // ---- the window
  BOOL onInitDialog() override;
  bool onMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  bool onHelp(const HELPINFO& info) override;  // F1: the window's own topic
  bool windowSizeAt(UINT dpi, SIZE& size) const override;
  void onOK() override {}
  void onCancel() override { closeByUser(); }
  void closeByUser();
  void onDropFiles(HDROP drop);
  void onDestroy();

  // ---- layout (character_window.cpp)
  void makeCells(const CharacterLayout& layout);
  CharacterLayout layoutAt(UINT dpi, HMONITOR monitor) const;
  void applyLayout(const CharacterLayout& layout);
  void placeWindow(HWND owner);
  void rememberPlace() const;

  // ---- the cells (character_window_cells.cpp)
  bool onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT cellDialogCode(const MSG* msg) const;
  bool onCellKey(int slot, UINT key);
  void onCellFocus(int slot);
  void paintCell(HDC dc, int slot) override;
  void focusCell(int slot);
  int slotOfCell(HWND window) const { return kve::slotOfCell(hwnd(), window); }
  HWND cell(int slot) const { return cells_[static_cast<std::size_t>(slot)]; }
  void redrawCell(int slot) const;

  // ---- dragging (character_window_cells.cpp)
  void beginPress(int slot, POINT screen);
  void followPress(POINT screen);
  void endPress(POINT screen, bool copy);
  void cancelPress();
  int slotAtScreen(POINT screen) const;

  // ---- commands (character_window.cpp)
  void showCellMenu(int slot, LPARAM where);
  void runCellCommand(int id, int slot);
  void showSlot(int slot) { host_.showSlot(slot); }
  void copySlot(int slot);
  void pasteIntoSlot(int slot);
  void clearSlot(int slot);
  void importIntoSlot(int slot) { host_.importItem(slot); }
  void exportSlot(int slot);
  bool isEmptySlot(int slot) const;

  // ---- the cell's name and card (character_window.cpp), of the item it shows
  std::wstring cellName(int slot) const;
  std::wstring cardOf(int slot) const;
  void showCardBeside(int slot);

  CharacterWindowHost& host_;
  GraphicSelectorState& graphics_;
  std::string settingsKey_;
  std::filesystem::path libraryPath_;

  std::array<HWND, kSlotCount> cells_{};
  std::array<ItemRecord, kSlotCount> items_{};  // what each cell shows
  int current_ = -1;
  CharacterLayout layout_;
  SlotPictures pictures_;
  ui::Tooltip card_;
  bool opening_ = false;    // open() is making the window
  bool translating_ = false;

  struct Press {
    int from = -1;          // the cell pressed; -1: no press
    POINT start{};          // where, on the screen
    bool dragging = false;  // moved past the drag distance
    int target = -1;        // the cell under the mouse while dragging
    bool copy = false;      // Ctrl held
  };
  Press press_;
  bool swallowRightUp_ = false;  // the right button cancelled a drag: its release opens no menu
};

}  // namespace kve
