// kvetool against inputs made to break it: deep and odd JSON, endless and
// huge files, values that could be read two ways, texts with control bytes.
// Every case ends in a clear one-line message or a right result, never in a
// crash, a hang or an unbounded read.
#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

// One line on stderr, starting "kvetool: ", naming what it should.
void expectOneLine(const Outcome& r, int code, const std::string& says) {
  // Checks each mark of a refusal in turn: the exit code, the "kvetool: " start, the expected
  // words anywhere in the text, exactly one newline, and no library wording.
  EXPECT_EQ(r.code, code) << r.how();
  // rfind with a start position of 0 can only match at the front, so this tests for a prefix and
  // is equal to 0 only when stderr begins with "kvetool: ".
  EXPECT_EQ(r.err.rfind("kvetool: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  // Exactly one newline means the message is a single terminated line; an empty stderr, or one
  // with an echoed newline left unescaped, fails here.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  // Fragments that would show a library exception or standard type leaking into the message; none
  // of them may appear anywhere in stderr.
  for (const char* library : {"json.exception", "std::", "basic_string", "bad_alloc", "what()", "filesystem error"})
    EXPECT_EQ(r.err.find(library), std::string::npos) << "a library's own text: " << r.err;
}

// ---- deep and malformed JSON ----------------------------------------------------

TEST_F(Kvetool, JsonOfAnyDepthOrShapeEndsInAClearRefusal) {
  // 120000 levels of arrays, far past the limit of 8 named in the message; the expected path stops
  // after fields, armor and six indices, so the refusal names the first level that is too deep.
  const std::string deep = std::string(120000, '[') + std::string(120000, ']');
  // 50000 nested objects, each under the key "a", closed around a single 1; the expected path
  // holds eight "a" keys before the refusal.
  const std::string deepObjects = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(50000, '}');
    return s;
  }();
  // Nine levels, one past the limit of 8, so the bound itself is what is tested.
  const std::string nine = std::string(9, '[') + std::string(9, ']');
  // 40000 distinct keys under "fields"; the expected message names "k0", so the first unknown key
  // ends the read.
  const std::string manyKeys = [] {
    std::string s = "{\"fields\":{";
    for (int i = 0; i < 40000; ++i) s += "\"k" + std::to_string(i) + "\":1,";
    // Replaces the comma left after the last key with the closing brace of "fields"; the return
    // adds the outer brace.
    s.back() = '}';
    return s + "}";
  }();
  // Each case pairs a file name with its JSON text and words that must appear in the single-line
  // refusal; the nul.json text is built with an explicit length of 17 so the NUL at index 15 stays
  // in the string, hence column 16 in the message.
  struct Case {
    const char* name;
    std::string json;
    std::string says;
  } cases[] = {
      {"deep.json", "{\"fields\":{\"armor\":" + deep + "}}", "deep.json: fields.armor[0][0][0][0][0][0]: nested deeper than the 8 levels"},
      {"objects.json", deepObjects, "objects.json: a.a.a.a.a.a.a.a: nested deeper"},
      {"nine.json", nine, "nested deeper than the 8 levels"},
      {"unclosed.json", std::string(200000, '['), "nested deeper"},
      {"empty.json", "", "empty.json: is empty, not JSON"},
      {"blank.json", " \n\t ", "is empty, not JSON"},
      {"text.json", "armor=40", "text.json: not valid JSON at line 1, column 1"},
      {"late.json", "{\"fields\":\n{\"armor\": 4,}}", "late.json: not valid JSON at line 2, column 13 (in fields.armor)"},
      {"key.json", "{\"fields\":{\"ar\\nmor\": [}}", "key.json: not valid JSON at line 1, column 24 (in fields.ar\\nmor[0])"},
      {"badutf8.json", "{\"fields\":{\"identifiedName\":\"\xff\"}}", "badutf8.json: not valid JSON"},
      {"nul.json", std::string("{\"kind\":\"item\"}\0{", 17), "nul.json: not valid JSON: a NUL byte at line 1, column 16"},
      {"keys.json", manyKeys, "keys.json: fields: unknown field \"k0\""},
      {"array.json", "[{\"kind\":\"item\"}]", "array.json: holds a list of files"},
      {"number.json", "42", "number.json: not an item"},
      {"character.json", "{\"kind\":\"character\"}", "character.json: kind: describes a character"},
  };
  // Every case must exit with code 2 and leave the folder as it was: snapshot() before and after
  // must match, so no partial out.kve is left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(c.name, c.json);
    const auto before = snapshot();
    const auto r = run({"from-json", c.name, "-o", "out.kve"});
    expectOneLine(r, 2, c.says);
    EXPECT_EQ(snapshot(), before);
  }
}

