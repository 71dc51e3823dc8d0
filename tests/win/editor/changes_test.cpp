// Nothing lost without a question: which document is changed (by its bytes),
// the title's mark, the questions before work would be dropped and each of
// their answers, Undo and Redo over every kind of step, a file changed on the
// disk behind kve's back, and the recent files.
#include <windows.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "character.h"
#include "documents.h"
#include "editor_fixture.h"
#include "files.h"
#include "item_file.h"
#include "item_lists.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

kve::ItemRecord slotOf(const kve::EditorState& s, int slot) {
  kve::ItemRecord r;
  kve::takeSlotItem(s.character.image.bytes, slot, r);
  return r;
}

// A character whose slot k holds an item with armour 100 + k.
Bytes heroFile() {
  Bytes b = characterFile(kve::kCharacterImageSize);
  for (int k = 0; k < kve::kSlotCount; ++k) {
    kve::ItemRecord r = patternRecord(k);
    r.setSignedValue(Field::armor, 100 + k);
    putSlot(b, k, r);
  }
  return b;
}

class ChangesTest : public EditorTest {
 protected:
  std::string hero() const { return dir_ + "\\hero.KVC"; }
  std::string sword() const { return dir_ + "\\sword.KVE"; }

  void openHero() {
    writeBytes(hero(), heroFile());
    commandAnswered(ID_CHARACTER_OPEN, {{hero()}});
    ASSERT_EQ(state_.characterFile, pathOf(hero()));
  }
  void openSword() {
    writeBytes(sword(), kveFile(patternRecord(40)));
    commandAnswered(ID_FILE_OPEN, {{sword()}});
    ASSERT_EQ(state_.itemFile, pathOf(sword()));
  }
  // What the editor holds: the item, the character and the current slot.
  struct Held {
    kve::ItemRecord item;
    std::array<std::uint8_t, kve::kCharacterImageSize> image;
    int slot;
    friend bool operator==(const Held&, const Held&) = default;
    // A failure names what differs in a few words, not 21 KB of bytes.
    friend void PrintTo(const Held& h, std::ostream* os) {
      std::size_t sum = 0;
      for (std::size_t i = 0; i < h.image.size(); ++i) sum = sum * 31 + h.image[i];
      *os << "{slot " << h.slot << ", armor " << h.item.signedValue(Field::armor) << ", image #" << sum << "}";
    }
  };
  Held held() const { return {state_.item, state_.character.image.bytes, state_.character.currentSlot}; }
  // The same with the character as a save would write it: a save that fails
  // has still stored the form's item into its slot, which changes nothing a
  // save writes.
  Held asSaved() const { return {state_.item, kve::characterAsSaved(state_).bytes, state_.character.currentSlot}; }

