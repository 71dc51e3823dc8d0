// Ear maker, seed editor and custom unique item, run from the main form's
// menu on a state of their own: what each writes on OK, byte for byte, and
// that Cancel writes nothing and does not refresh the form.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../common/readable_lists.h"
#include "form_fixture.h"
#include "item_lists.h"
#include "resource.h"

namespace {

using kve::Field;
using kve::ItemRecord;
using test::FormTest;

// The form's title begins with this; after an ear is made, " - *Heart" follows it.
constexpr const char* kFormTitle = "Orv's Quorvale Item Editor";

// The entries of a dialog's drop-down list: text and value.
struct Entry {
  std::string text;
  std::uint32_t value;
  bool operator==(const Entry&) const = default;
};
// Pairs each combo item's text with its item data, in list order, so tests check both what is
// shown and what is stored.
std::vector<Entry> entries(HWND dialog, int id) {
  std::vector<Entry> out;
  const int n = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buffer[256] = {};
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
    out.push_back({buffer, static_cast<std::uint32_t>(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, i, 0))});
  }
  return out;
}

// ---- Ear maker ---------------------------------------------------------------

// The ear values written over `r`.
ItemRecord earOf(ItemRecord r, const std::string& unidentifiedName, std::int32_t level, std::uint32_t graphic) {
  // Only these fields change. A patterned start record therefore exposes any other byte the dialog
  // touches. The level is written signed into unidentifiedPrice, and the graphic is the item data
  // of the class entry.
  r.setName(Field::unidentifiedName, unidentifiedName);
  r.setSignedValue(Field::unidentifiedPrice, level);
  r.setValue(Field::identified, 0);
  r.setValue(Field::quality, 0);
  r.setValue(Field::place, 7);
  r.setValue(Field::display, 5);
  r.setName(Field::identifiedName, "Heart");
  r.setValue(Field::graphic, graphic);
  r.setSignedValue(Field::baseItem, 23);
  for (Field f : {Field::currentCharges, Field::maxCharges, Field::currentDurability, Field::maxDurability}) {
    r.setValue(f, 0);
  }
  r.setValue(Field::magicType, 43);
  r.setValue(Field::prefix, 255);
  r.setValue(Field::suffix, 255);
  return r;
}

// One run of the ear maker: how the record starts, what is typed or picked, and the unidentified
// name, level and graphic that earOf turns into the expected record.
struct EarCase {
  const char* what;
  bool fresh;                       // all-zero record, else a patterned one
  std::optional<std::string> name;  // typed key by key; nullopt: left as shown
  bool nameSetByProgram;            // set with WM_SETTEXT instead, past the edit's limit
  // Text typed into the level edit after emptying it; nullopt leaves it as shown.
  std::optional<std::string> level;
  int classPosition;                // -1: left as shown
  std::string unidentifiedName;
  // The level expected in unidentifiedPrice. It can differ from the typed text: "2147483648" does
  // not fit 32 bits and is expected as 0, and an empty level also gives 0.
  std::int32_t level_;
  // Item data of the picked class entry; 22, the item data of "16 - Other", when the class is left
  // as shown.
  std::uint32_t graphic;
};

// Longer than the 56 characters the name edit accepts, so both cases reach the cut.
const std::string k60(60, 'n');
const std::string k70(70, 'm');

// In the untouched cases the dialog's own start values (name Tarsel, level 50, class "16 - Other")
// give "Ear of Tarsel", 50 and graphic 22. Rogue, Monk, Bard and Barbarian share graphic 21.
const EarCase kEarCases[] = {
    {"untouched, fresh record", true, std::nullopt, false, std::nullopt, -1, "Ear of Tarsel", 50, 22},
    {"untouched, every other byte kept", false, std::nullopt, false, std::nullopt, -1, "Ear of Tarsel", 50, 22},
    {"Sorcerror", false, "Grimwald", false, "7", 0, "Ear of Grimwald", 7, 19},
    {"Warrior, empty name and level", false, "", false, "", 1, "Ear of ", 0, 20},
    {"Rogue", false, "Ilsa", false, "2147483647", 2, "Ear of Ilsa", INT_MAX, 21},
    {"Monk", false, "Bo", false, "12", 3, "Ear of Bo", 12, 21},
    {"Bard, level beyond 32 bits", false, "x", false, "2147483648", 4, "Ear of x", 0, 21},
    {"Barbarian", false, "Rag", false, "99", 5, "Ear of Rag", 99, 21},
    {"typing stops at 56 characters", false, k60, false, std::nullopt, 6, "Ear of " + k60.substr(0, 56), 50, 22},
    {"a longer name set by the program is cut at 63", false, k70, true, std::nullopt, -1,
     "Ear of " + k70.substr(0, 56), 50, 22},
};

