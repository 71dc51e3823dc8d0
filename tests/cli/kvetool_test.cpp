// kvetool as a user runs it: the built program on small files made here from
// bytes, its output, its exit code and the files it leaves behind.
#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

// ---- show ------------------------------------------------------------------

TEST_F(Kvetool, ShowGivesEveryFieldAsTheFormWouldShowIt) {
  // The trailer 7 is the KVE slot number, and the record is the 368-byte sample, so the file is 28
  // + 368 + 4 = 400 bytes.
  write("sword.kve", kveFile(sampleRecord(), 7));
  const auto before = snapshot();
  const auto r = run({"show", "sword.kve"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // Each pair is a label that lineOf matches at the start of a line, and the whole line as it must
  // read after squeezed has collapsed runs of spaces. So "  abilityFlags.216" is looked up with
  // two leading spaces but compared with one. Values trace back to sampleRecord: graphic 227 is
  // 0xE3, and reserved 364..367 holds 0xCAFEBABE stored least significant byte first, hence
  // "bebafeca". The name bytes E9 80 come out as UTF-8 "é€".
  const std::pair<std::string, std::string> expected[] = {
      {"Trailer", "Trailer 4 bytes, slot number 7"},
      {"seed", "seed 12345"},
      {"createInfo", "createInfo -1"},
      {"Identified:", "Identified: 0x01 01 - Yes"},
      {"Display Color:", "Display Color: 0x02 02 - Unique"},
      {"Unidentified Name:", "Unidentified Name: \"Rusty Blade\""},
      {"Identified Name:", "Identified Name: \"Heart \xC3\xA9\xE2\x82\xAC\""},
      {"Item Display:", "Item Display: 0x05 05 - Ear"},
      {"Graphic:", "Graphic: 0xE3 no entry carries 0xE3: the list shows \"E3 - (not in this list)\""},
      {"Armor:", "Armor: 40"},
      {"  abilityFlags.216", " abilityFlags.216 0x02 02 - Life Stealing"},
      {"  abilityFlags.217", " abilityFlags.217 0x03 no entry carries 0x03: the list shows \"03 - (not in this list)\""},
      {"Magic Type:", "Magic Type: 0x15 15 - Scroll of Apocalypse"},
      {"Mana Bonus:", "Mana Bonus: -1 (stored -100)"},
      {"Life Bonus:", "Life Bonus: 1 (stored 100)"},
      {"Unique Item:", "Unique Item: 0x6D 6D - Gladiator's Ring"},
      {"Prefix:", "Prefix: 0x10 11 - Extra Lightning Damage"},
      {"Suffix:", "Suffix: 0x0C no entry carries 0x0C: the list shows \"0C - (not in this list)\""},
      {"baseItem", "baseItem 166"},
      {"Reserved 191", "Reserved 191 7e"},
      {"Reserved 364..367", "Reserved 364..367 bebafeca"},
  };
  // A missing label yields "(no line ...)" from lineOf, so the failure names the absent label.
  for (const auto& [label, line] : expected) EXPECT_EQ(squeezed(lineOf(r.out, label)), line);
  // Comparing snapshots of the working folder, names and bytes, proves that show writes no file
  // and changes none.
  EXPECT_EQ(snapshot(), before) << "showing changed a file";
}

TEST_F(Kvetool, ShowJsonCarriesEveryByteAndWhatTheFormShows) {
  write("sword.kve", kveFile(sampleRecord(), 7));
  // runJson also expects exit 0, so a failed run shows its stderr before the parse.
  const auto j = runJson({"show", "sword.kve", "--json"});
  EXPECT_EQ(j["kind"], "item");
  EXPECT_EQ(j["format"], "KVE");
  // The header is the 28 bytes of kKveHeader as lowercase hex. The trailer is the 4 bytes of slot
  // 7, least significant first.
  EXPECT_EQ(j["header"], "51554f5256414c45204954454d2046494c4500000000000000000000");
  EXPECT_EQ(j["trailer"], "07000000");
  const auto& f = j["fields"];
  // "value" is the stored number and "shown" what the form displays. lifeBonus=2 stores 128
  // further down, so the factor is 64: 100 shows 1 and -100 shows -1, which drops the fraction
  // toward zero rather than flooring to -2.
  EXPECT_EQ(f["lifeBonus"]["value"], 100);
  EXPECT_EQ(f["lifeBonus"]["shown"], 1);
  EXPECT_EQ(f["manaBonus"]["value"], -100);
  EXPECT_EQ(f["manaBonus"]["shown"], -1);
  EXPECT_EQ(f["createInfo"]["value"], -1);
  EXPECT_EQ(f["identifiedName"]["text"], "Heart \xC3\xA9\xE2\x82\xAC");
  // These are the first 12 bytes of the 64-byte name field: "Heart ", E9 80, the NUL at 125 + 8,
  // and the "old" that sampleRecord put at 125 + 9. So the JSON keeps bytes past the terminator.
  EXPECT_EQ(f["identifiedName"]["bytes"].get<std::string>().substr(0, 24), "486561727420e980006f6c64")
      << "the name's bytes, NUL and the bytes behind it";
  EXPECT_EQ(f["prefix"]["entry"], "11 - Extra Lightning Damage");
  // A byte that no list entry carries gives a null "entry" and a "note" quoting the list's
  // fallback text.
  EXPECT_EQ(f["suffix"]["entry"], nullptr);
  EXPECT_EQ(f["suffix"]["note"], "no entry carries 0x0C: the list shows \"0C - (not in this list)\"");
  EXPECT_EQ(f["graphic"]["entry"], nullptr);
  // abilityFlags spans record bytes 216..219 read least significant first, so 0x02 at 216 and 0x03
  // at 217 give 0x0302. "lists" has one element per byte.
  EXPECT_EQ(f["abilityFlags"]["value"], 0x0302);
  EXPECT_EQ(f["abilityFlags"]["lists"][0]["entry"], "02 - Life Stealing");
  EXPECT_EQ(f["abilityFlags"]["lists"][1]["entry"], nullptr);
  // The six reserved ranges match the six fills in sampleRecord: 8..55, 191, 296..299, 328..331,
  // 334..359 and 364..367. Index 2 is 296, where 0x11223344 is stored as 44 33 22 11.
  ASSERT_EQ(j["reserved"].size(), 6u);
  EXPECT_EQ(j["reserved"][5]["offset"], 364);
  EXPECT_EQ(j["reserved"][5]["bytes"], "bebafeca");
  EXPECT_EQ(j["reserved"][2]["bytes"], "44332211");
}

TEST_F(Kvetool, ShowCharacterListsTheFiftyFiveSlots) {
  auto c = characterBytes();
  // Each slot is 372 bytes, the 368-byte record and its 4-byte trailer. Zeroing all of them makes
  // every slot empty before the sample goes into one.
  for (int slot = 0; slot < 55; ++slot) std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot)), 372, 0);
  const auto item = sampleRecord();
  // slotStart(47) is 782 + 372 * 47 = 18266, the first Belt slot, 44 bytes past the end of slot
  // 46.
  std::copy(item.begin(), item.end(), c.begin() + static_cast<std::ptrdiff_t>(slotStart(47)));  // Belt 1
  write("hero.KVC", c);

  const auto r = run({"show", "hero.KVC"});
  ASSERT_EQ(r.code, 0) << r.err;
  // "magic present" relies on characterBytes having written kCharacterMagic at offset 0.
  EXPECT_NE(r.out.find("magic present"), std::string::npos);
  // The labels assume the slot number is right-aligned in four columns; squeezing leaves one
  // leading space. Slot 0 is Equipment 1, slot 46 is Inventory 40 and slot 54 is Belt 8.
  EXPECT_EQ(squeezed(lineOf(r.out, "   0")), " 0 Equipment 1 empty");
  EXPECT_EQ(squeezed(lineOf(r.out, "  46")), " 46 Inventory 40 empty");
  EXPECT_EQ(squeezed(lineOf(r.out, "  47")),
            " 47 Belt 1 \"Heart \xC3\xA9\xE2\x82\xAC\" quality 2 (02 - Unique) baseItem 166");
  EXPECT_EQ(squeezed(lineOf(r.out, "  54")), " 54 Belt 8 empty");

  const auto j = runJson({"show", "hero.KVC", "--json"});
  ASSERT_EQ(j["slots"].size(), 55u);
  // Slot 20 is Inventory 14, since Inventory 1 is slot 7.
  EXPECT_EQ(j["slots"][20]["label"], "Inventory 14");
  // The JSON gives each slot's place in the character file, the same 18266 that slotStart
  // computes.
  EXPECT_EQ(j["slots"][47]["offset"], 18266);
  EXPECT_EQ(j["slots"][47]["fields"]["baseItem"]["value"], 166);
  EXPECT_EQ(j["slots"][47]["fields"]["quality"]["entry"], "02 - Unique");
  EXPECT_EQ(j["slots"][46]["empty"], true);
}