// 2 << 20 is 2097152 spaces, twice the 1048576-byte limit, appended after a valid object, so the
// refusal comes from the size alone and not from the content.
TEST_F(Kvetool, JsonLargerThanShowEverWritesIsRefusedUnread) {
  writeText("big.json", "{\"fields\":{}}" + std::string(2 << 20, ' '));
  expectOneLine(run({"from-json", "big.json", "-o", "out.kve"}), 2,
                "big.json: is larger than the 1048576 bytes of JSON that from-json reads");
  // The refusal happens before any output is made.
  EXPECT_FALSE(fs::exists(at("out.kve")));
}

// ---- bounded reads ----------------------------------------------------------------

TEST_F(Kvetool, AHugeSparseItemIsShownWithinAGigabyteAndNeverCarried) {
  // A real record is written first and the file is then grown to 3 GiB with resize_file, so
  // everything after the record is a hole.
  const auto rec = sampleRecord();
  write("huge.TIE", rec);
  // 3ull << 30 is 3221225472 bytes; with the record taking the first 368, the trailer is
  // 3221225472 - 368 = 3221225104 bytes, the count expected below.
  const std::uint64_t size = 3ull << 30;
  fs::resize_file(at("huge.TIE"), size);
  // The same RunWith is passed to every run in this test.
  const RunWith small{std::nullopt, 1ull << 30, 20};

  // Plain show counts the trailer from the file size and prints that it was never read.
  auto r = run({"show", "huge.TIE"}, small);
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find("huge.TIE: TIE item file, 3221225472 bytes"), std::string::npos) << r.out;
  EXPECT_EQ(squeezed(lineOf(r.out, "Trailer")), "Trailer 3221225104 bytes after the record (never read)");

  // The JSON view reports the trailer as null with a note instead of its bytes, so its output
  // stays under 100000 bytes.
  r = run({"show", "huge.TIE", "--json"}, small);
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_LT(r.out.size(), 100000u) << "the bytes after the record are counted, not printed";
  const auto j = json::parse(r.out);
  EXPECT_TRUE(j["trailer"].is_null());
  EXPECT_EQ(j["trailerNote"], "3221225104 bytes follow the record; kvetool keeps at most 65536");
  // Feeding that JSON back to from-json is refused, since a null trailer means the bytes were not
  // kept.
  writeText("huge.json", r.out);
  expectOneLine(run({"from-json", "huge.json", "-o", "back.TIE"}, small), 2, "huge.json: trailer: the bytes after the record were not kept");

  // Writing the file back would need every byte: refused, the file untouched.
  expectOneLine(run({"set", "huge.TIE", "armor=1"}, small), 2,
                "huge.TIE: 3221225104 bytes follow the record; kvetool keeps at most 65536 to write back");
  // After the refused set, both the size and the first 368 bytes must be unchanged.
  EXPECT_EQ(fs::file_size(at("huge.TIE")), size);
  EXPECT_EQ(readFirst("huge.TIE", 368), rec);

  // A new file needs only the record.
  r = run({"convert", "huge.TIE", "-o", "small.kve"}, small);
  // convert writes a new file from the record alone, so the huge trailer is no obstacle.
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("small.kve"), kveFile(rec, 0));
}

