// Bounded reads of whole item and character files: only a format's content
// and a stated number of bytes after it are read; the rest is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

#include "bounded_read.h"
#include "character.h"
#include "item_file.h"
#include "files.h"
#include "test_files.h"

namespace kve {
namespace {

using test::Bytes;
using F = ItemFileFormat;
namespace fs = std::filesystem;

// Joins the parts in the given order into one byte string; the tests use it to lay out a file as
// header, then record, then whatever follows.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A whole file read as kvetool reads it: a bounded read of its first bytes,
// then the split.
template <class Source>
ReadResult readItemContents(Source&& from, ItemFileFormat format, std::size_t keepAfter, ItemFileContents& out) {
  // The limit given to readFirstBytes comes from the format and keepAfter, so the parser never
  // sees more than the format's content plus the bytes it may keep. parseItemFile then splits that
  // prefix and uses keepAfter to decide what goes into after.kept.
  return parseItemFile(format, readFirstBytes(from, itemReadLimit(format, keepAfter)), keepAfter, out);
}
template <class Source>
ReadResult readCharacterContents(Source&& from, std::size_t keepAfter, CharacterContents& out) {
  // Same two steps for a character file, except that its limit takes only keepAfter.
  return parseCharacterFile(readFirstBytes(from, characterReadLimit(keepAfter)), keepAfter, out);
}

// Each test gets its own temporary folder. record is kItemRecordSize patterned bytes, used as the
// item record in every file written.
class BoundedReadTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  const Bytes record = test::pattern(kItemRecordSize, 9);
};

TEST_F(BoundedReadTest, ItemKeepsAtMostWhatItIsAskedForAndCountsTheRest) {
  // The test takes the Kve header to be 28 bytes: it expects exactly these bytes back as the
  // header, with the record straight after them.
  const Bytes header = test::pattern(28, 3);
  struct Case {
    const char* name;
    Bytes after;            // what follows the record in the file
    std::size_t keepAfter;  // what the read may keep
  };
  // keepAfter 0 keeps nothing, and 5000 asks for more than the 1000 bytes present, so the kept
  // part is capped by what the file holds.
  const Case cases[] = {
      {"plain", {}, 4},
      {"trailer", {7, 0, 0, 0}, 4},
      {"trailerNotKept", {7, 0, 0, 0}, 0},
      {"long", test::pattern(1000, 5), 4},
      {"longKept", test::pattern(1000, 5), 1000},
      {"longKeptBeyond", test::pattern(1000, 5), 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = concat({header, record, c.after});
    test::writeBytes(dir / "x.KVE", file);
    ItemFileContents fromPath;
    const auto r = readItemContents(dir / "x.KVE", F::Kve, c.keepAfter, fromPath);
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(fromPath.header, header);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), fromPath.record.bytes().begin()));
    // kept is the lesser of what follows and what may be kept. For "long" it is min(1000, 4) = 4
    // and allKept is false; for "longKeptBeyond" it is min(1000, 5000) = 1000 and allKept is true.
    const std::size_t kept = std::min(c.after.size(), c.keepAfter);
    EXPECT_EQ(fromPath.after.kept, Bytes(c.after.begin(), c.after.begin() + static_cast<std::ptrdiff_t>(kept)));
    EXPECT_TRUE(fromPath.after.sizeKnown) << "a regular file says how long it is";
    // A regular file's size is counted, not read: after.size is the full 1000 even when only 4
    // bytes are kept.
    EXPECT_EQ(fromPath.after.size, c.after.size());
    EXPECT_EQ(fromPath.after.allKept(), kept == c.after.size());

#ifndef _WIN32
    // Standard input has no size, even when it is a file: beyond what is
    // kept it says only that more follows, and what follows the one byte
    // that tells so stays unread.
    const int saved = ::dup(STDIN_FILENO);
    // The same file is placed behind descriptor 0 so readStandardInput sees real file bytes; the
    // saved duplicate restores the runner's own input afterwards.
    const int in = ::open((dir / "x.KVE").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    ASSERT_EQ(::dup2(in, STDIN_FILENO), STDIN_FILENO);
    ::close(in);
    ItemFileContents fromInput;
    // readStandardInput gets the same limit readItemContents would use, so the two results can be
    // compared byte for byte.
    const std::size_t limit = itemReadLimit(F::Kve, c.keepAfter);
    const auto fromStdin = parseItemFile(F::Kve, readStandardInput(limit), c.keepAfter, fromInput);
    // Taken before stdin is restored: the offset shared with the opened file shows how many bytes
    // the read actually consumed.
    const off_t readTo = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ASSERT_EQ(fromStdin.status, ReadStatus::Ok);
    EXPECT_EQ(fromInput.after.kept, fromPath.after.kept);
    // With no size available, the count is exact only when everything was kept; otherwise it is
    // kept plus the one byte that showed more follows. For example, "long" with keep 4 reports
    // size 5 and sizeKnown false, while "plain" reports size 0 and sizeKnown true.
    EXPECT_EQ(fromInput.after.sizeKnown, kept == c.after.size());
    EXPECT_EQ(fromInput.after.size, kept == c.after.size() ? c.after.size() : kept + 1);
    // At most one byte past the limit is consumed, or the whole file when it is shorter than limit
    // + 1.
    EXPECT_EQ(static_cast<std::size_t>(readTo), std::min(file.size(), limit + 1));
#endif
  }
}

