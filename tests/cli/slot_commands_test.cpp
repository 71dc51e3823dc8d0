// move, swap, copy and clear as a user runs them: the bytes they leave are
// the model's own change of the character, a refusal leaves every file as it
// was, and a file keeps whatever follows its character.
#include <sys/stat.h>

#include <span>

#include "character.h"
#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

// A character of `size` bytes whose every byte differs from its neighbours,
// with the item records of the `empty` slots all zero; their trailers keep
// the pattern, as every other byte does.
Bytes characterWith(const std::vector<int>& empty, std::size_t size = 21244) {
  Bytes c = characterBytes(size);
  for (int slot : empty) std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot)), 368, 0);
  return c;
}

enum class Change { Move, Swap, Copy, Clear };

// The model's change of the same bytes: what kvetool must write.
Bytes changedByTheModel(Bytes c, Change change, int a, int b) {
  const std::span<std::uint8_t> image(c);
  bool done = false;
  switch (change) {
    case Change::Move: done = kve::moveSlotItem(image, a, b); break;
    case Change::Swap: done = kve::swapSlotItems(image, a, b); break;
    case Change::Copy: done = kve::copySlotItem(image, a, b); break;
    case Change::Clear: done = kve::clearSlotItem(image, a); break;
  }
  EXPECT_TRUE(done) << "the model refused the change the case expects";
  return c;
}

std::string joined(const std::vector<std::string>& args) {
  std::string all;
  for (const auto& a : args) all += a + " ";
  return all;
}

TEST_F(Kvetool, SlotCommandsWriteTheModelsChangeAndKeepWhatFollowsTheCharacter) {
  using enum Change;
  struct Case {
    std::vector<std::string> args;  // after the command and the character
    Change change;
    int a, b;
    std::vector<int> empty;  // slots whose record the fixture makes all zero
    std::string out;         // the file written; empty: the character itself
    std::string said;        // the line on stderr after "kvetool: hero.kvc: "
  } const cases[] = {
      {{"Inventory 3", "Equipment 1"}, Move, 9, 0, {0}, "", "Inventory 3 moved to Equipment 1"},
      {{"--slot", "inv40", "--slot", "belt1", "-o", "out.kvc"}, Move, 46, 47, {47}, "out.kvc",
       "Inventory 40 moved to Belt 1, written to out.kvc"},
      {{"47", "46"}, Move, 47, 46, {46}, "", "Belt 1 moved to Inventory 40"},
      {{"inv3", "eq1"}, Swap, 9, 0, {}, "", "Inventory 3 and Equipment 1 swapped"},
      {{"--slot", "Equipment 7", "--slot", "Inventory 1"}, Swap, 6, 7, {}, "", "Equipment 7 and Inventory 1 swapped"},
      {{"belt1", "INV40", "-o", "out.kvc"}, Swap, 47, 46, {46}, "out.kvc",
       "Belt 1 and Inventory 40 swapped, written to out.kvc"},
      {{"belt1", "belt2"}, Copy, 47, 48, {}, "", "Belt 1 copied to Belt 2"},
      {{"--slot", "equip7", "--slot", "inv1", "-o", "out.kvc"}, Copy, 6, 7, {7}, "out.kvc",
       "Equipment 7 copied to Inventory 1, written to out.kvc"},
      {{"Inventory 3"}, Clear, 9, 9, {}, "", "Inventory 3 cleared"},
      {{"--slot", "belt8"}, Clear, 54, 54, {}, "", "Belt 8 cleared"},
      {{"eq1", "-o", "out.kvc"}, Clear, 0, 0, {}, "out.kvc", "Equipment 1 cleared, written to out.kvc"},
  };
  const char* const commands[] = {"move", "swap", "copy", "clear"};
  // A save's 21243 bytes, the image's 21244, and a file with more after them.
  for (const std::size_t size : {std::size_t{21243}, std::size_t{21244}, std::size_t{21300}}) {
    for (const auto& c : cases) {
      std::vector<std::string> args{commands[static_cast<int>(c.change)], "hero.kvc"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      SCOPED_TRACE(joined(args) + "on " + std::to_string(size) + " bytes");
      const Bytes before = characterWith(c.empty, size);
      write("hero.kvc", before);
      const auto r = run(args);
      ASSERT_EQ(r.code, 0) << r.how();
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "kvetool: hero.kvc: " + c.said + "\n");
      EXPECT_EQ(read(c.out.empty() ? "hero.kvc" : c.out), changedByTheModel(before, c.change, c.a, c.b));
      if (!c.out.empty()) {
        EXPECT_EQ(read("hero.kvc"), before) << "-o leaves the character alone";
      }
    }
  }
}

