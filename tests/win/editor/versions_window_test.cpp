// The versions window, driven through the form's menu: it lists a file's
// versions newest first with what each later save changed, takes one slot
// (or an item file's item) back as one step that Undo takes back exactly,
// and opens a whole version after the question about unsaved changes.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "character.h"
#include "editor_fixture.h"
#include "item_file.h"
#include "item_lists.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;
using kve::ItemRecord;

constexpr int kHelm = 0;     // Equipment 1
constexpr int kSword = 9;    // Inventory 3
constexpr int kRing = 10;    // Inventory 4
constexpr int kPotion = 47;  // Belt 1
constexpr int kLast = 54;    // Belt 8

ItemRecord named(const char* name, int seed) {
  ItemRecord r = patternRecord(seed);
  r.setName(Field::identifiedName, name);
  r.setValue(Field::graphic, static_cast<std::uint32_t>(seed));
  return r;
}

// A saved character (as many bytes as a save writes): a few items, the other
// slots empty.
Bytes heroFile() {
  Bytes b = characterFile(kve::kCharacterSaveSize);
  for (int slot = 0; slot < kve::kSlotCount; ++slot) putSlot(b, slot, ItemRecord{});
  putSlot(b, kHelm, named("Full Helm", 1));
  putSlot(b, kSword, named("Long Sword", 2));
  putSlot(b, kPotion, named("Potion of Healing", 3));
  return b;
}

ItemRecord slotOf(const Bytes& image, int slot) {
  ItemRecord r;
  kve::takeSlotItem(image, slot, r);
  return r;
}

// The visible dialogs of this thread but the form (which has a menu).
std::vector<HWND> threadDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM into) {
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd) && !GetMenu(hwnd))
          reinterpret_cast<std::vector<HWND>*>(into)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND versionsWindow() {
  for (HWND dlg : threadDialogs())
    if (windowText(dlg).rfind("Versions of ", 0) == 0) return dlg;
  return nullptr;
}

// Every text of a dialog's children, one a line: a question's words.
std::string childTexts(HWND dialog) {
  std::string out;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string text = windowText(child);
    if (!text.empty()) out += text + "\n";
  }
  return out;
}

void press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

int lineCount(HWND window) {
  return static_cast<int>(SendDlgItemMessageW(window, IDC_VERSIONS_LIST, LB_GETCOUNT, 0, 0));
}

std::string line(HWND window, int n) {
  HWND list = GetDlgItem(window, IDC_VERSIONS_LIST);
  std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, n, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, n, reinterpret_cast<LPARAM>(text.data()))));
  return utf8(text);
}

// The player picks version n (0 the newest) in the list.
void chooseVersion(HWND window, int n) {
  HWND list = GetDlgItem(window, IDC_VERSIONS_LIST);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(n), 0);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_VERSIONS_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::string details(HWND window) { return windowText(GetDlgItem(window, IDC_VERSIONS_DETAILS)); }

class VersionsWindowTest : public EditorTest {
 protected:
  // What a run of the window saw of the questions the form asked meanwhile.
  struct Run {
    bool opened = false;
    std::vector<std::string> questions;
  };

  // Runs `command`. Once its versions window is open and takes input,
  // `step(window, n)` runs from a timer, n = 0, 1, ..., until it returns
  // false; the window is then closed. A question of the form meanwhile gets
  // the next of `answers`. A window that does not open in about 3 seconds, a
  // script that runs longer than about 8, or a question beyond the answers
  // fails the test, and every dialog of the thread is cancelled: no modal
  // loop is left waiting.
  Run drive(int commandId, const std::function<bool(HWND, int)>& step, std::vector<int> answers = {}) {
    Run run;
    std::size_t answered = 0;
    int n = 0;
    bool closing = false;
    TimerScript script([&](int tick) {
      HWND window = versionsWindow();
      if (tick > (run.opened ? 130 : 50)) {
        ADD_FAILURE() << (run.opened ? "the versions window was still open" : "the versions window did not open");
        for (HWND dlg : threadDialogs()) press(dlg, IDCANCEL);
        return false;
      }
      if (!window) return !run.opened;  // closed: the script is over
      run.opened = true;
      if (!IsWindowEnabled(window)) {  // the form asks a question
        for (HWND dlg : threadDialogs()) {
          if (dlg == window || !IsWindowEnabled(dlg)) continue;
          run.questions.push_back(childTexts(dlg));
          if (answered < answers.size()) {
            press(dlg, answers[answered++]);
          } else {
            ADD_FAILURE() << "an unexpected question: " << childTexts(dlg);
            press(dlg, IDCANCEL);
          }
        }
        return true;
      }
      if (!closing && step(window, n++)) return true;
      if (!closing) press(window, IDCANCEL);
      closing = true;
      return true;
    });
    command(commandId);
    EXPECT_EQ(answered, answers.size()) << "a question the test expected was not asked";
    return run;
  }