  // A message to the form with its questions answered in order.
  std::vector<SeenDialog> sendAnswered(UINT message, std::vector<Answer> answers, LRESULT* result = nullptr) {
    DialogAnswerer answerer(std::move(answers));
    const LRESULT r = SendMessageW(form(), message, 0, 0);
    if (result) *result = r;
    EXPECT_EQ(answerer.unused(), 0u) << "a dialog that the test expected did not appear";
    return answerer.seen();
  }
  LRESULT queryResult_ = 0;
  // A fresh editor, as at a new start, for the next case of a table.
  void restart() {
    TearDown();
    state_ = kve::EditorState{};
    SetUp();
  }
  // The identified name as the form shows it (at most 63 characters).
  std::string shownName() const { return state_.item.name(Field::identifiedName).substr(0, 63); }
  bool undoEnabled() const { return menuEnabled(ID_EDIT_UNDO); }
  bool redoEnabled() const { return menuEnabled(ID_EDIT_REDO); }
  bool menuEnabled(int id) const {
    return (GetMenuState(GetMenu(form()), static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
  }
};

// ---- changed means different bytes ----------------------------------------------------

TEST_F(ChangesTest, AnEditAndItsUndoMarkAndUnmarkTheDocument) {
  openHero();
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - " + shownName() + " - Equipment 1 of hero.KVC");
  setText(IDC_ARMOR, "5");
  EXPECT_NE(title().find(" of *hero.KVC"), std::string::npos) << title();
  // The same bytes again by hand: unchanged, no flag remembers the edit.
  setText(IDC_ARMOR, "100");
  EXPECT_EQ(title().find('*'), std::string::npos) << title();
  setText(IDC_ARMOR, "7");
  command(ID_EDIT_UNDO);
  EXPECT_EQ(text(IDC_ARMOR), "100");
  EXPECT_EQ(title().find('*'), std::string::npos) << title();
  // Choosing slots stores and loads the same bytes: still unchanged.
  command(ID_INVENTORY_3);
  command(ID_BELT_2);
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - " + shownName() + " - Belt 2 of hero.KVC");
}

TEST_F(ChangesTest, TheItemOfAFileIsMarkedAgainstThatFile) {
  openSword();
  const std::string name = shownName();
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - " + name);
  setText(IDC_ARMOR, "41");
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - *" + name);
  command(ID_FILE_SAVE);
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - " + name);
  // A new item, never saved, is changed once it is not empty.
  commandAnswered(ID_FILE_NEW, {});
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor");
  setText(IDC_ARMOR, "1");
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - *Untitled");
}

// ---- the questions ---------------------------------------------------------------------

enum class Reply { Save, DontSave, Cancel, SaveFails };

const char* nameOf(Reply r) {
  switch (r) {
    case Reply::Save: return "Save";
    case Reply::DontSave: return "Don't Save";
    case Reply::Cancel: return "Cancel";
    case Reply::SaveFails: return "Save, which fails";
  }
  return "?";
}

int buttonOf(Reply r) { return r == Reply::DontSave ? IDNO : r == Reply::Cancel ? IDCANCEL : IDYES; }

// Each command that would drop a changed character, with each answer: Save
// writes the character to its file and the command goes on, Don't Save goes
// on without it, Cancel and a failing save stop the command and change
// nothing.
TEST_F(ChangesTest, EveryCommandThatWouldDropTheCharacterAsksFirst) {
  struct Command {
    const char* name;
    std::function<std::vector<SeenDialog>(std::vector<Answer>)> run;
    std::function<bool()> wentOn;
    bool opensOther;  // goes on with an open dialog for other.KVC
  };
  const std::vector<Command> commands = {
      {"close box", [this](std::vector<Answer> a) { return sendAnswered(WM_CLOSE, std::move(a)); },
       [this] { return !IsWindow(form()); }, false},
      {"end of the session",
       [this](std::vector<Answer> a) {
         LRESULT r = 0;
         auto seen = sendAnswered(WM_QUERYENDSESSION, std::move(a), &r);
         queryResult_ = r;
         return seen;
       },
       [this] { return queryResult_ == TRUE; }, false},
      {"Open Character", [this](std::vector<Answer> a) { return commandAnswered(ID_CHARACTER_OPEN, std::move(a)); },
       [this] { return state_.characterFile == pathOf(dir_ + "\\other.KVC"); }, true},
  };
  for (const Command& c : commands) {
    for (Reply reply : {Reply::Save, Reply::DontSave, Reply::Cancel, Reply::SaveFails}) {
      SCOPED_TRACE(std::string(c.name) + ", " + nameOf(reply));
      restart();
      const std::string other = dir_ + "\\other.KVC";
      writeBytes(other, characterFile(kve::kCharacterImageSize));
      openHero();
      command(ID_INVENTORY_3);
      setText(IDC_ARMOR, "4242");
      const Held before = asSaved();
      const Bytes onDisk = readBytes(hero());
      if (reply == Reply::SaveFails) SetFileAttributesW(pathOf(hero()).c_str(), FILE_ATTRIBUTE_READONLY);
      std::vector<Answer> answers{{"", buttonOf(reply)}};
      if (reply == Reply::SaveFails) answers.push_back({});  // the save's message
      const bool goesOn = reply == Reply::Save || reply == Reply::DontSave;
      if (goesOn && c.opensOther) answers.push_back({other});
      const auto seen = c.run(answers);
      ASSERT_GE(seen.size(), 1u);
      EXPECT_EQ(seen[0].text, "Save changes to hero.KVC?");
      if (reply == Reply::SaveFails) {
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[1].text.rfind("Error Opening " + hero() + "!", 0), 0u) << seen[1].text;
      }
      EXPECT_EQ(c.wentOn(), goesOn);
      const Bytes now = readBytes(hero());
      if (reply == Reply::Save) {
        kve::ItemRecord saved;
        kve::takeSlotItem(now, 9, saved);
        EXPECT_EQ(saved.signedValue(Field::armor), 4242);
      } else {
        EXPECT_EQ(now, onDisk);
      }
      if (!goesOn) {
        EXPECT_EQ(asSaved(), before);
        EXPECT_TRUE(IsWindow(form()));
      }
      SetFileAttributesW(pathOf(hero()).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

// New and Open ask for an item that came from an item file and is changed;
// a changed item of no file, which Undo can bring back, is not asked about.
TEST_F(ChangesTest, NewAndOpenAskForAChangedItemOfAFile) {
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN}) {
    for (Reply reply : {Reply::Save, Reply::DontSave, Reply::Cancel, Reply::SaveFails}) {
      SCOPED_TRACE(std::to_string(id) + ", " + nameOf(reply));
      restart();
      openSword();
      setText(IDC_ARMOR, "77");
      const Held before = held();
      const Bytes onDisk = readBytes(sword());
      if (reply == Reply::SaveFails) SetFileAttributesW(pathOf(sword()).c_str(), FILE_ATTRIBUTE_READONLY);
      const std::string next = dir_ + "\\next.ITM";
      writeBytes(next, itmFile(patternRecord(50)));
      std::vector<Answer> answers{{"", buttonOf(reply)}};
      if (reply == Reply::SaveFails) answers.push_back({});
      const bool goesOn = reply == Reply::Save || reply == Reply::DontSave;
      if (goesOn && id == ID_FILE_OPEN) answers.push_back({next});
      const auto seen = commandAnswered(id, answers);
      ASSERT_GE(seen.size(), 1u);
      EXPECT_EQ(seen[0].text, "Save changes to sword.KVE?");
      if (reply == Reply::Save) {
        kve::ItemRecord edited = patternRecord(40);
        edited.setSignedValue(Field::armor, 77);
        EXPECT_EQ(readBytes(sword()), kveFile(edited));
      } else {
        EXPECT_EQ(readBytes(sword()), onDisk);
      }
      if (goesOn) {
        EXPECT_EQ(state_.item, id == ID_FILE_NEW ? kve::ItemRecord{} : patternRecord(50));
      } else {
        EXPECT_EQ(held(), before);
      }
      SetFileAttributesW(pathOf(sword()).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
  // An item of no file: no question.
  restart();
  setText(IDC_ARMOR, "3");
  EXPECT_TRUE(commandAnswered(ID_FILE_NEW, {}).empty());
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item.signedValue(Field::armor), 3);
}

// A document never saved asks with its save dialog; closing asks about the
// character first, then the item.
TEST_F(ChangesTest, ClosingAsksForEachDocumentCharacterFirst) {
  command(ID_INVENTORY_2);  // the new, empty character
  setText(IDC_ARMOR, "9");
  openSword();  // into Inventory 2: the character changes, the item is the file's
  setText(IDC_ARMOR, "10");
  const std::string saved = dir_ + "\\new hero.KVC";
  const auto seen = sendAnswered(WM_CLOSE, {{"", IDYES}, {saved}, {"", IDNO}});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, "Save changes to Untitled?");
  EXPECT_TRUE(seen[1].isFileDialog);
  EXPECT_EQ(seen[2].text, "Save changes to sword.KVE?");
  EXPECT_FALSE(IsWindow(form()));
  const Bytes written = readBytes(saved);
  ASSERT_EQ(written.size(), kve::kCharacterSaveSize);
  kve::ItemRecord inSlot;
  kve::takeSlotItem(written, 8, inSlot);
  EXPECT_EQ(inSlot.signedValue(Field::armor), 10);
  EXPECT_EQ(readBytes(sword()), kveFile(patternRecord(40)));
}

// ---- Undo and Redo ---------------------------------------------------------------------

// Every kind of step, undone one by one back to the opened bytes, then redone.
TEST_F(ChangesTest, EveryKindOfStepIsUndoneAndRedoneExactly) {
  openHero();
  const std::string item = dir_ + "\\ring.ITM";
  writeBytes(item, itmFile(patternRecord(60)));
  EXPECT_FALSE(undoEnabled());
  EXPECT_FALSE(redoEnabled());
  std::vector<Held> states{held()};
  std::vector<std::string> names;
  auto stepped = [&](const char* name) {
    names.push_back(name);
    states.push_back(held());
  };
  type(IDC_ARMOR, "12");  // one run of typing, one step
  stepped("typing");
  type(IDC_MIN_DAMAGE, "3");
  stepped("typing in another field");
  pick(IDC_QUALITY, selection(IDC_QUALITY) == 1 ? 2 : 1);
  stepped("list choice");
  command(ID_INVENTORY_5);
  stepped("slot command");
  commandAnswered(ID_FILE_OPEN, {{item}});
  stepped("Open");
  command(ID_FILE_NEW);
  stepped("New");
  commandAnswered(ID_CHARACTER_IMPORT_ITEM, {{item}});
  stepped("Import Item");
  form_->moveItem(11, 0);  // onto a filled slot: a swap, the form follows its item
  stepped("swap");
  EXPECT_EQ(state_.character.currentSlot, 0);
  form_->clearSlot(20);
  stepped("clear");
  form_->moveItem(21, 20);  // onto the empty slot: a move
  stepped("move");
  form_->copyItem(0, 47);
  stepped("copy");
  form_->pasteItem(patternRecord(70), 48);
  stepped("paste");
  form_->dropFilesOnSlot({pathOf(item)}, 50);
  stepped("drop");
  ASSERT_EQ(state_.history.steps(), names.size());
  EXPECT_TRUE(undoEnabled());
  EXPECT_NE(title().find("*hero.KVC"), std::string::npos);

  for (std::size_t i = names.size(); i-- > 0;) {
    SCOPED_TRACE(std::string("undo of ") + names[i]);
    command(ID_EDIT_UNDO);
    EXPECT_EQ(held(), states[i]);
    EXPECT_EQ(text(IDC_ARMOR), std::to_string(state_.item.signedValue(Field::armor)));
  }
  EXPECT_FALSE(undoEnabled());
  EXPECT_TRUE(redoEnabled());
  EXPECT_EQ(title().find('*'), std::string::npos) << "back to the opened bytes: " << title();
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(std::string("redo of ") + names[i]);
    command(ID_EDIT_REDO);
    EXPECT_EQ(held(), states[i + 1]);
  }
  EXPECT_FALSE(redoEnabled());
  // A new change after Undo drops what could have been redone.
  command(ID_EDIT_UNDO);
  setText(IDC_ARMOR, "1");
  EXPECT_FALSE(redoEnabled());
}

TEST_F(ChangesTest, ATypingRunIsOneStepUntilAnotherControlTakesTheFocus) {
  type(IDC_ARMOR, "123");
  EXPECT_EQ(state_.history.steps(), 1u);
  SetFocus(control(IDC_ARMOR));
  SetFocus(control(IDC_MIN_DAMAGE));
  SetFocus(control(IDC_ARMOR));
  type(IDC_ARMOR, "4");
  EXPECT_EQ(state_.history.steps(), 2u);
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item.signedValue(Field::armor), 123);
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item, kve::ItemRecord{});
}

// The visible dialog of this thread that is not the form.
HWND toolDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM out) -> BOOL {
        char cls[16] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") || !IsWindowVisible(w) || GetMenu(w)) return TRUE;
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A tool's OK is one step: the graphic selector sets another picture.
TEST_F(ChangesTest, AToolsOkIsOneStep) {
  TimerScript script([](int) {
    HWND dialog = toolDialog();
    if (!dialog) return true;
    SetDlgItemTextA(dialog, IDC_GRAPHIC_NUMBER, "7");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return false;
  });
  command(ID_OTHER_GRAPHIC_SELECTOR);
  ASSERT_EQ(state_.item.value(Field::graphic), 7u);
  EXPECT_EQ(state_.history.steps(), 1u);
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item, kve::ItemRecord{});
  EXPECT_EQ(shown(IDC_GRAPHIC), kve::lists::graphic.texts[0]);
  command(ID_EDIT_REDO);
  EXPECT_EQ(state_.item.value(Field::graphic), 7u);
}