TEST_F(FormTest, EarMakerWritesTheEarAndRefreshes) {
  for (const EarCase& c : kEarCases) {
    SCOPED_TRACE(c.what);
    // A fresh record is all zero; the patterned one makes a stray write show up as a differing
    // byte.
    state_.item = c.fresh ? ItemRecord{} : test::patternedRecord();
    // Computed before the dialog runs, from the same start record the dialog sees.
    const ItemRecord expected = earOf(state_.item, c.unidentifiedName, c.level_, c.graphic);
    std::vector<Entry> classes;
    std::string shownName, shownLevel;
    // The lambda runs while the dialog is open. What it reads is kept in outer variables and
    // checked after runCommand returns, once the dialog has closed.
    const auto seen = runCommand(ID_PERMENANT_MAKE_EAR, [&](HWND dlg) {
      classes = entries(dlg, IDC_EAR_CLASS);
      shownName = test::text(dlg, IDC_EAR_NAME);
      shownLevel = test::text(dlg, IDC_EAR_LEVEL);
      // The class list opens on its last entry, "16 - Other", in every case.
      EXPECT_EQ(test::selection(dlg, IDC_EAR_CLASS), 6);
      if (c.name) {
        if (c.nameSetByProgram) {
          // setText bypasses the edit's typing limit, so this case tests the cut the dialog itself
          // makes on OK.
          test::setText(dlg, IDC_EAR_NAME, *c.name);
        } else {
          // Emptied first so the typed characters make up the whole name.
          test::setText(dlg, IDC_EAR_NAME, "");
          test::typeChars(dlg, IDC_EAR_NAME, *c.name);
        }
      }
      if (c.level) {
        test::setText(dlg, IDC_EAR_LEVEL, "");
        test::typeChars(dlg, IDC_EAR_LEVEL, *c.level);
      }
      // pick also sends the selection change, so the dialog sees the new class before OK.
      if (c.classPosition >= 0) test::pick(dlg, IDC_EAR_CLASS, c.classPosition);
      // Posted so OK is handled once the lambda has returned, inside the dialog's own loop.
      test::pressLater(dlg, IDOK);
    });
    // Without a dialog, every later check would read values never set.
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Orv's Ear Maker");
    // Shown name and level do not come from the record: fresh and patterned records both open with
    // "Tarsel" and "50".
    EXPECT_EQ(shownName, "Tarsel");
    EXPECT_EQ(shownLevel, "50");
    const std::vector<Entry> kClasses = {{"13 - Sorcerror", 19}, {"14 - Warrior", 20}, {"15 - Rogue", 21},
                                         {"15 - Monk", 21},      {"15 - Bard", 21},    {"15 - Barbarian", 21},
                                         {"16 - Other", 22}};
    EXPECT_EQ(classes, kClasses);
    // differences names the bytes that disagree, which the plain equality message does not.
    EXPECT_EQ(state_.item, expected) << "bytes differing: " << test::differences(state_.item, expected);
    EXPECT_EQ(state_.item.name(Field::unidentifiedName), c.unidentifiedName);
    // Refreshed: the form shows the ear, an item of no file not yet saved.
    EXPECT_EQ(formText(IDC_IDENTIFIED_NAME), "Heart");
    EXPECT_EQ(formTitle(), std::string(kFormTitle) + " - *Heart");
    EXPECT_EQ(formText(IDC_UNIDENTIFIED_NAME), c.unidentifiedName);
    // The level appears as the unidentified price, so the Bard case shows "0".
    EXPECT_EQ(formText(IDC_UNIDENTIFIED_PRICE), std::to_string(c.level_));
  }
}

