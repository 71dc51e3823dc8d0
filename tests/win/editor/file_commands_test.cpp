// New, Open, Save, Save As, Import Item and Export Item through the real
// common dialogs and message boxes.
#include "editor_fixture.h"
#include "item_file.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

// The title the expected message boxes carry.
constexpr const char* kCaption = "Orv's Quorvale Item Editor";

// One file kind for Open: the file name, whose extension chooses the reader, how to build its
// bytes, and whether Open should remember the path for later Saves.
struct OpenCase {
  const char* name;
  Bytes (*file)(const kve::ItemRecord&);
  bool remembered;
};

// A non-zero trailer shows that bytes after the record don't change the item that is read.
Bytes asKve(const kve::ItemRecord& r) { return kveFile(r, 0x11223344); }
// Cut to 396 bytes, the header and record with no trailer; this still opens.
Bytes asKveWithoutTrailer(const kve::ItemRecord& r) {
  Bytes b = kveFile(r);
  b.resize(396);
  return b;
}
// Here 28 bytes of 0xEE stand where the KVE header text would be. The file still opens, so the
// header text is not checked.
Bytes asKveAnyHeader(const kve::ItemRecord& r) { return headerThen(28, 0xEE, r); }
Bytes asItm(const kve::ItemRecord& r) { return itmFile(r); }
// Header lengths are TIE 0, WIF 26 and KVI 32, each filled with its own byte.
Bytes asTie(const kve::ItemRecord& r) { return headerThen(0, 0, r); }
Bytes asWif(const kve::ItemRecord& r) { return headerThen(26, 0x57, r); }
Bytes asKvi(const kve::ItemRecord& r) { return headerThen(32, 0x4B, r); }

TEST_F(EditorTest, OpenReadsEveryFormatAndRemembersOnlyKveAndItm) {
  const OpenCase cases[] = {
      {"a.KVE", asKve, true},        {"b.KVE", asKveWithoutTrailer, true}, {"c.KVE", asKveAnyHeader, true},
      {"d.ITM", asItm, true},        {"e.TIE", asTie, false},              {"f.WIF", asWif, false},
      {"g.KVI", asKvi, false},       {"h.TIF", asTie, false},              {"lower.kve", asKve, true},
      {"mixed.Itm", asItm, true},
  };
  // Each case gets its own seed, so an item left from the previous case would not compare equal.
  int seed = 1;
  for (const auto& c : cases) {
    // Reset each round, so a case that must not remember its path finds "before" still there.
    state_.rememberedPath = "before";
    const kve::ItemRecord r = patternRecord(seed++);
    const std::string path = dir_ + "\\" + c.name;
    writeBytes(path, c.file(r));
    const auto seen = commandAnswered(ID_FILE_OPEN, {{path}});
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_TRUE(seen[0].isFileDialog);
    EXPECT_EQ(state_.item, r) << c.name;
    EXPECT_EQ(state_.rememberedPath, pathOf(c.remembered ? path : "before")) << c.name;
    EXPECT_EQ(text(IDC_ARMOR), std::to_string(r.signedValue(Field::armor))) << "the form is refreshed";
  }
}

struct FailingOpen {
  const char* name;
  Bytes bytes;
  const char* message;  // %s stands for the path
};

TEST_F(EditorTest, OpenFailuresChangeNothing) {
  const kve::ItemRecord r = patternRecord(9);
  // Each file is one byte short of its kind's minimum: 368 for a bare TIE record, 396 for KVE
  // header plus record, 400 for ITM. notes.txt holds a valid KVE image, so only its extension gets
  // it refused.
  Bytes shortTie = headerThen(0, 0, r);
  shortTie.resize(367);
  Bytes shortKveHeader(20, 'Q');
  Bytes shortItmRecord = itmFile(r);
  shortItmRecord.resize(399);
  const FailingOpen cases[] = {
      // A short file says how short, in a player's words.
      {"short.TIE", shortTie,
       "Unable to read from file %s!\nThe file is 367 bytes long; an item file of this kind holds at least 368."},
      {"header.KVE", shortKveHeader,
       "Unable to read from file %s!\nThe file is 20 bytes long; an item file of this kind holds at least 396."},
      {"record.ITM", shortItmRecord,
       "Unable to read from file %s!\nThe file is 399 bytes long; an item file of this kind holds at least 400."},
      {"notes.txt", kveFile(r), "Unknown item file type: %s"},
  };
  // A known item is put on the form first, so each failure can be shown to leave both state_ and
  // the armor edit unchanged.
  const kve::ItemRecord shownItem = patternRecord(4);
  state_.item = shownItem;
  command(ID_FILE_REFRESH);
  for (const auto& c : cases) {
    state_.rememberedPath = "C:\\kept.KVE";
    const std::string path = dir_ + "\\" + c.name;
    writeBytes(path, c.bytes);
    // The first answer picks the path in the file dialog; the empty second one dismisses the error
    // message.
    const auto seen = commandAnswered(ID_FILE_OPEN, {{path}, {}});
    ASSERT_EQ(seen.size(), 2u) << c.name;
    EXPECT_EQ(seen[1].title, kCaption);
    std::string want = c.message;
    // Each message holds exactly one %s, so replacing the first one fills in the path.
    want.replace(want.find("%s"), 2, path);
    EXPECT_EQ(seen[1].text, want);
    EXPECT_EQ(state_.item, shownItem) << c.name;
    EXPECT_EQ(state_.rememberedPath, pathOf("C:\\kept.KVE")) << c.name;
    EXPECT_EQ(text(IDC_ARMOR), std::to_string(shownItem.signedValue(Field::armor)));
  }
}