  // hero.KVC opened, then saved three times: first with Equipment 1,
  // Inventory 3 and Belt 1 changed, then Belt 1 again, then Inventory 4.
  void saveHeroThreeTimes() {
    hero_ = dir_ + "\\hero.KVC";
    saved_.push_back(heroFile());
    writeBytes(hero_, saved_.back());
    commandAnswered(ID_CHARACTER_OPEN, {{hero_}});
    const std::vector<std::vector<std::pair<int, ItemRecord>>> saves = {
        {{kHelm, named("Great Helm", 11)}, {kSword, named("Short Sword", 12)}, {kPotion, ItemRecord{}}},
        {{kPotion, named("Potion of Mana", 13)}},
        {{kRing, named("Ring of Fire", 14)}},
    };
    for (const auto& changes : saves) {
      for (const auto& [slot, item] : changes) form_->pasteItem(item, slot);
      commandAnswered(ID_CHARACTER_SAVE, {{hero_}, {"", IDYES}});
      saved_.push_back(readBytes(hero_));
    }
    ASSERT_EQ(saved_.size(), 4u);
  }

  Bytes characterNow() const {
    const kve::CharacterImage image = kve::characterAsSaved(state_);
    return Bytes(image.bytes.begin(), image.bytes.begin() + kve::kCharacterSaveSize);
  }

  std::string hero_;
  std::vector<Bytes> saved_;  // what hero.KVC held: as opened, after each save
};

// Three saves keep three versions; the window lists them newest first, each
// with what the next newer content changed (the newest: the file now).
TEST_F(VersionsWindowTest, ListsACharactersVersionsNewestFirstWithTheSlotsEachLaterSaveChanged) {
  saveHeroThreeTimes();
  std::vector<std::string> lines;
  std::string firstDetails;
  const Run run = drive(ID_CHARACTER_VERSIONS, [&](HWND window, int) {
    for (int i = 0; i < lineCount(window); ++i) lines.push_back(line(window, i));
    firstDetails = details(window);
    return false;
  });
  ASSERT_TRUE(run.opened);
  const char* const changed[] = {"1 slot changed: Inventory 4", "1 slot changed: Belt 1",
                                 "3 slots changed: Equipment 1, Inventory 3, Belt 1"};
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string ending = std::string(" \xE2\x80\x94 ") + changed[i];
    EXPECT_TRUE(lines[i].ends_with(ending)) << lines[i];
    EXPECT_NE(lines[i].find("21,243 bytes"), std::string::npos) << lines[i];
  }
  // The newest first: the times read in the order they sort.
  EXPECT_GE(lines[0].substr(0, 19), lines[1].substr(0, 19));
  EXPECT_GE(lines[1].substr(0, 19), lines[2].substr(0, 19));
  // The newest version differs from the character now in Inventory 4 alone.
  EXPECT_NE(firstDetails.find("Marked, as they differ from your character now: Inventory 4."), std::string::npos)
      << firstDetails;
}