// ---- Seed editor -------------------------------------------------------------

struct SeedCase {
  const char* what;
  bool fresh;
  // Written into the record before the dialog opens, signed, so negatives such as INT_MIN are
  // stored as such.
  std::int32_t seed, createInfo, baseItem;  // in the record before
  const char* shown[3];                     // what the three edits show
  // nullopt leaves that edit as shown, so it stores its shown value again, except that a baseItem
  // above 166 still becomes 166.
  std::optional<std::string> typed[3];      // typed key by key after emptying
  // Values the record must hold after OK; every other field is expected unchanged.
  std::int32_t storedSeed, storedCreateInfo, storedBaseItem;
};

// baseItem is capped at 166 whether untouched (200) or typed (167, 100000), while -5 passes
// through. Seed and create info have no such cap, and "2147483648" stores 0 in any edit.
const SeedCase kSeedCases[] = {
    {"untouched, fresh record", true, 0, 0, 0, {"0", "0", "0"}, {}, 0, 0, 0},
    {"negative numbers shown signed and kept", false, -2, INT_MIN, 166, {"-2", "-2147483648", "166"}, {}, -2,
     INT_MIN, 166},
    {"baseItem above 166 becomes 166 untouched", false, 1, 2, 200, {"1", "2", "200"}, {}, 1, 2, 166},
    {"baseItem typed 167", false, 1, 2, 3, {"1", "2", "3"}, {std::nullopt, std::nullopt, "167"}, 1, 2, 166},
    {"baseItem typed 100000", false, 1, 2, 3, {"1", "2", "3"}, {std::nullopt, std::nullopt, "100000"}, 1, 2, 166},
    {"baseItem typed -5", false, 1, 2, 3, {"1", "2", "3"}, {std::nullopt, std::nullopt, "-5"}, 1, 2, -5},
    {"emptied edits store 0", false, 5, 6, 7, {"5", "6", "7"}, {"", "", ""}, 0, 0, 0},
    {"typed numbers; 2147483648 and more store 0", false, 5, 6, 7, {"5", "6", "7"}, {"2147483648", "516", "31"}, 0,
     516, 31},
    {"letters read as 0", false, 5, 6, 7, {"5", "6", "7"}, {std::nullopt, std::nullopt, "abc"}, 5, 6, 0},
};

TEST_F(FormTest, SeedEditorShowsSignedNumbersAndStoresThem) {
  // Edit IDs in the same order as SeedCase's shown and typed arrays.
  constexpr int kEdits[3] = {IDC_SEED, IDC_CREATE_INFO, IDC_BASE_ITEM};
  for (const SeedCase& c : kSeedCases) {
    SCOPED_TRACE(c.what);
    state_.item = c.fresh ? ItemRecord{} : test::patternedRecord();
    // Set after the start record is chosen, so these three fields hold the case's values whether
    // the record is fresh or patterned.
    state_.item.setSignedValue(Field::seed, c.seed);
    state_.item.setSignedValue(Field::createInfo, c.createInfo);
    state_.item.setSignedValue(Field::baseItem, c.baseItem);
    // A copy of the start record, so only the three stored values can differ.
    ItemRecord expected = state_.item;
    expected.setSignedValue(Field::seed, c.storedSeed);
    expected.setSignedValue(Field::createInfo, c.storedCreateInfo);
    expected.setSignedValue(Field::baseItem, c.storedBaseItem);
    std::string shown[3];
    const auto seen = runCommand(ID_PERMENANT_SEED_EDITOR, [&](HWND dlg) {
      for (int i = 0; i < 3; ++i) {
        // Read before any typing, so this is what the edit opened with.
        shown[i] = test::text(dlg, kEdits[i]);
        if (c.typed[i]) {
          test::setText(dlg, kEdits[i], "");
          test::typeChars(dlg, kEdits[i], *c.typed[i]);
        }
      }
      test::pressLater(dlg, IDOK);
    });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Item Seed Editor");
    // The edit ID in the message tells which of the three failed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i], c.shown[i]) << "edit " << kEdits[i];
    EXPECT_EQ(state_.item, expected) << "bytes differing: " << test::differences(state_.item, expected);
  }
}