// A read that cannot deliver a whole header and record reports TooShort with the count of bytes it
// saw and leaves the output untouched; a missing path and a folder each get their own status.
TEST_F(BoundedReadTest, ItemTooShortOrMissingChangesNothing) {
  for (const auto& info : kItemFormats) {
    SCOPED_TRACE(std::string(info.extension));
    // The smallest file each format accepts: its header, filled with 0x55, plus one record.
    const Bytes full = concat({Bytes(info.headerLength, 0x55), record});
    // Empty, header only, and one byte short of complete: each falls below the minimum.
    for (std::size_t len : {std::size_t{0}, std::size_t{info.headerLength}, full.size() - 1}) {
      test::writeBytes(dir / "short", Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)));
      ItemFileContents out;
      // A sentinel header: if the failed read wrote anything, it would show here.
      out.header = {1, 2, 3};
      // keepAfter is large so that the read limit is not what cuts these files short.
      const auto r = readItemContents(dir / "short", info.format, 65536, out);
      EXPECT_EQ(r.status, ReadStatus::TooShort) << len;
      EXPECT_EQ(r.bytesRead, len);
      EXPECT_EQ(out.header, (Bytes{1, 2, 3})) << "left as it was";
    }
    test::writeBytes(dir / "whole", full);
    ItemFileContents out;
    // A file of exactly the minimum length succeeds even with nothing to keep after it.
    EXPECT_EQ(readItemContents(dir / "whole", info.format, 0, out).status, ReadStatus::Ok);
  }
  ItemFileContents out;
  EXPECT_EQ(readItemContents(dir / "none.TIE", F::Tie, 0, out).status, ReadStatus::CannotOpen);
  fs::create_directory(dir / "folder.TIE");
  EXPECT_EQ(readItemContents(dir / "folder.TIE", F::Tie, 0, out).status, ReadStatus::IsFolder);
}

