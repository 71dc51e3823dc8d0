// kvetool check: one line per finding of the item check (file, slot, field,
// value and why), JSON for scripts, folders with -r, and an exit code that
// says whether anything was found (0 none, 1 some, 2 and up failures).
#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

// A record with nothing amiss: names with their zero, every list on an
// entry, every current value and minimum within its maximum.
Bytes soundRecord() {
  // A zeroed 368-byte record; the name copied at offset 125 is ended by the zero bytes after it.
  Bytes r(368, 0);
  const Bytes name = text("Long Sword");
  std::copy(name.begin(), name.end(), r.begin() + 125);
  r[332] = 0xFF;  // prefix: None
  r[333] = 0xFF;  // suffix: None
  return r;
}

// Writes value little-endian over the four bytes at offset in a copy of r; offset + 4 must fit
// within r.
Bytes with32(Bytes r, std::size_t offset, std::uint32_t value) {
  const auto b = le32(value);
  std::copy(b.begin(), b.end(), r.begin() + static_cast<std::ptrdiff_t>(offset));
  return r;
}

// The sample record has three findings: its picture number 227, its second
// ability byte 03 and its suffix 0C.
const std::string kSampleFindings[] = {
    "Graphic: E3 (227) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226).",
    "Abilities: 03 is carried by no entry of the second list.",
    "Suffix: 0C is carried by no entry of the list.",
};

// Each sample finding, prefixed with place and ": ", one line each, in kSampleFindings' order.
std::string linesOf(const std::string& place) {
  std::string out;
  for (const auto& f : kSampleFindings) out += place + ": " + f + "\n";
  return out;
}

TEST_F(Kvetool, CheckPrintsALinePerFindingAndExitsOneWhenItFindsAny) {
  // sword.kve carries the sample's three findings, sound.itm none, and worn.tie a current
  // durability of 50 over a maximum of 40.
  write("sword.kve", kveFile(sampleRecord(), 7));
  write("sound.itm", itmFile(soundRecord()));
  write("worn.tie", with32(with32(soundRecord(), 236, 50), 240, 40));
  const auto before = snapshot();

  auto r = run({"check", "sword.kve"});
  EXPECT_EQ(r.code, 1) << r.how();
  EXPECT_EQ(r.out, linesOf("sword.kve"));
  EXPECT_EQ(r.err, "");

  r = run({"check", "sound.itm"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  // Files are reported in the order given, and one finding in any of them makes the whole run exit
  // 1.
  r = run({"check", "sound.itm", "worn.tie", "sword.kve"});
  EXPECT_EQ(r.code, 1) << r.how();
  EXPECT_EQ(r.out, "worn.tie: Current Durability: 50 is above Maximum Durability: 40.\n" + linesOf("sword.kve"));
  // check only reads, so the folder must match the snapshot taken before the runs.
  EXPECT_EQ(snapshot(), before) << "check changed a file";
}

// A character's findings name the slot; empty slots have none.
TEST_F(Kvetool, CheckNamesTheSlotOfACharactersFinding) {
  auto c = characterBytes();
  // Zeroes 372 bytes from each of the 55 slots' starts, so only the three slots filled below hold
  // items.
  for (int slot = 0; slot < 55; ++slot) std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot)), 372, 0);
  const Bytes worn = with32(with32(soundRecord(), 236, 50), 240, 40);
  const Bytes sound = soundRecord();
  std::copy(worn.begin(), worn.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(9)));   // Inventory 3
  std::copy(sound.begin(), sound.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(0)));  // Equipment 1
  const Bytes sample = sampleRecord();
  std::copy(sample.begin(), sample.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(54)));  // Belt 8
  write("hero.KVC", c);

  auto r = run({"check", "hero.KVC"});
  EXPECT_EQ(r.code, 1) << r.how();
  // Equipment 1 holds the sound record and prints nothing; lines come in slot order, each prefixed
  // with the file and the slot's label.
  EXPECT_EQ(r.out, "hero.KVC:Inventory 3: Current Durability: 50 is above Maximum Durability: 40.\n" +
                       linesOf("hero.KVC:Belt 8"));

  // Four entries: Inventory 3's finding and then the sample's three from Belt 8; a character's
  // entries carry slot and slotLabel as well.
  const auto j = json::parse(run({"check", "hero.KVC", "--json"}).out);
  ASSERT_EQ(j.size(), 4u) << j.dump(2);
  EXPECT_EQ(j[0], json::parse(R"({"file": "hero.KVC", "slot": 9, "slotLabel": "Inventory 3",
      "field": "currentDurability", "label": "Current Durability:", "value": 50, "shown": "50",
      "reason": "is above Maximum Durability: 40",
      "text": "Current Durability: 50 is above Maximum Durability: 40."})"));
  EXPECT_EQ(j[2]["slot"], 54);
  // j[2] is Belt 8's second finding, the one about abilities.
  EXPECT_EQ(j[2]["field"], "abilityFlags.217");
  EXPECT_EQ(j[2]["label"], "Abilities:");

  // A character with nothing amiss.
  std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(9)), 368, 0);
  // Clearing the two records with findings leaves only Equipment 1's sound record, so check exits
  // 0 with no output.
  std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(54)), 368, 0);
  write("hero.KVC", c);
  r = run({"check", "hero.KVC"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, "");
}