TEST_F(EditorTest, CancelledDialogsChangeNothing) {
  state_.item = patternRecord();
  state_.rememberedPath = "";
  const kve::ItemRecord before = state_.item;
  // Each of these commands starts with a file dialog, and cancelling it must end the command with
  // no further dialog.
  for (int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_CHARACTER_IMPORT_ITEM, ID_CHARACTER_EXPORT_ITEM,
                 ID_CHARACTER_OPEN, ID_CHARACTER_SAVE}) {
    const auto seen = commandAnswered(id, {{"", IDCANCEL}});
    ASSERT_EQ(seen.size(), 1u) << id;
    EXPECT_TRUE(seen[0].isFileDialog) << id;
    EXPECT_EQ(state_.item, before) << id;
  }
  EXPECT_TRUE(state_.rememberedPath.empty());
  // The character image still equals a default-built one, so neither Character Open nor Import
  // Item wrote into it.
  EXPECT_EQ(state_.character.image.bytes, kve::CharacterImage{}.bytes);
}

TEST_F(EditorTest, OpenThenSaveWritesTheFileBackByteForByte) {
  for (const char* name : {"same.KVE", "same.ITM"}) {
    const std::string path = dir_ + "\\" + name;
    const Bytes original = std::string(name).ends_with("KVE") ? kveFile(patternRecord(5)) : itmFile(patternRecord(5));
    writeBytes(path, original);
    commandAnswered(ID_FILE_OPEN, {{path}});
    command(ID_FILE_SAVE);
    // Saving the opened file straight back must reproduce every byte, reserved ones included,
    // since patternRecord leaves none of them zero.
    EXPECT_EQ(readBytes(path), original) << name;
  }
}

TEST_F(EditorTest, SaveGoesToTheRememberedKveOrItmFile) {
  // Open a KVE, then a TIE: Save writes the TIE's item into the KVE file.
  const std::string kve = dir_ + "\\first.KVE";
  const std::string tie = dir_ + "\\second.TIE";
  writeBytes(kve, kveFile(patternRecord(1)));
  const Bytes tieBytes = headerThen(0, 0, patternRecord(2));
  writeBytes(tie, tieBytes);
  commandAnswered(ID_FILE_OPEN, {{kve}});
  commandAnswered(ID_FILE_OPEN, {{tie}});
  command(ID_FILE_SAVE);
  // The KVE now holds the TIE's record with trailer 0, and the TIE file is untouched.
  EXPECT_EQ(readBytes(kve), kveFile(patternRecord(2)));
  EXPECT_EQ(readBytes(tie), tieBytes);

  // After New, Save asks for a name; Save As to an ITM name makes later Saves
  // write ITM there without asking.
  command(ID_FILE_NEW);
  EXPECT_TRUE(state_.rememberedPath.empty());
  const std::string itm = dir_ + "\\later.ITM";
  // A single answer: with no remembered path, Save shows a file dialog and nothing else.
  const auto seen = commandAnswered(ID_FILE_SAVE, {{itm}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].isFileDialog);
  EXPECT_EQ(state_.rememberedPath, pathOf(itm));
  // New leaves a default-built record, so that is what the first ITM save writes.
  EXPECT_EQ(readBytes(itm), itmFile(kve::ItemRecord{}));
  setText(IDC_ARMOR, "77");
  {
    // An answerer with no answers still records any dialog, so an empty seen list shows the second
    // Save asked nothing.
    DialogAnswerer none;
    command(ID_FILE_SAVE);
    EXPECT_TRUE(none.seen().empty());
  }
  kve::ItemRecord expected;
  // The 77 set on the form reaches the saved file, so Save reads the form's edits.
  expected.setSignedValue(Field::armor, 77);
  EXPECT_EQ(readBytes(itm), itmFile(expected));
}

