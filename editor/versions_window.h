// The versions window: the versions of the item's file or the character's
// file that the store keeps, newest first, each with when it was replaced,
// its size, and what the next newer one changed in it (for the newest: the
// file as it is on the disk now). A chosen version of a character is shown
// in the grid of the character window, each slot that differs from the
// character now marked (a ring and a slashed box, and named in the text
// beside the list), each cell's card comparing the slot then and now. An
// item's version is told in the same text, against the item on the form.
//
//   - Take Back: the chosen slot's item (a character) or the version's item
//     (an item file) goes into the character or onto the form, one step;
//   - Open: the whole character or item becomes the version's, after the
//     question about unsaved changes; the document keeps its file name, so
//     that a later save writes (and keeps a version of) the file;
//   - F1: its topic of the guide.
//
// A modal window owned by the form. It changes nothing itself: Take Back and
// Open go to its host, the form, which makes them steps of the history and
// shows them; nothing is saved.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "character.h"
#include "character_layout.h"
#include "dialog.h"
#include "graphic_selector_state.h"
#include "graphics_library.h"
#include "item_file.h"
#include "item_record.h"
#include "slot_cell_paint.h"
#include "slot_cell_window.h"
#include "tooltip.h"
#include "versions.h"

namespace kve {

struct EditorState;

class VersionsWindowHost {
 public:
  virtual ~VersionsWindowHost() = default;
  // The item of slot 0..54 as Save Character would write it now.
  virtual ItemRecord slotItem(int slot) const = 0;
  // The item on the form now.
  virtual ItemRecord formItem() const = 0;
  // Take Back of a slot: the slot's item becomes `item`, as one step.
  virtual void pasteItem(const ItemRecord& item, int slot) = 0;
  // Take Back of an item file's version: the form's item becomes `item`, as
  // one step.
  virtual void takeBackItem(const ItemRecord& item) = 0;
  // Open: after the question about unsaved changes, the character's image
  // or the form's item becomes the version's, as one step; false when the
  // player cancelled, or a save the answer asked for failed.
  virtual bool openCharacterVersion(const CharacterImage& image) = 0;
  virtual bool openItemVersion(const ItemRecord& item) = 0;
};

// Which document's versions a window shows.
enum class VersionsOf { Item, Character };

// File > Versions... (the item's file) and Character > Versions...: the
// window, owned by `owner`, or the message that says why there is none to
// show ("No versions of hero.KVC are kept.", a document with no file yet,
// a store that cannot be read).
void showVersions(HWND owner, VersionsWindowHost& host, EditorState& state, VersionsOf of);

// The two commands greyed while their document has no file.
void showVersionCommands(HMENU bar, const EditorState& state);

class CVersionsWindow : private ui::Dialog, private SlotCellOwner {
 public:
  // `versions`: the file's versions, newest first, at least one.
  CVersionsWindow(VersionsWindowHost& host, GraphicSelectorState& graphics, std::filesystem::path file,
                  VersionsOf of, std::vector<KeptVersion> versions,
                  std::filesystem::path libraryPath = graphicsLibraryPath());
  ~CVersionsWindow() override;

  // Runs modally; returns when the player closes it or a version was opened.
  void run(HWND owner) { doModal(owner); }

 private:
  struct Version {
    KeptVersion kept;
    std::vector<std::uint8_t> bytes;  // the whole version, when it could be read
    bool whole = false;
    std::string change;  // what the next newer one changed in it
  };

  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;
  bool onMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  bool onHelp(const HELPINFO& info) override;
  bool windowSizeAt(UINT dpi, SIZE& size) const override;
  void onOK() override {}

  // ---- the list and the text beside it
  void readVersions();
  void fillList();
  void showChosen();
  void showButtonsAndText();
  std::wstring detailsText() const;
  std::wstring slotCardText(int slot, const ItemRecord& then) const;
  void takeBack();
  void openVersion();
  const Version* chosen() const;
  std::optional<ItemRecord> chosenItem() const;  // an item file's record

  // ---- the grid of a character's version
  bool showsGrid() const { return of_ == VersionsOf::Character; }
  CharacterLayout layoutAt(UINT dpi) const;
  void applyLayout(const CharacterLayout& layout);
  void makeCells();
  bool onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void chooseSlot(int slot);
  void paintCell(HDC dc, int slot) override;
  HWND cell(int slot) const { return cells_[static_cast<std::size_t>(slot)]; }

  VersionsWindowHost& host_;
  GraphicSelectorState& graphics_;
  std::filesystem::path file_;
  VersionsOf of_;
  std::optional<ItemFileFormat> format_;  // an item file's, by its name
  std::filesystem::path libraryPath_;
  std::vector<Version> versions_;

  // What the grid shows: the chosen version's items, and which differ from now.
  std::array<ItemRecord, kSlotCount> items_{};
  std::array<bool, kSlotCount> differs_{};
  bool imageShown_ = false;  // the chosen version is a whole character
  CharacterImage image_;
  int chosenSlot_ = 0;
  std::array<HWND, kSlotCount> cells_{};
  CharacterLayout layout_;
  SlotPictures pictures_;
  ui::Tooltip card_;
};

}  // namespace kve
