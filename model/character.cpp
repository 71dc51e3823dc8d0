#include "character.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <span>

#include "item_file.h"

namespace kve {
namespace {

// Writes `bytes` to the scratch file and reads them back. The copy itself
// never depends on it: the scratch file is shared by every running editor
// and may be missing, unwritable or changed under us.
void passThroughScratch(const std::filesystem::path& scratch, std::span<const std::uint8_t> bytes) {
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::array<char, kSlotSize> back{};
  std::ifstream in(scratch, std::ios::binary);
  if (in) in.read(back.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string slotLabel(int slot) {
  for (const auto& g : kSlotGroups)
    if (slot >= g.first && slot < g.first + g.count)
      return std::string(g.name) + " " + std::to_string(slot - g.first + 1);
  return {};
}

ItemRecord loadSlot(const CharacterImage& image, std::int32_t slot, ItemRecord& current,
                    const std::filesystem::path& scratch) {
  if (!isValidSlot(slot)) {
    passThroughScratch(scratch, {});
    return current;
  }
  const auto* src = image.bytes.data() + slotOffset(slot);
  passThroughScratch(scratch, std::span(src, kItemRecordSize));
  std::copy_n(src, kItemRecordSize, current.bytes().begin());
  return current;
}

void storeSlot(CharacterImage& image, std::int32_t slot, const ItemRecord& current,
               const std::filesystem::path& scratch) {
  std::array<std::uint8_t, kSlotSize> block{};
  std::copy(current.bytes().begin(), current.bytes().end(), block.begin());
  if (isValidSlot(slot)) {
    const auto* trailer = image.bytes.data() + slotOffset(slot) + kItemRecordSize;
    std::copy_n(trailer, 4, block.begin() + kItemRecordSize);
  }
  passThroughScratch(scratch, block);
  if (isValidSlot(slot)) std::copy(block.begin(), block.end(), image.bytes.begin() + slotOffset(slot));
}

CharacterReadResult takeCharacterImage(const FirstBytes& first, CharacterImage& image) {
  CharacterReadResult result;
  result.error = first.error;
  if (first.status == ReadStatus::CannotOpen || first.status == ReadStatus::IsFolder) return result;
  result.opened = true;
  result.bytesRead = std::min(first.bytes.size(), kCharacterImageSize);
  if (first.status == ReadStatus::Ok && result.bytesRead >= kCharacterSaveSize) {
    std::copy_n(first.bytes.begin(), result.bytesRead, image.bytes.begin());
    result.committed = true;
  }
  return result;
}

bool hasCharacterMagic(std::span<const std::uint8_t> bytes) {
  bytes = bytes.first(std::min(bytes.size(), kCharacterImageSize));
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(end - bytes.begin()));
  return text.find(kCharacterMagic) != std::string_view::npos;
}

bool hasCharacterMagic(const CharacterImage& image) { return hasCharacterMagic(std::span(image.bytes)); }

std::size_t characterReadLimit(std::size_t keepAfter) { return kCharacterImageSize + keepAfter; }

ContentsResult splitCharacterFile(const FirstBytes& first, std::size_t keepAfter, CharacterContents& out) {
  ContentsResult result{first.status, first.error, first.bytes.size()};
  if (first.status != ReadStatus::Ok) return result;
  if (first.bytes.size() < kCharacterSaveSize) {
    result.status = ReadStatus::TooShort;
    return result;
  }
  CharacterContents contents;
  const std::size_t imageLength = std::min(first.bytes.size(), kCharacterImageSize);
  contents.image.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(imageLength));
  contents.after = remainderAfter(first, imageLength, keepAfter);
  out = std::move(contents);
  return result;
}

ContentsResult readCharacterContents(std::istream& in, std::size_t keepAfter, CharacterContents& out) {
  return splitCharacterFile(readFirstBytes(in, characterReadLimit(keepAfter)), keepAfter, out);
}

std::span<const std::uint8_t> characterSaveBytes(CharacterImage& image) {
  std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), image.bytes.begin());
  image.bytes[kCharacterMagic.size()] = 0;
  return std::span(image.bytes).first(kCharacterSaveSize);
}

namespace {
bool isCharacterExtension(std::string_view extension) {
  return sameLetters(extension, "KVC") || sameLetters(extension, "CHA");
}
}  // namespace

bool isCharacterPath(const std::filesystem::path& path) { return isCharacterExtension(extensionOf(path)); }

StartupCharacterResult takeCharacterAtStartup(const FirstBytes& first, Character& character, ItemRecord& current,
                                              const std::filesystem::path& scratch) {
  CharacterImage read = character.image;
  const auto r = takeCharacterImage(first, read);
  if (!r.opened) return StartupCharacterResult::CouldNotOpen;
  if (!r.committed) return StartupCharacterResult::CouldNotRead;
  if (!hasCharacterMagic(read)) return StartupCharacterResult::InvalidFormat;
  character.image = read;
  loadSlot(character.image, character.currentSlot, current, scratch);
  return StartupCharacterResult::Loaded;
}

}  // namespace kve