// The first two edits take digits only: a typed minus sign does not arrive.
TEST_F(FormTest, SeedEditorTakesNoMinusInTheFirstTwoEdits) {
  // Seed starts at 9, so reading 4 can only come from the typed digits.
  state_.item.setSignedValue(Field::seed, 9);
  runCommand(ID_PERMENANT_SEED_EDITOR, [&](HWND dlg) {
    for (int id : {IDC_SEED, IDC_CREATE_INFO}) {
      test::setText(dlg, id, "");
      // The digits-only edits drop the '-' and keep "4".
      test::typeChars(dlg, id, "-4");
    }
    test::pressLater(dlg, IDOK);
  });
  EXPECT_EQ(state_.item.signedValue(Field::seed), 4);
  EXPECT_EQ(state_.item.signedValue(Field::createInfo), 4);
}

// The seed editor reads its edits by the form's rule, whatever it read just
// before: here each text follows an out-of-range number in the edit before it.
TEST_F(FormTest, SeedEditorReadsNumbersByTheFormsRuleAfterAnOverflow) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Reading skips leading spaces and zeros and stops at the first non-digit ("12abc" gives 12).
  // Text with no digits, or past the int range, gives 0.
  const Case cases[] = {{"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483647", -INT_MAX},
                        {"2147483648", 0},       {"007", 7},               {"  12", 12},
                        {"12abc", 12},           {"", 0},                  {"-", 0}};
  for (const Case& c : cases) {
    state_.item = test::patternedRecord();
    runCommand(ID_PERMENANT_SEED_EDITOR, [&](HWND dlg) {
      // setText bypasses the digits-only filter. This puts a value past 32 bits in the edit read
      // just before the others, on every pass.
      test::setText(dlg, IDC_SEED, "99999999999");
      test::setText(dlg, IDC_CREATE_INFO, c.text);
      test::setText(dlg, IDC_BASE_ITEM, c.text);
      test::pressLater(dlg, IDOK);
    });
    // "99999999999" does not fit 32 bits, so seed stores 0 each time.
    EXPECT_EQ(state_.item.signedValue(Field::seed), 0) << c.text;
    EXPECT_EQ(state_.item.signedValue(Field::createInfo), c.value) << '"' << c.text << '"';
    // baseItem keeps its own rule: above 166 is stored as 166.
    EXPECT_EQ(state_.item.signedValue(Field::baseItem), c.value > 166 ? 166 : c.value) << '"' << c.text << '"';
  }
}

// ---- Custom unique item ------------------------------------------------------

ItemRecord uniqueOf(ItemRecord r, std::uint32_t unique, std::uint32_t baseItem) {
  // Only these fields change. The unique number goes into both seed and uniqueItem, and the
  // identified name is left alone, which the test checks on the form.
  r.setValue(Field::seed, unique);
  r.setValue(Field::createInfo, 516);
  r.setValue(Field::uniqueItem, unique);
  r.setValue(Field::baseItem, baseItem);
  r.setValue(Field::quality, 2);
  r.setValue(Field::identified, 1);
  for (Field f : {Field::currentDurability, Field::maxDurability, Field::currentCharges, Field::maxCharges}) {
    r.setValue(f, 255);
  }
  r.setValue(Field::prefix, 255);
  r.setValue(Field::suffix, 255);
  return r;
}

struct UniqueCase {
  const char* what;
  bool fresh;
  std::uint32_t uniqueBefore;
  // Expected selection: the record's uniqueItem below 110, otherwise the extra entry at 110.
  int shownUnique;   // selection when the dialog opens: 110 is the entry after the list's
  int pickUnique;    // -1: left as shown
  int pickCreateAs;  // -1: left as shown
  // Expected uniqueItem and baseItem after OK. baseItem is the item data of the Create As entry, 6
  // when left at its first entry.
  std::uint32_t unique, baseItem;
};