// Ctrl+Z while typing takes back kve's step, the typing in progress first,
// from the keyboard as the player presses it.
TEST_F(ChangesTest, CtrlZAndCtrlYFromTheKeyboard) {
  ShowWindow(form(), SW_SHOW);
  SetForegroundWindow(form());
  SetFocus(control(IDC_ARMOR));
  type(IDC_ARMOR, "8");
  pick(IDC_QUALITY, 1);
  SetFocus(control(IDC_ARMOR));
  type(IDC_ARMOR, "9");
  auto press = [&](WORD key) {
    INPUT in[4] = {};
    for (INPUT& i : in) i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = VK_CONTROL;
    in[1].ki.wVk = key;
    in[2].ki.wVk = key;
    in[2].ki.dwFlags = KEYEVENTF_KEYUP;
    in[3].ki.wVk = VK_CONTROL;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    const DWORD end = GetTickCount() + 500;
    MSG msg;
    while (GetTickCount() < end) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(10);
    }
  };
  press('Z');
  EXPECT_EQ(state_.item.signedValue(Field::armor), 8) << "the typing in progress goes first";
  EXPECT_EQ(text(IDC_ARMOR), "8");
  press('Z');
  EXPECT_EQ(state_.item.value(Field::quality), 0u);
  press('Y');
  EXPECT_NE(state_.item.value(Field::quality), 0u);
  EXPECT_EQ(state_.item.signedValue(Field::armor), 8);
}

