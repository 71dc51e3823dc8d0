/*
 * Tests the character image: where each of slots 0 to 54 lies and what it is called, storing and
 * loading a slot's item through a scratch file, which numbers are slots, and when a slot or its
 * record counts as empty. Further tests move, swap, copy and clear item records between slots.
 * Helpers build an image of patterned bytes, zero chosen records, and compare one record or the
 * whole image against a copy taken beforehand, so a stray read or write shows. Whole-file tests
 * check that only a file at least a save long is taken in, that a save writes the magic and 21243
 * bytes, and that a failed save leaves the old file as it was.
 */
#include "character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <limits>
#include <span>

#include "files.h"
#include "test_files.h"

namespace kve {
namespace {

using test::Bytes;

// The magic as a byte string, for comparison with the first bytes of a saved file.
Bytes magic() { return Bytes(kCharacterMagic.begin(), kCharacterMagic.end()); }

// A full image of patterned bytes, so any byte moved or overwritten no longer matches what was
// there.
CharacterImage patternedImage() {
  CharacterImage image;
  const auto p = test::pattern(kCharacterImageSize, 3);
  std::copy(p.begin(), p.end(), image.bytes.begin());
  return image;
}

// An item record patterned from n, so the tests can tell records built with different n apart.
ItemRecord itemNumbered(std::uint8_t n) {
  ItemRecord r;
  const auto p = test::pattern(kItemRecordSize, n);
  std::copy(p.begin(), p.end(), r.bytes().begin());
  return r;
}

// Slots lie 372 bytes apart. Equipment 1 at 738 plus 6 × 372 gives Equipment 7 at 2970, and the
// next slot, Inventory 1, sits at 3342. Belt 1 sits at 18266, 44 bytes past the end of Inventory
// 40's slot at 18222.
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
  // The last belt slot ends at 20870 + 372 = 21242, the final index of a 21243-byte save; numbers
  // outside 0..54 get an empty label.
  EXPECT_EQ(slotLabel(55), "");
  EXPECT_EQ(slotLabel(-1), "");
}

// Each test writes its scratch file, Temp.ORV, into its own temporary folder.
class CharacterTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path scratch = dir / "Temp.ORV";
};

// Each store must replace only the slot's record bytes and write the whole slot, trailer included,
// to the scratch file. Each load must return what was stored and leave only the record in the
// scratch file.
TEST_F(CharacterTest, EverySlotStoresAndLoadsItsOwnBytesOnly) {
  CharacterImage image = patternedImage();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // A copy is taken for each slot, so each check sees only the latest store.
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
    // loadSlot both fills current and returns a copy; both must equal the stored item.
    const ItemRecord copy = loadSlot(image, slot, current, scratch);
    EXPECT_EQ(current, item);
    EXPECT_EQ(copy, item);
    EXPECT_EQ(test::readBytes(scratch), Bytes(item.bytes().begin(), item.bytes().end()));
  }
}

// Stores into the last inventory slot and the first belt slot must not touch the 44 bytes between
// them, 18222 to 18265.
TEST_F(CharacterTest, TheGapBeforeTheBeltIsNeverWritten) {
  CharacterImage image = patternedImage();
  const Bytes gap(image.bytes.begin() + 18222, image.bytes.begin() + 18266);
  storeSlot(image, 46, itemNumbered(1), scratch);
  storeSlot(image, 47, itemNumbered(2), scratch);
  EXPECT_EQ(Bytes(image.bytes.begin() + 18222, image.bytes.begin() + 18266), gap);
  // The first record byte of each slot shows that the stores landed at 17850 and 18266.
  EXPECT_EQ(image.bytes[17850], itemNumbered(1).u8(0));
  EXPECT_EQ(image.bytes[18266], itemNumbered(2).u8(0));
}

// Both calls ignore out-of-range slots: the image and the caller's current record stay unchanged.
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

// The character has slots 0 to 54: the inventory 0..46, the belt 47..54.
TEST(CharacterSlots, WhichNumbersAreSlots) {
  struct Case {
    std::int32_t slot;
    bool valid;
  } const cases[] = {
      {INT32_MIN, false}, {-55, false}, {-1, false}, {0, true},   {1, true},          {46, true},
      {47, true},         {54, true},   {55, false}, {56, false}, {INT32_MAX, false},
  };
  // The int32 extremes are refused just like the numbers next to the range.
  for (const auto& c : cases) EXPECT_EQ(isValidSlot(c.slot), c.valid) << c.slot;
}