// Symlinks to /dev/zero give files that never end; the .tie and .kvc names choose the item and
// character readers.
TEST_F(Kvetool, ALinkToAnEndlessDeviceIsReadOnlyAsFarAsNeeded) {
  // Skipped where the device does not exist.
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  fs::create_symlink("/dev/zero", at("zero.tie"));
  fs::create_symlink("/dev/zero", at("zero.kvc"));
  const RunWith small{std::nullopt, 1ull << 30, 10};
  auto r = run({"show", "zero.tie"}, small);
  ASSERT_EQ(r.code, 0) << r.how();
  // Text show reads only the record, so it can only say "more than 0 bytes" follow it.
  EXPECT_EQ(squeezed(lineOf(r.out, "Trailer")), "Trailer more than 0 bytes after the record (never read)");
  r = run({"show", "zero.tie", "--json"}, small);
  ASSERT_EQ(r.code, 0) << r.how();
  // The JSON view reads up to the 65536-byte keep limit and finds still more, hence "more than
  // 65536".
  EXPECT_EQ(json::parse(r.out)["trailerNote"], "more than 65536 bytes follow the record; kvetool keeps at most 65536");
  r = run({"show", "zero.kvc"}, small);
  ASSERT_EQ(r.code, 0) << r.how();
  // The character view reads the 21244 bytes of a character, finds only zero bytes, and reports
  // the magic as missing.
  EXPECT_NE(r.out.find("zero.kvc: KVC character file, more than 21244 bytes, magic missing"), std::string::npos) << r.out;
  // Edits that would have to carry the endless trailer are refused, as is from-json against its
  // 1048576-byte limit.
  expectOneLine(run({"set", "zero.tie", "armor=1", "-o", "z.tie"}, small), 2, "zero.tie: more than 65536 bytes follow the record");
  expectOneLine(run({"insert", "zero.kvc", "--slot", "0", "zero.tie", "-o", "z.kvc"}, small), 2,
                "zero.kvc: more than 65536 bytes follow the character's 21244 bytes");
  r = run({"from-json", "zero.tie", "-o", "z.kve"}, small);
  expectOneLine(r, 2, "zero.tie: is larger than the 1048576 bytes of JSON");
  // Neither refused write may leave an output file.
  EXPECT_FALSE(fs::exists(at("z.tie")));
  EXPECT_FALSE(fs::exists(at("z.kvc")));
}

// A FIFO that nobody opens for writing; the expectation is that kvetool reads it as 0 bytes rather
// than blocking.
TEST_F(Kvetool, ANamedPipeWithoutAWriterReadsAsEmptyInsteadOfWaiting) {
  // mode 0600 gives the owner read and write access, which is all the run needs.
  ASSERT_EQ(mkfifo(at("pipe.kve").c_str(), 0600), 0);
  // 396 is the least a KVE item file holds; the trailing "\n" in the expected words means the line
  // must end right after it.
  expectOneLine(run({"show", "pipe.kve"}, RunWith{std::nullopt, 0, 5}), 2,
                "pipe.kve: too short: the file is 0 bytes long; an item file of this kind holds at least 396\n");
  expectOneLine(run({"from-json", "pipe.kve", "-o", "out.kve"}, RunWith{std::nullopt, 0, 5}), 2, "pipe.kve: is empty, not JSON");
}

// 65536 trailing bytes is the largest trailer kept; one more byte, 65537, is refused.
TEST_F(Kvetool, BytesAfterTheRecordAreKeptUpToTheStatedLimit) {
  const auto rec = sampleRecord();
  write("at.tie", rec + Bytes(65536, 0x5A));
  write("over.tie", rec + Bytes(65537, 0x5A));
  const auto r = run({"set", "at.tie", "armor=1"});
  // Setting armor rewrites only four bytes at record offset 212 as little-endian 1 and keeps all
  // 65536 trailer bytes.
  ASSERT_EQ(r.code, 0) << r.how();
  auto expected = rec + Bytes(65536, 0x5A);
  std::copy_n(le32(1).begin(), 4, expected.begin() + 212);
  EXPECT_EQ(read("at.tie"), expected);
  // The refused set on over.tie must change nothing on disk.
  const auto before = snapshot();
  expectOneLine(run({"set", "over.tie", "armor=1"}), 2, "over.tie: 65537 bytes follow the record");
  EXPECT_EQ(snapshot(), before);
  // show still accepts the 65537-byte trailer and counts it.
  const auto shown = run({"show", "over.tie"});
  EXPECT_EQ(squeezed(lineOf(shown.out, "Trailer")), "Trailer 65537 bytes after the record (never read)");
}

// ---- messages: the file, the key, one line ------------------------------------------