// Open Character starts a history of its own.
TEST_F(ChangesTest, OpenCharacterStartsANewHistory) {
  setText(IDC_ARMOR, "5");
  openHero();
  EXPECT_FALSE(undoEnabled());
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.character.currentSlot, 0);
  EXPECT_EQ(state_.item, slotOf(state_, 0));
}

// ---- changed on disk ---------------------------------------------------------------------

TEST_F(ChangesTest, ASaveOverAFileAnotherProgramChangedAsksFirst) {
  struct Case {
    const char* name;
    int command;
    bool asksForName;
    const char* file;
  } const cases[] = {
      {"Save", ID_FILE_SAVE, false, "sword.KVE"},
      {"Export Item", ID_CHARACTER_EXPORT_ITEM, true, "sword.KVE"},
      {"Save Character", ID_CHARACTER_SAVE, true, "hero.KVC"},
  };
  for (const auto& c : cases) {
    for (bool replace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", Yes" : ", No"));
      restart();
      openHero();
      openSword();
      setText(IDC_ARMOR, "64");
      const std::string path = dir_ + "\\" + c.file;
      const Bytes theirs(readBytes(path).size(), 0x33);  // the game wrote the file meanwhile
      writeBytes(path, theirs);
      std::vector<Answer> answers;
      if (c.asksForName) answers = {{path}, {"", IDYES}};  // the name, then the dialog's own overwrite prompt
      answers.push_back({"", replace ? IDYES : IDNO});
      const auto seen = commandAnswered(c.command, answers);
      ASSERT_EQ(seen.size(), answers.size());
      EXPECT_EQ(seen.back().text, std::string(c.file) + " was changed by another program since kve read it. Replace it?");
      if (replace) {
        EXPECT_NE(readBytes(path), theirs);
      } else {
        EXPECT_EQ(readBytes(path), theirs);
      }
    }
  }
}