// The number after a slot's record is read lowest byte first, at the slot's
// own place (the belt's slots sit 44 bytes further on); a slot is empty only
// when all 372 of its bytes are zero.
TEST(CharacterSlots, TrailerAndEmptinessOfEachSlot) {
  // For example, 0x04030201 is written as bytes 01 02 03 04 starting at slotOffset + 368. A
  // non-zero trailer alone makes the slot not empty, and so does one non-zero record byte once the
  // trailer is zeroed again.
  struct Case {
    int slot;
    std::uint32_t trailer;
    bool isSlot;  // a slot of the character: a zeroed one is empty; any other number names none
  } const cases[] = {{0, 0x04030201, true}, {46, 0xFFFFFFFE, true}, {47, 7, true},
                     {54, 0x80000000, true}, {-1, 0, false},      {55, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    CharacterImage image;
    // A default image is all zero, so every real slot starts empty; numbers that name no slot
    // report not empty and a trailer of 0.
    EXPECT_EQ(slotIsEmpty(image.bytes, c.slot), c.isSlot);
    if (!c.isSlot) {
      EXPECT_EQ(slotTrailer(image.bytes, c.slot), 0u);
      continue;
    }
    // The belt's 44-byte shift comes through slotOffset, so the same arithmetic checks all four
    // slots.
    const std::size_t at = slotOffset(c.slot) + kItemRecordSize;
    for (std::size_t i = 0; i < 4; ++i) image.bytes[at + i] = static_cast<std::uint8_t>(c.trailer >> (8 * i));
    EXPECT_EQ(slotTrailer(image.bytes, c.slot), c.trailer);
    EXPECT_FALSE(slotIsEmpty(image.bytes, c.slot));
    image.bytes[at + 0] = image.bytes[at + 1] = image.bytes[at + 2] = image.bytes[at + 3] = 0;
    image.bytes[slotOffset(c.slot)] = 1;  // the first byte of its record
    EXPECT_FALSE(slotIsEmpty(image.bytes, c.slot));
  }
}

// ---- moving items between slots ----------------------------------------------

// A character whose every byte is non-zero and differs from its neighbours,
// with the item records of `empty` slots all zero (their trailers are left
// as they are), so that a byte taken from or put in the wrong place shows.
CharacterImage characterWithEmptySlots(const std::vector<int>& empty) {
  // Only the kItemRecordSize record bytes are zeroed; each slot's trailer keeps its pattern.
  CharacterImage image = patternedImage();
  for (int slot : empty) std::fill_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(slotOffset(slot)), kItemRecordSize, 0);
  return image;
}

// A copy of the slot's record bytes, without its trailer.
Bytes recordOf(const CharacterImage& image, int slot) {
  const auto at = image.bytes.begin() + static_cast<std::ptrdiff_t>(slotOffset(slot));
  return Bytes(at, at + static_cast<std::ptrdiff_t>(kItemRecordSize));
}

// What an emptied or cleared record must hold.
const Bytes kEmptyRecord(kItemRecordSize, 0);

// Every byte but those of the named slots' item records is as it was:
// trailers, other slots, the gap before the belt, the header.
void expectOnlyRecordsChanged(const CharacterImage& after, const CharacterImage& before, std::initializer_list<int> slots) {
  // Scans every image byte. Bytes inside a named valid slot's record may differ, and all others
  // must match; out-of-range names are skipped, so they exempt nothing.
  for (std::size_t i = 0; i < kCharacterImageSize; ++i) {
    bool inNamedRecord = false;
    for (int slot : slots)
      if (isValidSlot(slot) && i >= slotOffset(slot) && i < slotOffset(slot) + kItemRecordSize) inNamedRecord = true;
    if (!inNamedRecord) {
      ASSERT_EQ(after.bytes[i], before.bytes[i]) << "byte " << i;
    }
  }
}