// The one sentence the editor shows below its message and kvetool puts in
// its line: whole numbers of any size, and the kind of file named.
TEST(TooShortSentence, SaysBothLengthsAndTheKindOfFile) {
  // Lengths are 64-bit so that the last case, which exceeds 32 bits, is printed whole. The needed
  // count is taken as given, and it differs between the item cases.
  const struct {
    ShortFile kind;
    std::uint64_t length, needed;
    std::string_view says;
  } cases[] = {
      {ShortFile::Item, 50, 396, "The file is 50 bytes long; an item file of this kind holds at least 396."},
      {ShortFile::Item, 0, 368, "The file is 0 bytes long; an item file of this kind holds at least 368."},
      {ShortFile::Character, 21242, 21243, "The file is 21242 bytes long; a character file holds at least 21243."},
      {ShortFile::Item, 5000000000, 400,
       "The file is 5000000000 bytes long; an item file of this kind holds at least 400."},
  };
  for (const auto& c : cases) EXPECT_EQ(tooShortSentence(c.kind, c.length, c.needed), c.says);
}

// Only the record is written. resize_file then extends the file to 5 GiB without writing those
// bytes, so the read must count them rather than fetch them.
TEST_F(BoundedReadTest, AHugeSparseFileIsCountedNotRead) {
  const auto path = dir / "huge.TIE";
  test::writeBytes(path, record);
  // 5ull << 30 is 5368709120 bytes, which does not fit in 32 bits.
  const std::uint64_t size = 5ull << 30;  // beyond 32 bits
  fs::resize_file(path, size);
  ItemFileContents out;
  // Here the Tie file holds the record at its very start, so the test expects no header before it.
  ASSERT_EQ(readItemContents(path, F::Tie, 65536, out).status, ReadStatus::Ok);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), out.record.bytes().begin()));
  // The kept part stops at keepAfter = 65536, while the size is still counted exactly as
  // 5368709120 - kItemRecordSize.
  EXPECT_EQ(out.after.kept.size(), 65536u);
  EXPECT_TRUE(out.after.sizeKnown);
  EXPECT_EQ(out.after.size, size - kItemRecordSize);
  EXPECT_FALSE(out.after.allKept());
}

TEST_F(BoundedReadTest, AnEndlessDeviceIsReadOnlyAsFarAsAsked) {
  // /dev/zero never reaches an end; reached through a link named like a file, it checks that the
  // read stops at its limit.
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
  std::error_code ec;
  fs::create_symlink("/dev/zero", dir / "zero.KVC", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here";
  ItemFileContents item;
  // The format comes from the argument, not from the .KVC name, so the device is read as Kvi.
  ASSERT_EQ(readItemContents(dir / "zero.KVC", F::Kvi, 100, item).status, ReadStatus::Ok);
  EXPECT_EQ(item.after.kept, Bytes(100, 0));
  EXPECT_FALSE(item.after.sizeKnown);
  // The size is the 100 kept bytes plus the one extra byte that showed more follows.
  EXPECT_EQ(item.after.size, 101u);
  CharacterContents c;
  // Read as a character, the same device gives a full image of zeros plus 10 kept bytes, with no
  // size known.
  ASSERT_EQ(readCharacterContents(dir / "zero.KVC", 10, c).status, ReadStatus::Ok);
  EXPECT_EQ(c.image.size(), kCharacterImageSize);
  EXPECT_EQ(c.after.kept.size(), 10u);
  EXPECT_FALSE(c.after.sizeKnown);
}

#ifndef _WIN32
// A named pipe whose writer is there but slow: the read waits for the bytes
// and takes them all, in whatever pieces they come, up to the writer's end.
TEST_F(BoundedReadTest, ANamedPipeIsReadToItsWritersEnd) {
  const auto path = dir / "pipe.TIE";
  // mkfifo makes a named pipe. Its name ends in .TIE, but readFirstBytes is given only a path and
  // a limit.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // a writer that does not wait for a reader
  ASSERT_GE(writer, 0);
  const Bytes trailer = {1, 2, 3};
  // The writer sends the record in two pieces with pauses between them, then a 3-byte trailer,
  // then closes; the close is what gives the reader its end of input.
  std::thread slow([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::write(writer, record.data(), 200), 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::write(writer, record.data() + 200, record.size() - 200), static_cast<ssize_t>(record.size() - 200));
    EXPECT_EQ(::write(writer, trailer.data(), trailer.size()), 3);
    ::close(writer);
  });
  // The limit is 10 bytes past the record, more than the trailer's 3, so the read ends at the
  // writer's close rather than at the limit, and more stays false.
  const auto first = readFirstBytes(path, kItemRecordSize + 10);
  // Joined before the checks, so the writer's own EXPECTs have run and its descriptor is closed.
  slow.join();
  EXPECT_EQ(first.status, ReadStatus::Ok);
  EXPECT_EQ(first.bytes, concat({record, trailer}));
  EXPECT_FALSE(first.more);
}
#endif

