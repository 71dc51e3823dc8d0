// The command-line conventions: "-" for standard input and output, one way
// to name a slot and an output, several files per call, show --slot, lists
// and diff.
#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

Bytes withArmor(Bytes record, std::uint32_t armor) {
  std::copy_n(le32(armor).begin(), 4, record.begin() + 212);
  return record;
}

// ---- standard input and output ------------------------------------------------------

TEST_F(Kvetool, DashReadsStandardInputAndWritesStandardOutput) {
  const auto rec = sampleRecord();
  // The KVE file is fed as standard input. Its trailer carries slot number 7, and the show below
  // reads that number back.
  const RunWith kve{kveFile(rec, 7)};

  auto r = run({"show", "-", "--format", "KVE"}, kve);
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find("-: KVE item file, 400 bytes"), std::string::npos) << r.out;
  EXPECT_EQ(squeezed(lineOf(r.out, "Trailer")), "Trailer 4 bytes, slot number 7");

  // A filter: TIE on the way in, ITM on the way out.
  r = run({"convert", "-", "-o", "-", "--format", "tie", "--to", "ITM"}, RunWith{rec});
  // text() turns the captured output string into Bytes, so the whole converted file is compared
  // byte for byte.
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), itmFile(rec));

  // With "-" as the input there is no file to change in place, so the whole edited file goes to
  // standard output, trailer included.
  r = run({"set", "-", "armor=41", "--format", "KVE"}, kve);
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), kveFile(withArmor(rec, 41), 7)) << "set on - writes the whole file to standard output";

  // The JSON comes from a KVE file, so it records KVE as its format; the next two runs rely on
  // that.
  const auto j = run({"show", "-", "--format", "KVE", "--json"}, kve);
  r = run({"from-json", "-", "-o", "back.kve"}, RunWith{text(j.out)});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("back.kve"), kveFile(rec, 7));
  // "-o -" gives no extension, so the format comes from the JSON itself: a KVE file again, with
  // the same trailer 7.
  r = run({"from-json", "-", "-o", "-"}, RunWith{text(j.out)});
  EXPECT_EQ(text(r.out), kveFile(rec, 7)) << "the JSON's own format when the output has no name";

  // Slot 20 is the one named inv14. Extracting it to KVE puts 20 into the trailer, as kveFile(rec,
  // 20) expects.
  auto c = characterBytes();
  // The cast to ptrdiff_t lets an unsigned offset be added to an iterator without a
  // sign-conversion warning.
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(20)));
  r = run({"extract", "-", "--slot", "inv14", "-o", "-", "--format", "KVC", "--to", "KVE"}, RunWith{c});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), kveFile(rec, 20));

  write("item.tie", withArmor(rec, 5));
  r = run({"insert", "-", "--slot", "inv14", "item.tie", "-o", "-", "--format", "KVC"}, RunWith{c});
  ASSERT_EQ(r.code, 0) << r.how();
  auto expected = c;
  std::copy_n(le32(5).begin(), 4, expected.begin() + static_cast<std::ptrdiff_t>(slotStart(20) + 212));
  EXPECT_EQ(text(r.out), expected);
}

// A name whose extension is not a known format needs --format, just as "-" does.
TEST_F(Kvetool, AFormatIsNeededWhereTheNameSaysNone) {
  const auto rec = sampleRecord();
  write("sword.kve.bak", kveFile(rec, 2));
  auto r = run({"show", "sword.kve.bak", "--format", "kve"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(squeezed(lineOf(r.out, "Trailer")), "Trailer 4 bytes, slot number 2");
  // A name that says its format keeps it: --format is for the others.
  write("sword.kve", kveFile(rec, 2));
  // --format KVE applies only to sword.kve.bak here; sword.kve still takes its format from its own
  // extension.
  ASSERT_EQ(run({"show", "sword.kve", "sword.kve.bak", "--format", "KVE"}).code, 0);

  const auto before = snapshot();
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"show", "-"}, "-: standard input has no name to tell its format: give --format"},
      {{"show", "sword.kve.bak"}, "sword.kve.bak: unknown extension"},
      {{"show", "sword.kve", "--format", "DOC"}, "--format \"DOC\" is no format"},
      {{"convert", "sword.kve", "-o", "-"}, "-: standard output has no name to tell its format: give --to"},
      {{"convert", "sword.kve", "-o", "x.itm", "--to", "KVE"}, "x.itm: is a .ITM name, but --to says KVE"},
      {{"show", "-", "-", "--format", "KVE"}, "\"-\" (standard input) is named more than once"},
  };
  // Each refusal must exit kBadCommandLine and say its own reason somewhere on stderr. The trace
  // names the case that failed.
  for (const auto& [args, says] : refused) {
    SCOPED_TRACE(says);
    const auto out = run(args);
    EXPECT_EQ(out.code, kBadCommandLine) << out.how();
    EXPECT_NE(out.err.find(says), std::string::npos) << out.err;
  }
  EXPECT_EQ(snapshot(), before);
}

// ---- one scheme for slots and outputs ---------------------------------------------------