// Traced: Create As position 8 carries 31, Griswold's Edge. For uniqueBefore 110 the dialog
// selects an extra entry at 110 and keeps OK disabled until position 3 is picked, so unique 3 with
// baseItem 6. 0xFFFFFFFF also selects position 110.
const UniqueCase kUniqueCases[] = {
    {"untouched, fresh record", true, 0, 0, -1, -1, 0, 6},
    {"reopened on a unique it made: same unique, Create As from the start", false, 42, 42, -1, -1, 42, 6},
    {"Gladiator's Ring as Griswold's Edge", false, 0, 0, 109, 8, 109, 31},
    {"Bovine Plate", false, 7, 7, -1, 9, 7, 32},
    {"every create-as kind: Optic Amulet", false, 1, 1, -1, 3, 1, 10},
    {"uniqueItem out of range is named by an entry of its own, which makes nothing until a pick", false, 110, 110,
     3, -1, 3, 6},
    {"uniqueItem far out of range", false, 0xFFFFFFFFu, 110, 0, 5, 0, 13},
};

TEST_F(FormTest, CustomUniqueWritesTheUniqueAndItsKind) {
  for (const UniqueCase& c : kUniqueCases) {
    SCOPED_TRACE(c.what);
    state_.item = c.fresh ? ItemRecord{} : test::patternedRecord();
    // Set after the start record is chosen, so every case opens on its own uniqueItem.
    state_.item.setValue(Field::uniqueItem, c.uniqueBefore);
    const ItemRecord expected = uniqueOf(state_.item, c.unique, c.baseItem);
    // Kept to check that the form still shows the record's own name after OK.
    const std::string nameBefore = state_.item.name(Field::identifiedName);
    std::vector<Entry> uniques, kinds;
    const auto seen = runCommand(ID_PERMENANT_MAKE_COMBO, [&](HWND dlg) {
      uniques = entries(dlg, IDC_CUSTOM_UNIQUE);
      kinds = entries(dlg, IDC_CREATE_AS);
      EXPECT_EQ(test::selection(dlg, IDC_CUSTOM_UNIQUE), c.shownUnique);
      // Every case expects Create As at its first entry, including one reopened on a unique it
      // made.
      EXPECT_EQ(test::selection(dlg, IDC_CREATE_AS), 0);
      const bool okEnabled = IsWindowEnabled(GetDlgItem(dlg, IDOK));
      // OK starts disabled exactly when the selection is the extra entry.
      EXPECT_EQ(okEnabled, c.shownUnique < 110);
      if (!okEnabled) {
        test::click(dlg, IDOK);  // even sent, OK makes nothing yet
        // click is handled before it returns, so a dialog still visible means OK did nothing.
        EXPECT_TRUE(IsWindowVisible(dlg));
      }
      if (c.pickUnique >= 0) test::pick(dlg, IDC_CUSTOM_UNIQUE, c.pickUnique);
      if (c.pickCreateAs >= 0) test::pick(dlg, IDC_CREATE_AS, c.pickCreateAs);
      // By here every case has a real entry selected, so OK must be enabled.
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
      test::pressLater(dlg, IDOK);
    });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Custom Unique Item");
    // The list's own entries, and after them the one that names a value none carries.
    const bool unlisted = c.uniqueBefore >= 110;
    // The extra entry exists only for a value of 110 or more, giving 111 entries; otherwise there
    // are 110.
    ASSERT_EQ(uniques.size(), unlisted ? 111u : 110u);
    for (std::size_t i = 0; i < 110; ++i) {
      // Entry i carries value i, so a listed entry's position and its unique number coincide.
      EXPECT_EQ(uniques[i], (Entry{std::string(kve::kUniqueItemTexts[i]), static_cast<std::uint32_t>(i)}));
    }
    if (unlisted) {
      EXPECT_EQ(uniques[110].text, kve::unlistedEntryText(c.uniqueBefore));
    }
    const std::vector<Entry> kKinds = {
        {"06 - Cleaver", 6},         {"07 - The Undead Crown", 7}, {"08 - Empyrean Band", 8},
        {"0A - Optic Amulet", 10},   {"0B - Ring of Truth", 11},   {"0D - Harlequin Crest", 13},
        {"0E - Veil of Steel", 14},  {"1C - Arkaine's Valor", 28}, {"1F - Griswold's Edge", 31},
        {"20 - Bovine Plate", 32}};
    EXPECT_EQ(kinds, kKinds);
    EXPECT_EQ(state_.item, expected) << "bytes differing: " << test::differences(state_.item, expected);
    // seed mirrors the unique number after OK.
    EXPECT_EQ(state_.item.value(Field::seed), state_.item.value(Field::uniqueItem));
    // Refreshed: the form's unique list shows it; the names are the record's own.
    EXPECT_EQ(formText(IDC_UNIQUE_ITEM), std::string(kve::kUniqueItemTexts[c.unique]));
    // The identified name is the record's old one, cut to kNameMaxLength as the form shows it;
    // making a unique does not rename the item.
    EXPECT_EQ(formText(IDC_IDENTIFIED_NAME), nameBefore.substr(0, kve::kNameMaxLength));
  }
}