TEST_F(Kvetool, JsonValueFailuresNameTheFileAndTheKeyOnOneLine) {
  // Each case names the JSON path of the bad value; a bare number or text given for a field is
  // reported under that field's ".value" key.
  struct Case {
    const char* name;
    std::string json;
    std::string says;
  } cases[] = {
      {"huge.json", R"({"fields":{"armor":1e400}})", "huge.json: fields.armor: the number \"1e400\" is out of range"},
      {"inner.json", R"({"fields":{"armor":{"value":-1e999}}})", "inner.json: fields.armor.value: the number \"-1e999\""},
      {"wide.json", R"({"fields":{"armor":99999999999999999999}})", "wide.json: fields.armor.value: the number 1e+20 is out of range"},
      {"frac.json", R"({"fields":{"armor":40.5}})", "frac.json: fields.armor.value: must be a whole number"},
      {"newline.json", R"({"fields":{"armor":"4\n0"}})", "newline.json: fields.armor.value: bad value for armor: \"4\\n0\""},
      {"escape.json", R"({"fields":{"armor":"\u001b[31mred"}})", "bad value for armor: \"\\x1B[31mred\""},
      {"c1.json", R"({"fields":{"armor":"\u0085x\u2028"}})", "bad value for armor: \"\\u0085x\\u2028\""},
      {"bool.json", R"({"fields":{"armor":true}})", "bool.json: fields.armor.value: must be a whole number or a text"},
      {"reserved.json", R"({"reserved":[{"offset":8,"bytes":"zz"}]})", "reserved.json: reserved[0].bytes: is not hex digits"},
      {"lists.json", R"({"fields":{"abilityFlags":{"lists":[{"offset":216,"value":"Nothing"}]}}})",
       "lists.json: fields.abilityFlags.lists[0].value: bad value for abilityFlags.216"},
  };
  // Every bad value exits with code 2 and leaves no out.kve.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(c.name, c.json);
    expectOneLine(run({"from-json", c.name, "-o", "out.kve"}), 2, c.says);
    EXPECT_FALSE(fs::exists(at("out.kve")));
  }
}

// A file whose name holds a newline checks that echoed file names are escaped as well as values.
TEST_F(Kvetool, EveryEchoedTextStaysOnOneLine) {
  write("in.kve", kveFile(sampleRecord()));
  write("a\nb.kve", kveFile(sampleRecord()));
  // Echoed text shows control bytes as escapes: newline as \n, carriage return as \r, ESC and DEL
  // as \x1B and \x7F; the 100 "x" plus a newline, 101 bytes, are cut short with "..." and the byte
  // count.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  } cases[] = {
      {{"set", "in.kve", "armor=4\n0"}, kBadCommandLine, "bad value for armor: \"4\\n0\""},
      {{"set", "in.kve", "prefix=\r\x1b[2J"}, kBadCommandLine, "bad value for prefix: \"\\r\\x1B[2J\""},
      {{"set", "in.kve", "identifiedName=" + std::string(100, 'x') + "\n"}, kBadCommandLine, "xxx...\" (101 bytes)"},
      {{"extract", "x\ny.kvc", "--slot", "1", "-o", "o.kve"}, 2, "x\\ny.kvc: no such file"},
      {{"show", "a\nb.kve", "--slot", "1"}, kBadCommandLine, "a\\nb.kve: --slot applies to character files only"},
      {{"extract", "in.kvc", "--slot", "inv\n1", "-o", "o.kve"}, kBadCommandLine, "not a slot: \"inv\\n1\""},
      {{"show", "in.kve", "--form\nat"}, kBadCommandLine, "unknown option \"--form\\nat\""},
      {{"lists", "pre\x7f"}, kBadCommandLine, "no list edits \"pre\\x7F\""},
  };
  // Each case must produce a single refusal line with its own exit code.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    expectOneLine(run(c.args), c.code, c.says);
  }
}