TEST_F(Kvetool, SlotAndOutputAreNamedTheSameWayEverywhereAndOldFormsStillWork) {
  // rec goes into slot 9, which "inv3" and "--slot=9" both name. So every slot-taking case below
  // expects a trailer of 9, or 9's bytes changed.
  const auto rec = sampleRecord();
  auto c = characterBytes();
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(9)));
  write("hero.kvc", c);
  write("in.itm", itmFile(rec));
  // One call in one spelling: its arguments, the file it must write, and the bytes that file must
  // hold.
  struct Case {
    std::vector<std::string> args;
    std::string out;
    Bytes expected;
  } cases[] = {
      {{"convert", "in.itm", "-o", "a.kve", "--slot", "inv3"}, "a.kve", kveFile(rec, 9)},
      {{"convert", "in.itm", "b.kve", "--slot", "inv3"}, "b.kve", kveFile(rec, 9)},
      {{"convert", "--slot=9", "--output=c.kve", "in.itm"}, "c.kve", kveFile(rec, 9)},
      {{"convert", "-oc2.kve", "in.itm"}, "c2.kve", kveFile(rec, 0)},
      {{"extract", "hero.kvc", "--slot", "inv3", "-o", "d.kve"}, "d.kve", kveFile(rec, 9)},
      {{"extract", "hero.kvc", "inv3", "e.kve"}, "e.kve", kveFile(rec, 9)},
      {{"from-json", "in.json", "-o", "f.itm"}, "f.itm", itmFile(rec)},
      {{"from-json", "in.json", "g.itm"}, "g.itm", itmFile(rec)},
      {{"insert", "hero.kvc", "--slot", "0", "in.itm", "-o", "h.kvc"}, "h.kvc", [&] {
         // Inserting in.itm into slot 0 copies rec over slot 0's 368 bytes and leaves slot 9 as it
         // was.
         auto e = c;
         std::copy(rec.begin(), rec.end(), e.begin() + static_cast<std::ptrdiff_t>(slotStart(0)));
         return e;
       }()},
      {{"insert", "hero.kvc", "0", "in.itm", "-o", "i.kvc"}, "i.kvc", read("h.kvc")},
      {{"set", "hero.kvc", "armor=7", "--slot", "inv3", "-o", "j.kvc"}, "j.kvc", [&] {
         // Setting armor on slot 9 changes only its bytes 212..215, because rec already sits
         // there.
         auto e = c;
         std::copy_n(le32(7).begin(), 4, e.begin() + static_cast<std::ptrdiff_t>(slotStart(9) + 212));
         return e;
       }()},
      {{"convert", "--", "in.itm", "k.kve"}, "k.kve", kveFile(rec, 0)},
  };
  // in.json is written before the loop, after the cases are built, because only the from-json
  // cases read it.
  writeText("in.json", run({"show", "in.itm", "--json"}).out);
  for (auto& c2 : cases) {
    std::string all;
    for (const auto& a : c2.args) all += a + " ";
    SCOPED_TRACE(all);
    // i.kvc must match what the case for h.kvc wrote, so it is read once that case has run. The
    // cases therefore depend on their order.
    if (c2.out == "i.kvc") c2.expected = read("h.kvc");
    const auto r = run(c2.args);
    // ASSERT stops at the first failing call, since a later case may read what an earlier one
    // wrote.
    ASSERT_EQ(r.code, 0) << r.how();
    EXPECT_EQ(read(c2.out), c2.expected);
  }
  // Every case named its output, so hero.kvc itself must still hold the original bytes.
  EXPECT_EQ(read("hero.kvc"), c) << "-o leaves the input alone";
}

// ---- show --slot and the character's JSON ---------------------------------------------------

TEST_F(Kvetool, ShowSlotGivesThatItemInFullAndTheCharactersJsonGivesEverySlot) {
  const auto rec = sampleRecord();
  auto c = characterBytes();
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(20)));
  write("hero.kvc", c);
  write("sword.kve", kveFile(rec, 20));

  // A slot can be named by the label that show prints, here "Inventory 14" for slot 20.
  auto r = run({"show", "hero.kvc", "--slot", "Inventory 14"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find("hero.kvc: slot 20 (Inventory 14) of a KVC character file, offset 8178"), std::string::npos) << r.out;
  // The slot's display must match, line for line, the display of the same record as a standalone
  // KVE file, for a sample of labels from top to bottom.
  const auto item = run({"show", "sword.kve"}).out;
  for (const std::string label : {"Identified Name:", "Prefix:", "  abilityFlags.217", "Life Bonus:", "Reserved 364..367"})
    EXPECT_EQ(lineOf(r.out, label), lineOf(item, label));
  // The slot trailer is the four bytes that follow the slot's 368-byte record in the character
  // file.
  const auto trailer = slice(c, slotStart(20) + 368, 4);
  EXPECT_EQ(squeezed(lineOf(r.out, "Slot trailer")),
            "Slot trailer " + [&] {
              char b[40];
              // The trailer is read little-endian. The top byte is widened to 32 unsigned bits
              // before its shift, so a byte of 0x80 or more cannot reach an int's sign bit. For
              // example, bytes 01 00 00 00 give v = 1, printed as "0x00000001 (1)".
              const auto v = trailer[0] | trailer[1] << 8 | trailer[2] << 16 | std::uint32_t(trailer[3]) << 24;
              std::snprintf(b, sizeof b, "0x%08X (%u)", v, v);
              return std::string(b);
            }());

  // The slot's JSON carries kind "slot" and its number, and the same fields and reserved bytes as
  // the standalone file's JSON.
  const auto slot = runJson({"show", "hero.kvc", "--slot", "20", "--json"});
  const auto whole = runJson({"show", "sword.kve", "--json"});
  EXPECT_EQ(slot["kind"], "slot");
  EXPECT_EQ(slot["slot"], 20);
  EXPECT_EQ(slot["fields"], whole["fields"]);
  EXPECT_EQ(slot["reserved"], whole["reserved"]);

  // The slot's JSON makes an item file again, its KVE trailer the slot number.
  writeText("slot.json", slot.dump());
  ASSERT_EQ(run({"from-json", "slot.json", "-o", "back.kve"}).code, 0);
  EXPECT_EQ(read("back.kve"), kveFile(rec, 20));

  // A whole character's JSON lists all 55 slots, each in full. The last slot, 54, still has all 44
  // fields.
  const auto all = runJson({"show", "hero.kvc", "--json"});
  ASSERT_EQ(all["slots"].size(), 55u);
  EXPECT_EQ(all["slots"][20]["fields"], whole["fields"]);
  EXPECT_EQ(all["slots"][20]["reserved"], whole["reserved"]);
  EXPECT_EQ(all["slots"][54]["fields"].size(), 44u) << "every slot in full";
  EXPECT_EQ(all["size"], 21244);
}