// ---- What the dialogs show -----------------------------------------------------

// The ear maker's classes read whole in the closed box, and every tool's
// opened lists show their longest entries.
TEST_F(FormTest, ToolListsShowEveryEntryWhole) {
  // Zero start values make a failed GetComboBoxInfo or an empty list fail the checks below.
  int earField = 0, earWidest = 0, earLists = 0, uniqueLists = 0;
  runCommand(ID_PERMENANT_MAKE_EAR, [&](HWND dlg) {
    HWND classes = GetDlgItem(dlg, IDC_EAR_CLASS);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // rcItem is the text area of the closed box; its width must hold the widest entry.
    if (GetComboBoxInfo(classes, &info)) earField = info.rcItem.right - info.rcItem.left;
    earWidest = test::widestEntry(classes);
    // Returns how many opened lists it checked: one for the ear maker, two for the unique tool.
    earLists = test::expectOpenedListsReadable(dlg);
    // Cancelled, so these layout checks write nothing to the record.
    test::pressLater(dlg, IDCANCEL);
  });
  EXPECT_EQ(earLists, 1);
  EXPECT_GT(earWidest, 0);
  EXPECT_GE(earField, earWidest) << "\"15 - Barbarian\" and \"13 - Sorcerror\" are cut in the closed box";
  runCommand(ID_PERMENANT_MAKE_COMBO, [&](HWND dlg) {
    uniqueLists = test::expectOpenedListsReadable(dlg);
    test::pressLater(dlg, IDCANCEL);
  });
  EXPECT_EQ(uniqueLists, 2);
}

// Each of the seed editor's numbers stands under the name of its field; the
// edits, the buttons and their tab order are as they were.
TEST_F(FormTest, SeedEditorLabelsEachNumber) {
  struct Label {
    int label;
    int edit;
    const char* text;
  } const labels[] = {
      {IDC_SEED_LABEL, IDC_SEED, "Seed:"},
      {IDC_CREATE_INFO_LABEL, IDC_CREATE_INFO, "Create Info:"},
      {IDC_BASE_ITEM_LABEL, IDC_BASE_ITEM, "Base Item:"},
  };
  std::vector<std::string> texts;
  std::vector<RECT> labelRects, editRects;
  std::vector<int> tabOrder;
  std::vector<bool> labelsTabStops;
  RECT group{};
  const auto seen = runCommand(ID_PERMENANT_SEED_EDITOR, [&](HWND dlg) {
    for (const Label& l : labels) {
      texts.push_back(test::text(dlg, l.label));
      RECT r{};
      GetWindowRect(GetDlgItem(dlg, l.label), &r);
      labelRects.push_back(r);
      GetWindowRect(GetDlgItem(dlg, l.edit), &r);
      editRects.push_back(r);
      // Labels must not be tab stops, so Tab moves only between edits and buttons.
      labelsTabStops.push_back((GetWindowLongA(GetDlgItem(dlg, l.label), GWL_STYLE) & WS_TABSTOP) != 0);
    }
    // Walks at most six stops from the Seed edit, so a correct order wraps back to Seed at the
    // end.
    for (HWND c = GetDlgItem(dlg, IDC_SEED); c && tabOrder.size() < 6;
         c = GetNextDlgTabItem(dlg, c, FALSE)) {
      tabOrder.push_back(GetDlgCtrlID(c));
    }
    // The group box is found by its caption among the dialog's children, not by an ID.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char text[32] = {};
      GetWindowTextA(c, text, sizeof text);
      if (std::string(text) == "Edit By Long") GetWindowRect(c, &group);
    }
    test::pressLater(dlg, IDCANCEL);
  });
  ASSERT_TRUE(seen.opened);
  ASSERT_EQ(texts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i].text);
    EXPECT_EQ(texts[i], labels[i].text);
    EXPECT_FALSE(labelsTabStops[i]);
    // Above its own edit, starting where it starts, inside the group box.
    EXPECT_LE(labelRects[i].bottom, editRects[i].top);
    EXPECT_EQ(labelRects[i].left, editRects[i].left);
    EXPECT_GE(labelRects[i].top, group.top);
    EXPECT_LE(editRects[i].bottom, group.bottom);
  }
  // Seed and Create Info side by side; Base Item below them.
  EXPECT_EQ(editRects[0].top, editRects[1].top);
  EXPECT_LT(editRects[0].left, editRects[1].left);
  EXPECT_GT(editRects[2].top, editRects[0].bottom);
  // Five stops, then the wrap back to the first.
  EXPECT_EQ(tabOrder, (std::vector<int>{IDC_SEED, IDC_CREATE_INFO, IDC_BASE_ITEM, IDOK, IDCANCEL, IDC_SEED}));
}

