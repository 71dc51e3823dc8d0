// The character window beside the real form: a player's mouse and keys in
// the window change the character's bytes through the form, one Undo step
// each, by the one rule (the form's item goes into its slot first, and the
// current slot follows the form's item when it moves); files dropped on a
// cell and on the form; the window's title, names and frame follow the form.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "character.h"
#include "character_window.h"
#include "editor_fixture.h"
#include "item_file.h"
#include "real_input.h"
#include "resource.h"
#include "slot_card.h"

namespace test {
namespace {

using kve::Field;
using kve::ItemRecord;

constexpr int kHelm = 0;
constexpr int kPlate = 2;
constexpr int kSword = 9;     // Inventory 3
constexpr int kEmpty = 12;    // Inventory 6
constexpr int kPotion = 47;   // Belt 1

ItemRecord named(const char* name, std::uint32_t graphic, int seed) {
  ItemRecord r = patternRecord(seed);
  r.setName(Field::identifiedName, name);
  r.setValue(Field::graphic, graphic);
  return r;
}

// A character of a few items, every other slot empty, each trailer a number
// of its own so that a trailer that moves shows.
Bytes heroFile() {
  Bytes b(kve::kCharacterImageSize, 0);
  std::memcpy(b.data(), kve::kCharacterMagic.data(), kve::kCharacterMagic.size());
  for (std::size_t i = 23; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + 5);
  for (int slot = 0; slot < kve::kSlotCount; ++slot) putSlot(b, slot, ItemRecord{});
  putSlot(b, kHelm, named("Full Helm", 0x4B, 1));
  putSlot(b, kPlate, named("Field Plate", 0x67, 2));
  putSlot(b, kSword, named("Long Sword", 0x3C, 3));
  putSlot(b, kPotion, named("Potion of Healing", 0x20, 4));
  return b;
}

ItemRecord slotOf(const Bytes& image, int slot) {
  ItemRecord r;
  kve::takeSlotItem(image, slot, r);
  return r;
}

class CharacterFormTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    hero_ = dir_ + "\\hero.KVC";
    opened_ = heroFile();
    writeBytes(hero_, opened_);
    commandAnswered(ID_CHARACTER_OPEN, {{hero_}});
    ShowWindow(form(), SW_SHOW);
    command(ID_CHARACTER_EDITOR);
    ASSERT_TRUE(window().isOpen());
    SetForegroundWindow(window().hwnd());
    settle(100);
  }
  void TearDown() override {
    mouseTo({1, 1});
    settle();
    EditorTest::TearDown();
  }

  kve::CCharacterWindow& window() { return form_->characterWindow(); }
  HWND cell(int slot) { return GetDlgItem(window().hwnd(), IDC_FIRST_SLOT_CELL + slot); }
  // The messages as the form's modal loop has them: each through the
  // dialog manager's filter first, as DialogBox's loop passes it.
  void settle(int ms = 60) { pump(ms, [](MSG& m) { return CallMsgFilterW(&m, MSGF_DIALOGBOX) != 0; }); }
  void key(WORD vk, std::initializer_list<WORD> held = {}) {
    pressKey(vk, held);
    settle();
  }
  void drag(int from, int to, std::initializer_list<WORD> held = {}) {
    const POINT a = centreOf(cell(from));
    const POINT b = centreOf(cell(to));
    mouseTo(a);
    settle();
    mouseButton(true, true);
    settle();
    for (int i = 1; i <= 4; ++i) {
      mouseTo({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4});
      settle(30);
    }
    for (WORD h : held) keyDown(h);
    settle();
    mouseButton(true, false);
    settle();
    for (WORD h : held) keyUp(h);
    settle();
  }
  // The character as Save Character writes it now.
  Bytes saved() {
    const std::string path = dir_ + "\\check.KVC";
    DeleteFileW(pathOf(path).c_str());
    commandAnswered(ID_CHARACTER_SAVE, {{path}});
    return readBytes(path);
  }
  // What the opened character becomes after `change`, by the model's own
  // slot functions, as a save writes it.
  template <class Change>
  Bytes expected(Change change) {
    Bytes image = opened_;
    change(std::span<std::uint8_t>(image));
    image.resize(kve::kCharacterSaveSize);
    return image;
  }