// ---- round trips -------------------------------------------------------------

TEST_F(Kvetool, ShowJsonThenFromJsonGivesTheSameFile) {
  const auto rec = sampleRecord();
  // "xx" plus 18 letters plus eight '1' bytes is 28 bytes, the size of the KVE header but not its
  // content. The round trip must keep a header the tool would never write itself.
  Bytes oddHeader = text("xxQUORVALE ITEM FILE") + Bytes(8, 0x31);
  Bytes wifHeader(26), kviHeader(32);
  // Through the comma operator, the loop leaves wifHeader as bytes 200..225 and kviHeader as
  // 1..32, because the second assignment overwrites the first for i of 26 and up.
  for (std::size_t i = 0; i < 32; ++i) (i < 26 ? wifHeader[i] : kviHeader[i]) = std::uint8_t(200 + i), kviHeader[i] = std::uint8_t(i + 1);
  // The cases cover a trailer other than 0, no trailer, extra bytes after the record, the ITM, WIF
  // and KVI headers, bare records with and without an extra byte, and extensions in mixed case.
  const std::pair<std::string, Bytes> files[] = {
      {"saved.kve", kveFile(rec, 3)},
      {"noTrailer.KVE", kKveHeader + rec},
      {"odd.Kve", oddHeader + rec + text("and then some")},
      {"trader.itm", itmFile(rec)},
      {"bare.tie", rec},
      {"welk.wif", wifHeader + rec},
      {"orv.kvi", kviHeader + rec},
      {"bare.TIF", rec + text("!")},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    write(name, bytes);
    const auto shown = run({"show", name, "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    writeText("item.json", shown.out);
    // The output keeps the input's extension as written, because substr(1) drops only the dot, so
    // "bare.TIF" becomes "back.TIF".
    const auto back = "back." + fs::path(name).extension().string().substr(1);
    const auto r = run({"from-json", "item.json", back});
    ASSERT_EQ(r.code, 0) << r.err;
    // Byte-for-byte equality means the JSON carries the header, the trailer and any trailing
    // bytes, not only the fields.
    EXPECT_EQ(read(back), bytes);
  }
}

TEST_F(Kvetool, FromJsonTakesEditedFieldsAndKeepsTheRest) {
  const auto rec = sampleRecord();
  write("sword.kve", kveFile(rec, 3));
  auto j = runJson({"show", "sword.kve", "--json"});
  j["fields"]["armor"]["value"] = 77;
  j["fields"]["identifiedName"]["text"] = "Hope";
  j["fields"]["identifiedName"].erase("bytes");  // else the two would disagree
  j["fields"]["lifeBonus"].erase("value");  // "shown" alone counts
  j["fields"]["lifeBonus"]["shown"] = 5;
  // A list field also takes an entry text in place of a number, so "21 - +X Mana" lands as byte
  // 0x21.
  j["fields"]["prefix"]["value"] = "21 - +X Mana";
  writeText("edited.json", j.dump());
  const auto r = run({"from-json", "edited.json", "out.kve"});
  ASSERT_EQ(r.code, 0) << r.err;

  // Field offsets count from the start of the record, so each expected write adds the 28-byte KVE
  // header.
  auto expected = kveFile(rec, 3);
  const auto put = [&](std::size_t recordOffset, const Bytes& b) {
    std::copy(b.begin(), b.end(), expected.begin() + 28 + static_cast<std::ptrdiff_t>(recordOffset));
  };
  put(212, le32(77));
  // A name given by its text alone fills the whole 64-byte field with "Hope" and 60 zeros. This
  // wipes the rest of the old name and the "old" behind its NUL, whereas set writes only the text
  // and one NUL.
  put(125, text("Hope") + zeros(60));  // a name given by its text alone
  // A shown life bonus of 5 is stored as 5 * 64 = 320.
  put(288, le32(5 * 64));
  put(332, {0x21});
  EXPECT_EQ(read("out.kve"), expected);
}

TEST_F(Kvetool, FromJsonTakesEitherOfTwoKeysThatSayTheSameButRefusesADisagreement) {
  const auto rec = sampleRecord();
  write("sword.kve", kveFile(rec, 3));
  const auto shown = runJson({"show", "sword.kve", "--json"});
  // There are four lists, one for each byte of abilityFlags at 216..219.
  ASSERT_EQ(shown["fields"]["abilityFlags"]["lists"].size(), 4u);

  // The stored value edited by hand, the shown one left as it was: refused,
  // since either of the two may be the edit.
  auto j = shown;
  // 640 / 64 is 10 while "shown" still says 1, so the keys disagree. The run is refused with code
  // 2, the code for an input that cannot be read.
  j["fields"]["lifeBonus"]["value"] = 640;
  writeText("life.json", j.dump());
  auto r = run({"from-json", "life.json", "out.kve"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("life.json: fields.lifeBonus: \"value\" 640 shows as 10, not as \"shown\" 1"),
            std::string::npos) << r.err;
  j["fields"]["lifeBonus"].erase("shown");
  writeText("life.json", j.dump());
  // With "shown" removed, "value" alone decides, and 640 is stored as is.
  ASSERT_EQ(run({"from-json", "life.json", "out.kve"}).code, 0);
  auto expected = kveFile(rec, 3);
  std::copy_n(le32(640).begin(), 4, expected.begin() + 28 + 288);
  EXPECT_EQ(read("out.kve"), expected);

  // An ability byte edited under "lists": refused beside the old "value",
  // taken (by number or entry text) once "value" is gone.
  j = shown;
  // Byte 217 is 3 in "value" (0x0302) but 8 in lists[1]. The run must refuse this mismatch and
  // leave no output file.
  j["fields"]["abilityFlags"]["lists"][1]["value"] = 8;
  writeText("abilities.json", j.dump());
  r = run({"from-json", "abilities.json", "abilities.kve"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("byte 217 of abilityFlags is 3 in \"value\" but 8 in \"lists\""), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(at("abilities.kve")));
  j["fields"]["abilityFlags"].erase("value");
  // With "value" gone, the lists alone decide: lists[1] by number puts 0x08 at 217, and lists[3]
  // by entry text puts 0x40 at 219.
  j["fields"]["abilityFlags"]["lists"][3]["value"] = "40 - +200% Damage vs. Demons";
  writeText("abilities.json", j.dump());
  r = run({"from-json", "abilities.json", "abilities.kve"});
  ASSERT_EQ(r.code, 0) << r.err;
  expected = kveFile(rec, 3);
  expected[28 + 217] = 0x08;
  expected[28 + 219] = 0x40;
  EXPECT_EQ(read("abilities.kve"), expected);
}

TEST_F(Kvetool, FromJsonWithFewKeysWritesAPlainFile) {
  // Fields may be bare values instead of objects. The header, the trailer and every unnamed field
  // are left out.
  writeText("few.json", R"({"format": "KVE", "fields": {"armor": 40, "identifiedName": "Ward"}})");
  const auto r = run({"from-json", "few.json", "few.kve"});
  ASSERT_EQ(r.code, 0) << r.err;
  Bytes rec(368, 0);
  std::copy_n(le32(40).begin(), 4, rec.begin() + 212);
  const auto name = text("Ward");
  std::copy(name.begin(), name.end(), rec.begin() + 125);
  // Everything not given is zero, the standard KVE header is used, and the trailer is 0.
  EXPECT_EQ(read("few.kve"), kveFile(rec, 0));

  // Into another writable format: the record moves, the header is that format's.
  ASSERT_EQ(run({"from-json", "few.json", "few.itm"}).code, 0);
  // The same JSON written as .itm gives the identical record behind the 32-byte ITM header.
  EXPECT_EQ(read("few.itm"), itmFile(rec));
}

TEST_F(Kvetool, ConvertWritesTheRecordInTheFormatOfTheOutputName) {
  const auto rec = sampleRecord();
  write("in.kve", kveFile(rec, 9));
  // The WIF and KVI headers are one repeated byte each, so only their lengths, 26 and 32, decide
  // where the record starts.
  write("in.wif", Bytes(26, 0xEE) + rec);
  write("in.kvi", Bytes(32, 0xDD) + rec);
  write("in.tie", rec);
  write("in.itm", itmFile(rec));
  struct Case {
    std::vector<std::string> args;
    std::string out;
    Bytes expected;
  } cases[] = {
      {{"convert", "in.kve", "a.itm"}, "a.itm", itmFile(rec)},
      {{"convert", "in.itm", "b.kve"}, "b.kve", kveFile(rec, 0)},
      {{"convert", "in.itm", "c.KVE", "--slot", "5"}, "c.KVE", kveFile(rec, 5)},
      {{"convert", "in.itm", "d.kve", "--slot", "belt8"}, "d.kve", kveFile(rec, 54)},
      {{"convert", "in.wif", "e.kve"}, "e.kve", kveFile(rec, 0)},
      {{"convert", "in.kvi", "f.ItM"}, "f.ItM", itmFile(rec)},
      {{"convert", "in.tie", "g.kve"}, "g.kve", kveFile(rec, 0)},
  };
  // Each case picks the output format by extension alone. --slot sets the KVE trailer ("belt8"
  // gives 54); without it the trailer is 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const auto r = run(c.args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read(c.out), c.expected);
  }
  // There and back again.
  ASSERT_EQ(run({"convert", "a.itm", "again.kve", "--slot", "9"}).code, 0);
  // ITM holds no trailer, so the trip back matches in.kve only because --slot 9 restores the 9 it
  // had.
  EXPECT_EQ(read("again.kve"), read("in.kve"));
}

// ---- character slots -----------------------------------------------------------

TEST_F(Kvetool, ExtractTakesTheSlotThatEachLabelNames) {
  const auto c = characterBytes();
  write("hero.kvc", c);
  // Labels take long or short words in any letter case, with or without a space, or a bare number.
  // Equipment n is slot n - 1, Inventory n is 6 + n and Belt n is 46 + n, so "inventory 34" is
  // slot 40.
  const std::pair<std::string, int> labels[] = {
      {"0", 0},          {"Equipment 1", 0}, {"equip3", 2},   {"EQUIPMENT7", 6}, {"eq 5", 4},
      {"Inventory 1", 7}, {"inv14", 20},       {"INV40", 46},   {"46", 46},        {"belt1", 47},
      {"Belt 8", 54},    {"54", 54},          {"inventory 34", 40},
  };
  for (const auto& [label, slot] : labels) {
    SCOPED_TRACE(label);
    // The expected file is the standard header, the 368 bytes at slotStart(slot), and the slot
    // number as trailer.
    const auto r = run({"extract", "hero.kvc", label, "out.kve"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Like Export Item, the KVE trailer is the slot number.
    EXPECT_EQ(read("out.kve"), kKveHeader + slice(c, slotStart(slot), 368) + le32(std::uint32_t(slot)));
  }
  // 738 + 372 * 46 = 17850. Slot 47 starts at 782 + 372 * 47 = 18266, 44 bytes after slot 46's
  // trailer ends at 18222.
  EXPECT_EQ(slotStart(46), 17850u);
  EXPECT_EQ(slotStart(47), 18266u);
}

TEST_F(Kvetool, ExtractThenInsertGivesTheSameCharacter) {
  // 21243 is the smallest character accepted (21242 fails below), and 21300 has bytes past the
  // default 21244. Every size must come back unchanged.
  for (const std::size_t size : {std::size_t{21243}, std::size_t{21244}, std::size_t{21300}}) {
    SCOPED_TRACE(size);
    const auto c = characterBytes(size);
    write("hero.cha", c);
    // Slots 0 and 46 are the ends before the gap, and 47 and 54 the ends after it.
    for (const std::string slot : {"0", "46", "47", "54"}) {
      ASSERT_EQ(run({"extract", "hero.cha", slot, "slot.itm"}).code, 0);
      // -o writes the result to copy.cha and leaves hero.cha as it was, so each slot is checked
      // against the same original.
      const auto r = run({"insert", "hero.cha", slot, "slot.itm", "-o", "copy.cha"});
      ASSERT_EQ(r.code, 0) << r.err;
      // Equality with the original shows that extracting to ITM and inserting back loses no record
      // byte and moves no other byte.
      EXPECT_EQ(read("copy.cha"), c) << "slot " << slot;
    }
  }
}

TEST_F(Kvetool, InsertInPlaceChangesOnlyTheSlotsRecord) {
  const auto rec = sampleRecord();
  write("sword.tie", rec);
  for (const std::size_t size : {std::size_t{21243}, std::size_t{21244}, std::size_t{21250}}) {
    SCOPED_TRACE(size);
    const auto c = characterBytes(size);
    write("hero.kvc", c);
    // Without -o, insert rewrites the character file in place.
    const auto r = run({"insert", "hero.kvc", "Belt 1", "sword.tie"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto expected = c;  // every byte kept, the last one of a 21244-byte file too
    // Only the 368 record bytes at 18266 change. The slot trailer at 18266 + 368 = 18634 and every
    // byte past the last slot stay.
    std::copy(rec.begin(), rec.end(), expected.begin() + 18266);  // the slot trailer at 18634 stays
    EXPECT_EQ(read("hero.kvc"), expected);
  }
  // The 44 bytes between Inventory 40 and Belt 1 stay when slot 46 changes.
  const auto c = characterBytes();
  write("gap.kvc", c);
  // inv40 is slot 46, whose record starts at 17850.
  ASSERT_EQ(run({"insert", "gap.kvc", "inv40", "sword.tie"}).code, 0);
  const auto after = read("gap.kvc");
  EXPECT_EQ(slice(after, 17850, 368), rec);
  // 18218 is where slot 46's record ends. The 48 bytes up to 18266 are its 4-byte trailer and the
  // 44-byte gap.
  EXPECT_EQ(slice(after, 18218, 48), slice(c, 18218, 48)) << "slot 46 trailer and the gap";
}

// ---- set ---------------------------------------------------------------------

TEST_F(Kvetool, SetWritesEachValueAtItsFieldOnly) {
  const auto rec = sampleRecord();
  // The cases show that field names ignore case; numbers take 0x hex and negatives; list fields
  // take a byte, or an entry text with or without its number. A name is stored in the Western code
  // page with only one NUL after it. lifeBonus and manaBonus take the shown value times 64 unless
  // --raw is given.
  struct Case {
    std::vector<std::string> assignments;
    std::size_t offset;  // in the record
    Bytes bytes;
  } cases[] = {
      {{"armor=41"}, 212, le32(41)},
      {{"armor=-3"}, 212, le32(std::uint32_t(-3))},
      {{"ARMOR=0x10"}, 212, le32(16)},
      {{"seed=0xFFFFFFFF"}, 0, le32(0xFFFFFFFF)},
      {{"quality=1"}, 60, {1}},
      {{"prefix=0x21"}, 332, {0x21}},
      {{"prefix=21 - +X Mana"}, 332, {0x21}},
      {{"prefix=+x mana"}, 332, {0x21}},
      {{"prefix=11 - Extra Lightning Damage"}, 332, {0x10}},
      {{"suffix=FF - None"}, 333, {0xFF}},
      {{"magicType=16 - Scroll of Chain Lightning"}, 220, le32(0x16)},
      {{"graphic=E2 - Bovine Plate"}, 192, le32(226)},
      {{"graphic=B3 Giant's Knuckle"}, 192, le32(0xB3)},
      {{"lifeBonus=2"}, 288, le32(128)},
      {{"manaBonus=-1"}, 284, le32(std::uint32_t(-64))},
      {{"--raw", "lifeBonus=100"}, 288, le32(100)},
      {{"identifiedName=Hope"}, 125, text("Hope") + zeros(1)},  // " \xE9\x80", NUL, "old" stay behind
      {{"identifiedName=Caf\xC3\xA9"}, 125, text("Caf\xE9") + zeros(1)},
      {{"identifiedName=\"Heart\""}, 125, text("\"Heart\"") + zeros(1)},  // quotes are part of the name
      {{"abilityFlags=0x80402001"}, 216, {0x01, 0x20, 0x40, 0x80}},
      {{"armor=1", "baseItem=7"}, 212, le32(1)},
  };
  // Each case starts from a fresh item.kve with trailer 4, so no assignment carries into the next
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignments.back());
    write("item.kve", kveFile(rec, 4));
    std::vector<std::string> args{"set", "item.kve"};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const auto r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    auto expected = kveFile(rec, 4);
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 28 + static_cast<std::ptrdiff_t>(c.offset));
    // The one case with two assignments also writes baseItem at record offset 360, which the
    // single offset and bytes pair cannot express.
    if (c.assignments.size() == 2 && c.assignments[1] == "baseItem=7")
      std::copy_n(le32(7).begin(), 4, expected.begin() + 28 + 360);
    EXPECT_EQ(read("item.kve"), expected);
  }
}

TEST_F(Kvetool, SetKeepsTheFileAroundTheRecordOrWritesAnotherFormat) {
  const auto rec = sampleRecord();
  // This is a 28-byte header that is not KVE's, then the record, then four tail bytes in the
  // trailer's place.
  const auto odd = text("xxQUORVALE ITEM FILE") + Bytes(8, 0x31) + rec + text("tail");
  write("odd.kve", odd);
  // With -o and the same extension, the output keeps the input's own header and tail and changes
  // only the 4 armor bytes.
  ASSERT_EQ(run({"set", "odd.kve", "armor=41", "-o", "same.kve"}).code, 0);
  auto expected = odd;
  std::copy_n(le32(41).begin(), 4, expected.begin() + 28 + 212);
  EXPECT_EQ(read("same.kve"), expected);
  EXPECT_EQ(read("odd.kve"), odd) << "-o leaves the input alone";

  ASSERT_EQ(run({"set", "odd.kve", "armor=41", "-o", "other.itm"}).code, 0);
  // With another extension, the record alone moves, behind the standard ITM header; the odd header
  // and tail are dropped.
  EXPECT_EQ(read("other.itm"), itmFile(slice(expected, 28, 368)));
}

TEST_F(Kvetool, SetOnACharacterSlotChangesThatRecordOnly) {
  const auto c = characterBytes();
  write("hero.kvc", c);
  // inv2 is slot 8, and a list field may be set by entry text, "02 - Unique" giving byte 2.
  const auto r = run({"set", "hero.kvc", "--slot", "inv2", "armor=40", "quality=02 - Unique"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto expected = c;
  // slotStart(8) is 738 + 372 * 8 = 3714. Record fields sit at their usual offsets from there.
  const auto at = slotStart(8);
  std::copy_n(le32(40).begin(), 4, expected.begin() + static_cast<std::ptrdiff_t>(at + 212));
  expected[at + 60] = 2;
  EXPECT_EQ(read("hero.kvc"), expected);
}

TEST_F(Kvetool, SetTellsWhenNoListEntryCarriesTheValue) {
  write("item.tie", sampleRecord());
  // No prefix entry carries 0x0D. The byte is still written and the run succeeds, but stderr names
  // the value.
  const auto r = run({"set", "item.tie", "prefix=0x0D"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("0x0D"), std::string::npos) << r.err;
  EXPECT_EQ(read("item.tie")[332], 0x0D);
}

// ---- failures ------------------------------------------------------------------

TEST_F(Kvetool, FailuresSayWhyAndWriteNothing) {
  // Each input is shaped for one kind of failure: one byte short, a header cut off, a character
  // one byte under its minimum, an unknown extension, a folder where a file is expected, and a
  // file without write permission.
  const auto rec = sampleRecord();
  write("in.kve", kveFile(rec));
  // 395 is one less than 28 + 368, the smallest KVE accepted, since the trailer may be absent.
  write("short.kve", slice(kveFile(rec), 0, 395));
  write("short.tie", slice(rec, 0, 367));
  // These are 20 bytes of the ITM header, while an ITM needs 32 + 368 = 400.
  write("headless.itm", slice(kItmHeader, 0, 20));
  write("hero.kvc", characterBytes());
  write("short.kvc", characterBytes(21242));
  write("item.txt", kveFile(rec));
  // old.kve exists so that the refused --slot 55 convert can show that an existing output stays
  // untouched.
  write("old.kve", kveFile(Bytes(368, 0x42)));
  writeText("broken.json", "{\"format\": \"KVE\", ");
  writeText("badvalue.json", R"({"format": "KVE", "fields": {"armor": {"value": "lots"}}})");
  writeText("badfield.json", R"({"format": "KVE", "fields": {"armour": 1}})");
  // "5155" is two bytes, while the header must hold 28.
  writeText("badhex.json", R"({"format": "KVE", "header": "5155"})");
  fs::create_directory(at("folder.kve"));
  write("locked.kve", kveFile(rec));
  // The file is read-only for everyone, so set in place must fail with code 3 and leave it as it
  // was.
  fs::permissions(at("locked.kve"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // 64 letters is one more than the 63 the 64-byte name field holds beside its NUL.
  const std::string longName(64, 'n');

  // lifeBonus=33554432 is refused because 33554432 * 64 = 2^31, which is past a signed 32-bit
  // value; armor=2147483648 is 2^31 itself, and quality=256 needs more than one byte. Bad content
  // inside JSON gives code 2, while the same mistakes on the command line give 4.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;  // part of the one line on stderr
  } cases[] = {
      // missing, short and unknown files
      {{"show", "missing.kve"}, 2, "missing.kve: no such file"},
      // the editor's sentence for a short file, in kvetool's line
      {{"show", "short.kve"}, 2,
       "short.kve: too short: the file is 395 bytes long; an item file of this kind holds at least 396\n"},
      {{"show", "short.tie"}, 2,
       "short.tie: too short: the file is 367 bytes long; an item file of this kind holds at least 368\n"},
      {{"show", "headless.itm"}, 2,
       "headless.itm: too short: the file is 20 bytes long; an item file of this kind holds at least 400\n"},
      {{"show", "short.kvc"}, 2,
       "short.kvc: too short: the file is 21242 bytes long; a character file holds at least 21243\n"},
      {{"show", "item.txt"}, kBadCommandLine, "item.txt: unknown extension"},
      {{"show", "folder.kve"}, 2, "folder.kve: is a folder"},
      {{"convert", "missing.kve", "out.itm"}, 2, "missing.kve: no such file"},
      {{"convert", "short.kve", "out.itm"}, 2, "short.kve: too short"},
      {{"convert", "in.kve", "out.tie"}, kBadCommandLine, "out.tie: kvetool writes new item files as .KVE or .ITM only"},
      {{"convert", "in.kve", "out.txt"}, kBadCommandLine, "out.txt: unknown extension"},
      {{"convert", "in.kve", "out.kvc"}, kBadCommandLine, "out.kvc: is a character file"},
      {{"convert", "in.kve", "old.kve", "--slot", "55"}, kBadCommandLine, "slot out of range: \"55\""},
      // fields and values
      {{"set", "in.kve", "armour=1"}, kBadCommandLine, "unknown field \"armour\""},
      {{"set", "in.kve", "armor40"}, kBadCommandLine, "set needs FIELD=VALUE"},
      {{"set", "in.kve", "armor=abc"}, kBadCommandLine, "bad value for armor: \"abc\""},
      {{"set", "in.kve", "armor=2147483648"}, kBadCommandLine, "bad value for armor"},
      {{"set", "in.kve", "quality=256"}, kBadCommandLine, "bad value for quality: \"256\""},
      {{"set", "in.kve", "prefix=-1"}, kBadCommandLine, "bad value for prefix"},
      {{"set", "in.kve", "armor=40", "prefix=Of Nothing"}, kBadCommandLine, "bad value for prefix"},
      {{"set", "in.kve", "graphic=The Undead Crown"}, kBadCommandLine, "more than one entry"},
      {{"set", "in.kve", "identifiedName=" + longName}, kBadCommandLine, "at most 63 characters"},
      {{"set", "in.kve", "lifeBonus=33554432"}, kBadCommandLine, "bad value for lifeBonus"},
      {{"set", "in.kve", "--slot", "1", "armor=1"}, kBadCommandLine, "in.kve: --slot applies to character files only"},
      {{"set", "missing.kve", "armor=1"}, 2, "missing.kve: no such file"},
      {{"set", "short.tie", "armor=1"}, 2, "short.tie: too short"},
      {{"set", "hero.kvc", "armor=1"}, kBadCommandLine, "hero.kvc: is a character file: say which slot with --slot"},
      {{"set", "hero.kvc", "--slot", "inv41", "armor=1"}, kBadCommandLine, "slot out of range: \"inv41\""},
      // slots
      {{"extract", "hero.kvc", "55", "out.kve"}, kBadCommandLine, "slot out of range: \"55\""},
      {{"extract", "hero.kvc", "-1", "out.kve"}, kBadCommandLine, "slot out of range: \"-1\""},
      {{"extract", "hero.kvc", "belt9", "out.kve"}, kBadCommandLine, "slot out of range: \"belt9\""},
      {{"extract", "hero.kvc", "pocket1", "out.kve"}, kBadCommandLine, "not a slot: \"pocket1\""},
      {{"extract", "short.kvc", "0", "out.kve"}, 2, "short.kvc: too short"},
      {{"extract", "in.kve", "0", "out.kve"}, kBadCommandLine, "in.kve: is not a character file"},
      {{"insert", "hero.kvc", "Equipment 8", "in.kve"}, kBadCommandLine, "slot out of range: \"Equipment 8\""},
      {{"insert", "hero.kvc", "0", "missing.kve"}, 2, "missing.kve: no such file"},
      {{"insert", "hero.kvc", "0", "short.tie"}, 2, "short.tie: too short"},
      {{"insert", "short.kvc", "0", "in.kve"}, 2, "short.kvc: too short"},
      {{"insert", "hero.kvc", "0", "in.kve", "-o", "out.kve"}, kBadCommandLine, "out.kve: is not a character file"},
      // JSON
      {{"from-json", "missing.json", "out.kve"}, 2, "missing.json: no such file"},
      {{"from-json", "broken.json", "out.kve"}, 2, "broken.json: not valid JSON"},
      {{"from-json", "badvalue.json", "out.kve"}, 2, "badvalue.json: fields.armor.value: bad value for armor: \"lots\""},
      {{"from-json", "badfield.json", "out.kve"}, 2, "badfield.json: fields: unknown field \"armour\""},
      {{"from-json", "badhex.json", "out.kve"}, 2, "badhex.json: header: must hold 28 bytes"},
      {{"from-json", "broken.json", "out.txt"}, kBadCommandLine, "out.txt: unknown extension"},
      // writes
      {{"convert", "in.kve", "nowhere/out.kve"}, 3,
       "nowhere/out.kve: cannot be written: its folder does not exist (No such file or directory); nothing was changed"},
      {{"set", "in.kve", "armor=1", "-o", "folder.kve"}, 3, "folder.kve: is a folder"},
      {{"set", "locked.kve", "armor=1"}, 3, "locked.kve: cannot be written (Permission denied); nothing was changed"},
      // the command line itself
      {{"frobnicate"}, kBadCommandLine, "unknown command \"frobnicate\""},
      {{"shwo", "in.kve"}, kBadCommandLine, "unknown command \"shwo\""},
      {{"show"}, kBadCommandLine, "kvetool: "},
      {{"show", "in.kve", "--colour"}, kBadCommandLine, "kvetool: "},
  };
  // Joining the arguments lets a failing case show its whole command line.
  for (const auto& c : cases) {
    std::string all;
    for (const auto& a : c.args) all += a + " ";
    SCOPED_TRACE(all);
    // No case, however it fails, may create, change or remove anything in the working folder,
    // folder.kve included.
    const auto before = snapshot();
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, "");
    // rfind at position 0 tests a prefix: stderr must start with "kvetool: ".
    EXPECT_EQ(r.err.rfind("kvetool: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Exactly one newline means the message is a single line, with nothing else on stderr.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_EQ(snapshot(), before) << "a file was written or changed";
  }
}

TEST_F(Kvetool, HelpAndVersion) {
  const auto top = run({"--help"});
  EXPECT_EQ(top.code, 0);
  // "  3  " looks for the row of the exit-code table for code 3.
  for (const char* part : {"show", "convert", "extract", "insert", "move", "swap", "copy", "clear", "set", "from-json",
                           "lists", "diff", "Exit codes:", "  3  "})
    EXPECT_NE(top.out.find(part), std::string::npos) << part;
  for (const std::string cmd : {"show", "convert", "extract", "insert", "move", "swap", "copy", "clear", "set",
                                "from-json", "lists", "diff"}) {
    SCOPED_TRACE(cmd);
    // Every command must answer --help with exit 0, its usage line and its own exit-code list.
    const auto r = run({cmd, "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Usage: kvetool " + cmd), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Exit codes:"), std::string::npos);
  }
  const auto set = run({"set", "--help"}).out;
  // The help text for set must name the scaled fields, the per-byte ability names and the forms a
  // list value may take.
  for (const char* part : {"lifeBonus", "abilityFlags.217", "0x hex (prefix=0x21)", "a bare decimal number is refused"})
    EXPECT_NE(set.find(part), std::string::npos) << part;
  // "help diff" must print exactly what "diff --help" prints.
  EXPECT_EQ(run({"help", "diff"}).out, run({"diff", "--help"}).out);
  const auto v = run({"--version"});
  EXPECT_EQ(v.code, 0);
  // Only the start of the version line is fixed.
  EXPECT_EQ(v.out.rfind("kvetool ", 0), 0u) << v.out;
}

}  // namespace