// A file shorter than a save is refused. Otherwise the image takes up to kCharacterImageSize
// bytes, and the rest is counted and partly kept.
TEST_F(BoundedReadTest, CharacterTakesItsImageAndCountsWhatFollows) {
  const Bytes image = test::pattern(kCharacterImageSize, 4);
  // SIZE_MAX cannot be a byte position here, so it marks a case where no magic is written.
  constexpr std::size_t kNoMagic = SIZE_MAX;
  struct Case {
    std::size_t length;
    std::size_t keepAfter;
    ReadStatus status;
    std::size_t magicAt;  // where the file holds the magic, or kNoMagic
    bool magicInImage;
  };
  // magicInImage is what hasCharacterMagic must report for the image that was read, which holds
  // only bytes inside the image.
  const Case cases[] = {
      {kCharacterSaveSize - 1, 0, ReadStatus::TooShort, 0, false},
      {kCharacterSaveSize, 0, ReadStatus::Ok, 0, true},
      {kCharacterSaveSize, 0, ReadStatus::Ok, kNoMagic, false},
      {kCharacterImageSize, 0, ReadStatus::Ok, kNoMagic, false},
      {kCharacterImageSize, 0, ReadStatus::Ok, kCharacterSaveSize - kCharacterMagic.size(), true},
      {kCharacterImageSize + 300, 0, ReadStatus::Ok, 0, true},
      {kCharacterImageSize + 300, 300, ReadStatus::Ok, kNoMagic, false},
      // Behind the image the magic is kept with what follows, not found in it.
      {kCharacterImageSize + 300, 300, ReadStatus::Ok, kCharacterImageSize, false},
      {kCharacterImageSize + 300, 100, ReadStatus::Ok, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " keep " + std::to_string(c.keepAfter) + " magic at " +
                 std::to_string(c.magicAt));
    Bytes file = image;
    // Pads past the patterned image with 0xAB, or truncates it for lengths up to the image size.
    file.resize(c.length, 0xAB);
    // The magic overwrites bytes starting at magicAt; at kCharacterImageSize it lands entirely
    // after the image.
    if (c.magicAt != kNoMagic) std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), file.begin() + static_cast<std::ptrdiff_t>(c.magicAt));
    test::writeBytes(dir / "c.KVC", file);
    CharacterContents out;
    const auto r = readCharacterContents(dir / "c.KVC", c.keepAfter, out);
    ASSERT_EQ(r.status, c.status);
    // A refused read reports how many bytes it saw and fills no image.
    if (c.status != ReadStatus::Ok) {
      EXPECT_EQ(r.bytesRead, c.length);
      EXPECT_TRUE(out.image.empty());
      continue;
    }
    // Example: kCharacterImageSize + 300 with keep 100 gives the whole image, after.size 300, 100
    // bytes kept, and out.size() equal to the full length.
    const std::size_t imageLength = std::min(c.length, kCharacterImageSize);
    EXPECT_EQ(out.image, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(imageLength)));
    EXPECT_EQ(out.after.size, c.length - imageLength);
    EXPECT_EQ(out.after.kept.size(), std::min(c.keepAfter, c.length - imageLength));
    EXPECT_EQ(out.size(), c.length);
    EXPECT_EQ(hasCharacterMagic(out.image), c.magicInImage);
  }
}

}  // namespace
}  // namespace kve