  std::string hero_;
  Bytes opened_;
};

// Drags of the real mouse: onto an empty cell the item moves, onto a filled
// one the two swap (the form's item is followed by the current slot), with
// Ctrl a copy; each is one step, and every other byte stays.
TEST_F(CharacterFormTest, DragsMoveSwapAndCopyTheCharactersBytes) {
  ASSERT_EQ(state_.character.currentSlot, kHelm);
  const ItemRecord helm = state_.item;

  drag(kSword, kEmpty);
  EXPECT_EQ(state_.history.steps(), 1u);
  EXPECT_EQ(state_.character.currentSlot, kHelm);
  EXPECT_EQ(windowText(cell(kEmpty)), "Inventory 6: Long Sword");
  EXPECT_EQ(windowText(cell(kSword)), "Inventory 3: Empty");

  drag(kHelm, kPlate);  // the form's item moves: the current slot follows it
  EXPECT_EQ(state_.history.steps(), 2u);
  EXPECT_EQ(state_.character.currentSlot, kPlate);
  EXPECT_EQ(state_.item, helm) << "the form keeps showing the same item";
  EXPECT_NE(title().find("Equipment 3 of *hero.KVC"), std::string::npos) << title();

  drag(kEmpty, kPotion, {VK_CONTROL});
  EXPECT_EQ(state_.history.steps(), 3u);
  EXPECT_EQ(windowText(cell(kPotion)), "Belt 1: Long Sword");

  // Back, step by step, to the bytes opened: unchanged again.
  for (int i = 0; i < 3; ++i) command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.character.currentSlot, kHelm);
  EXPECT_EQ(state_.item, helm);
  EXPECT_EQ(windowText(cell(kSword)), "Inventory 3: Long Sword");
  EXPECT_EQ(title().find('*'), std::string::npos) << title();
  EXPECT_EQ(windowText(window().hwnd()), "Character - hero.KVC");

  // And forth again: the character holds what the model's functions make.
  for (int i = 0; i < 3; ++i) command(ID_EDIT_REDO);
  EXPECT_EQ(saved(), expected([](std::span<std::uint8_t> image) {
              kve::moveSlotItem(image, kSword, kEmpty);
              kve::swapSlotItems(image, kHelm, kPlate);
              kve::copySlotItem(image, kEmpty, kPotion);
            }));
}

// Copy, Paste and Clear from the keyboard in the window; Ctrl+Z there takes
// back the form's steps as well.
TEST_F(CharacterFormTest, CtrlCCtrlVAndDelInTheWindowAndCtrlZThere) {
  SetFocus(cell(kSword));
  key('C', {VK_CONTROL});
  SetFocus(cell(kEmpty));
  key('V', {VK_CONTROL});
  EXPECT_EQ(slotOf(Bytes(state_.character.image.bytes.begin(), state_.character.image.bytes.end()), kEmpty),
            slotOf(opened_, kSword));
  SetFocus(cell(kPotion));
  key(VK_DELETE);
  EXPECT_EQ(state_.history.steps(), 2u);
  EXPECT_EQ(saved(), expected([](std::span<std::uint8_t> image) {
              kve::copySlotItem(image, kSword, kEmpty);
              kve::clearSlotItem(image, kPotion);
            }));
  SetFocus(cell(kPotion));
  key('Z', {VK_CONTROL});
  EXPECT_EQ(windowText(cell(kPotion)), "Belt 1: Potion of Healing");
  key('Z', {VK_CONTROL});
  EXPECT_EQ(windowText(cell(kEmpty)), "Inventory 6: Empty");
  EXPECT_EQ(saved(), expected([](std::span<std::uint8_t>) {}));
}

