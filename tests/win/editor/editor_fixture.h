// A fresh editor state and a live main form for each test, plus fixture files
// made from bytes.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialog_answerer.h"
#include "editor_state.h"
#include "item_editor_dialog.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// A record whose every byte differs from its neighbours: reserved ranges are
// non-zero, names have no NUL, bonuses are not multiples of 64.
kve::ItemRecord patternRecord(int seed = 3);
Bytes recordBytes(const kve::ItemRecord& r);

// The control that shows `list` on the form: the control of the row of the
// form's table of fields that names the list; 0 for none.
int listControl(const kve::ItemList& list);

Bytes kveFile(const kve::ItemRecord& r, std::uint32_t trailer = 0);
Bytes itmFile(const kve::ItemRecord& r);
Bytes headerThen(std::size_t headerLength, std::uint8_t fill, const kve::ItemRecord& r);
// A saved character: the magic, a zero byte, then filler; slot k holds
// `slotItem(k)` when given.
Bytes characterFile(std::size_t length, bool withMagic = true);
void putSlot(Bytes& character, int slot, const kve::ItemRecord& r);

// Paths in the tests are UTF-8 texts; the program sees them wide.
std::filesystem::path pathOf(const std::string& utf8);
std::string utf8Of(const std::filesystem::path& path);

void writeBytes(const std::string& path, const Bytes& bytes);
Bytes readBytes(const std::string& path);
bool fileExists(const std::string& path);
// The names in a folder that belong to an unfinished save.
std::vector<std::string> saveLeftovers(const std::string& folder);

// The line a file message adds below its text for the system's error
// `error`: a line break and the system's own words.
std::string reasonLine(DWORD error);

// A new empty folder for one test (UTF-8, no trailing slash).
std::string freshFolder();

// A settings key under HKEY_CURRENT_USER of one test's own, for the user's
// settings (recent files) of a fresh editor state.
std::string freshSettingsKey();

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND form() const { return form_->hwnd(); }
  HWND control(int id) const { return GetDlgItem(form(), id); }

  // The user types `keys` into an edit, one WM_CHAR each.
  void type(int id, const std::string& keys);
  // The program or the user replaces an edit's whole text.
  void setText(int id, const std::string& text);
  std::string text(int id) const;
  // The user picks list entry `position`.
  void pick(int id, int position);
  int selection(int id) const;
  std::string shown(int id) const;  // the text the list shows
  // A menu command.
  void command(int id);
  // A menu command whose dialogs are answered in order; returns what was seen.
  std::vector<SeenDialog> commandAnswered(int id, std::vector<Answer> answers);
  std::string title() const;

  kve::EditorState state_;
  std::unique_ptr<kve::CItemEditorDialog> form_;
  std::string dir_;
  std::string store_;  // the store of versions its saves keep
};

}  // namespace test
