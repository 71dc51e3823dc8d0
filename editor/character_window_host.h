// What the character window shows and what it asks of the form. The main
// form is the host in the program; a test may give another.
//
// The window never changes a slot itself: every change goes to the host,
// which stores the form's item into the current slot first, makes the change
// through the model's slot functions as one undoable step, shows the current
// slot's item on the form and then calls CCharacterWindow::showCharacter().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "item_record.h"

namespace kve {

class CharacterWindowHost {
 public:
  virtual ~CharacterWindowHost() = default;

  // ---- what the window shows ------------------------------------------------

  // The item of slot 0..54 as Save Character would write it: for the current
  // slot, the item on the form.
  virtual ItemRecord slotItem(int slot) const = 0;
  // The slot whose item the form shows; -1 while no character is loaded.
  virtual int currentSlot() const = 0;
  // The window's title: "Character", or "Character - hero.KVC" once the
  // character has a file, with "*" before the file name while it is changed.
  virtual std::wstring characterWindowTitle() const = 0;

  // ---- what the window asks -------------------------------------------------

  // The slot command of `slot` (click, Enter, double-click, Show).
  virtual void showSlot(int slot) = 0;
  // A drag without Ctrl: onto an empty slot the item moves, onto a filled one
  // the two swap. `from` == `to` does nothing.
  virtual void moveItem(int from, int to) = 0;
  // A drag with Ctrl: `to` gets a copy of `from`'s item, its own is replaced.
  virtual void copyItem(int from, int to) = 0;
  // Clear (Del): the slot's item becomes all zero.
  virtual void clearSlot(int slot) = 0;
  // Paste (Ctrl+V): the slot's item becomes `item`.
  virtual void pasteItem(const ItemRecord& item, int slot) = 0;
  // Import Item... and Export Item... of a cell's menu: each asks for its item
  // file as the Character menu's commands do.
  virtual void importItem(int slot) = 0;
  virtual void exportItem(int slot) = 0;
  // Files dropped from the shell on a cell: an item file is imported into
  // that slot, a character file opened as a character; anything else gets
  // the message File > Open gives. Only the first file is taken. `slot` is
  // -1 for files dropped elsewhere in the window, which the form takes as
  // dropped on itself.
  virtual void dropFilesOnSlot(const std::vector<std::filesystem::path>& files, int slot) = 0;
  // The user closed the window (its close box, Esc, Alt+F4).
  virtual void characterWindowClosed() = 0;
};

}  // namespace kve
