// Open and Save Character and the 55 slot commands.
#include <ostream>
#include <string>
#include <vector>

#include "character.h"
#include "editor_fixture.h"
#include "resource.h"
#include "slot_commands.h"

namespace test {
namespace {

using kve::Field;

// A character whose slot k holds an item with armor 1000 + k.
Bytes numberedCharacter() {
  Bytes b = characterFile(kve::kCharacterImageSize);
  for (int k = 0; k < kve::kSlotCount; ++k) {
    kve::ItemRecord r = patternRecord(k);
    r.setSignedValue(Field::armor, 1000 + k);
    putSlot(b, k, r);
  }
  return b;
}

kve::ItemRecord slotItem(const kve::EditorState& s, int slot) {
  kve::ItemRecord r;
  const auto begin = s.character.image.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot));
  std::copy(begin, begin + kve::kItemRecordSize, r.bytes().begin());
  return r;
}

class CharacterTest : public EditorTest {
 protected:
  std::string openNumbered() {
    const std::string path = dir_ + "\\hero.KVC";
    writeBytes(path, numberedCharacter());
    commandAnswered(ID_CHARACTER_OPEN, {{path}});
    return path;
  }
};

TEST_F(CharacterTest, OpenCharacterShowsEquipmentOne) {
  state_.character.currentSlot = 33;
  openNumbered();
  EXPECT_EQ(state_.character.currentSlot, 0);
  EXPECT_EQ(text(IDC_ARMOR), "1000");
  EXPECT_EQ(state_.item, slotItem(state_, 0));
}

TEST_F(CharacterTest, EverySlotCommandLoadsItsSlot) {
  openNumbered();
  for (const auto& c : kve::kSlotCommands) {
    command(c.commandId);
    EXPECT_EQ(state_.character.currentSlot, c.slot) << c.commandId;
    EXPECT_EQ(text(IDC_ARMOR), std::to_string(1000 + c.slot)) << c.commandId;
  }
  // The ids of Inventory 14 and 15 run the other way round.
  command(ID_INVENTORY_14);
  EXPECT_EQ(state_.character.currentSlot, 20);
  command(ID_INVENTORY_15);
  EXPECT_EQ(state_.character.currentSlot, 21);
}

TEST_F(CharacterTest, ASlotCommandFirstStoresTheFormsItemIntoTheCurrentSlot) {
  const std::string path = openNumbered();
  const Bytes original = readBytes(path);
  struct Move { int from; int to; };
  const Move moves[] = {{7, 47}, {46, 40}, {47, 54}, {20, 20}};
  for (const auto& m : moves) {
    command(kve::kSlotCommands[static_cast<std::size_t>(m.from)].commandId);
    setText(IDC_MAGIC_BONUS, std::to_string(m.from + 500));
    command(kve::kSlotCommands[static_cast<std::size_t>(m.to)].commandId);
    EXPECT_EQ(slotItem(state_, m.from).signedValue(Field::magicBonus), m.from + 500) << m.from;
    if (m.from != m.to) {
      EXPECT_EQ(text(IDC_ARMOR), std::to_string(1000 + m.to));
    } else {
      EXPECT_EQ(text(IDC_MAGIC_BONUS), std::to_string(m.from + 500));
    }
  }
  // The 44 bytes between the inventory and the belt stay as they were.
  EXPECT_TRUE(std::equal(original.begin() + 18222, original.begin() + 18266,
                         state_.character.image.bytes.begin() + 18222));
}

TEST_F(CharacterTest, ShowingASlotNeverChangesIt) {
  Bytes b = numberedCharacter();
  kve::ItemRecord odd = patternRecord(1);
  odd.setSignedValue(Field::lifeBonus, 100);
  putSlot(b, 3, odd);
  const std::string path = dir_ + "\\odd.KVC";
  writeBytes(path, b);
  commandAnswered(ID_CHARACTER_OPEN, {{path}});
  command(ID_EQUIPMENT_4);
  command(ID_EQUIPMENT_5);
  EXPECT_EQ(slotItem(state_, 3), odd);
}