// One slot of the oldest version taken back: its bytes are the version's,
// nothing else changes, it is one step, and Undo gives the bytes before.
TEST_F(VersionsWindowTest, TakesOneSlotBackAsOneStepThatUndoTakesBackExactly) {
  saveHeroThreeTimes();
  const Bytes before = characterNow();
  const std::size_t stepsBefore = state_.history.steps();
  std::string marked, afterTakeBack;
  bool mayTakeBack = false, mayTakeBackAgain = true;
  const Run run = drive(ID_CHARACTER_VERSIONS, [&](HWND window, int n) {
    HWND takeBack = GetDlgItem(window, IDC_VERSIONS_TAKE_BACK);
    switch (n) {
      case 0:
        chooseVersion(window, 2);  // as hero.KVC was opened
        marked = details(window);
        SetFocus(GetDlgItem(window, IDC_FIRST_VERSION_CELL + kSword));
        mayTakeBack = IsWindowEnabled(takeBack) != FALSE;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_VERSIONS_TAKE_BACK, BN_CLICKED), 0);
        return true;
      default:
        afterTakeBack = details(window);
        mayTakeBackAgain = IsWindowEnabled(takeBack) != FALSE;
        return false;
    }
  });
  ASSERT_TRUE(run.opened);
  EXPECT_TRUE(mayTakeBack);
  EXPECT_FALSE(mayTakeBackAgain) << "the slot holds the version's item now";
  EXPECT_NE(marked.find("Marked, as they differ from your character now: Equipment 1, Inventory 3, Inventory 4, Belt 1."),
            std::string::npos)
      << marked;
  EXPECT_NE(afterTakeBack.find("Marked, as they differ from your character now: Equipment 1, Inventory 4, Belt 1."),
            std::string::npos)
      << afterTakeBack;
  EXPECT_NE(afterTakeBack.find("Inventory 3, in this version:\r\nLong Sword"), std::string::npos) << afterTakeBack;
  EXPECT_NE(afterTakeBack.find("Now: the same"), std::string::npos) << afterTakeBack;

  const Bytes now = characterNow();
  EXPECT_EQ(slotOf(now, kSword), slotOf(saved_[0], kSword));
  Bytes expected = before;
  const auto at = static_cast<std::ptrdiff_t>(kve::slotOffset(kSword));
  std::copy(saved_[0].begin() + at, saved_[0].begin() + at + kve::kItemRecordSize, expected.begin() + at);
  EXPECT_EQ(now, expected) << "only the record of Inventory 3 changes";
  EXPECT_EQ(state_.history.steps(), stepsBefore + 1);
  EXPECT_EQ(state_.characterFile, pathOf(hero_));
  EXPECT_NE(title().find("*hero.KVC"), std::string::npos) << title();
  EXPECT_EQ(readBytes(hero_), saved_[3]) << "taking back saves nothing";

  command(ID_EDIT_UNDO);
  EXPECT_EQ(characterNow(), before);
  command(ID_EDIT_REDO);
  EXPECT_EQ(characterNow(), now);
}

// Open with unsaved changes asks first: Cancel leaves everything and the
// window open; Don't Save makes the character the version's, byte for byte,
// still of hero.KVC and changed, as one step that Undo takes back.
TEST_F(VersionsWindowTest, OpensAWholeVersionAfterAskingAboutUnsavedChanges) {
  saveHeroThreeTimes();
  form_->pasteItem(named("Elixir", 15), kLast);  // not saved
  const Bytes before = characterNow();
  bool stillOpenAfterCancel = false;
  const Run run = drive(
      ID_CHARACTER_VERSIONS,
      [&](HWND window, int n) {
        switch (n) {
          case 0:
            chooseVersion(window, 1);  // after the first save
            press(window, IDC_VERSIONS_OPEN);
            return true;
          case 1:  // the player cancelled the question
            stillOpenAfterCancel = characterNow() == before;
            press(window, IDC_VERSIONS_OPEN);
            return true;
          default:
            ADD_FAILURE() << "the window stayed open after Open";
            return false;
        }
      },
      {IDCANCEL, IDNO});
  ASSERT_TRUE(run.opened);
  ASSERT_EQ(run.questions.size(), 2u);
  EXPECT_NE(run.questions[0].find("Save changes to hero.KVC?"), std::string::npos) << run.questions[0];
  EXPECT_TRUE(stillOpenAfterCancel);
  EXPECT_EQ(characterNow(), saved_[1]) << "the character is the version, byte for byte";
  EXPECT_EQ(state_.characterFile, pathOf(hero_));
  EXPECT_NE(title().find("*hero.KVC"), std::string::npos) << title();
  EXPECT_EQ(readBytes(hero_), saved_[3]) << "opening saves nothing";
  command(ID_EDIT_UNDO);
  EXPECT_EQ(characterNow(), before);
}