// folder.kve and dir are folders, so each command must refuse them in kvetool's own words rather
// than the filesystem library's.
TEST_F(Kvetool, NoLibraryTextReachesTheUser) {
  write("in.kve", kveFile(sampleRecord()));
  fs::create_directory(at("folder.kve"));
  fs::create_directory(at("dir"));
  // Exit code 3 marks a refused output target and 2 a refused input, while kBadCommandLine covers
  // options, missing operands and unknown extensions.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  } cases[] = {
      {{"set", "in.kve", "armor=1", "-o", "folder.kve"}, 3, "folder.kve: is a folder: give the name of a file to write"},
      {{"convert", "in.kve", "-o", "dir"}, 3, "dir: is a folder"},
      {{"from-json", "in.kve", "-o", "dir"}, 3, "dir: is a folder"},
      {{"show", "dir"}, kBadCommandLine, "dir: unknown extension"},
      {{"show", "folder.kve"}, 2, "folder.kve: is a folder, not a file"},
      {{"show", "--slot"}, kBadCommandLine, "--slot needs a value"},
      {{"show"}, kBadCommandLine, "show needs a FILE"},
      {{}, kBadCommandLine, "say what to do"},
      {{"--colour"}, kBadCommandLine, "unknown option \"--colour\""},
      {{"set", "in.kve", "armor=1", "--raw=yes"}, kBadCommandLine, "--raw takes no value"},
      {{"show", "in.kve", "--json", "--json"}, kBadCommandLine, "--json is given twice"},
  };
  // None of the refused commands may create or change any file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const auto before = snapshot();
    expectOneLine(run(c.args), c.code, c.says);
    EXPECT_EQ(snapshot(), before);
  }
}

// ---- from-json takes only what show --json writes -------------------------------------

TEST_F(Kvetool, FromJsonRefusesUnknownAndRepeatedKeys) {
  // Misspelt, miscased and repeated keys are refused at every level: top, fields, a field's own
  // object, reserved ranges and ability lists; a repeated offset counts as a repeat too.
  struct Case {
    const char* name;
    std::string json;
    std::string says;
  } cases[] = {
      {"typo.json", R"({"feilds":{"armor":40}})", "typo.json: unknown key \"feilds\" (the keys here are kind, file, format"},
      {"twice.json", R"({"fields":{"armor":40,"armor":41}})", "twice.json: fields: the key \"armor\" appears twice"},
      {"twiceTop.json", R"({"format":"KVE","format":"ITM"})", "twiceTop.json: the key \"format\" appears twice"},
      {"inner.json", R"({"fields":{"armor":{"vaule":40}}})", "inner.json: fields.armor: unknown key \"vaule\""},
      {"case.json", R"({"fields":{"Armor":40}})", "case.json: fields: unknown field \"Armor\" (the field is named \"armor\")"},
      {"shown.json", R"({"fields":{"armor":{"shown":40}}})", "shown.json: fields.armor: unknown key \"shown\""},
      {"ability.json", R"({"fields":{"abilityFlags.216":1}})", "the ability bytes go under abilityFlags.lists"},
      {"range.json", R"({"reserved":[{"offset":8,"bytes":"00","extra":1}]})", "range.json: reserved[0]: unknown key \"extra\""},
      {"rangeTwice.json", R"({"reserved":[{"offset":191,"bytes":"01"},{"offset":191,"bytes":"02"}]})",
       "rangeTwice.json: reserved[1]: offset 191 appears twice"},
      {"listTwice.json", R"({"fields":{"abilityFlags":{"lists":[{"offset":217,"value":1},{"offset":217,"value":2}]}}})",
       "listTwice.json: fields.abilityFlags.lists[1]: offset 217 appears twice"},
      {"slotKeys.json", R"({"kind":"slot","header":""})", "slotKeys.json: unknown key \"header\""},
  };
  // Each refusal exits with code 2 and leaves no out.kve.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(c.name, c.json);
    expectOneLine(run({"from-json", c.name, "-o", "out.kve"}), 2, c.says);
    EXPECT_FALSE(fs::exists(at("out.kve")));
  }
}