// A click shows the slot (the slot command); the frame, the menu's mark, the
// title and the cells' names follow the form, whose edits the cell shows.
TEST_F(CharacterFormTest, AClickShowsTheSlotAndTheWindowFollowsTheForm) {
  mouseTo(centreOf(cell(kSword)));
  settle();
  mouseButton(true, true);
  settle();
  mouseButton(true, false);
  settle();
  EXPECT_EQ(state_.character.currentSlot, kSword);
  EXPECT_EQ(text(IDC_IDENTIFIED_NAME), "Long Sword");
  EXPECT_EQ(form_->currentSlot(), kSword);
  setText(IDC_IDENTIFIED_NAME, "Short Sword");
  EXPECT_EQ(windowText(cell(kSword)), "Inventory 3: Short Sword");
  EXPECT_EQ(windowText(window().hwnd()), "Character - *hero.KVC");
  // The card of the current slot is the form's item.
  EXPECT_EQ(kve::slotCardText(kSword, form_->slotItem(kSword)).substr(0, 24), "Inventory 3\nShort Sword\n");
}

// A drop from the shell: an item file on a cell goes into that slot (one
// step), on the form it is opened; a character file opens as a character;
// a file of no known type gets Open's message.
TEST_F(CharacterFormTest, FilesDroppedOnACellAndOnTheForm) {
  const std::string ring = dir_ + "\\Ærin's Ring.ITM";
  const ItemRecord ringItem = named("Ring of Ærin", 0x14, 9);
  writeBytes(ring, itmFile(ringItem));
  auto drop = [](HWND target, const std::string& file, POINT at) {
    const std::wstring name = pathOf(file).wstring();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t));
    auto* d = static_cast<DROPFILES*>(GlobalLock(block));
    d->pFiles = sizeof(DROPFILES);
    d->pt = at;
    d->fWide = TRUE;
    std::memcpy(d + 1, name.c_str(), name.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  };
  POINT onCell = centreOf(cell(kEmpty));
  ScreenToClient(window().hwnd(), &onCell);
  drop(window().hwnd(), ring, onCell);
  EXPECT_EQ(slotOf(Bytes(state_.character.image.bytes.begin(), state_.character.image.bytes.end()), kEmpty),
            ringItem);
  EXPECT_EQ(state_.character.currentSlot, kHelm);
  EXPECT_EQ(state_.history.steps(), 1u);

  drop(form(), ring, {5, 5});
  EXPECT_EQ(state_.item, ringItem) << "opened as File > Open opens it";
  EXPECT_EQ(state_.itemFile, pathOf(ring));

  // A character file: the character holds changes, so it asks first.
  const std::string other = dir_ + "\\other.KVC";
  writeBytes(other, heroFile());
  {
    DialogAnswerer answers({{"", IDNO}});
    drop(form(), other, {5, 5});
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, "Save changes to hero.KVC?");
  }
  EXPECT_EQ(state_.characterFile, pathOf(other));
  EXPECT_EQ(windowText(window().hwnd()), "Character - other.KVC");

  const std::string notes = dir_ + "\\notes.txt";
  writeBytes(notes, Bytes(10, 'x'));
  DialogAnswerer answers(std::vector<Answer>{Answer{}});
  drop(window().hwnd(), notes, onCell);
  ASSERT_EQ(answers.seen().size(), 1u);
  EXPECT_EQ(answers.seen()[0].text, "Unknown item file type: " + notes);
}

// While a dialog of the form waits for an answer, the window waits too.
TEST_F(CharacterFormTest, TheWindowWaitsWhileADialogOfTheFormIsOpen) {
  bool seen = false;
  bool enabledMeanwhile = true;
  TimerScript script([&](int) {
    HWND notice = FindWindowW(L"#32770", L"Hello New User!");
    if (!notice || !IsWindowVisible(notice)) return true;
    seen = true;
    enabledMeanwhile = IsWindowEnabled(window().hwnd()) != FALSE;
    PostMessageW(notice, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return false;
  });
  command(ID_EXTENSIONS);
  ASSERT_TRUE(seen);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(window().hwnd()));
}

}  // namespace
}  // namespace test
