/*
 * Implements the character file's 55 item slots, its magic test, its bounded parse and the bytes a
 * save writes, all on a raw image. The item-record operations reach a slot only through
 * itemRecordOf, whose empty span for a bad slot number or a too-short image makes each of them
 * return early and change nothing. A read goes through parseCharacterFile, which takes its status
 * from readResultOf and its tail from remainderAfter; takeCharacterImage is that parse with
 * nothing kept after the image. characterSaveBytes stamps the magic before it hands out the 21243
 * bytes that a save writes.
 */
#include "character.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "item_file.h"
#include "little_endian.h"

namespace kve {

// Finds the group whose range holds the slot and numbers from 1 within it: slot 50 falls in Belt
// (first 47), so "Belt 4". A slot in no group gives an empty string.
std::string slotLabel(int slot) {
  for (const auto& g : kSlotGroups)
    if (slot >= g.first && slot < g.first + g.count)
      return std::string(g.name) + " " + std::to_string(slot - g.first + 1);
  return {};
}

namespace {

// The 368 bytes of a slot's item record, its trailer left out; empty for a
// slot outside 0..54 or one that the image is too short to hold.
template <class Byte>
std::span<Byte> itemRecordOf(std::span<Byte> image, std::int32_t slot) {
  // The whole 372-byte slot, trailer included, must fit, though only 368 bytes are returned: slot
  // 54 starts at 782 + 372·54 = 20870 and so needs 21242 bytes, within a save's 21243.
  if (!isValidSlot(slot) || image.size() < slotOffset(slot) + kSlotSize) return {};
  return image.subspan(slotOffset(slot), kItemRecordSize);
}

bool allZero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

std::span<const std::uint8_t> takeSlotItem(std::span<const std::uint8_t> image, std::int32_t slot,
                                           ItemRecord& current) {
  const auto item = itemRecordOf(image, slot);
  if (item.empty()) return {};
  // `current` gets a copy, while the returned span still views the image.
  std::copy(item.begin(), item.end(), current.bytes().begin());
  return item;
}

std::array<std::uint8_t, kSlotSize> putSlotItem(std::span<std::uint8_t> image, std::int32_t slot,
                                                const ItemRecord& current) {
  // Zero-filled first, so a rejected slot returns the item followed by a zero trailer.
  std::array<std::uint8_t, kSlotSize> block{};
  std::copy(current.bytes().begin(), current.bytes().end(), block.begin());
  const auto record = itemRecordOf(image, slot);
  if (record.empty()) return block;
  const auto trailer = image.subspan(slotOffset(slot) + kItemRecordSize, kSlotTrailerSize);
  // The returned block takes its trailer from the image, so the caller sees the slot exactly as
  // stored.
  std::copy(trailer.begin(), trailer.end(), block.begin() + kItemRecordSize);  // the trailer stays
  std::copy(current.bytes().begin(), current.bytes().end(), record.begin());
  return block;
}

bool slotItemIsEmpty(std::span<const std::uint8_t> image, std::int32_t slot) {
  const auto record = itemRecordOf(image, slot);
  // A bad slot counts as not empty, and the trailer is never looked at.
  return !record.empty() && allZero(record);
}

bool moveSlotItem(std::span<std::uint8_t> image, std::int32_t from, std::int32_t to) {
  const auto source = itemRecordOf(image, from);
  const auto target = itemRecordOf(image, to);
  // Rejecting from == to keeps the fill below from wiping the only copy of the item.
  if (source.empty() || target.empty() || from == to || !allZero(target)) return false;
  std::copy(source.begin(), source.end(), target.begin());
  std::fill(source.begin(), source.end(), std::uint8_t{0});
  return true;
}

bool swapSlotItems(std::span<std::uint8_t> image, std::int32_t a, std::int32_t b) {
  const auto first = itemRecordOf(image, a);
  const auto second = itemRecordOf(image, b);
  if (first.empty() || second.empty() || a == b) return false;
  std::swap_ranges(first.begin(), first.end(), second.begin());
  return true;
}

bool copySlotItem(std::span<std::uint8_t> image, std::int32_t from, std::int32_t to) {
  const auto source = itemRecordOf(image, from);
  const auto target = itemRecordOf(image, to);
  if (source.empty() || target.empty() || from == to) return false;
  std::copy(source.begin(), source.end(), target.begin());
  return true;
}

bool clearSlotItem(std::span<std::uint8_t> image, std::int32_t slot) {
  const auto record = itemRecordOf(image, slot);
  if (record.empty()) return false;
  std::fill(record.begin(), record.end(), std::uint8_t{0});
  return true;
}

std::uint32_t slotTrailer(std::span<const std::uint8_t> image, std::int32_t slot) {
  // The trailer sits 368 bytes into the slot: at 1106 for slot 0.
  if (!isValidSlot(slot)) return 0;
  return loadLittleEndian(image.subspan(slotOffset(slot) + kItemRecordSize, kSlotTrailerSize));
}

bool slotIsEmpty(std::span<const std::uint8_t> image, std::int32_t slot) {
  if (!isValidSlot(slot)) return false;
  return allZero(image.subspan(slotOffset(slot), kSlotSize));
}

bool hasCharacterMagic(std::span<const std::uint8_t> bytes) {
  // Only bytes before the first zero are searched, so a magic that follows a zero byte is not
  // found.
  bytes = bytes.first(std::min(bytes.size(), kCharacterImageSize));
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(end - bytes.begin()));
  return text.find(kCharacterMagic) != std::string_view::npos;
}

bool hasCharacterMagic(const CharacterImage& image) { return hasCharacterMagic(std::span(image.bytes)); }

std::size_t characterReadLimit(std::size_t keepAfter) { return kCharacterImageSize + keepAfter; }

ReadResult parseCharacterFile(const FirstBytes& first, std::size_t keepAfter, CharacterContents& out) {
  // The minimum is a save's 21243 bytes, not the image's 21244, so a file that kve itself saved
  // parses as Ok.
  const ReadResult result = readResultOf(first, kCharacterSaveSize);
  if (!result.ok()) return result;
  CharacterContents contents;
  const std::size_t imageLength = std::min(first.bytes.size(), kCharacterImageSize);
  contents.image.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(imageLength));
  // For a 21243-byte file imageLength is 21243 and the remainder is empty.
  contents.after = remainderAfter(first, imageLength, keepAfter);
  out = std::move(contents);
  return result;
}

ReadResult takeCharacterImage(const FirstBytes& first, CharacterImage& image) {
  CharacterContents contents;
  const ReadResult result = parseCharacterFile(first, 0, contents);
  // Only the bytes that arrived are copied, which is why a 21243-byte file leaves the image's last
  // byte unchanged.
  if (result.ok()) std::copy(contents.image.begin(), contents.image.end(), image.bytes.begin());
  return result;
}

std::span<const std::uint8_t> characterSaveBytes(CharacterImage& image) {
  // The zero lands at index 22, right after the 22-byte magic, so hasCharacterMagic finds it on
  // the next read.
  std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), image.bytes.begin());
  image.bytes[kCharacterMagic.size()] = 0;
  return std::span(image.bytes).first(kCharacterSaveSize);
}

bool isCharacterExtension(std::string_view extension) {
  return std::any_of(std::begin(kCharacterExtensions), std::end(kCharacterExtensions),
                     [&](std::string_view c) { return sameLetters(extension, c); });
}

bool isCharacterPath(const std::filesystem::path& path) { return isCharacterExtension(extensionOf(path)); }

}  // namespace kve