// A name in show --json carries both "text" and "bytes"; from-json requires them to agree unless
// one of them is removed.
TEST_F(Kvetool, AnEditedNameCountsWhicheverOfItsTwoKeysWasEdited) {
  const auto rec = sampleRecord();
  write("sword.kve", kveFile(rec, 3));
  // runJson gives the parsed JSON of show, which each step below copies and edits.
  const auto shown = runJson({"show", "sword.kve", "--json"});

  // "bytes" edited, "text" left: the two disagree, so nothing is written.
  auto j = shown;
  // Four hex pairs followed by 120 zeros fill 64 bytes, the width cleared below.
  j["fields"]["identifiedName"]["bytes"] = "486f7065" + std::string(120, '0');  // "Hope"
  writeText("edited.json", j.dump());
  expectOneLine(run({"from-json", "edited.json", "-o", "out.kve"}), 2,
                "edited.json: fields.identifiedName: \"text\" \"Heart \xC3\xA9\xE2\x82\xAC\" and \"bytes\" (\"Hope\") say different names");
  EXPECT_FALSE(fs::exists(at("out.kve")));

  // With the other key deleted the edit counts, either way round.
  j["fields"]["identifiedName"].erase("text");
  writeText("edited.json", j.dump());
  ASSERT_EQ(run({"from-json", "edited.json", "-o", "bytes.kve"}).code, 0);
  // The expected file has the 64 name bytes at record offset 125, behind a 28-byte KVE header,
  // zeroed and then overwritten with "Hope".
  auto expected = kveFile(rec, 3);
  std::fill_n(expected.begin() + 28 + 125, 64, 0);
  const auto hope = text("Hope");
  std::copy(hope.begin(), hope.end(), expected.begin() + 28 + 125);
  EXPECT_EQ(read("bytes.kve"), expected);

  // Starting again from the unedited JSON, editing "text" and removing "bytes" must give the same
  // file.
  j = shown;
  j["fields"]["identifiedName"]["text"] = "Hope";
  j["fields"]["identifiedName"].erase("bytes");
  writeText("text.json", j.dump());
  ASSERT_EQ(run({"from-json", "text.json", "-o", "text.kve"}).code, 0);
  EXPECT_EQ(read("text.kve"), expected);
}

// ---- list codes -------------------------------------------------------------------------

TEST_F(Kvetool, AListCodeIsTakenOnlyAsHexOrAsItsEntry) {
  // Each stored case gives the byte offset in the record and the bytes it must write; graphic is
  // stored as a 4-byte little-endian value at 192.
  const auto rec = sampleRecord();
  struct Stored {
    std::string assignment;
    std::size_t offset;
    Bytes bytes;
  } stored[] = {
      {"suffix=0x17", 333, {0x17}},
      {"suffix=0X23", 333, {0x23}},
      {"suffix=+X to Dexterity", 333, {0x17}},
      {"suffix=17 - +X to Dexterity", 333, {0x17}},
      {"quality=2", 60, {2}},  // 0 to 9 read the same in decimal and hex
      {"graphic=0x0A", 192, le32(10)},
      {"abilityFlags.217=Steal 3% Mana", 217, {0x20}},
      {"abilityFlags.219=0x80", 219, {0x80}},
      {"ABILITYFLAGS.216=fire damage", 216, {}},  // two entries read so: refused below
  };
  // Entries with no bytes are refused cases and are skipped here.
  for (const auto& c : stored) {
    if (c.bytes.empty()) continue;
    SCOPED_TRACE(c.assignment);
    write("x.tie", rec);
    const auto r = run({"set", "x.tie", c.assignment});
    ASSERT_EQ(r.code, 0) << r.how();
    auto expected = rec;
    // Only the field's own bytes may differ from the original record.
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_EQ(read("x.tie"), expected);
  }

  // A fresh copy is written once, and every refused assignment after it must leave it unchanged.
  write("x.tie", rec);
  const auto before = snapshot();
  // A bare number of two or more digits is read both ways: "23" is 0x17 in decimal and 0x23 in
  // hex, "10" is 0x0A or 0x10, "12" is 0x0C or 0x12; when the two readings differ the value is
  // refused with both spelt out.
  struct Refused {
    std::string assignment;
    std::string says;
  } refused[] = {
      {"suffix=23",
       "bad value for suffix: \"23\" (a list field takes a 0x code or an entry's text; as a decimal number this is "
       "0x17, \"17 - +X to Dexterity\", and as hex 0x23, \"23 - +X% to Durability\": write which you mean)"},
      {"graphic=10", "as a decimal number this is 0x0A, \"0A - Ring of Truth\", and as hex 0x10, \"10 - Multicolored Potion\""},
      {"prefix=12", "as a decimal number this is 0x0C, no entry, and as hex 0x12, no entry"},
      {"suffix=300", "bad value for suffix: \"300\" (a list field takes a 0x code or an entry's text)"},
      {"suffix=0x100", "bad value for suffix: \"0x100\" (out of range: 0x00 to 0xFF)"},
      {"abilityFlags.216=fire damage", "more than one entry reads so"},
      {"abilityFlags.218=16", "bad value for abilityFlags.218"},
  };
  // Each refusal is a command-line error, and no case may touch the file.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.assignment);
    expectOneLine(run({"set", "x.tie", c.assignment}), kBadCommandLine, c.says);
  }
  EXPECT_EQ(snapshot(), before);

  // In JSON a number is a number: no two readings.
  writeText("n.json", R"({"format":"TIE","fields":{"suffix":23,"prefix":{"value":"0x21"}}})");
  ASSERT_EQ(run({"from-json", "n.json", "-o", "n.tie"}).code, 0);
  EXPECT_EQ(read("n.tie")[333], 23);
  EXPECT_EQ(read("n.tie")[332], 0x21);
  // A text "23" is the same two-way form as on the command line and is refused.
  writeText("s.json", R"({"format":"TIE","fields":{"suffix":"23"}})");
  expectOneLine(run({"from-json", "s.json", "-o", "s.tie"}), 2, "s.json: fields.suffix.value: bad value for suffix: \"23\"");
}