// ---- lists ---------------------------------------------------------------------------------

TEST_F(Kvetool, ListsPrintsWhatSetTakes) {
  // Each entry is shown as hex value, decimal value, and the text that set takes. squeezed() folds
  // the two leading spaces into one.
  auto r = run({"lists", "prefix"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(squeezed(lineOf(r.out, "  0x10")), " 0x10 16 11 - Extra Lightning Damage");
  EXPECT_EQ(squeezed(lineOf(r.out, "  0xFF")), " 0xFF 255 FF - None");
  // The line count is fixed at 23 (2 + 21), so an entry added to or dropped from this list fails
  // here.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2 + 21);

  r = run({"lists", "abilityFlags.217"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(squeezed(lineOf(r.out, "  0x20")), " 0x20 32 20 - Steal 3% Mana");

  // With no list named, lists prints every list, each under a line that starts with its name and a
  // colon.
  r = run({"lists"});
  ASSERT_EQ(r.code, 0) << r.how();
  for (const std::string name : {"quality:", "graphic:", "uniqueItem:", "magicType:", "abilityFlags.216:", "abilityFlags.219:"})
    EXPECT_NE(r.out.find("\n" + name), std::string::npos) << name;
  EXPECT_NE(r.out.find("E2 - Bovine Plate"), std::string::npos);

  // Every entry that lists prints, set takes by its value and by its text.
  write("x.tie", sampleRecord());
  // set takes 0x16 as a value and "E2 - Bovine Plate" as an entry's full text, exactly as lists
  // printed it.
  ASSERT_EQ(run({"set", "x.tie", "magicType=0x16", "graphic=E2 - Bovine Plate"}).code, 0);

  // armor is a plain number with no list, so naming it is a command-line error whose message lists
  // the lists.
  r = run({"lists", "armor"});
  EXPECT_EQ(r.code, kBadCommandLine);
  EXPECT_NE(r.err.find("no list edits \"armor\"; the lists are: quality, place"), std::string::npos) << r.err;
}

// ---- several files -------------------------------------------------------------------------

TEST_F(Kvetool, SeveralFilesAreEachDoneWhollyOrNotAtAll) {
  const auto rec = sampleRecord();
  write("a.kve", kveFile(rec, 1));
  write("b.itm", itmFile(rec));
  write("short.tie", slice(rec, 0, 100));
  write("c.tie", rec);

  // missing.kve fails to read (code 2), but a.kve and b.itm are still shown. The summary line
  // counts 1 failure out of 3 files.
  auto r = run({"show", "a.kve", "missing.kve", "b.itm"});
  EXPECT_EQ(r.code, 2) << r.how();
  EXPECT_NE(r.out.find("a.kve: KVE item file"), std::string::npos);
  EXPECT_NE(r.out.find("b.itm: ITM item file"), std::string::npos);
  EXPECT_EQ(r.err, "kvetool: missing.kve: no such file\nkvetool: 1 of 3 files failed\n");

  // With --json and several files, the output is one JSON array with an element for each file, in
  // order.
  r = run({"show", "a.kve", "b.itm", "--json"});
  ASSERT_EQ(r.code, 0) << r.how();
  const auto j = json::parse(r.out);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["file"], "a.kve");
  EXPECT_EQ(j[1]["format"], "ITM");

  // set: the good files change, the bad one is left alone; summary and worst code.
  const auto shortBefore = read("short.tie");
  // short.tie is 100 bytes, too short for a 368-byte record. It is left as it was, while the other
  // three files are written in their own formats.
  r = run({"set", "a.kve", "short.tie", "b.itm", "c.tie", "armor=40"});
  EXPECT_EQ(r.code, 2) << r.how();
  EXPECT_EQ(r.err, "kvetool: short.tie: too short: the file is 100 bytes long; an item file of this kind holds at least 368\n"
                   "kvetool: 1 of 4 files failed; 3 written\n");
  EXPECT_EQ(read("a.kve"), kveFile(withArmor(rec, 40), 1));
  EXPECT_EQ(read("b.itm"), itmFile(withArmor(rec, 40)));
  EXPECT_EQ(read("c.tie"), withArmor(rec, 40));
  EXPECT_EQ(read("short.tie"), shortBefore);

  // The worst failure gives the code: a write failure (3) over a read failure (2).
  fs::create_directories(at("out/c.tie"));  // a folder where c.tie would go
  // short.tie fails to read (2) and c.tie fails to write (3), so the exit code is 3, the worse of
  // the two. a.kve is still written.
  r = run({"set", "short.tie", "c.tie", "a.kve", "armor=1", "-o", "out"});
  EXPECT_EQ(r.code, 3) << r.how();
  EXPECT_NE(r.err.find("kvetool: out/c.tie: is a folder"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("kvetool: 2 of 3 files failed; 1 written\n"), std::string::npos) << r.err;
  EXPECT_EQ(read("out/a.kve"), kveFile(withArmor(rec, 1), 1));

  // A read failure (2) over a refusal (4): a name that says no format.
  write("x.doc", rec);
  r = run({"set", "x.doc", "short.tie", "armor=1", "-o", "out"});
  EXPECT_EQ(r.code, kReadFailed) << r.how();
  EXPECT_NE(r.err.find("kvetool: x.doc: unknown extension"), std::string::npos) << r.err;
}

// With several inputs, --to and -o DIR, each file is converted into DIR under its own stem.
TEST_F(Kvetool, ConvertOfSeveralFilesWritesEachIntoTheFolder) {
  const auto rec = sampleRecord();
  write("one.tie", rec);
  write("two.itm", itmFile(withArmor(rec, 2)));
  write("three.kve", kveFile(withArmor(rec, 3), 9));
  fs::create_directory(at("out"));

  auto r = run({"convert", "one.tie", "two.itm", "three.kve", "--to", "KVE", "-o", "out"});
  ASSERT_EQ(r.code, 0) << r.how();
  // The stored trailer is not carried over: three.kve had slot 9, but every converted KVE here has
  // trailer 0.
  EXPECT_EQ(read("out/one.KVE"), kveFile(rec, 0));
  EXPECT_EQ(read("out/two.KVE"), kveFile(withArmor(rec, 2), 0));
  EXPECT_EQ(read("out/three.KVE"), kveFile(withArmor(rec, 3), 0));

  // The extension is --to as written; one input with --to and a folder goes into it.
  r = run({"convert", "one.tie", "--to", "itm", "-o", "out"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("out/one.itm"), itmFile(rec));

  // one.wif shares one.tie's stem, which sets up the clash of two outputs in the fourth refusal.
  // Its 26 leading bytes are only there to make the file.
  write("one.wif", Bytes(26, 1) + rec);
  const auto before = snapshot();
  // Each refusal has its own code and message. A missing output folder, or a file where a folder
  // is needed, counts as a write failure (3).
  const std::tuple<std::vector<std::string>, int, std::string> refused[] = {
      {{"convert", "one.tie", "two.itm", "-o", "out"}, kBadCommandLine, "several inputs need -o DIR and --to KVE or --to ITM"},
      {{"convert", "one.tie", "two.itm", "--to", "KVE", "-o", "nowhere"}, 3, "nowhere: does not exist"},
      {{"convert", "one.tie", "two.itm", "--to", "KVE", "-o", "one.tie"}, 3, "one.tie: is not a folder"},
      {{"convert", "one.tie", "one.wif", "--to", "KVE", "-o", "out"}, kBadCommandLine, "one.tie and one.wif would both be written to out/one.*"},
      {{"convert", "one.tie", "-", "--to", "KVE", "-o", "out", "--format", "TIE"}, kBadCommandLine, "\"-\" (standard input) has no name"},
      {{"convert", "one.tie", "two.itm", "--to", "KVE", "-o", "-"}, kBadCommandLine, "-o - (standard output) takes one input"},
  };
  for (const auto& [args, code, says] : refused) {
    SCOPED_TRACE(says);
    r = run(args);
    EXPECT_EQ(r.code, code) << r.how();
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
  // None of the refused calls may leave a file behind.
  EXPECT_EQ(snapshot(), before);
}

// set into a folder keeps each input's name. --to replaces only the extension, and converts the
// file as well.
TEST_F(Kvetool, SetAndFromJsonIntoAFolderKeepNamesOrTakeTheNewExtension) {
  const auto rec = sampleRecord();
  write("a.kve", kveFile(rec, 1));
  write("b.tie", rec);
  fs::create_directory(at("out"));
  ASSERT_EQ(run({"set", "a.kve", "b.tie", "armor=9", "-o", "out"}).code, 0);
  EXPECT_EQ(read("out/a.kve"), kveFile(withArmor(rec, 9), 1));
  EXPECT_EQ(read("out/b.tie"), withArmor(rec, 9));
  EXPECT_EQ(read("a.kve"), kveFile(rec, 1));
  ASSERT_EQ(run({"set", "a.kve", "b.tie", "armor=8", "--to", "ITM", "-o", "out"}).code, 0);
  EXPECT_EQ(read("out/a.ITM"), itmFile(withArmor(rec, 8)));
  EXPECT_EQ(read("out/b.ITM"), itmFile(withArmor(rec, 8)));

  writeText("a.json", run({"show", "a.kve", "--json"}).out);
  writeText("b.json", run({"show", "b.tie", "--json"}).out);
  // from-json into a folder restores each file in the format its JSON records. The extension is
  // that format's name in capitals, so b.json becomes out/b.TIE.
  ASSERT_EQ(run({"from-json", "a.json", "b.json", "-o", "out"}).code, 0);
  EXPECT_EQ(read("out/a.KVE"), kveFile(rec, 1));
  EXPECT_EQ(read("out/b.TIE"), rec) << "each file back in its own format";
}

// ---- what a command that writes says ------------------------------------------------------

// A character whose every byte differs from its neighbours, with the item
// records of the `empty` slots all zero.
Bytes characterWithEmpty(const std::vector<int>& empty) {
  Bytes c = characterBytes();
  for (int slot : empty) std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot)), 368, 0);
  return c;
}

// One line on stderr after the work says what was written and where; -q
// (--quiet, before the command's name too) leaves out that line and nothing
// else: the files come out the same.
TEST_F(Kvetool, ACommandThatWritesSaysWhatItDidInOneLineUnlessQuiet) {
  const auto rec = sampleRecord();
  const Bytes hero = characterWithEmpty({0});
  write("sword.kve", kveFile(rec, 3));
  write("sword.json", text(run({"show", "sword.kve", "--json"}).out));
  // The snapshot holds sword.kve and sword.json. restore() empties the folder and writes them back
  // together with hero.kvc, so every case, quiet or not, starts from the same files.
  const auto fixtures = snapshot();
  auto restore = [&] {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    for (const auto& [name, bytes] : fixtures) write(name, bytes);
    write("hero.kvc", hero);
  };
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the whole of stderr
  } const cases[] = {
      {{"set", "sword.kve", "armor=40", "prefix=0x21", "Armor=41"}, "kvetool: sword.kve: armor, prefix set\n"},
      {{"set", "sword.kve", "lifeBonus=2", "-o", "sword2.itm"}, "kvetool: sword.kve: lifeBonus set, written to sword2.itm\n"},
      {{"set", "hero.kvc", "--slot", "inv14", "quality=2"}, "kvetool: hero.kvc: Inventory 14: quality set\n"},
      {{"convert", "sword.kve", "sword.itm"}, "kvetool: sword.kve: converted to ITM, written to sword.itm\n"},
      {{"extract", "hero.kvc", "inv14", "ring.kve"},
       "kvetool: hero.kvc: Inventory 14 extracted as KVE, written to ring.kve\n"},
      {{"insert", "hero.kvc", "belt1", "sword.kve"}, "kvetool: hero.kvc: sword.kve put into Belt 1\n"},
      {{"move", "hero.kvc", "inv3", "eq1"}, "kvetool: hero.kvc: Inventory 3 moved to Equipment 1\n"},
      {{"swap", "hero.kvc", "--slot", "inv3", "--slot", "eq1", "-o", "two.kvc"},
       "kvetool: hero.kvc: Inventory 3 and Equipment 1 swapped, written to two.kvc\n"},
      {{"from-json", "sword.json", "-o", "copy.kve"}, "kvetool: sword.json: KVE item file restored, written to copy.kve\n"},
      {{"from-json", "sword.json", "copy.itm"}, "kvetool: sword.json: new ITM item file made, written to copy.itm\n"},
  };
  // The quiet forms cycle with i % 3 and their position alternates with i % 2. For example, i = 0
  // puts -q after the arguments and i = 3 puts it before, so each of the three forms is tried in
  // both places across the ten cases.
  const std::vector<std::vector<std::string>> quietly = {{"-q"}, {"--quiet"}, {"-q", "--quiet"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.said);
    restore();
    auto r = run(c.args);
    ASSERT_EQ(r.code, 0) << r.how();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.said);
    // The files written without -q are kept, so that the quiet run can be compared with them.
    const auto written = snapshot();
    EXPECT_NE(written, fixtures) << "a file was written";

    restore();
    auto args = c.args;
    const auto& q = quietly[i % quietly.size()];
    // -q after the command, or before its name.
    if (i % 2 == 0) args.insert(args.end(), q.begin(), q.end());
    else args.insert(args.begin(), q.begin(), q.end());
    r = run(args);
    ASSERT_EQ(r.code, 0) << r.how();
    EXPECT_EQ(r.err, "") << "quiet";
    // Quiet changes only stderr: the run must leave exactly the same files.
    EXPECT_EQ(snapshot(), written) << "-q changes nothing but the line";
  }

  // Standard output carries the data only; the line goes to stderr.
  restore();
  // With "-o -" the converted bytes alone go to standard output. The line on stderr names standard
  // output as the destination.
  auto r = run({"convert", "sword.kve", "-o", "-", "--to", "ITM"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), itmFile(rec));
  EXPECT_EQ(r.err, "kvetool: sword.kve: converted to ITM, written to standard output\n");

  // The commands that only read take -q and print as before.
  const auto shown = run({"show", "sword.kve"});
  // -q before show is accepted, and show prints no line on stderr, so the output is the same with
  // or without it.
  r = run({"-q", "show", "sword.kve"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, shown.out);
  EXPECT_EQ(r.err, "");
}

// With several files the line counts them; after failures it goes behind
// their count, and -q leaves that part out.
TEST_F(Kvetool, SeveralFilesAreCountedInTheLastLine) {
  // Rewrites the item files and the two characters before each run. open.kvc has slot 0 empty,
  // which is the slot "eq1" names in the clear case, while full.kvc has no empty slot.
  auto fixtures = [&] {
    for (const char* name : {"a.kve", "b.kve", "c.kve"}) write(name, kveFile(sampleRecord(), 1));
    write("open.kvc", characterWithEmpty({0}));
    write("full.kvc", characterWithEmpty({}));
  };
  const std::string missing = "kvetool: missing.kve: no such file\n";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said, quiet;  // the whole of stderr, without and with -q
  } const cases[] = {
      {{"set", "a.kve", "b.kve", "c.kve", "armor=1"}, 0, "kvetool: 3 files written\n", ""},
      {{"clear", "open.kvc", "full.kvc", "--slot", "eq1"}, 0,
       "kvetool: note: open.kvc: Equipment 1 is already empty: nothing to clear\nkvetool: 1 file written, 1 unchanged\n",
       "kvetool: note: open.kvc: Equipment 1 is already empty: nothing to clear\n"},
      {{"set", "a.kve", "missing.kve", "b.kve", "armor=2"}, 2, missing + "kvetool: 1 of 3 files failed; 2 written\n",
       missing + "kvetool: 1 of 3 files failed\n"},
      {{"set", "missing.kve", "missing.kve", "armor=2"}, 2, missing + missing + "kvetool: 2 of 2 files failed\n",
       missing + missing + "kvetool: 2 of 2 files failed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fixtures();
    auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.how();
    EXPECT_EQ(r.err, c.said);
    auto quiet = c.args;
    quiet.push_back("-q");
    fixtures();
    r = run(quiet);
    EXPECT_EQ(r.code, c.code) << r.how();
    EXPECT_EQ(r.err, c.quiet);
  }
}

// -q before the command's name leaves the exit code of a bad command line as
// it is, in diff as in every command.
TEST_F(Kvetool, QuietBeforeTheCommandKeepsItsExitCodes) {
  write("a.kve", kveFile(sampleRecord(), 1));
  // A bad command line keeps code 4 whether -q comes before the command's name or after its
  // arguments, and in diff just as in set.
  EXPECT_EQ(run({"-q", "diff", "a.kve"}).code, kBadCommandLine);
  EXPECT_EQ(run({"diff", "a.kve", "--quiet"}).code, kBadCommandLine);
  EXPECT_EQ(run({"-q", "set", "a.kve"}).code, kBadCommandLine);
  // -q alone names no command, so it is refused with the hint to say what to do.
  const auto r = run({"-q"});
  EXPECT_EQ(r.code, kBadCommandLine);
  EXPECT_NE(r.err.find("say what to do"), std::string::npos) << r.err;
}

// Each exit code has one meaning, whatever the command: the answer of diff
// and check, an unreadable input, an output not written, a bad command line.
TEST_F(Kvetool, EachExitCodeHasOneMeaningInEveryCommand) {
  const auto rec = sampleRecord();
  write("a.kve", kveFile(rec, 1));
  write("b.kve", kveFile(withArmor(rec, 41), 1));
  // A folder named folder.kve stands where set must write, so the write fails with kWriteFailed.
  fs::create_directory(at("folder.kve"));
  const std::tuple<std::vector<std::string>, int> cases[] = {
      {{"show", "a.kve"}, 0},
      {{"diff", "a.kve", "a.kve"}, 0},
      {{"diff", "a.kve", "b.kve"}, kFound},
      {{"check", "a.kve"}, kFound},  // the sample's values that no entry carries
      {{"show", "missing.kve"}, kReadFailed},
      {{"diff", "a.kve", "missing.kve"}, kReadFailed},
      {{"check", "missing.kve"}, kReadFailed},
      {{"set", "a.kve", "armor=1", "-o", "folder.kve"}, kWriteFailed},
      {{"show"}, kBadCommandLine},
      {{"diff", "a.kve"}, kBadCommandLine},
      {{"diff", "a.kve", "b.kve", "--slot", "1"}, kBadCommandLine},
      {{"check", "a.kve", "--to", "KVE"}, kBadCommandLine},
      {{"set", "a.kve", "armour=1"}, kBadCommandLine},
      {{"frobnicate"}, kBadCommandLine},
  };
  for (const auto& [args, code] : cases) {
    const auto r = run(args);
    // The failure message names the command and its first argument, since several cases share a
    // command.
    EXPECT_EQ(r.code, code) << args[0] << (args.size() > 1 ? " " + args[1] : "") << ": " << r.how();
  }
  // The help names each code once.
  const std::string help = run({"--help"}).out;
  // Each code from 1 to 5 must appear on its own line of the help, indented by two spaces.
  for (const char* line : {"\n  1  diff: the two items differ", "\n  2  an input file could not be read",
                           "\n  3  the output could not be written", "\n  4  bad command line",
                           "\n  5  not enough memory"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

// ---- diff ------------------------------------------------------------------------------------

TEST_F(Kvetool, DiffListsTheFieldsInWhichTwoRecordsDiffer) {
  // other differs from rec in six places, and each one must produce exactly one line of diff.
  const auto rec = sampleRecord();
  auto other = withArmor(rec, 41);
  other[333] = 0x17;           // suffix
  other[217] = 0x08;           // one ability byte
  // Offset 137 lies behind the identified name's terminating NUL. Both names print the same, so
  // diff adds a note that only the hidden bytes differ.
  other[125 + 12] = 'X';       // behind the identified name's NUL only
  other[50] = 0;               // a reserved byte
  // lifeBonus is stored as a 32-bit little-endian value at 288. diff shows the displayed value
  // together with the stored one.
  std::copy_n(le32(128).begin(), 4, other.begin() + 288);  // lifeBonus
  write("a.kve", kveFile(rec, 1));
  write("b.tie", other);

  auto r = run({"diff", "a.kve", "b.tie"});
  ASSERT_EQ(r.code, 1) << "they differ: " << r.how();
  const std::string expected[] = {
      "Identified Name: \"Heart \xC3\xA9\xE2\x82\xAC\" -> \"Heart \xC3\xA9\xE2\x82\xAC\" (the bytes behind the NUL differ)",
      "Armor: 40 -> 41",
      " abilityFlags.217 0x03 no entry carries 0x03: the list shows \"03 - (not in this list)\" -> 0x08 08 - Knock Target Back",
      "Life Bonus: 1 (stored 100) -> 2 (stored 128)",
      "Suffix: 0x0C no entry carries 0x0C: the list shows \"0C - (not in this list)\" -> 0x17 17 - +X to Dexterity",
      "Reserved 50 0xD2 -> 0x00",
  };
  std::string lines;
  for (const auto& e : expected) lines += e + "\n";
  // squeezed() folds runs of spaces, so column padding does not matter in this comparison.
  EXPECT_EQ(squeezed(r.out), lines);

  r = run({"diff", "a.kve", "a.kve"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, "") << "nothing when they are the same";

  // Two slots: of one character, or the same slot of two.
  auto c = characterBytes();
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(3)));
  std::copy(other.begin(), other.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(4)));
  write("hero.kvc", c);
  r = run({"diff", "hero.kvc", "hero.kvc", "--slot", "3", "--slot", "equip5"});
  ASSERT_EQ(r.code, 1) << r.how();
  EXPECT_EQ(squeezed(r.out), lines);
  // One --slot serves the single character file in the pair. Slot 4 holds the same record as
  // b.tie, so diff prints nothing.
  EXPECT_EQ(run({"diff", "hero.kvc", "b.tie", "--slot", "4"}).out, "");
  EXPECT_EQ(run({"diff", "hero.kvc", "hero.kvc", "--slot", "4"}).out, "");

  // No differences means exit 0, not the 1 that diff gives for "they differ".
  EXPECT_EQ(run({"diff", "hero.kvc", "hero.kvc", "--slot", "4"}).code, 0);

  // Its failures exit with their own codes, never with the 1 of "they
  // differ": a bad command line with 4, as in every command, an unreadable
  // file with 2.
  const std::tuple<std::vector<std::string>, int, std::string> failures[] = {
      {{"diff", "hero.kvc", "b.tie"}, kBadCommandLine, "diff of a character file needs --slot S"},
      {{"diff", "a.kve", "b.tie", "--slot", "1"}, kBadCommandLine, "--slot applies to character files only"},
      {{"diff", "hero.kvc", "b.tie", "--slot", "1", "--slot", "2"}, kBadCommandLine,
       "one --slot for each character file, or one for both"},
      {{"diff", "hero.kvc", "hero.kvc", "--slot", "1", "--slot", "2", "--slot", "3"}, kBadCommandLine,
       "--slot is given three times (see kvetool diff --help)"},
      {{"diff", "a.kve", "b.tie", "--colour"}, kBadCommandLine, "unknown option \"--colour\""},
      {{"diff", "a.kve"}, kBadCommandLine, "diff needs two files"},
      {{"diff", "a.kve", "missing.kve"}, kReadFailed, "missing.kve: no such file"},
  };
  // Each failure must exit with its own code and message, never with the 1 of a found difference.
  for (const auto& [args, code, says] : failures) {
    SCOPED_TRACE(says);
    r = run(args);
    EXPECT_EQ(r.code, code) << r.how();
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

// ---- ls --------------------------------------------------------------------------------------

// One line per item file and per filled slot: name, format, identified name,
// kind and picture, between tabs; an empty character gets one line.
TEST_F(Kvetool, LsPrintsOneLinePerFileOrFilledSlot) {
  auto rec = sampleRecord();
  // Graphic 5 is written at offset 192 as four little-endian bytes, because it is a value the
  // graphic list has an entry for.
  rec[189] = 3;  // Item Place: Body Armor
  std::copy_n(le32(5).begin(), 4, rec.begin() + 192);  // a graphic with an entry
  write("a.kve", kveFile(rec, 1));
  write("b.tie", rec);
  // An empty character is the magic followed by zeros up to 21244 bytes. hero.kvc is the same with
  // rec copied into slot 9.
  Bytes empty(21244, 0);
  std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), empty.begin());
  auto c = empty;
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(9)));
  write("hero.kvc", c);
  write("empty.kvc", empty);
  const auto r = run({"ls", "a.kve", "b.tie", "hero.kvc", "empty.kvc"});
  ASSERT_EQ(r.code, 0) << r.how();
  const auto show = run({"show", "a.kve"}).out;
  const std::string name = "\"Heart \xC3\xA9\xE2\x82\xAC\"";
  const std::string graphicLine = lineOf(show, "Graphic:");
  // Each output line is split on tabs into its cells, so a name that contains spaces stays one
  // cell.
  std::istringstream lines(r.out);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), 4u) << r.out;
  EXPECT_EQ(rows[0][0], "a.kve");
  EXPECT_EQ(rows[0][1], "KVE");
  EXPECT_EQ(rows[0][2], name);
  EXPECT_EQ(rows[0][3], "03 - Body Armor");
  ASSERT_EQ(rows[0].size(), 5u);
  EXPECT_NE(rows[0][4].find("05 - "), std::string::npos) << rows[0][4];
  // The picture cell must be text that appears on show's Graphic line.
  EXPECT_NE(graphicLine.find(rows[0][4]), std::string::npos) << "the picture as show names it: " << graphicLine;
  EXPECT_EQ(rows[1][0], "b.tie");
  EXPECT_EQ(rows[1][1], "TIE");
  EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 2, rows[1].end()),
            std::vector<std::string>(rows[0].begin() + 2, rows[0].end()));
  // A filled slot is listed as file:slot label. Its cells after the format match the standalone
  // item's.
  EXPECT_EQ(rows[2][0], "hero.kvc:Inventory 3");
  EXPECT_EQ(rows[2][1], "KVC");
  EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 2, rows[2].end()),
            std::vector<std::string>(rows[0].begin() + 2, rows[0].end()));
  // A character with no filled slot still gets one line, with "(no items)" in place of the item
  // cells.
  EXPECT_EQ(rows[3], (std::vector<std::string>{"empty.kvc", "KVC", "(no items)"}));

  const auto missing = run({"ls", "a.kve", "missing.kve"});
  EXPECT_EQ(missing.code, 2);
  // The missing file adds no line; a.kve's line is printed just as before, and the exit code is 2.
  EXPECT_EQ(missing.out, r.out.substr(0, r.out.find('\n') + 1));
  EXPECT_NE(missing.err.find("missing.kve: no such file"), std::string::npos) << missing.err;
}