TEST_F(CharacterTest, OpenThenSaveUnderAnotherNameKeepsEveryByte) {
  const std::string path = openNumbered();
  command(ID_INVENTORY_33);
  command(ID_BELT_8);
  const std::string copy = dir_ + "\\copy.KVC";
  const auto seen = commandAnswered(ID_CHARACTER_SAVE, {{copy}});
  ASSERT_EQ(seen.size(), 1u);
  const Bytes original = readBytes(path);
  const Bytes written = readBytes(copy);
  ASSERT_EQ(written.size(), 21243u);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), original.begin()));
  EXPECT_EQ(state_.character.currentSlot, 54);
}

TEST_F(CharacterTest, SaveCharacterWithoutOpeningWritesTheSlotsFilledSoFar) {
  state_.item = patternRecord(4);
  command(ID_INVENTORY_1);  // Equipment 1 gets the item, Inventory 1 is empty
  EXPECT_EQ(state_.item, kve::ItemRecord{});
  const std::string path = dir_ + "\\new.KVC";
  commandAnswered(ID_CHARACTER_SAVE, {{path}});
  Bytes expected(21243, 0);
  std::copy(kve::kCharacterMagic.begin(), kve::kCharacterMagic.end(), expected.begin());
  putSlot(expected, 0, patternRecord(4));
  EXPECT_EQ(readBytes(path), expected);
}

TEST_F(CharacterTest, OpenCharacterFailuresChangeNothing) {
  state_.item = patternRecord(2);
  state_.character.currentSlot = 5;
  const std::string shortFile = dir_ + "\\short.KVC";
  writeBytes(shortFile, characterFile(21242));
  auto seen = commandAnswered(ID_CHARACTER_OPEN, {{shortFile}, {}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, "Unable to read from file " + shortFile +
                              "!\nThe file is 21242 bytes long; a character file holds at least 21243.");
  EXPECT_EQ(state_.item, patternRecord(2));
  EXPECT_EQ(state_.character.currentSlot, 5);
  EXPECT_EQ(state_.character.image.bytes, kve::CharacterImage{}.bytes);

  // A file without the magic is still taken: the menu makes no magic test.
  const std::string noMagic = dir_ + "\\nomagic.KVC";
  writeBytes(noMagic, characterFile(21243, false));
  commandAnswered(ID_CHARACTER_OPEN, {{noMagic}});
  EXPECT_EQ(state_.character.currentSlot, 0);
}

// Character Editor opens the character window, owned by the form; again, it
// brings the same window to the front. Extensions shows the notice.
TEST_F(CharacterTest, CharacterEditorOpensTheWindowAndExtensionsTheNotice) {
  EXPECT_TRUE(commandAnswered(ID_CHARACTER_EDITOR, {}).empty());
  kve::CCharacterWindow& window = form_->characterWindow();
  ASSERT_TRUE(window.isOpen());
  const HWND shown = window.hwnd();
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(GetWindow(shown, GW_OWNER), form());
  EXPECT_EQ(windowText(shown), "Character");
  command(ID_CHARACTER_EDITOR);
  EXPECT_EQ(window.hwnd(), shown);
  auto seen = commandAnswered(ID_EXTENSIONS, {{"", IDCANCEL}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Hello New User!");
  EXPECT_EQ(state_.item, kve::ItemRecord{});
}

TEST_F(CharacterTest, SlotCopiesLeaveTheScratchFile) {
  openNumbered();
  command(ID_BELT_1);
  const Bytes scratch = readBytes("C:\\Temp.ORV");
  ASSERT_EQ(scratch.size(), 368u);
  EXPECT_EQ(scratch, recordBytes(slotItem(state_, 47)));
}

// ---- The current slot in the Character menu ---------------------------------

// A checked entry of the Character menu: its label and whether its check is
// the round one of a choice among several.
struct Marked {
  std::string label;
  bool radio;
  bool operator==(const Marked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Marked& m) {
  return out << '"' << m.label << '"' << (m.radio ? " (radio)" : "");
}

void collectMarked(HMENU menu, std::vector<Marked>& out) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    char label[64] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = label;
    info.cch = sizeof label;
    ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info));
    if (info.fState & MFS_CHECKED) out.push_back({label, (info.fType & MFT_RADIOCHECK) != 0});
    if (info.hSubMenu) collectMarked(info.hSubMenu, out);
  }
}