// ---- what kvetool writes ------------------------------------------------------------------

TEST_F(Kvetool, NewFilesAreKveOrItmAndOtherFormatsOnlyGoBackAsTheyWere) {
  // The WIF file is 26 bytes of 0x61 in front of the record, so armor sits at 26 + 212.
  const auto rec = sampleRecord();
  const Bytes wifHeader(26, 0x61);
  write("w.WIF", wifHeader + rec);
  writeText("plain.json", R"({"fields":{"armor":40}})");

  // Written back in its own format, byte for byte around the record.
  ASSERT_EQ(run({"set", "w.WIF", "armor=41", "-o", "w2.WIF"}).code, 0);
  auto expected = wifHeader + rec;
  std::copy_n(le32(41).begin(), 4, expected.begin() + 26 + 212);
  EXPECT_EQ(read("w2.WIF"), expected);
  const auto shown = run({"show", "w.WIF", "--json"});
  writeText("w.json", shown.out);
  // from-json may write a .wif because the JSON came from a WIF file; the output must equal the
  // input byte for byte.
  ASSERT_EQ(run({"from-json", "w.json", "-o", "w3.wif"}).code, 0);
  EXPECT_EQ(read("w3.wif"), wifHeader + rec);

  // Anything new is KVE or ITM.
  const auto before = snapshot();
  // Creating an item file in any format other than KVE or ITM is refused, whether through -o,
  // --to, set, from-json or extract.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"convert", "w.WIF", "-o", "c.wif"}, "c.wif: kvetool writes new item files as .KVE or .ITM only"},
      {{"convert", "w.WIF", "-o", "-", "--to", "TIE"}, "--to \"TIE\": kvetool writes new item files as KVE or ITM"},
      {{"set", "w.WIF", "armor=1", "-o", "s.tie"}, "s.tie: kvetool writes new item files as .KVE or .ITM only"},
      {{"from-json", "w.json", "-o", "j.tie"}, "j.tie: kvetool writes new item files as .KVE or .ITM only"},
      {{"from-json", "plain.json", "-o", "p.kvi"}, "p.kvi: kvetool writes new item files as .KVE or .ITM only"},
      {{"extract", "h.kvc", "--slot", "1", "-o", "e.tif"}, "e.tif: kvetool writes new item files as .KVE or .ITM only"},
  };
  // Each refusal is a command-line error, and together they leave the folder as it was.
  for (const auto& [args, says] : refused) {
    SCOPED_TRACE(says);
    expectOneLine(run(args), kBadCommandLine, says);
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_NE(run({"--help"}).out.find("kvetool writes new item files as .KVE or .ITM, like the editor; set and\n"
                                     "from-json also write a file back in the format it was read in."),
            std::string::npos);
}

// ---- names: quotes, backslashes, control and undefined bytes ---------------------------------

