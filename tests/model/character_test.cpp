#include "character.h"

#include <gtest/gtest.h>

#include "files.h"
#include "test_files.h"

namespace kve {
namespace {

using test::Bytes;

Bytes magic() { return Bytes(kCharacterMagic.begin(), kCharacterMagic.end()); }

CharacterImage patternedImage() {
  CharacterImage image;
  const auto p = test::pattern(kCharacterImageSize, 3);
  std::copy(p.begin(), p.end(), image.bytes.begin());
  return image;
}

ItemRecord itemNumbered(std::uint8_t n) {
  ItemRecord r;
  const auto p = test::pattern(kItemRecordSize, n);
  std::copy(p.begin(), p.end(), r.bytes().begin());
  return r;
}

TEST(CharacterSlots, OffsetsAndLabels) {
  struct Case { int slot; std::size_t offset; const char* label; };
  const Case cases[] = {
      {0, 738, "Equipment 1"},     {6, 2970, "Equipment 7"},  {7, 3342, "Inventory 1"},
      {20, 8178, "Inventory 14"},  {40, 15618, "Inventory 34"}, {46, 17850, "Inventory 40"},
      {47, 18266, "Belt 1"},       {54, 20870, "Belt 8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slotOffset(c.slot), c.offset) << c.slot;
    EXPECT_EQ(slotLabel(c.slot), c.label) << c.slot;
  }
  // The last belt slot ends where the save ends.
  EXPECT_EQ(slotOffset(54) + kSlotSize, kCharacterSaveSize - 1);
  EXPECT_EQ(slotLabel(55), "");
  EXPECT_EQ(slotLabel(-1), "");
}

class CharacterTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path scratch = dir / "Temp.ORV";
};

TEST_F(CharacterTest, EverySlotStoresAndLoadsItsOwnBytesOnly) {
  CharacterImage image = patternedImage();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const CharacterImage before = image;
    const ItemRecord item = itemNumbered(static_cast<std::uint8_t>(slot + 100));
    storeSlot(image, slot, item, scratch);
    const std::size_t off = slotOffset(slot);
    for (std::size_t i = 0; i < kCharacterImageSize; ++i) {
      if (i < off || i >= off + kItemRecordSize) {
        ASSERT_EQ(image.bytes[i], before.bytes[i]) << "byte " << i;  // trailer and neighbours kept
      }
    }
    // The scratch file holds the stored slot, trailer included.
    EXPECT_EQ(test::readBytes(scratch), Bytes(image.bytes.begin() + off, image.bytes.begin() + off + kSlotSize));

    ItemRecord current;
    const ItemRecord copy = loadSlot(image, slot, current, scratch);
    EXPECT_EQ(current, item);
    EXPECT_EQ(copy, item);
    EXPECT_EQ(test::readBytes(scratch), Bytes(item.bytes().begin(), item.bytes().end()));
  }
}

TEST_F(CharacterTest, TheGapBeforeTheBeltIsNeverWritten) {
  CharacterImage image = patternedImage();
  const Bytes gap(image.bytes.begin() + 18222, image.bytes.begin() + 18266);
  storeSlot(image, 46, itemNumbered(1), scratch);
  storeSlot(image, 47, itemNumbered(2), scratch);
  EXPECT_EQ(Bytes(image.bytes.begin() + 18222, image.bytes.begin() + 18266), gap);
  EXPECT_EQ(image.bytes[17850], itemNumbered(1).u8(0));
  EXPECT_EQ(image.bytes[18266], itemNumbered(2).u8(0));
}

TEST_F(CharacterTest, SlotNumbersOutsideTheRangeChangeNothing) {
  for (int slot : {-1, 55, 1000}) {
    CharacterImage image = patternedImage();
    const CharacterImage before = image;
    ItemRecord current = itemNumbered(5);
    storeSlot(image, slot, itemNumbered(6), scratch);
    EXPECT_EQ(image.bytes, before.bytes) << slot;
    loadSlot(image, slot, current, scratch);
    EXPECT_EQ(current, itemNumbered(5)) << slot;
  }
}

// The number after a slot's record is read lowest byte first, at the slot's
// own place (the belt's slots sit 44 bytes further on); a slot is empty only
// when all 372 of its bytes are zero.
TEST(CharacterSlots, TrailerAndEmptinessOfEachSlot) {
  struct Case {
    int slot;
    std::uint32_t trailer;
  } const cases[] = {{0, 0x04030201}, {46, 0xFFFFFFFE}, {47, 7}, {54, 0x80000000}, {-1, 0}, {55, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    CharacterImage image;
    EXPECT_EQ(slotIsEmpty(image.bytes, c.slot), isValidSlot(c.slot));
    if (!isValidSlot(c.slot)) {
      EXPECT_EQ(slotTrailer(image.bytes, c.slot), 0u);
      continue;
    }
    const std::size_t at = slotOffset(c.slot) + kItemRecordSize;
    for (std::size_t i = 0; i < 4; ++i) image.bytes[at + i] = static_cast<std::uint8_t>(c.trailer >> (8 * i));
    EXPECT_EQ(slotTrailer(image.bytes, c.slot), c.trailer);
    EXPECT_FALSE(slotIsEmpty(image.bytes, c.slot));
    image.bytes[at + 0] = image.bytes[at + 1] = image.bytes[at + 2] = image.bytes[at + 3] = 0;
    image.bytes[slotOffset(c.slot)] = 1;  // the first byte of its record
    EXPECT_FALSE(slotIsEmpty(image.bytes, c.slot));
  }
}

TEST_F(CharacterTest, CopiesDoNotDependOnTheScratchFile) {
  // The scratch path is a folder: it can be neither created nor read.
  std::filesystem::create_directory(scratch);
  CharacterImage image = patternedImage();
  storeSlot(image, 12, itemNumbered(40), scratch);
  ItemRecord current;
  loadSlot(image, 12, current, scratch);
  EXPECT_EQ(current, itemNumbered(40));
  EXPECT_TRUE(std::filesystem::is_directory(scratch));
}

TEST_F(CharacterTest, ReadCommitsOnlyAFileAsLongAsASave) {
  const Bytes file = test::pattern(kCharacterImageSize, 8);
  struct Case { std::size_t length; bool committed; };
  const Case cases[] = {{kCharacterImageSize + 10, true}, {kCharacterImageSize, true},
                        {kCharacterSaveSize, true},       {kCharacterSaveSize - 1, false},
                        {1000, false},                    {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes content(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(c.length, file.size())));
    content.resize(c.length, 0x99);
    test::writeBytes(dir / "c.KVC", content);
    CharacterImage image = patternedImage();
    const CharacterImage before = image;
    const auto r = readCharacterImage(dir / "c.KVC", image);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.committed, c.committed);
    EXPECT_EQ(r.bytesRead, std::min(c.length, kCharacterImageSize));
    for (std::size_t i = 0; i < kCharacterImageSize; ++i) {
      const auto expected = c.committed && i < c.length ? file[i] : before.bytes[i];
      ASSERT_EQ(image.bytes[i], expected) << "byte " << i;
    }
  }
  CharacterImage image;
  EXPECT_FALSE(readCharacterImage(dir / "none.KVC", image).opened);
}

TEST(CharacterMagic, FoundBeforeTheFirstZeroByteOnly) {
  struct Case { std::size_t at; std::uint8_t first; bool found; };
  const Case cases[] = {{0, 'Q', true}, {5, 'x', true}, {5, 0, false}};
  for (const auto& c : cases) {
    CharacterImage image;
    std::fill_n(image.bytes.begin(), c.at, std::uint8_t{'x'});
    std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), image.bytes.begin() + c.at);
    image.bytes[0] = c.first;
    EXPECT_EQ(hasCharacterMagic(image), c.found) << c.at;
  }
  CharacterImage lower;
  const std::string text = "quorvale char file\r\n1\x1a";
  std::copy(text.begin(), text.end(), lower.bytes.begin());
  EXPECT_FALSE(hasCharacterMagic(lower));
  CharacterImage full;
  full.bytes.fill('Q');  // no zero byte anywhere: the search stops at the image's end
  EXPECT_FALSE(hasCharacterMagic(full));
}