// Every checked entry of the Character menu and its submenus, in menu order.
std::vector<Marked> markedEntries(HWND form) {
  std::vector<Marked> out;
  HMENU bar = GetMenu(form);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    HMENU popup = GetSubMenu(bar, i);
    if (GetMenuState(popup, ID_CHARACTER_OPEN, MF_BYCOMMAND) != static_cast<UINT>(-1)) collectMarked(popup, out);
  }
  return out;
}

// What the menu shows while `slot` is current: its submenu's entry and its
// own entry, by the label the player reads.
std::vector<Marked> marksFor(int slot) {
  if (slot < 7) return {{"Equipment", true}, {"Equipment &" + std::to_string(slot + 1), true}};
  if (slot < 47) return {{"Inventory", true}, {"Inventory &" + std::to_string(slot - 6), true}};
  return {{"Belt", true}, {"Belt &" + std::to_string(slot - 46), true}};
}

TEST_F(CharacterTest, NoSlotIsMarkedBeforeACharacterIsLoaded) {
  EXPECT_EQ(markedEntries(form()), std::vector<Marked>{});
  // New, the tools' commands and Refresh load no character.
  command(ID_FILE_NEW);
  command(ID_FILE_REFRESH);
  EXPECT_EQ(markedEntries(form()), std::vector<Marked>{});
}

TEST_F(CharacterTest, OpenCharacterMarksEquipmentOne) {
  command(ID_INVENTORY_30);
  openNumbered();
  EXPECT_EQ(markedEntries(form()), marksFor(0));
}

TEST_F(CharacterTest, EverySlotCommandMarksItsOwnEntryAlone) {
  openNumbered();
  for (const auto& c : kve::kSlotCommands) {
    command(c.commandId);
    EXPECT_EQ(markedEntries(form()), marksFor(c.slot)) << c.commandId;
  }
  // Label, not command id, tells which entry: 14 and 15 run the other way.
  command(ID_INVENTORY_14);
  EXPECT_EQ(markedEntries(form()), (std::vector<Marked>{{"Inventory", true}, {"Inventory &14", true}}));
  command(ID_INVENTORY_15);
  EXPECT_EQ(markedEntries(form()), (std::vector<Marked>{{"Inventory", true}, {"Inventory &15", true}}));
  // From one submenu to another and back to the same slot.
  const int path[] = {ID_BELT_8, ID_EQUIPMENT_7, ID_EQUIPMENT_7, ID_INVENTORY_1, ID_BELT_1};
  for (int id : path) {
    command(id);
    EXPECT_EQ(markedEntries(form()), marksFor(*kve::slotForCommand(id))) << id;
  }
}

TEST_F(CharacterTest, ASlotOfTheEmptyCharacterIsMarkedToo) {
  // Before any Open Character the slot commands work on the all-zero
  // character: the slot chosen is current, and shown so.
  command(ID_BELT_3);
  EXPECT_EQ(markedEntries(form()), marksFor(49));
  // New empties the item but keeps the current slot, where it will go.
  command(ID_FILE_NEW);
  EXPECT_EQ(markedEntries(form()), marksFor(49));
}

TEST_F(CharacterTest, AFailedOpenCharacterKeepsTheMark) {
  openNumbered();
  command(ID_INVENTORY_14);
  const std::string shortFile = dir_ + "\\short.KVC";
  writeBytes(shortFile, characterFile(21242));
  commandAnswered(ID_CHARACTER_OPEN, {{shortFile}, {}});
  EXPECT_EQ(state_.character.currentSlot, 20);
  EXPECT_EQ(markedEntries(form()), marksFor(20));
  // Cancelled: nothing changes either.
  commandAnswered(ID_CHARACTER_OPEN, {{"", IDCANCEL}});
  EXPECT_EQ(markedEntries(form()), marksFor(20));
}

}  // namespace
}  // namespace test
