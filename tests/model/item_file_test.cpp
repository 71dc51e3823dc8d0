/*
 * Tests item_file, which covers choosing a format from a file extension, the header-text test, and
 * reading and writing one item record behind a format's header. Read tests write bytes into a
 * temporary folder and read them back into a record. Write tests compare the file with header,
 * record and trailer bytes built here. Failures are checked for what they leave behind: a failed
 * read must not touch the record, and a failed write must leave the old file, its permissions and
 * the folder as they were.
 */
#include "item_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files.h"
#include "test_files.h"

namespace kve {
namespace {

using test::Bytes;
using F = ItemFileFormat;

// The KVE header is 28 bytes: the text followed by zeros, which is also what writeItemFile
// produces (see the write test).
Bytes kveHeader() {
  Bytes h(28, 0);
  const std::string t = "QUORVALE ITEM FILE";
  std::copy(t.begin(), t.end(), h.begin());
  return h;
}

// The ITM header is 32 bytes: its text followed by zeros.
Bytes itmHeader() {
  Bytes h(32, 0);
  const std::string t = "ITM01.I'll get that al'Thor!";
  std::copy(t.begin(), t.end(), h.begin());
  return h;
}

// Joins the parts in order, so a file is built as header, record and optional trailer.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Takes the first kItemRecordSize bytes of b as a record; b must hold at least that many.
ItemRecord recordOf(const Bytes& b) {
  ItemRecord r;
  std::copy_n(b.begin(), kItemRecordSize, r.bytes().begin());
  return r;
}

TEST(ItemFileFormat, ExtensionInAnyLetterCase) {
  struct Case { const char* ext; std::optional<F> format; };
  // Letter case is ignored, but the length must match exactly ("KV" and "KVEX" fail). An empty
  // extension, and ones that are no item format such as "KVC", give nullopt.
  const Case cases[] = {{"KVE", F::Kve}, {"kve", F::Kve}, {"Itm", F::Itm}, {"TIE", F::Tie}, {"wif", F::Wif},
                        {"KVI", F::Kvi}, {"tIf", F::Tif}, {"", std::nullopt}, {"KV", std::nullopt},
                        {"KVEX", std::nullopt}, {"KVC", std::nullopt}, {"TXT", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(formatFromExtension(c.ext), c.format) << c.ext;
}

TEST(ItemFileFormat, PathIsJudgedByItsFinalExtensionOnly) {
  struct Case { const char* path; std::optional<F> format; };
  // Only the text after the last dot of the last path component counts. A trailing dot, or a dot
  // only in a folder's name, leaves no extension.
  const Case cases[] = {
      {"C:\\items\\sword.KVE", F::Kve},
      {"C:\\items\\sword.kve", F::Kve},
      {"C:\\old.KVE\\sword.ITM", F::Itm},  // a folder's extension does not count
      {"sword.KVE.ITM", F::Itm},
      {"sword.ITM.KVE", F::Kve},
      {"/home/p/shield.tif", F::Tif},
      {"C:\\old.KVE\\noextension", std::nullopt},
      {"C:\\items\\sword.KVE.bak", std::nullopt},
      {"sword.", std::nullopt},
      {"", std::nullopt},
  };
  // kvetool takes a name's extension as text, the editor from a path.
  for (const auto& c : cases) {
    EXPECT_EQ(formatFromExtension(finalExtension(c.path)), c.format) << c.path;
    EXPECT_EQ(formatFromExtension(extensionOf(std::filesystem::path(c.path))), c.format) << c.path;
  }
}

// A path held as a path (wide on Windows) gives the same extension text; a
// letter outside ASCII never makes it look like a format.
TEST(ItemFileFormat, ExtensionOfAPathKeepsAsciiAndMasksTheRest) {
  struct Case { std::u8string path; std::string extension; };
  // Non-ASCII letters in folders or the stem do not change the extension, and a leading dot as in
  // ".KVE" still yields "KVE".
  const Case cases[] = {
      {u8"C:\\Пётр\\Ωmega.KVE", "KVE"},
      {u8"ゲーム.kvc", "kvc"},
      {u8"C:\\My Items\\a b.Itm", "Itm"},
      {u8"C:\\old.KVE\\noextension", ""},
      {u8"/home/p/old.KVE/noextension", ""},
      {u8"sword.", ""},
      {u8".KVE", "KVE"},
      {u8"", ""},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path(c.path);
    EXPECT_EQ(extensionOf(path), c.extension) << c.extension;
  }
  // "KVÉ": one wide letter on Windows, two bytes natively; never a format.
  const std::string accented = extensionOf(std::filesystem::path(u8"C:\\Ω\\x.KVÉ"));
  // Each non-ASCII unit becomes '?'. A wide path holds É as one unit and a narrow UTF-8 path as
  // two bytes, so either form is accepted.
  EXPECT_TRUE(accented == "KV?" || accented == "KV??") << accented;
  EXPECT_EQ(formatFromExtension(accented), std::nullopt);
  // Non-ASCII letters outside the extension leave the format found.
  EXPECT_EQ(formatFromExtension(extensionOf(std::filesystem::path(u8"C:\\Ω\\Ωmega.KVE"))), F::Kve);
}

TEST(ItemFileFormat, HeaderTextTest) {
  auto bytes = [](std::string s) { return Bytes(s.begin(), s.end()); };
  struct Case { F format; Bytes header; bool passes; };
  // Text followed by non-zero bytes up to the header length still passes.
  Bytes kveTenNonZero = bytes("QUORVALE ITEM FILE");
  kveTenNonZero.resize(28, 'x');
  // The text may start after other bytes in the header, here at byte 2.
  Bytes twoInFront = bytes("abQUORVALE ITEM FILE");
  twoInFront.resize(28, 0);
  // A zero byte before the text makes the test fail, even though the text lies within the 28
  // bytes.
  Bytes zeroInFront = bytes("a");
  zeroInFront.push_back(0);
  for (char c : std::string("QUORVALE ITEM FILE")) zeroInFront.push_back(static_cast<std::uint8_t>(c));
  zeroInFront.resize(28, 0);
  // The text is matched with its letter case.
  Bytes lower = bytes("quorvale item file");
  lower.resize(28, 0);
  // The first bytes of a file: only the format's header length of them counts.
  Bytes inRecordOnly(28, 'x');  // no zero byte until after the text
  const Bytes text = bytes("QUORVALE ITEM FILE");
  inRecordOnly.insert(inRecordOnly.end(), text.begin(), text.end());
  Bytes acrossTheEnd = bytes("0123456789abQUORVALE ITEM FILE");  // ends at byte 30
  // Both are padded with a whole record, so only the header's first 28 bytes decide. The text must
  // lie wholly inside them: beginning at byte 28, or running on to byte 30, fails.
  inRecordOnly.resize(28 + kItemRecordSize, 0);
  acrossTheEnd.resize(28 + kItemRecordSize, 0);
  // A file cut short still passes if it holds the whole text (18 bytes), and fails at 17. TIE has
  // no header length, so no text can be found in it.
  const Case cases[] = {
      {F::Kve, kveHeader(), true},        {F::Kve, kveTenNonZero, true}, {F::Kve, twoInFront, true},
      {F::Kve, zeroInFront, false},       {F::Kve, lower, false},        {F::Kve, Bytes(28, 0), false},
      {F::Kve, bytes("QUORVALE ITEM FIL"), false},  // a header cut short before the text ends
      {F::Kve, bytes("QUORVALE ITEM FILE"), true},  // cut short after it
      {F::Itm, itmHeader(), true},        {F::Itm, kveHeader(), false},  {F::Kve, itmHeader(), false},
      {F::Kve, concat({kveHeader(), Bytes(kItemRecordSize, 0x41)}), true},
      {F::Kve, inRecordOnly, false},      {F::Kve, acrossTheEnd, false},
      {F::Tie, concat({kveHeader(), Bytes(kItemRecordSize, 0)}), false},  // no header, no text
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(headerTextPresent(cases[i].format, cases[i].header), cases[i].passes) << "case " << i;
}

class ItemFileTest : public ::testing::Test {
 protected:
  // Each test gets a folder of its own, so its files never meet another test's.
  test::TempDir dir;
  // A patterned record of full size, so a read taken at the wrong offset shows as a mismatch.
  const Bytes item = test::pattern(kItemRecordSize, 9);
};

TEST_F(ItemFileTest, EveryFormatReadsTheRecordBehindItsHeader) {
  struct Case { F format; const char* name; Bytes header; Bytes tail; };
  // Header lengths are 28 for KVE, 32 for ITM and KVI, 26 for WIF and none for TIE and TIF. Bytes
  // after the record are ignored, so a trailer does not matter.
  const Case cases[] = {
      {F::Kve, "a.KVE", kveHeader(), {}},              // 396 bytes, no trailer
      {F::Kve, "b.KVE", kveHeader(), {1, 2, 3, 4}},    // 400 bytes
      {F::Kve, "c.KVE", Bytes(28, 0xEE), {}},          // any header when not tested
      {F::Itm, "d.ITM", itmHeader(), {}},
      {F::Tie, "e.TIE", {}, {}},
      {F::Tif, "f.TIF", {}, {9, 9}},
      {F::Wif, "g.WIF", test::pattern(26, 3), {}},    // record at bytes 26..393
      {F::Kvi, "h.KVI", test::pattern(32, 4), {}},    // record at bytes 32..399
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is header, then record, then tail.
    test::writeBytes(dir / c.name, concat({c.header, item, c.tail}));
    ItemRecord r;
    const auto result = readItemFile(dir / c.name, c.format, r);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(r, recordOf(item));
  }
}

TEST_F(ItemFileTest, EveryShortLengthFailsAndLeavesTheRecordAlone) {
  for (const auto& info : kItemFormats) {
    SCOPED_TRACE(std::string(info.extension));
    // KVE and ITM get their real headers. The others get filler of their header length, since for
    // them only that length matters.
    const Bytes header = info.format == F::Kve ? kveHeader() : info.format == F::Itm ? itmHeader()
                                                                                      : Bytes(info.headerLength, 0x55);
    const Bytes full = concat({header, item});
    const auto path = dir / ("short." + std::string(info.extension));
    // Every length from empty up to one byte short of header plus record must fail as TooShort. It
    // reports the bytes actually read and the bytes needed.
    for (std::size_t len = 0; len < full.size(); ++len) {
      test::writeBytes(path, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)));
      ItemRecord r;
      // A fill the file cannot match, so any partial copy into the record would show.
      r.bytes().fill(0x77);
      const ItemRecord before = r;
      const auto result = readItemFile(path, info.format, r);
      // The file opened, so the failure lies in its length and not in opening it.
      ASSERT_TRUE(result.opened());
      EXPECT_EQ(result.status, ReadStatus::TooShort) << len;
      EXPECT_EQ(result.bytesRead, len);
      EXPECT_EQ(result.bytesNeeded, full.size());
      EXPECT_EQ(r, before) << "length " << len;
    }
  }
}

// The read takes any header: the header test is the start-up's own.
TEST_F(ItemFileTest, ReadTakesAnyHeader) {
  Bytes bad = kveHeader();
  // A lower-case first letter fails headerTextPresent, as in the 'lower' case above, yet the read
  // still succeeds.
  bad[0] = 'q';
  test::writeBytes(dir / "bad.KVE", concat({bad, item}));
  ItemRecord r;
  EXPECT_TRUE(readItemFile(dir / "bad.KVE", F::Kve, r).ok());
  EXPECT_EQ(r, recordOf(item));
}

TEST_F(ItemFileTest, MissingFileIsNotOpened) {
  ItemRecord r;
  // A file that is absent gives CannotOpen, and neither opened() nor ok() is true.
  const auto result = readItemFile(dir / "none.KVE", F::Kve, r);
  EXPECT_EQ(result.status, ReadStatus::CannotOpen);
  EXPECT_FALSE(result.opened());
  EXPECT_FALSE(result.ok());
}

TEST_F(ItemFileTest, WritesKveWithTrailerAndItmWithout) {
  const ItemRecord r = recordOf(item);
  // The KVE trailer is the given number as four little-endian bytes: 11 gives 0B 00 00 00, and -2
  // gives FE FF FF FF in two's complement. ITM gets no trailer.
  ASSERT_EQ(writeItemFile(dir / "w.KVE", F::Kve, r, 11).result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "w.KVE"), concat({kveHeader(), item, {11, 0, 0, 0}}));
  ASSERT_EQ(writeItemFile(dir / "n.KVE", F::Kve, r, -2).result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "n.KVE"), concat({kveHeader(), item, {0xFE, 0xFF, 0xFF, 0xFF}}));
  ASSERT_EQ(writeItemFile(dir / "w.ITM", F::Itm, r, 11).result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "w.ITM"), concat({itmHeader(), item}));