// The offsets written out: Inventory 40's record at 17850, its trailer at
// 18218, the 44 bytes before the belt at 18222, Belt 1's record at 18266.
TEST_F(Kvetool, AMoveAcrossTheGapBeforeTheBeltCarriesTheRecordOnly) {
  const Bytes before = characterWith({47});
  write("hero.kvc", before);
  const auto r = run({"move", "hero.kvc", "Inventory 40", "Belt 1"});
  ASSERT_EQ(r.code, 0) << r.how();
  const Bytes after = read("hero.kvc");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(slice(after, 18266, 368), slice(before, 17850, 368)) << "the item, byte for byte";
  EXPECT_EQ(slice(after, 17850, 368), zeros(368)) << "Inventory 40 is empty";
  EXPECT_EQ(slice(after, 18218, 4), slice(before, 18218, 4)) << "Inventory 40's trailer";
  EXPECT_EQ(slice(after, 18222, 44), slice(before, 18222, 44)) << "the gap";
  EXPECT_EQ(slice(after, 18634, 4), slice(before, 18634, 4)) << "Belt 1's trailer";
  EXPECT_EQ(slice(after, 0, 17850), slice(before, 0, 17850));
  EXPECT_EQ(slice(after, 18638, 21244 - 18638), slice(before, 18638, 21244 - 18638));
}