// The first cell of each line that ls printed: the names, in order.
std::vector<std::string> namesListed(const std::string& out) {
  std::vector<std::string> names;
  std::istringstream lines(out);
  // Takes the text before the first tab. A line without a tab makes find return npos, so the whole
  // line is kept.
  for (std::string line; std::getline(lines, line);) names.push_back(line.substr(0, line.find('\t')));
  return names;
}

// A folder stands for its item and character files, by extension in any
// letter case and sorted by name; -r takes its subfolders in where their
// names fall. Other files, dot names, links to folders, broken links and pipes
// are passed over without a word.
TEST_F(Kvetool, LsTakesFoldersAndWithRTheirSubfolders) {
  const auto rec = sampleRecord();
  Bytes hero(21244, 0);
  std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), hero.begin());
  std::copy(rec.begin(), rec.end(), hero.begin() + static_cast<std::ptrdiff_t>(slotStart(9)));
  // saves/x.kve is a folder despite its extension, so it is listed through as a folder, and only
  // with -r.
  for (const char* folder : {"saves/sub/deeper", "saves/x.kve", "saves/empty", "nothing/sub"})
    fs::create_directories(at(folder));
  write("saves/b.kve", kveFile(rec, 1));
  write("saves/A.ITM", itmFile(rec));
  write("saves/c.Kvc", hero);
  write("saves/z.kve", kveFile(rec, 2));
  write("saves/notes.txt", text("not an item"));
  write("saves/noext", rec);
  write("saves/.hidden.kve", kveFile(rec, 3));
  write("saves/sub/d.tie", rec);
  write("saves/sub/deeper/e.KVE", kveFile(rec, 4));
  write("saves/x.kve/f.kve", kveFile(rec, 5));
  write("nothing/readme.txt", text("no items here"));
  // A link to the folder sub, a link to a file that does not exist, and a pipe named like an item
  // file. None of them may be listed, read, or reported.
  fs::create_directory_symlink("sub", at("saves/link"));
  fs::create_symlink("gone.kve", at("saves/dead.kve"));
  ASSERT_EQ(mkfifo(at("saves/pipe.kve").c_str(), 0600), 0);
  const auto before = snapshot();

  using Names = std::vector<std::string>;
  struct Case {
    std::vector<std::string> args;
    Names listed;
    std::string err;  // the whole of stderr
  } const cases[] = {
      {{"ls", "saves"}, {"saves/A.ITM", "saves/b.kve", "saves/c.Kvc:Inventory 3", "saves/z.kve"}, ""},
      {{"ls", "-r", "saves"},
       {"saves/A.ITM", "saves/b.kve", "saves/c.Kvc:Inventory 3", "saves/sub/d.tie", "saves/sub/deeper/e.KVE",
        "saves/x.kve/f.kve", "saves/z.kve"},
       ""},
      {{"ls", "saves/b.kve", "saves/sub/", "--recursive"},
       {"saves/b.kve", "saves/sub/d.tie", "saves/sub/deeper/e.KVE"}, ""},
      {{"ls", "saves/x.kve"}, {"saves/x.kve/f.kve"}, ""},
      {{"ls", "saves/link"}, {"saves/link/d.tie"}, ""},
      {{"ls", "saves/empty"}, {}, "kvetool: note: saves/empty: no item or character files in the folder\n"},
      {{"ls", "-r", "nothing", "saves/z.kve"}, {"saves/z.kve"},
       "kvetool: note: nothing: no item or character files in the folder or its subfolders\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto r = run(c.args);
    EXPECT_EQ(r.code, 0) << r.how();
    EXPECT_EQ(namesListed(r.out), c.listed) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
  // Each line is the one that ls of the file itself prints, under its path.
  const auto one = run({"ls", "saves/sub/d.tie"});
  EXPECT_EQ(run({"ls", "saves/sub"}).out, one.out);
  // Listing reads only; the folder tree, links and pipe must be exactly as before.
  EXPECT_EQ(snapshot(), before) << "ls changes nothing";
}

TEST_F(Kvetool, LsOfAFolderSaysWhatItCouldNotRead) {
  fs::create_directories(at("saves/locked"));
  write("saves/ok.tie", sampleRecord());
  write("saves/short.tie", slice(sampleRecord(), 0, 100));
  auto r = run({"ls", "saves"});
  // short.tie fails to read, so the code is 2 while ok.tie is still listed. The summary counts
  // files found in the folder.
  EXPECT_EQ(r.code, 2) << r.how();
  EXPECT_EQ(namesListed(r.out), std::vector<std::string>{"saves/ok.tie"});
  EXPECT_EQ(r.err, "kvetool: saves/short.tie: too short: the file is 100 bytes long; an item file of this kind holds at "
                   "least 368\nkvetool: 1 of 2 files failed\n");

  // A folder that cannot be read is no file's failure: its line, and the
  // others go on. (As root every folder can be read.)
  if (geteuid() == 0) return;
  write("saves/locked/in.tie", sampleRecord());
  fs::permissions(at("saves/locked"), fs::perms::none);
  fs::remove(at("saves/short.tie"));
  r = run({"ls", "-r", "saves"});
  // The permissions are restored right after the run, before any check, so the folder can still be
  // removed even if an expectation fails.
  fs::permissions(at("saves/locked"), fs::perms::owner_all);
  EXPECT_EQ(r.code, 2) << r.how();
  EXPECT_EQ(namesListed(r.out), std::vector<std::string>{"saves/ok.tie"});
  // The unreadable folder gets its own line with the system's reason. It is not counted as a
  // failed file, so no "of N files failed" line follows, yet the exit code is still 2.
  EXPECT_EQ(r.err, "kvetool: saves/locked: the folder cannot be read (Permission denied)\n");
}

}  // namespace