TEST_F(Kvetool, AJsonTextIsTheNameItselfQuotesAndAll) {
  struct Case {
    std::string jsonText;  // as written in the JSON
    Bytes name;            // the bytes it stands for
  } cases[] = {
      {R"(\"Heart\")", text("\"Heart\"")},
      {R"(\")", text("\"")},
      {R"(\"\")", text("\"\"")},
      {R"(a\\b\\)", text("a\\b\\")},
      {R"(\u0001\u001f\u007f)", {0x01, 0x1F, 0x7F}},
      {R"(\u0081\u008d\u008f\u0090\u009d)", {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
      {"\xE2\x82\xAC\xC3\xA9", {0x80, 0xE9}},
  };
  // The name is written at record offset 125 and must be followed by its terminating zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jsonText);
    writeText("q.json", "{\"format\":\"TIE\",\"fields\":{\"identifiedName\":{\"text\":\"" + c.jsonText + "\"}}}");
    const auto r = run({"from-json", "q.json", "-o", "q.tie"});
    ASSERT_EQ(r.code, 0) << r.how();
    const auto file = read("q.tie");
    EXPECT_EQ(slice(file, 125, c.name.size() + 1), c.name + Bytes{0});
    // And back: show --json gives the same text, from-json the same file.
    const auto again = run({"show", "q.tie", "--json"});
    writeText("again.json", again.out);
    ASSERT_EQ(run({"from-json", "again.json", "-o", "again.tie"}).code, 0);
    EXPECT_EQ(read("again.tie"), file);
  }
}

// The name mixes plain text, control bytes, a quote, a backslash and two bytes above 0x7F; every
// one but 'A' must come out escaped or as UTF-8 in the expected text.
TEST_F(Kvetool, ShowEscapesEveryControlByteOfTheCodePage) {
  auto rec = sampleRecord();
  const Bytes name{'A', 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x1B, 0x7F, '"', '\\', 0x80, 0xE9, 0};
  std::copy(name.begin(), name.end(), rec.begin() + 125);
  write("odd.tie", rec);
  // The same record is placed in slot 3 of a character file, so the character table and the slot
  // view are checked too.
  auto c = characterBytes();
  std::copy(rec.begin(), rec.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(3)));
  write("odd.kvc", c);
  const std::string expected = "\"A\\x81\\x8D\\x8F\\x90\\x9D\\x1B\\x7F\\\"\\\\\xE2\x82\xAC\xC3\xA9\"";

  // Each view pairs a command with the label of the line that shows the name.
  const std::pair<std::vector<std::string>, std::string> views[] = {
      {{"show", "odd.tie"}, "Identified Name:"},
      {{"show", "odd.kvc"}, "   3"},
      {{"show", "odd.kvc", "--slot", "3"}, "Identified Name:"},
  };
  // Every view must contain the escaped name, no UTF-8 C1 control (0xC2 followed by 0x80 to 0x9F),
  // and no raw control byte but newline.
  for (const auto& [args, label] : views) {
    SCOPED_TRACE(args[1] + " " + label);
    const auto r = run(args);
    ASSERT_EQ(r.code, 0) << r.how();
    EXPECT_NE(lineOf(r.out, label).find(expected), std::string::npos) << lineOf(r.out, label);
    // No C1 control character (UTF-8 C2 80..C2 9F) and no raw control byte anywhere.
    for (std::size_t i = 0; i + 1 < r.out.size(); ++i)
      EXPECT_FALSE(static_cast<unsigned char>(r.out[i]) == 0xC2 && static_cast<unsigned char>(r.out[i + 1]) < 0xA0)
          << "C1 control at " << i;
    // With char signed, bytes 0x80 and above are negative and never count here; multibyte UTF-8
    // passes.
    EXPECT_EQ(std::count_if(r.out.begin(), r.out.end(), [](char ch) { return (ch > 0 && ch < 0x20 && ch != '\n') || ch == 0x7F; }), 0);
  }
  // diff against a plain record must show the odd name in the same escaped form.
  write("other.tie", sampleRecord());
  const auto d = run({"diff", "odd.tie", "other.tie"});
  EXPECT_NE(lineOf(d.out, "Identified Name:").find(expected), std::string::npos) << d.out;
}

}  // namespace