// ---- Cancel, for every tool --------------------------------------------------

struct CancelCase {
  const char* what;
  int command;
  // Inputs changed before cancelling, so a Cancel that still wrote would show a difference.
  std::function<void(HWND)> change;  // inputs changed before cancelling
  // Posts SC_CLOSE instead, the same path as the title bar's close box.
  bool closeBox;                     // close box instead of the Cancel button
};

TEST_F(FormTest, CancelChangesNothingAndDoesNotRefresh) {
  // Each tool changes its inputs and then cancels. The seed editor closes by the close box, the
  // others by Cancel.
  const CancelCase cases[] = {
      {"ear maker", ID_PERMENANT_MAKE_EAR,
       [](HWND d) {
         test::setText(d, IDC_EAR_NAME, "Someone");
         test::setText(d, IDC_EAR_LEVEL, "9");
         test::pick(d, IDC_EAR_CLASS, 0);
       },
       false},
      {"seed editor", ID_PERMENANT_SEED_EDITOR,
       [](HWND d) {
         test::setText(d, IDC_SEED, "1");
         test::setText(d, IDC_BASE_ITEM, "-5");
       },
       true},
      {"custom unique item", ID_PERMENANT_MAKE_COMBO,
       [](HWND d) {
         test::pick(d, IDC_CUSTOM_UNIQUE, 9);
         test::pick(d, IDC_CREATE_AS, 9);
       },
       false},
      {"graphic selector", ID_OTHER_GRAPHIC_SELECTOR,
       [](HWND d) { test::setText(d, IDC_GRAPHIC_NUMBER, "12"); }, false},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The record changes behind the form's back; a Refresh would show it.
    state_.item = test::patternedRecord();
    const ItemRecord before = state_.item;
    // Read before the dialog opens, while the form still shows the previous record; a refresh
    // would replace these with the patterned record's values.
    const std::string shownBefore = formText(IDC_IDENTIFIED_NAME);
    const std::string priceBefore = formText(IDC_UNIDENTIFIED_PRICE);
    const auto seen = runCommand(c.command, [&](HWND dlg) {
      c.change(dlg);
      if (c.closeBox) {
        PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        test::pressLater(dlg, IDCANCEL);
      }
    });
    ASSERT_TRUE(seen.opened);
    // Cancel must leave every byte as it was, whatever the inputs held.
    EXPECT_EQ(state_.item, before) << "bytes differing: " << test::differences(state_.item, before);
    EXPECT_EQ(formText(IDC_IDENTIFIED_NAME), shownBefore);
    EXPECT_EQ(formText(IDC_UNIDENTIFIED_PRICE), priceBefore);
  }
}

}  // namespace