TEST_F(CharacterTest, SaveStampsTheMagicAndWrites21243Bytes) {
  CharacterImage image;  // never read: all zero
  storeSlot(image, 3, itemNumbered(7), scratch);
  ASSERT_EQ(writeCharacterImage(dir / "s.KVC", image).result, WriteResult::Ok);
  const Bytes saved = test::readBytes(dir / "s.KVC");
  ASSERT_EQ(saved.size(), kCharacterSaveSize);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 22), magic());
  EXPECT_EQ(saved[22], 0);
  for (std::size_t i = 23; i < kCharacterSaveSize; ++i) {
    const std::size_t off = slotOffset(3);
    const std::uint8_t expected = i >= off && i < off + kItemRecordSize ? itemNumbered(7).u8(i - off) : 0;
    ASSERT_EQ(saved[i], expected) << "byte " << i;
  }
  // Reading the save back keeps the image's last byte, which a save never writes.
  CharacterImage back = patternedImage();
  const auto last = back.bytes[kCharacterSaveSize];
  EXPECT_TRUE(readCharacterImage(dir / "s.KVC", back).committed);
  EXPECT_EQ(back.bytes[kCharacterSaveSize], last);
  EXPECT_TRUE(hasCharacterMagic(back));
}

TEST_F(CharacterTest, FailedSaveLeavesTheOldFileWhole) {
  CharacterImage image;
  EXPECT_EQ(writeCharacterImage(dir / "no" / "s.KVC", image).result, WriteResult::CannotCreate);
  const Bytes old = test::pattern(kCharacterImageSize, 2);
  test::writeBytes(dir / "old.KVC", old);
  std::filesystem::permissions(dir / "old.KVC", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_NE(writeCharacterImage(dir / "old.KVC", image).result, WriteResult::Ok);
  std::filesystem::permissions(dir / "old.KVC", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(test::readBytes(dir / "old.KVC"), old);
}

}  // namespace
}  // namespace kve
