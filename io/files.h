// Item and character files on disk: the model's byte layouts read and written
// through the bounded reader and the atomic save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "character.h"
#include "item_file.h"
#include "read.h"
#include "save.h"
#include "versions.h"

namespace kve {

// What a file held when kve last read or wrote it: its first bytes (the whole
// of any item or character file) and whether and how much more followed. A
// save compares it with the file as it is, to tell whether another program
// changed the file since.
struct FileSeen {
  std::vector<std::uint8_t> bytes;
  bool more = false;
  std::optional<std::uint64_t> size;
  friend bool operator==(const FileSeen&, const FileSeen&) = default;
};
inline constexpr std::size_t kFileSeenLimit = 1u << 20;

// Keeping the content a save replaces as a version: the store and its
// bounds, and after the save what came of it.
struct VersionKeeping {
  std::filesystem::path store;
  VersionBounds bounds;
  ReplacedContent result;
};

// The file as it is now; nothing when it cannot be read (gone, refused, a folder).
std::optional<FileSeen> seeFile(const std::filesystem::path& path);
// What a save that wrote `bytes` left in its file.
FileSeen seenAfterWrite(std::span<const std::uint8_t> bytes);
// The first bytes of a file as readFirstBytes(path, limit) gives them, and in
// the same read what the file holds (`seen`, when it could be read).
FirstBytes readFirstBytesSeeing(const std::filesystem::path& path, std::size_t limit, FileSeen& seen);

// Reads header and record of one item file into `record`; see takeItemFile.
// With `seen`, it also tells what the file held (on success).
ReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format, ItemRecord& record,
                        FileSeen* seen = nullptr);

// Writes a KVE or ITM file (the trailer is the KVE trailer; ignored for ITM).
// The old file is replaced only when the new one is wholly written. With
// `seen`, it also tells what the file holds after a save that worked.
// With `versions`, what the file held is first kept as a version (see
// keepReplacedContent); the save goes on whatever that gives.
SaveResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format, const ItemRecord& record,
                         std::int32_t trailer, FileSeen* seen = nullptr, VersionKeeping* versions = nullptr);

// Reads up to 21244 bytes into the image; see takeCharacterImage.
ReadResult readCharacterImage(const std::filesystem::path& path, CharacterImage& image, FileSeen* seen = nullptr);

// Stamps the magic and the zero byte into the image, then writes its first
// 21243 bytes; the old file is replaced only when the new one is whole.
SaveResult writeCharacterImage(const std::filesystem::path& path, CharacterImage& image, FileSeen* seen = nullptr,
                               VersionKeeping* versions = nullptr);

// The copies between a slot and the current item (takeSlotItem and
// putSlotItem), each passing the bytes it moves through the scratch file:
// written there and read back. What reaches the slot or `current` never
// depends on that file, which every running editor shares and which may be
// missing, unwritable or changed under us.
//
// Copies the first 368 bytes of a slot into `current` and returns a copy of
// it; a slot number outside 0..54 changes nothing (the scratch file is then
// left empty).
ItemRecord loadSlot(const CharacterImage& image, std::int32_t slot, ItemRecord& current,
                    const std::filesystem::path& scratch);
// Copies `current` into a slot's item record; the slot trailer keeps its
// value. The scratch file receives the 372 bytes of the stored slot.
void storeSlot(CharacterImage& image, std::int32_t slot, const ItemRecord& current,
               const std::filesystem::path& scratch);

}  // namespace kve