TEST_F(Kvetool, CheckJsonIsOneListOfTheFindings) {
  write("sword.kve", kveFile(sampleRecord(), 7));
  write("sound.kve", kveFile(soundRecord()));
  // sound.kve comes first but adds nothing, so sword.kve's three findings make up the whole array.
  auto r = run({"check", "--json", "sound.kve", "sword.kve"});
  EXPECT_EQ(r.code, 1) << r.how();
  const auto j = json::parse(r.out);
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 3u);
  // Unlike a character's entries, an item file's entry has no slot or slotLabel key; value is a
  // number and shown is its written form.
  EXPECT_EQ(j[0], json::parse(R"j({"file": "sword.kve", "field": "graphic", "label": "Graphic:", "value": 227,
      "shown": "E3 (227)",
      "reason": "is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)",
      "text": "Graphic: E3 (227) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)."})j"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(j[i]["text"], kSampleFindings[i]);
  EXPECT_EQ(j[2]["field"], "suffix");
  // The value 12 is the suffix's 0C from the text.
  EXPECT_EQ(j[2]["value"], 12);

  r = run({"check", "sound.kve", "--json"});
  EXPECT_EQ(r.code, 0) << r.how();
  // Nothing found still prints an empty JSON array rather than empty output.
  EXPECT_EQ(json::parse(r.out), json::array());
}