// A file as kve left it, or one that is gone, is saved without a question.
TEST_F(ChangesTest, ASaveOverAFileAsKveLeftItAsksNothing) {
  openSword();
  setText(IDC_ARMOR, "64");
  EXPECT_TRUE(commandAnswered(ID_FILE_SAVE, {}).empty());
  setText(IDC_ARMOR, "65");
  EXPECT_TRUE(commandAnswered(ID_FILE_SAVE, {}).empty());
  DeleteFileW(pathOf(sword()).c_str());
  EXPECT_TRUE(commandAnswered(ID_FILE_SAVE, {}).empty());
  EXPECT_TRUE(fileExists(sword()));
}

// ---- recent files ---------------------------------------------------------------------------

std::vector<std::string> menuTexts(HMENU menu, int firstId) {
  std::vector<std::string> out;
  for (int id = firstId; id < firstId + 8; ++id) {
    wchar_t text[512] = {};
    if (GetMenuStringW(menu, static_cast<UINT>(id), text, 512, MF_BYCOMMAND) > 0) out.push_back(utf8(text));
  }
  return out;
}

TEST_F(ChangesTest, RecentFilesStayForTheNextStartAndAGoneOneLeaves) {
  const std::string odd = dir_ + "\\Ærin & Co ゲーム.KVE";
  writeBytes(odd, kveFile(patternRecord(81)));
  commandAnswered(ID_FILE_OPEN, {{odd}});
  openSword();
  openHero();
  HMENU bar = GetMenu(form());
  EXPECT_EQ(menuTexts(bar, ID_FILE_RECENT_1), (std::vector<std::string>{"&1 sword.KVE", "&2 Ærin && Co ゲーム.KVE"}));
  EXPECT_EQ(menuTexts(bar, ID_CHARACTER_RECENT_1), std::vector<std::string>{"&1 hero.KVC"});

  // The next start, for the same user.
  const std::string key = state_.userSettingsKey;
  form_.reset();
  state_ = kve::EditorState{};
  state_.userSettingsKey = key;
  form_ = std::make_unique<kve::CItemEditorDialog>(state_);
  ASSERT_NE(form_->create(nullptr), nullptr);
  bar = GetMenu(form());
  EXPECT_EQ(menuTexts(bar, ID_FILE_RECENT_1), (std::vector<std::string>{"&1 sword.KVE", "&2 Ærin && Co ゲーム.KVE"}));
  commandAnswered(ID_FILE_RECENT_1 + 1, {});
  EXPECT_EQ(state_.item, patternRecord(81));
  EXPECT_EQ(menuTexts(bar, ID_FILE_RECENT_1), (std::vector<std::string>{"&1 Ærin && Co ゲーム.KVE", "&2 sword.KVE"}));
  commandAnswered(ID_CHARACTER_RECENT_1, {});
  EXPECT_EQ(state_.characterFile, pathOf(hero()));

  // One that no longer exists gets Open's message and leaves the list.
  DeleteFileW(pathOf(sword()).c_str());
  const auto seen = commandAnswered(ID_FILE_RECENT_1 + 1, {{}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Error Opening " + sword() + "!" + reasonLine(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(menuTexts(bar, ID_FILE_RECENT_1), std::vector<std::string>{"&1 Ærin && Co ゲーム.KVE"});
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// File > Exit asks as closing does; Cancel or a failing save keep kve running.
// (Save and Don't Save end the process, which the start-up tests see.)
TEST_F(ChangesTest, ExitStaysWhenTheQuestionIsCancelledOrTheSaveFails) {
  openSword();
  setText(IDC_ARMOR, "12");
  auto seen = commandAnswered(ID_FILE_EXIT, {{"", IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Save changes to sword.KVE?");
  SetFileAttributesW(pathOf(sword()).c_str(), FILE_ATTRIBUTE_READONLY);
  seen = commandAnswered(ID_FILE_EXIT, {{"", IDYES}, {}});
  SetFileAttributesW(pathOf(sword()).c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text.rfind("Error Opening " + sword() + "!", 0), 0u) << seen[1].text;
  EXPECT_TRUE(IsWindow(form()));
  EXPECT_EQ(state_.item.signedValue(Field::armor), 12);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Save Character offers the character's own file once it has one (its name,
// in its folder), "*.KVC" before; it still asks before replacing it.
TEST_F(ChangesTest, SaveCharacterOffersTheFileOfTheCharacter) {
  auto seen = commandAnswered(ID_CHARACTER_SAVE, {{"", IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].initialFileName, "*.KVC");
  openHero();
  command(ID_INVENTORY_4);
  setText(IDC_ARMOR, "31");
  // The name as offered, OK, then the dialog's own overwrite prompt.
  seen = commandAnswered(ID_CHARACTER_SAVE, {{"", IDOK}, {"", IDYES}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].initialFileName, "hero.KVC");
  kve::ItemRecord stored;
  kve::takeSlotItem(readBytes(hero()), 10, stored);
  EXPECT_EQ(stored.signedValue(Field::armor), 31);
}

}  // namespace
}  // namespace test