// Unlike slotIsEmpty, slotItemIsEmpty looks only at the record. The trailer is set to 0x5A and the
// slot still counts as empty. A single 1 at record byte 0 or 367 makes it not empty, but a 1 at
// 368, the trailer's first byte, does not.
TEST(CharacterSlots, AnItemRecordIsEmptyWhenItsBytesAreZeroWhateverItsTrailer) {
  struct Case {
    const char* what;
    int slot;
    std::ptrdiff_t nonZeroAt;  // in the slot, or -1: the record and trailer stay as the fixture has them
    bool empty;
  } const cases[] = {
      {"a record of zeros behind a non-zero trailer", 6, -1, true},
      {"the first slot of the inventory", 7, -1, true},
      {"the last slot of the inventory, the gap after it not zero", 46, -1, true},
      {"the first slot of the belt", 47, -1, true},
      {"the last slot of the belt", 54, -1, true},
      {"the record's first byte", 7, 0, false},
      {"the record's last byte", 46, 367, false},
      {"the trailer's first byte", 47, 368, true},
      {"a slot before the first", -1, -1, false},
      {"a slot after the last", 55, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterImage image = patternedImage();
    // Out-of-range numbers leave the image patterned and must report not empty.
    if (isValidSlot(c.slot)) {
      std::fill_n(image.bytes.begin() + static_cast<std::ptrdiff_t>(slotOffset(c.slot)), kSlotSize, 0);
      for (std::size_t i = kItemRecordSize; i < kSlotSize; ++i) image.bytes[slotOffset(c.slot) + i] = 0x5A;
      if (c.nonZeroAt >= 0) image.bytes[slotOffset(c.slot) + static_cast<std::size_t>(c.nonZeroAt)] = 1;
    }
    EXPECT_EQ(slotItemIsEmpty(image.bytes, c.slot), c.empty);
  }
  // The patterned neighbours of an emptied slot are not empty.
  const CharacterImage image = characterWithEmptySlots({46});
  EXPECT_FALSE(slotItemIsEmpty(image.bytes, 45));
  EXPECT_FALSE(slotItemIsEmpty(image.bytes, 47));
}

enum class SlotChange { Move, Swap, Copy, Clear };

// Clear uses only a. The trailing false is reached only for a value outside the four enumerators.
bool change(SlotChange what, CharacterImage& image, int a, int b) {
  switch (what) {
    case SlotChange::Move: return moveSlotItem(image.bytes, a, b);
    case SlotChange::Swap: return swapSlotItems(image.bytes, a, b);
    case SlotChange::Copy: return copySlotItem(image.bytes, a, b);
    case SlotChange::Clear: return clearSlotItem(image.bytes, a);
  }
  return false;
}

// What the two named records hold afterwards, in terms of what they held
// before: an item goes from one record to the other byte for byte.
struct Records {
  Bytes a, b;
};
// Move empties a and puts its bytes in b; swap exchanges the two; copy leaves a and gives b its
// bytes; clear empties a and leaves b.
Records expectedRecords(SlotChange what, const Records& before) {
  switch (what) {
    case SlotChange::Move: return {kEmptyRecord, before.a};
    case SlotChange::Swap: return {before.b, before.a};
    case SlotChange::Copy: return {before.a, before.a};
    case SlotChange::Clear: return {kEmptyRecord, before.b};
  }
  return before;
}

// Move succeeds only onto an empty record, which the fixture prepares through `empty`, while copy
// may overwrite a filled one. Pairs across the equipment/inventory boundary and across the 44-byte
// gap check that each side uses its own offset.
TEST(CharacterSlots, MoveSwapCopyAndClearChangeTheNamedRecordsOnly) {
  using enum SlotChange;
  struct Case {
    const char* what;
    SlotChange change;
    int a, b;  // Clear names `a`; its neighbour `b` stays as it was
    std::vector<int> empty;  // slots whose record the fixture makes all zero
  } const cases[] = {
      {"move across equipment and inventory", Move, 6, 7, {7}},
      {"move back across them", Move, 7, 6, {6}},
      {"move across inventory and belt", Move, 46, 47, {47}},
      {"move back across the gap", Move, 47, 46, {46}},
      {"move from the first slot to the last", Move, 0, 54, {54}},
      {"move an empty slot onto an empty one", Move, 20, 21, {20, 21}},
      {"swap equipment and inventory", Swap, 6, 7, {}},
      {"swap inventory and belt", Swap, 46, 47, {}},
      {"swap the first and the last slot", Swap, 54, 0, {}},
      {"swap an item with an empty slot", Swap, 47, 46, {46}},
      {"copy onto a filled slot", Copy, 46, 47, {}},
      {"copy onto an empty slot", Copy, 7, 6, {6}},
      {"copy an empty slot over an item", Copy, 47, 46, {47}},
      {"clear the last slot of the equipment", Clear, 6, 7, {}},
      {"clear the first slot of the inventory", Clear, 7, 6, {}},
      {"clear the last slot of the inventory", Clear, 46, 47, {}},
      {"clear the first slot of the belt", Clear, 47, 46, {}},
      {"clear the last slot of the belt", Clear, 54, 53, {}},
      {"clear an empty slot", Clear, 30, 31, {30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterImage image = characterWithEmptySlots(c.empty);
    const CharacterImage before = image;
    const Records was{recordOf(before, c.a), recordOf(before, c.b)};
    ASSERT_TRUE(change(c.change, image, c.a, c.b));
    const Records expected = expectedRecords(c.change, was);
    EXPECT_EQ(recordOf(image, c.a), expected.a);
    EXPECT_EQ(recordOf(image, c.b), expected.b);
    // Only the records of a and b may differ; their trailers and everything else must stay byte
    // for byte as they were.
    expectOnlyRecordsChanged(image, before, {c.a, c.b});
  }
}

// A refused change returns false and writes nothing. This covers moving onto a filled slot, naming
// the same slot twice, and naming any number outside 0..54, including int's minimum.
TEST(CharacterSlots, RefusedChangesLeaveEveryByteAsItWas) {
  using enum SlotChange;
  struct Case {
    const char* what;
    SlotChange change;
    int a, b;
    std::vector<int> empty;  // slots whose record the fixture makes all zero
  } const cases[] = {
      {"move onto a filled slot", Move, 6, 7, {}},
      {"move onto a filled slot across the gap", Move, 47, 46, {}},
      {"move a slot onto itself", Move, 3, 3, {}},
      {"move an empty slot onto itself", Move, 3, 3, {3}},
      {"move from a slot before the first", Move, -1, 5, {5}},
      {"move to a slot after the last", Move, 5, 55, {}},
      {"move from a slot far out", Move, 1000, 5, {5}},
      {"move from the most negative slot", Move, std::numeric_limits<int>::min(), 5, {5}},
      {"swap a slot with itself", Swap, 9, 9, {}},
      {"swap with a slot before the first", Swap, 0, -1, {}},
      {"swap with a slot after the last", Swap, 55, 54, {}},
      {"copy a slot onto itself", Copy, 12, 12, {}},
      {"copy from a slot after the last", Copy, 55, 12, {}},
      {"copy to a slot before the first", Copy, 12, -1, {}},
      {"clear a slot before the first", Clear, -1, -1, {}},
      {"clear a slot after the last", Clear, 55, 55, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterImage image = characterWithEmptySlots(c.empty);
    const CharacterImage before = image;
    EXPECT_FALSE(change(c.change, image, c.a, c.b));
    // The whole image is compared, so even a partial write before the refusal would show.
    EXPECT_EQ(image.bytes, before.bytes);
  }
}

// A save's 21243 bytes hold every slot; a shorter image holds only the slots
// that end inside it, and the others are refused as if out of range.
TEST(CharacterSlots, AnImageHoldsTheSlotsThatEndInsideIt) {
  // Slot 54 is emptied so that Belt 1 can move onto it within a 21243-byte span.
  CharacterImage image = characterWithEmptySlots({54});
  const CharacterImage before = image;
  // A span of exactly the save's 21243 bytes still holds Belt 8, whose slot ends at index 21242.
  const std::span<std::uint8_t> save = std::span(image.bytes).first(kCharacterSaveSize);
  ASSERT_TRUE(moveSlotItem(save, 47, 54));
  EXPECT_EQ(recordOf(image, 54), recordOf(before, 47));
  EXPECT_EQ(recordOf(image, 47), kEmptyRecord);
  expectOnlyRecordsChanged(image, before, {47, 54});

  // One byte short of Belt 8's trailer: Belt 8 is not in it, Belt 7 is.
  const CharacterImage moved = image;
  // The span is slotOffset(54) + 372 - 1 = 21241 bytes, which cuts off the last byte of Belt 8's
  // trailer. Every call naming slot 54 is then refused, and the slot does not count as empty.
  const auto shorter = std::span(image.bytes).first(slotOffset(54) + kSlotSize - 1);
  EXPECT_FALSE(slotItemIsEmpty(shorter, 54));
  EXPECT_FALSE(clearSlotItem(shorter, 54));
  EXPECT_FALSE(swapSlotItems(shorter, 53, 54));
  EXPECT_FALSE(copySlotItem(shorter, 54, 47));
  EXPECT_FALSE(moveSlotItem(shorter, 54, 47));
  EXPECT_EQ(image.bytes, moved.bytes);
  // Belt 7 and Belt 1 both end inside the shorter span, so their swap goes through; 47 was emptied
  // by the earlier move, so 53 ends up empty.
  EXPECT_TRUE(swapSlotItems(shorter, 53, 47));
  EXPECT_EQ(recordOf(image, 47), recordOf(moved, 53));
  EXPECT_EQ(recordOf(image, 53), kEmptyRecord);
}

// storeSlot and loadSlot still copy the item when the scratch path is a folder, and the folder is
// left in place.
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

// readCharacterImage commits only a file at least a save long. Bytes past a shorter file's end,
// such as the image's last byte for a 21243-byte file, keep their old values, and a refused read
// changes none.
TEST_F(CharacterTest, ReadCommitsOnlyAFileAsLongAsASave) {
  const Bytes file = test::pattern(kCharacterImageSize, 8);
  struct Case { std::size_t length; bool committed; };
  const Case cases[] = {{kCharacterImageSize + 10, true}, {kCharacterImageSize, true},
                        {kCharacterSaveSize, true},       {kCharacterSaveSize - 1, false},
                        {1000, false},                    {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes content(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(c.length, file.size())));
    // Lengths beyond the image are padded with 0x99, bytes that must never reach the image.
    content.resize(c.length, 0x99);
    test::writeBytes(dir / "c.KVC", content);
    CharacterImage image = patternedImage();
    const CharacterImage before = image;
    const auto r = readCharacterImage(dir / "c.KVC", image);
    EXPECT_TRUE(r.opened());
    EXPECT_EQ(r.ok(), c.committed);
    EXPECT_EQ(r.status, c.committed ? ReadStatus::Ok : ReadStatus::TooShort);
    // bytesRead stops at the image size even for a longer file.
    EXPECT_EQ(r.bytesRead, std::min(c.length, kCharacterImageSize));
    for (std::size_t i = 0; i < kCharacterImageSize; ++i) {
      const auto expected = c.committed && i < c.length ? file[i] : before.bytes[i];
      ASSERT_EQ(image.bytes[i], expected) << "byte " << i;
    }
  }
  CharacterImage image;
  // A missing file is reported as not opened.
  EXPECT_FALSE(readCharacterImage(dir / "none.KVC", image).opened());
}

// The magic may follow non-zero bytes, here 'x' filler up to position 5, but a zero byte before it
// ends the search, so with byte 0 zeroed it is not found.
TEST(CharacterMagic, FoundBeforeTheFirstZeroByteOnly) {
  struct Case { std::size_t at; std::uint8_t first; bool found; };
  const Case cases[] = {{0, 'Q', true}, {5, 'x', true}, {5, 0, false}};
  for (const auto& c : cases) {
    CharacterImage image;
    std::fill_n(image.bytes.begin(), c.at, std::uint8_t{'x'});
    std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), image.bytes.begin() + c.at);
    // At position 0 the case still expects the magic to be found after its first byte is set to
    // 'Q'; at 5 this sets only the filler's first byte.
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

// An all-zero image with one stored item must save as the magic in bytes 0..21, a zero at 22, that
// item's record at slot 3's offset, and zeros elsewhere: 21243 bytes in all, one fewer than the
// image.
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
  // The patterned value at index 21243, the image's last byte, is taken before the read so it can
  // be compared afterwards.
  const auto last = back.bytes[kCharacterSaveSize];
  EXPECT_TRUE(readCharacterImage(dir / "s.KVC", back).ok());
  EXPECT_EQ(back.bytes[kCharacterSaveSize], last);
  EXPECT_TRUE(hasCharacterMagic(back));
}

// A missing parent folder gives CannotCreate. A read-only existing file gives some failure, and
// once write permission is restored its bytes are still the old ones.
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