// A folder stands for its item and character files, as for ls; -r takes
// those of its subfolders too, each where its name falls; other files are
// passed over.
TEST_F(Kvetool, CheckWithRTakesTheFilesOfFolders) {
  fs::create_directories(at("items/old"));
  write("items/b.kve", kveFile(sampleRecord()));
  write("items/a.itm", itmFile(soundRecord()));
  // Current charges of 3 at offset 228 over a maximum of 0 give c.TIE its one finding; the
  // upper-case extension is still taken.
  write("items/old/c.TIE", with32(soundRecord(), 228, 3));
  write("items/notes.txt", text("not an item"));
  write("items/old/sword.kve.bak", kveFile(sampleRecord()));

  auto r = run({"check", "-r", "items"});
  EXPECT_EQ(r.code, 1) << r.how();
  // The subfolder's file follows items/b.kve; notes.txt and the .bak file give neither lines nor
  // errors.
  EXPECT_EQ(r.out, linesOf("items/b.kve") + "items/old/c.TIE: Current Charges: 3 is above Maximum Charges: 0.\n");
  EXPECT_EQ(r.err, "");
  // --recursive must give exactly the same output as -r.
  EXPECT_EQ(run({"check", "--recursive", "items"}).out, r.out);

  // Without -r the subfolder is not entered, so only b.kve reports.
  r = run({"check", "items"});
  EXPECT_EQ(r.code, 1) << r.how();
  EXPECT_EQ(r.out, linesOf("items/b.kve"));
  EXPECT_EQ(r.err, "");

  fs::remove(at("items/b.kve"));
  fs::remove(at("items/old/c.TIE"));
  // With the two files that had findings gone, a.itm alone remains and the run exits 0.
  r = run({"check", "-r", "items"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, "");
}

// Each failure has its own code, as in diff: any outranks what was found; the
// other files are still checked.
TEST_F(Kvetool, CheckExitsWithEachFailuresOwnCode) {
  write("sword.kve", kveFile(sampleRecord()));
  write("short.kve", text("QUORVALE ITEM FILE"));
  write("odd.xyz", kveFile(sampleRecord()));
  // Each case gives the arguments, the exit code, the exact standard error, and whether
  // sword.kve's findings still reach standard output.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
    bool sawSword;
  } const cases[] = {
      {{"check"}, kBadCommandLine, "kvetool: check needs a FILE or a folder (see kvetool check --help)\n", false},
      {{"check", "sword.kve", "--slot", "1"}, kBadCommandLine, "kvetool: unknown option \"--slot\" for check (see kvetool check --help)\n", false},
      {{"check", "--format", "DOC", "sword.kve"}, kBadCommandLine,
       "kvetool: --format \"DOC\" is no format (KVE, ITM, TIE, WIF, KVI, TIF, KVC or CHA)\n", false},
      {{"check", "missing.kve", "sword.kve"}, 2, "kvetool: missing.kve: no such file\nkvetool: 1 of 2 files failed\n", true},
      {{"check", "sword.kve", "short.kve"}, 2,
       "kvetool: short.kve: too short: the file is 18 bytes long; an item file of this kind holds at least 396\n"
       "kvetool: 1 of 2 files failed\n",
       true},
      {{"check", "odd.xyz"}, kBadCommandLine,
       "kvetool: odd.xyz: unknown extension (item files end in .KVE, .ITM, .TIE, .WIF, .KVI or .TIF, character files "
       "in .KVC or .CHA; for another name give --format)\n",
       false},
      {{"check", "-", "-"}, kBadCommandLine, "kvetool: \"-\" (standard input) is named more than once\n", false},
  };
  const auto before = snapshot();
  // Command-line mistakes stop before any file is checked, so nothing is printed. A failing file
  // leaves the others checked and adds a count line; exit 2 outranks sword.kve's 1.
  for (const auto& c : cases) {
    // Traces by the second argument, or by "check" alone in the first case.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.how();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, c.sawSword ? linesOf("sword.kve") : "");
  }
  EXPECT_EQ(snapshot(), before);
  // The exit codes are in the help.
  EXPECT_NE(run({"check", "--help"}).out.find("Exit codes: 0 nothing found, 1 something found, 2"), std::string::npos);
  EXPECT_NE(run({"check", "--help"}).out.find("4 a bad command line"), std::string::npos);
  EXPECT_NE(run({"--help"}).out.find("check: nothing was found"), std::string::npos);
}

TEST_F(Kvetool, CheckReadsStandardInputWithItsFormat) {
  // Standard input has no name, so --format tells its kind; a TIE content here is the bare record.
  auto r = run({"check", "-", "--format", "TIE"}, RunWith{soundRecord()});
  EXPECT_EQ(r.code, 0) << r.how();
  r = run({"check", "-", "--format", "KVE"}, RunWith{kveFile(sampleRecord())});
  EXPECT_EQ(r.code, 1) << r.how();
  // Findings read from standard input use "standard input" as their place.
  EXPECT_EQ(r.out, linesOf("standard input"));
  // Without --format, standard input cannot be read, and the run fails as a bad command line.
  r = run({"check", "-"}, RunWith{kveFile(sampleRecord())});
  EXPECT_EQ(r.code, kBadCommandLine) << r.how();
  EXPECT_NE(r.err.find("standard input has no name to tell its format"), std::string::npos) << r.err;
}

TEST_F(Kvetool, CheckReportsAFullStandardOutput) {
  write("sword.kve", kveFile(sampleRecord()));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "sword.kve"}, std::vector<std::string>{"check", "sword.kve", "--json"}}) {
    SCOPED_TRACE(args.back());
    // Standard output goes to /dev/full, so writing fails; plain and JSON output alike must exit 3
    // and report the error on standard error.
    const auto r = run(args, RunWith{std::nullopt, 0, 20, fs::path("/dev/full")});
    EXPECT_EQ(r.code, 3) << r.how();
    EXPECT_EQ(r.err, "kvetool: standard output could not be written (No space left on device)\n");
  }
}

}  // namespace