TEST_F(Kvetool, SlotCommandsRefuseWhatTheyCannotDoAndChangeNoFile) {
  // Equipment 2 and Inventory 5 are empty, every other slot holds an item.
  write("hero.kvc", characterWith({1, 11}));
  write("short.kvc", characterBytes(21242));
  write("long.kvc", characterBytes(21244 + 65537));
  write("in.kve", kveFile(sampleRecord()));
  write("locked.kvc", characterWith({1}));
  fs::permissions(at("locked.kvc"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(at("folder.kvc"));
  const std::string twoForms = "move needs CHAR FROM TO, or CHAR... --slot FROM --slot TO";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;  // part of the one line on stderr
  } const cases[] = {
      // what the character does not allow
      {{"move", "hero.kvc", "Inventory 3", "Equipment 1"}, kBadCommandLine,
       "kvetool: hero.kvc: Equipment 1 is not empty: move puts an item only into an empty slot (swap exchanges "
       "the two items)"},
      {{"move", "hero.kvc", "--slot", "belt1", "--slot", "inv40"}, kBadCommandLine, "hero.kvc: Inventory 40 is not empty"},
      {{"move", "hero.kvc", "Inventory 5", "Equipment 2"}, kBadCommandLine, "hero.kvc: Inventory 5 is empty: there is no item to move"},
      {{"copy", "hero.kvc", "inv5", "belt2"}, kBadCommandLine, "hero.kvc: Inventory 5 is empty: there is no item to copy"},
      {{"copy", "hero.kvc", "inv5", "eq2"}, kBadCommandLine, "hero.kvc: Inventory 5 is empty"},
      // the same slot twice, by any of its names
      {{"move", "hero.kvc", "inv3", "9"}, kBadCommandLine, "Inventory 3 is named twice: move takes two different slots"},
      {{"swap", "hero.kvc", "belt1", "Belt 1"}, kBadCommandLine, "Belt 1 is named twice: swap takes two different slots"},
      {{"copy", "hero.kvc", "--slot", "eq2", "--slot", "1"}, kBadCommandLine, "Equipment 2 is named twice: copy takes two"},
      // slots that are none
      {{"swap", "hero.kvc", "inv41", "eq1"}, kBadCommandLine, "slot out of range: \"inv41\""},
      {{"move", "hero.kvc", "55", "eq2"}, kBadCommandLine, "slot out of range: \"55\""},
      {{"clear", "hero.kvc", "pocket"}, kBadCommandLine, "not a slot: \"pocket\""},
      // command lines of the wrong shape
      {{"move", "hero.kvc", "inv3"}, kBadCommandLine, twoForms},
      {{"move", "hero.kvc", "--slot", "inv3", "eq2"}, kBadCommandLine, twoForms},
      {{"move", "--slot", "inv3", "--slot", "eq2"}, kBadCommandLine, twoForms},
      {{"swap", "hero.kvc", "inv3", "eq2", "belt1"}, kBadCommandLine, "swap needs CHAR A B, or CHAR... --slot A --slot B"},
      {{"clear", "hero.kvc"}, kBadCommandLine, "clear needs CHAR SLOT, or CHAR... --slot S"},
      {{"move", "hero.kvc", "--slot", "1", "--slot", "2", "--slot", "3"}, kBadCommandLine, "--slot is given three times"},
      {{"clear", "hero.kvc", "--slot", "1", "--slot", "2"}, kBadCommandLine, "--slot is given twice"},
      {{"swap", "hero.kvc", "inv3", "eq1", "--to", "KVE"}, kBadCommandLine, "unknown option \"--to\" for swap"},
      {{"clear", "-", "0"}, kBadCommandLine, "standard input has no name to tell its format: give --format"},
      {{"swap", "-", "-", "0", "--slot", "1", "--slot", "2", "--format", "KVC"}, kBadCommandLine,
       "\"-\" (standard input) is named more than once"},
      // files that are no characters, or cannot be read or written
      {{"clear", "in.kve", "0"}, kBadCommandLine, "in.kve: is not a character file"},
      {{"move", "hero.kvc", "inv3", "eq2", "-o", "out.kve"}, kBadCommandLine, "out.kve: is not a character file"},
      {{"clear", "missing.kvc", "0"}, 2, "missing.kvc: no such file"},
      {{"clear", "short.kvc", "0"}, 2,
       "short.kvc: too short: the file is 21242 bytes long; a character file holds at least 21243\n"},
      {{"clear", "long.kvc", "0"}, 2,
       "long.kvc: 65537 bytes follow the character's 21244 bytes; kvetool keeps at most 65536"},
      {{"move", "hero.kvc", "inv3", "eq2", "-o", "folder.kvc"}, 3, "folder.kvc: is a folder"},
      {{"swap", "locked.kvc", "inv3", "eq1"}, 3, "locked.kvc: cannot be written (Permission denied); nothing was changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const auto before = snapshot();
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.how();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("kvetool: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_EQ(snapshot(), before) << "a file was written or changed";
  }
}

ino_t inodeOf(const fs::path& p) {
  struct stat s {};
  EXPECT_EQ(::stat(p.c_str(), &s), 0) << p;
  return s.st_ino;
}

// A save puts a new file in place of the old, so a file that keeps its inode
// was not written.
TEST_F(Kvetool, AChangeThatChangesNothingSaysSoAndWritesNoFile) {
  const Bytes c = characterWith({1, 11, 12});
  const std::size_t copyOf = slotStart(20), to = slotStart(21);
  Bytes twins = c;  // Inventory 14 and 15 hold the same item
  std::copy_n(twins.begin() + static_cast<std::ptrdiff_t>(copyOf), 368, twins.begin() + static_cast<std::ptrdiff_t>(to));
  struct Case {
    std::vector<std::string> args;
    Bytes file;
    std::string note;
  } const cases[] = {
      {{"clear", "hero.kvc", "Inventory 5"}, c, "hero.kvc: Inventory 5 is already empty: nothing to clear"},
      {{"clear", "hero.kvc", "--slot", "eq2"}, c, "hero.kvc: Equipment 2 is already empty: nothing to clear"},
      {{"swap", "hero.kvc", "inv5", "inv6"}, c,
       "hero.kvc: Inventory 5 and Inventory 6 hold the same bytes (both empty, or the same item): nothing to swap"},
      {{"swap", "hero.kvc", "inv14", "inv15"}, twins, "hero.kvc: Inventory 14 and Inventory 15 hold the same bytes"},
      {{"copy", "hero.kvc", "inv14", "inv15"}, twins, "hero.kvc: Inventory 15 already holds the same item: nothing to copy"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(joined(k.args));
    write("hero.kvc", k.file);
    const auto inode = inodeOf(at("hero.kvc"));
    const auto r = run(k.args);
    EXPECT_EQ(r.code, 0) << r.how();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("kvetool: note: " + k.note, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_EQ(read("hero.kvc"), k.file);
    EXPECT_EQ(inodeOf(at("hero.kvc")), inode) << "the character was written";
  }
  // An output asked for is written all the same, and standard output gets
  // the character.
  write("hero.kvc", c);
  auto r = run({"clear", "hero.kvc", "inv5", "-o", "copy.kvc"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("copy.kvc"), c);
  r = run({"clear", "-", "inv5", "--format", "KVC"}, RunWith{c});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), c);
  EXPECT_EQ(r.err, "kvetool: note: standard input: Inventory 5 is already empty: nothing to clear\n"
                   "kvetool: standard input: nothing changed, written to standard output\n");
}

TEST_F(Kvetool, SlotCommandsReadStandardInputAndWriteStandardOutput) {
  const Bytes c = characterWith({0}, 21300);
  auto r = run({"move", "-", "inv3", "eq1", "--format", "KVC"}, RunWith{c});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), changedByTheModel(c, Change::Move, 9, 0));
  write("hero.kvc", c);
  r = run({"swap", "hero.kvc", "--slot", "inv3", "--slot", "belt1", "-o", "-"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), changedByTheModel(c, Change::Swap, 9, 47));
  EXPECT_EQ(read("hero.kvc"), c);
}

TEST_F(Kvetool, SlotCommandsTakeNamesWithBlanksAndLettersBeyondAscii) {
  const std::string name = "H\xC3\xA9l\xC3\xA8ne la Brave \xE2\x80\x93 \xC3\x85sa.kvc";
  const std::string folder = "sauvegard\xC3\xA9" "es de h\xC3\xA9ros";
  const Bytes c = characterWith({0});
  write(name, c);
  auto r = run({"move", name, "Inventory 3", "Equipment 1"});
  ASSERT_EQ(r.code, 0) << r.how();
  const Bytes moved = changedByTheModel(c, Change::Move, 9, 0);
  EXPECT_EQ(read(name), moved);

  fs::create_directory(at(folder));
  r = run({"copy", name, "eq1", "belt1", "-o", folder + "/" + name});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read(folder + "/" + name), changedByTheModel(moved, Change::Copy, 0, 47));

  const auto before = snapshot();
  r = run({"move", name, "belt1", "Equipment 1"});
  EXPECT_EQ(r.code, kBadCommandLine) << r.how();
  EXPECT_EQ(r.err, "kvetool: " + name + ": Equipment 1 is not empty: move puts an item only into an empty slot "
                   "(swap exchanges the two items)\n");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Kvetool, SeveralCharactersAreEachChangedWhollyOrNotAtAll) {
  const Bytes open = characterWith({0});  // Equipment 1 empty
  const Bytes full = characterWith({});
  write("a.kvc", open);
  write("b.kvc", full);
  write("c.cha", open);
  auto r = run({"move", "a.kvc", "b.kvc", "c.cha", "--slot", "inv3", "--slot", "eq1"});
  EXPECT_EQ(r.code, kBadCommandLine) << r.how();
  EXPECT_EQ(r.err, "kvetool: b.kvc: Equipment 1 is not empty: move puts an item only into an empty slot "
                   "(swap exchanges the two items)\n"
                   "kvetool: 1 of 3 files failed; 2 written\n");
  EXPECT_EQ(read("a.kvc"), changedByTheModel(open, Change::Move, 9, 0));
  EXPECT_EQ(read("b.kvc"), full);
  EXPECT_EQ(read("c.cha"), changedByTheModel(open, Change::Move, 9, 0));

  // Into a folder, each under its own name; the characters stay as they were.
  fs::create_directory(at("out"));
  const auto a = read("a.kvc");
  r = run({"clear", "a.kvc", "b.kvc", "--slot", "belt1", "-o", "out"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("out/a.kvc"), changedByTheModel(a, Change::Clear, 47, 47));
  EXPECT_EQ(read("out/b.kvc"), changedByTheModel(full, Change::Clear, 47, 47));
  EXPECT_EQ(read("a.kvc"), a);
  EXPECT_EQ(read("b.kvc"), full);
}


// A slot is empty when its 368-byte item record is all zero; its 4-byte
// trailer does not count. A slot that clear emptied keeps its trailer and
// lists as empty, and one whose record holds a single byte does not.
TEST_F(Kvetool, ASlotIsEmptyWhenItsItemRecordIsZeroWhateverItsTrailer) {
  Bytes c = characterWith({0, 9, 20});
  auto putTrailer = [&](int slot, std::uint32_t v) {
    const auto b = le32(v);
    std::copy(b.begin(), b.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot) + 368));
  };
  putTrailer(0, 0);            // Equipment 1: record and trailer zero
  putTrailer(9, 0x04030201);   // Inventory 3: record zero, trailer not
  putTrailer(20, 0);           // Inventory 14: the last byte of its record only
  c[slotStart(20) + 367] = 1;
  putTrailer(11, 0x0A0B0C0D);  // Inventory 5 holds an item until clear empties it
  write("hero.kvc", c);
  ASSERT_EQ(run({"clear", "hero.kvc", "Inventory 5"}).code, 0);
  ASSERT_EQ(slice(read("hero.kvc"), slotStart(11) + 368, 4), le32(0x0A0B0C0D)) << "clear keeps the trailer";

  struct Case {
    int slot;
    bool empty;
  } const cases[] = {{0, true}, {9, true}, {11, true}, {20, false}, {10, false}};
  const auto ls = run({"ls", "hero.kvc"});
  ASSERT_EQ(ls.code, 0) << ls.how();
  const auto shown = run({"show", "hero.kvc"});
  ASSERT_EQ(shown.code, 0) << shown.how();
  const auto j = runJson({"show", "hero.kvc", "--json"});
  for (const auto& k : cases) {
    const std::string label = kve::slotLabel(k.slot);
    SCOPED_TRACE(label);
    EXPECT_EQ(ls.out.find("hero.kvc:" + label + "\t") == std::string::npos, k.empty) << ls.out;
    char lead[8];
    std::snprintf(lead, sizeof lead, "%4d", k.slot);
    const std::string line = squeezed(lineOf(shown.out, lead));
    EXPECT_EQ(line == " " + std::to_string(k.slot) + " " + label + " empty", k.empty) << line;
    EXPECT_EQ(j["slots"][k.slot]["empty"], k.empty);
    EXPECT_EQ(runJson({"show", "hero.kvc", "--slot", std::to_string(k.slot), "--json"})["empty"], k.empty);
  }
}

}  // namespace