TEST_F(EditorTest, SavedKveCarriesTheCurrentSlotNumber) {
  state_.character.currentSlot = 12;
  state_.item = patternRecord(8);
  const std::string path = dir_ + "\\slot.KVE";
  commandAnswered(ID_FILE_SAVE_AS, {{path}});
  const Bytes written = readBytes(path);
  // The trailer carries currentSlot 12, and the file stays 400 bytes long.
  EXPECT_EQ(written, kveFile(patternRecord(8), 12));
  EXPECT_EQ(written.size(), 400u);
}

TEST_F(EditorTest, SaveAsRefusesOtherExtensionsAndCreatesNothing) {
  state_.rememberedPath = "C:\\kept.KVE";
  for (const char* name : {"plain.txt", "item.TIE"}) {
    const std::string path = dir_ + "\\" + name;
    // The file dialog accepts the name, then a message box refuses it.
    const auto seen = commandAnswered(ID_FILE_SAVE_AS, {{path}, {}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Item files can only be saved as .KVE or .ITM: " + path);
    EXPECT_FALSE(fileExists(path)) << name;
    EXPECT_EQ(state_.rememberedPath, pathOf("C:\\kept.KVE"));
  }
  // An existing file with such a name is not emptied either.
  const std::string existing = dir_ + "\\keep.txt";
  writeBytes(existing, {1, 2, 3});
  // Three dialogs here: the file dialog, a question answered Yes for the existing name, and the
  // refusal. The file keeps its three bytes.
  commandAnswered(ID_FILE_SAVE_AS, {{existing}, {"", IDYES}, {}});
  EXPECT_EQ(readBytes(existing), (Bytes{1, 2, 3}));
}

TEST_F(EditorTest, SaveIntoAFolderThatIsGoneIsReported) {
  // dir_ exists but its gone subfolder does not, so opening the target fails with
  // ERROR_PATH_NOT_FOUND.
  const std::string path = dir_ + "\\gone\\item.KVE";
  state_.rememberedPath = pathOf(path);
  // With a remembered path, Save shows no file dialog, so the single answer dismisses the error
  // message.
  const auto seen = commandAnswered(ID_FILE_SAVE, {{}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, kCaption);
  EXPECT_EQ(seen[0].text, "Error Opening " + path + "!" + reasonLine(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(fileExists(path));
}

TEST_F(EditorTest, SaveThatCannotReplaceItsTargetIsReported) {
  // The remembered name is taken by a folder: the new file is written beside
  // it but cannot take its place.
  const std::string path = dir_ + "\\taken.KVE";
  state_.rememberedPath = pathOf(path);
  // A folder makes the name exist while no file can replace it.
  ASSERT_TRUE(CreateDirectoryW(state_.rememberedPath.c_str(), nullptr));
  const auto seen = commandAnswered(ID_FILE_SAVE, {{}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, kCaption);
  // The message's own text, then the system's reason on a line of its own.
  const std::string message = "Unable to write to file " + path + "!\n";
  EXPECT_TRUE(seen[0].text.starts_with(message)) << seen[0].text;
  // Something must follow the line break, though the system's own wording is not pinned.
  EXPECT_GT(seen[0].text.size(), message.size());
  const DWORD attributes = GetFileAttributesW(state_.rememberedPath.c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  // No temporary file from the failed save is left in the folder.
  EXPECT_TRUE(saveLeftovers(dir_).empty());
}

TEST_F(EditorTest, ImportItemPutsTheItemIntoTheCurrentSlotAndShowsIt) {
  state_.character.currentSlot = 9;
  const std::string itm = dir_ + "\\gift.ITM";
  const Bytes bytes = itmFile(patternRecord(6));
  writeBytes(itm, bytes);
  commandAnswered(ID_CHARACTER_IMPORT_ITEM, {{itm}});
  EXPECT_EQ(state_.item, patternRecord(6));
  // The ITM's record starts at byte 32, so bytes 32 onward must equal the slot-9 range of the
  // character image.
  EXPECT_TRUE(std::equal(bytes.begin() + 32, bytes.end(),
                         state_.character.image.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(9))));
  // Importing leaves the source file and the remembered path alone.
  EXPECT_EQ(readBytes(itm), bytes);
  EXPECT_EQ(state_.character.currentSlot, 9);
  EXPECT_TRUE(state_.rememberedPath.empty());
  EXPECT_EQ(text(IDC_ARMOR), std::to_string(patternRecord(6).signedValue(Field::armor)));

  // A KVE file saved from slot 30 still goes into the current slot.
  const std::string kve = dir_ + "\\other.KVE";
  writeBytes(kve, kveFile(patternRecord(7), 30));
  commandAnswered(ID_CHARACTER_IMPORT_ITEM, {{kve}});
  EXPECT_EQ(state_.character.currentSlot, 9);
  EXPECT_EQ(state_.item, patternRecord(7));
}

TEST_F(EditorTest, ImportItemFailuresStoreNothing) {
  const kve::ItemRecord r = patternRecord(3);
  Bytes shortKve = kveFile(r);
  shortKve.resize(300);
  // A case with create false leaves the file absent, which provokes ERROR_FILE_NOT_FOUND; the TIE
  // is refused by its kind.
  struct Case { std::string name; Bytes bytes; std::string message; bool create; };
  const Case cases[] = {
      {"short.KVE", shortKve,
       "Unable to read from file %s!\nThe file is 300 bytes long; an item file of this kind holds at least 396.", true},
      {"missing.KVE", {}, "Error Opening %s!" + reasonLine(ERROR_FILE_NOT_FOUND), false},
      {"item.TIE", headerThen(0, 0, r), "Unknown item file type: %s", true},
  };
  state_.item = patternRecord(1);
  for (const auto& c : cases) {
    const std::string path = dir_ + "\\" + c.name;
    if (c.create) writeBytes(path, c.bytes);
    const auto seen = commandAnswered(ID_CHARACTER_IMPORT_ITEM, {{path}, {}});
    ASSERT_EQ(seen.size(), 2u) << c.name;
    std::string want = c.message;
    want.replace(want.find("%s"), 2, path);
    EXPECT_EQ(seen[1].text, want);
    // After each failure both the item and the character image stay as they were.
    EXPECT_EQ(state_.item, patternRecord(1)) << c.name;
    EXPECT_EQ(state_.character.image.bytes, kve::CharacterImage{}.bytes) << c.name;
  }
}

TEST_F(EditorTest, ExportItemWritesWhatTheFormShows) {
  state_.character.currentSlot = 47;
  state_.item = patternRecord(2);
  command(ID_FILE_REFRESH);
  // Appends 3 to the armor text; shownItem is read afterwards, so it holds the edit.
  type(IDC_ARMOR, "3");  // an edit made just before exporting
  const kve::ItemRecord shownItem = state_.item;
  const std::string path = dir_ + "\\out.KVE";
  commandAnswered(ID_CHARACTER_EXPORT_ITEM, {{path}});
  // Export writes the current slot, 47, as the trailer and also stores the item into slot 47 of
  // the character image.
  EXPECT_EQ(readBytes(path), kveFile(shownItem, 47));
  EXPECT_EQ(state_.item, shownItem);
  EXPECT_TRUE(std::equal(shownItem.bytes().begin(), shownItem.bytes().end(),
                         state_.character.image.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(47))));

  const std::string itm = dir_ + "\\out.ITM";
  commandAnswered(ID_CHARACTER_EXPORT_ITEM, {{itm}});
  // An ITM name gets the ITM layout, which has no trailer.
  EXPECT_EQ(readBytes(itm), itmFile(shownItem));

  const std::string other = dir_ + "\\out.doc";
  // Any other extension is refused after the file dialog, and nothing is written.
  const auto seen = commandAnswered(ID_CHARACTER_EXPORT_ITEM, {{other}, {}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, "Item files can only be saved as .KVE or .ITM: " + other);
  EXPECT_FALSE(fileExists(other));
}

TEST_F(EditorTest, NonAsciiFileNamesWork) {
  // Test paths are UTF-8 and pathOf widens them, so the accented name must survive both Open and
  // Save.
  const std::string path = dir_ + "\\Épée.KVE";
  writeBytes(path, kveFile(patternRecord(11)));
  commandAnswered(ID_FILE_OPEN, {{path}});
  EXPECT_EQ(state_.item, patternRecord(11));
  command(ID_FILE_SAVE);
  EXPECT_EQ(readBytes(path), kveFile(patternRecord(11)));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// One command's expected file dialog: its title, the name it starts with, and each filter entry's
// description in order.
struct FileDialogCase {
  int command;
  const char* kind;         // the title of the platform's dialog: "Open" or "Save As"
  const char* initialName;  // nullptr: the item's identified name
  std::vector<std::string> fileTypes;
};

// Every file command shows its own kind of dialog with its filter entries and
// its initial name.
TEST_F(EditorTest, EveryFileDialogShowsItsKindFilterAndInitialName) {
  // Open lists five item kinds; the item save dialogs list only KVE and ITM, the two extensions
  // Save As accepts.
  const std::vector<std::string> itemTypes = {
      "Brask's Quorvale Items (*.KVE)", "Trader Item Files (*.ITM)", "Tarsel Item Extractor Items (*.TIE)",
      "Welk's Item File (*.WIF)", "Orv's Quorvale Items (*.KVI)"};
  const std::vector<std::string> saveTypes = {"Brask's Quorvale Items (*.KVE)", "Trader Item Files (*.ITM)"};
  const std::vector<std::string> slotTypes = {"Quorvale Item Files (*.KVE)", "Trader Item Files (*.ITM)"};
  const std::vector<std::string> characterTypes = {"Quorvale Character Files (*.KVC)"};
  // Open dialogs start with an empty name, item save dialogs start with the identified name, and
  // Save Character starts with *.KVC.
  const FileDialogCase cases[] = {
      {ID_FILE_OPEN, "Open", "", itemTypes},
      {ID_FILE_SAVE, "Save As", nullptr, saveTypes},  // no remembered path: Save asks as Save As does
      {ID_FILE_SAVE_AS, "Save As", nullptr, saveTypes},
      {ID_CHARACTER_IMPORT_ITEM, "Open", "", slotTypes},
      {ID_CHARACTER_EXPORT_ITEM, "Save As", nullptr, slotTypes},
      {ID_CHARACTER_OPEN, "Open", "", characterTypes},
      {ID_CHARACTER_SAVE, "Save As", "*.KVC", characterTypes},
  };
  // A known identified name lets the initial name of the save dialogs be checked.
  setText(IDC_IDENTIFIED_NAME, "Bone Blade");
  for (const auto& c : cases) {
    // Each dialog is cancelled, so nothing is read or written.
    const auto seen = commandAnswered(c.command, {{"", IDCANCEL}});
    ASSERT_EQ(seen.size(), 1u) << c.command;
    ASSERT_TRUE(seen[0].isFileDialog) << c.command;
    EXPECT_EQ(seen[0].title, c.kind) << c.command;
    EXPECT_EQ(seen[0].initialFileName, c.initialName ? c.initialName : "Bone Blade") << c.command;
    EXPECT_EQ(seen[0].fileTypes, c.fileTypes) << c.command;
  }
}

// A name typed without an extension is saved as a KVE file; the save dialogs
// of Export Item and Save Character ask before replacing a file.
TEST_F(EditorTest, SaveDialogsAddKveAndAskBeforeReplacing) {
  state_.item = patternRecord(12);
  const std::string bare = dir_ + "\\plain";
  commandAnswered(ID_FILE_SAVE_AS, {{bare}});
  // The platform adds the extension (in its own letter case).
  EXPECT_EQ(lstrcmpiW(state_.rememberedPath.c_str(), pathOf(bare + ".KVE").c_str()), 0) << state_.rememberedPath;
  EXPECT_EQ(readBytes(bare + ".KVE"), kveFile(patternRecord(12)));

  const std::string item = dir_ + "\\taken.KVE";
  const std::string character = dir_ + "\\taken.KVC";
  for (const auto& [id, path] : {std::pair{ID_CHARACTER_EXPORT_ITEM, item}, std::pair{ID_CHARACTER_SAVE, character}}) {
    // The file starts at one byte, so any longer content afterwards shows it was replaced.
    writeBytes(path, {9});
    // The file dialog comes first, then the replace question, answered Yes.
    const auto seen = commandAnswered(id, {{path}, {"", IDYES}});
    ASSERT_EQ(seen.size(), 2u) << path;
    EXPECT_FALSE(seen[1].isFileDialog) << "the replace question: " << path;
    EXPECT_GT(readBytes(path).size(), 1u) << "replaced: " << path;
  }
}

}  // namespace
}  // namespace test
