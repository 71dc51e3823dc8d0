// Character files: a 21244-byte image of which kve understands only the 55
// item slots (7 equipment, 40 inventory, 8 belt) and passes every other byte
// through. A save writes 21243 bytes, one fewer than a read takes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "item_file.h"
#include "item_record.h"

namespace kve {

inline constexpr std::size_t kCharacterImageSize = 21244;
inline constexpr std::size_t kCharacterSaveSize = 21243;
inline constexpr std::size_t kSlotSize = 372;
// The 4 bytes after a slot's item record, which kve passes through.
inline constexpr std::size_t kSlotTrailerSize = kSlotSize - kItemRecordSize;
inline constexpr int kSlotCount = 55;
// "QUORVALE CHAR FILE", CR LF, "1", 0x1A; a zero byte follows it in every save.
inline constexpr std::string_view kCharacterMagic{"QUORVALE CHAR FILE\r\n1\x1a", 22};
// The extensions of character files, upper case, without the dot.
inline constexpr std::string_view kCharacterExtensions[] = {"KVC", "CHA"};

struct SlotGroup {
  std::string_view name;  // "Equipment", "Inventory", "Belt"
  int first;              // slot number of label 1
  int count;
};
inline constexpr std::array<SlotGroup, 3> kSlotGroups{{
    {"Equipment", 0, 7}, {"Inventory", 7, 40}, {"Belt", 47, 8}}};

constexpr bool isValidSlot(std::int32_t slot) { return slot >= 0 && slot < kSlotCount; }

// File offset of a slot: 738 + 372k, and 44 bytes further on for the belt.
constexpr std::size_t slotOffset(int slot) {
  return slot < 47 ? 738 + kSlotSize * slot : 782 + kSlotSize * slot;
}

// "Equipment 1" ... "Inventory 40" ... "Belt 8".
std::string slotLabel(int slot);

struct CharacterImage {
  std::array<std::uint8_t, kCharacterImageSize> bytes{};
};

// The program-wide character state: the image and the number of the slot the
// current item came from (and the next store goes to).
struct Character {
  CharacterImage image;
  std::int32_t currentSlot = 0;
};

// The two copies between a slot and the current item, as bytes; io/files.h
// adds the scratch file they pass through (loadSlot, storeSlot).
//
// `image` is a character's bytes, at least the 21243 of a save.
//
// Copies the first 368 bytes of a slot into `current` and returns them;
// a slot number outside 0..54 changes nothing and returns nothing.
std::span<const std::uint8_t> takeSlotItem(std::span<const std::uint8_t> image, std::int32_t slot,
                                           ItemRecord& current);
// Copies `current` into a slot's item record; the slot trailer keeps its
// value. Returns the 372 bytes of the stored slot; a slot number outside
// 0..54 changes nothing (the bytes returned then end in a zero trailer).
std::array<std::uint8_t, kSlotSize> putSlotItem(std::span<std::uint8_t> image, std::int32_t slot,
                                                const ItemRecord& current);

// The 4-byte number after a slot's item record (little-endian), and whether
// all 372 bytes of the slot are zero; 0 and false for a slot outside 0..54.
std::uint32_t slotTrailer(std::span<const std::uint8_t> image, std::int32_t slot);
bool slotIsEmpty(std::span<const std::uint8_t> image, std::int32_t slot);

// Whether the slot holds no item: its 368-byte item record is all zero,
// whatever its trailer holds. False for a slot outside 0..54 or one that the
// image is too short to hold.
bool slotItemIsEmpty(std::span<const std::uint8_t> image, std::int32_t slot);

// The changes a player makes between slots (the character window's drags,
// Clear, and kvetool's move, swap, copy and clear). Each works on the
// 368-byte item records of the slots it names and on nothing else: every
// slot's 4-byte trailer, the other slots, the 44 bytes before the belt and
// everything outside the slots keep their bytes, and an item goes from one
// record to the other byte for byte. Each returns false and changes nothing
// for a slot number outside 0..54, a slot that the image is too short to
// hold, or (where two slots are named) the same slot twice; storing an item
// from elsewhere into a slot is putSlotItem.
//
// `from`'s record goes to `to` and `from`'s becomes all zero; only onto an
// empty slot (slotItemIsEmpty), else false.
bool moveSlotItem(std::span<std::uint8_t> image, std::int32_t from, std::int32_t to);
// The records of `a` and `b` change places.
bool swapSlotItems(std::span<std::uint8_t> image, std::int32_t a, std::int32_t b);
// `to`'s record becomes a copy of `from`'s, whatever it held.
bool copySlotItem(std::span<std::uint8_t> image, std::int32_t from, std::int32_t to);
// The slot's record becomes all zero (an empty slot stays as it is: true).
bool clearSlotItem(std::span<std::uint8_t> image, std::int32_t slot);

// The magic test: the magic occurs, case-sensitively, in the image's bytes in
// front of its first zero byte.
bool hasCharacterMagic(const CharacterImage& image);

// Stamps the magic and the zero byte into the image; returns its first 21243
// bytes, what a save writes.
std::span<const std::uint8_t> characterSaveBytes(CharacterImage& image);

// A character file as a bounded read found it: its first 21244 bytes (fewer
// when it is shorter) and what follows them.
struct CharacterContents {
  std::vector<std::uint8_t> image;  // the first kCharacterImageSize bytes, or all of a shorter file
  Remainder after;                  // what follows the first 21244 bytes
  std::uint64_t size() const { return image.size() + after.size; }
};

// How many bytes a bounded read of a character takes at most.
std::size_t characterReadLimit(std::size_t keepAfter);

// The one parse of a character file; a file shorter than a save (21243
// bytes) is TooShort. `out` changes only when the result is Ok.
ReadResult parseCharacterFile(const FirstBytes& first, std::size_t keepAfter, CharacterContents& out);

// The editor's read, built on the parse: a character file's first bytes (a
// read of characterReadLimit(0) bytes) into the image. Only an Ok result
// replaces the image, with the bytes that arrived: a file of 21243 bytes
// leaves the image's last byte as it was.
ReadResult takeCharacterImage(const FirstBytes& first, CharacterImage& image);

// The magic test on the first bytes of a character file.
bool hasCharacterMagic(std::span<const std::uint8_t> bytes);

// Whether an extension (without the dot) is a character file's, in any letter case.
bool isCharacterExtension(std::string_view extension);
// True when the name's final extension is KVC or CHA, in any letter case.
bool isCharacterPath(const std::filesystem::path& path);

}  // namespace kve