  // What kve writes it reads back, header test included.
  for (auto [name, format] : {std::pair{"w.KVE", F::Kve}, std::pair{"w.ITM", F::Itm}}) {
    // Each written file reads back as the same record and passes the header test of its own
    // format.
    ItemRecord back;
    EXPECT_TRUE(readItemFile(dir / name, format, back).ok());
    EXPECT_TRUE(headerTextPresent(format, test::readBytes(dir / name)));
    EXPECT_EQ(back, r);
  }
}

TEST_F(ItemFileTest, WriteReplacesAnExistingLongerFile) {
  test::writeBytes(dir / "x.ITM", Bytes(1000, 0x42));
  // A 1000-byte file is cut down to the new content: 32 header bytes plus the 368-byte record make
  // 400.
  ASSERT_EQ(writeItemFile(dir / "x.ITM", F::Itm, recordOf(item), 0).result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "x.ITM").size(), 400u);
}

TEST_F(ItemFileTest, FailedWriteIsReportedAndLeavesTheOldFileWhole) {
  const ItemRecord r = recordOf(item);
  // The folder does not exist.
  EXPECT_EQ(writeItemFile(dir / "missing" / "a.KVE", F::Kve, r, 0).result, WriteResult::CannotCreate);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

  // The target is a folder: the write fails and leaves no stray file.
  std::filesystem::create_directory(dir / "folder.KVE");
  // When the target is a folder, opening succeeds as far as the write can tell, but the write
  // fails. The folder stays, and the temporary folder holds that one entry and no left-over file.
  EXPECT_EQ(writeItemFile(dir / "folder.KVE", F::Kve, r, 0).result, WriteResult::WriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.KVE"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(ItemFileTest, ReadOnlyFileIsNotReplacedAndAReplacedFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  const ItemRecord r = recordOf(item);
  const Bytes old = concat({kveHeader(), test::pattern(kItemRecordSize, 5)});

  test::writeBytes(dir / "locked.KVE", old);
  // With write permission removed from all three classes, the write must fail as CannotCreate,
  // leaving both bytes and permissions as they were.
  fs::permissions(dir / "locked.KVE", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(writeItemFile(dir / "locked.KVE", F::Kve, r, 0).result, WriteResult::CannotCreate);
  EXPECT_EQ(test::readBytes(dir / "locked.KVE"), old);
  EXPECT_EQ(fs::status(dir / "locked.KVE").permissions() & fs::perms::owner_write, fs::perms::none);
  fs::permissions(dir / "locked.KVE", fs::perms::owner_write, fs::perm_options::add);  // so it can be removed

  test::writeBytes(dir / "private.ITM", old);
  // Owner-only permissions must survive replacement; a file created afresh would take the default
  // permissions instead.
  fs::permissions(dir / "private.ITM", fs::perms::owner_read | fs::perms::owner_write);
  const auto before = fs::status(dir / "private.ITM").permissions();
  ASSERT_EQ(writeItemFile(dir / "private.ITM", F::Itm, r, 0).result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "private.ITM"), concat({itmHeader(), item}));
  EXPECT_EQ(fs::status(dir / "private.ITM").permissions(), before);
}

}  // namespace
}  // namespace kve
