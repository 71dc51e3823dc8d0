// A host for the character window in tests: 55 items of its own, a current
// slot and a title. It notes every request in words ("move 7 9", "drop -1")
// and carries out moves, copies, clears and pastes on its items as the form
// does, then has the window show the character again.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "character.h"
#include "character_window.h"
#include "character_window_host.h"
#include "item_record.h"

namespace test {

class FakeCharacterHost : public kve::CharacterWindowHost {
 public:
  std::array<kve::ItemRecord, kve::kSlotCount> items{};
  int current = -1;
  std::wstring title = L"Character";
  std::vector<std::string> calls;
  std::vector<std::vector<std::filesystem::path>> drops;  // the files of each drop
  kve::CCharacterWindow* window = nullptr;                // shown again after each change

  kve::ItemRecord slotItem(int slot) const override { return items.at(static_cast<std::size_t>(slot)); }
  int currentSlot() const override { return current; }
  std::wstring characterWindowTitle() const override { return title; }

  void showSlot(int slot) override {
    note("show", slot);
    current = slot;
    changed();
  }
  void moveItem(int from, int to) override {
    note("move", from, to);
    std::swap(at(from), at(to));  // onto an empty slot this is a move
    changed();
  }
  void copyItem(int from, int to) override {
    note("copy", from, to);
    at(to) = at(from);
    changed();
  }
  void clearSlot(int slot) override {
    note("clear", slot);
    at(slot).clear();
    changed();
  }
  void pasteItem(const kve::ItemRecord& item, int slot) override {
    note("paste", slot);
    at(slot) = item;
    changed();
  }
  void importItem(int slot) override { note("import", slot); }
  void exportItem(int slot) override { note("export", slot); }
  void dropFilesOnSlot(const std::vector<std::filesystem::path>& files, int slot) override {
    note("drop", slot);
    drops.push_back(files);
  }
  void characterWindowClosed() override { calls.emplace_back("closed"); }

 private:
  kve::ItemRecord& at(int slot) { return items.at(static_cast<std::size_t>(slot)); }
  void note(const char* what, int a, int b = -1) {
    std::string call(what);
    call += ' ';
    call += std::to_string(a);
    if (b >= 0) {
      call += ' ';
      call += std::to_string(b);
    }
    calls.push_back(call);
  }
  void changed() {
    if (window) window->showCharacter();
  }
};

}  // namespace test