// With nothing unsaved, Open asks nothing; a later Save writes the file and
// keeps a version of what it replaces.
TEST_F(VersionsWindowTest, OpensWithoutAQuestionWhenNothingIsChangedAndSaveWritesTheFileAgain) {
  saveHeroThreeTimes();
  const Run run = drive(ID_CHARACTER_VERSIONS, [&](HWND window, int) {
    chooseVersion(window, 2);
    press(window, IDC_VERSIONS_OPEN);
    return true;
  });
  ASSERT_TRUE(run.opened);
  EXPECT_TRUE(run.questions.empty());
  EXPECT_EQ(characterNow(), saved_[0]);
  commandAnswered(ID_CHARACTER_SAVE, {{hero_}, {"", IDYES}});
  EXPECT_EQ(readBytes(hero_), saved_[0]);
  const auto kept = kve::listVersions(pathOf(store_), pathOf(hero_)).versions;
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(readBytes(utf8Of(kept[0].path)), saved_[3]);
}

// An item file's versions name the fields each later save changed by the
// form's labels; Take Back puts the version's item on the form as one step.
TEST_F(VersionsWindowTest, ListsAnItemFilesVersionsByTheFormsLabelsAndTakesTheItemBack) {
  const std::string sword = dir_ + "\\\xCE\xBE\xCE\xAF\xCF\x86\xCE\xBF\xCF\x82 sword.KVE";  // any name
  const ItemRecord first = named("Long Sword", 4);
  writeBytes(sword, kveFile(first));
  commandAnswered(ID_FILE_OPEN, {{sword}});
  setText(IDC_ARMOR, "77");
  command(ID_FILE_SAVE);
  pick(IDC_QUALITY, 2);
  command(ID_FILE_SAVE);
  setText(IDC_ARMOR, "5");  // not saved
  const ItemRecord before = state_.item;
  const std::size_t stepsBefore = state_.history.steps();
  std::vector<std::string> lines;
  std::string oldest;
  const Run run = drive(ID_FILE_VERSIONS, [&](HWND window, int) {
    for (int i = 0; i < lineCount(window); ++i) lines.push_back(line(window, i));
    chooseVersion(window, 1);
    oldest = details(window);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_VERSIONS_TAKE_BACK, BN_CLICKED), 0);
    return false;
  });
  ASSERT_TRUE(run.opened);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("Display Color changed")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("Armor changed")) << lines[1];
  EXPECT_NE(oldest.find("Now: Long Sword (Display Color, Armor differ)"), std::string::npos) << oldest;
  EXPECT_EQ(state_.item, first);
  EXPECT_EQ(text(IDC_ARMOR), std::to_string(first.signedValue(Field::armor)));
  EXPECT_EQ(state_.history.steps(), stepsBefore + 1);
  command(ID_EDIT_UNDO);
  EXPECT_EQ(state_.item, before);
}

// Without a file, or with no version kept, the commands say so in a message
// and open no window; without a file they are grey.
TEST_F(VersionsWindowTest, SaysSoWhenTheDocumentHasNoFileOrNoVersionIsKept) {
  HMENU bar = GetMenu(form());
  EXPECT_TRUE(GetMenuState(bar, ID_FILE_VERSIONS, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(bar, ID_CHARACTER_VERSIONS, MF_BYCOMMAND) & MF_GRAYED);
  auto seen = commandAnswered(ID_CHARACTER_VERSIONS, {{"", IDOK}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.rfind("The character has no file yet", 0), 0u) << seen[0].text;

  const std::string hero = dir_ + "\\hero.KVC";
  writeBytes(hero, heroFile());
  commandAnswered(ID_CHARACTER_OPEN, {{hero}});
  EXPECT_FALSE(GetMenuState(bar, ID_CHARACTER_VERSIONS, MF_BYCOMMAND) & MF_GRAYED);
  seen = commandAnswered(ID_CHARACTER_VERSIONS, {{"", IDOK}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.rfind("No versions of hero.KVC are kept.", 0), 0u) << seen[0].text;
}

}  // namespace
}  // namespace test
