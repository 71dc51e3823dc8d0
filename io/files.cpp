#include "files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <vector>

namespace kve {

ItemReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format, bool testHeader,
                            ItemRecord& record) {
  return takeItemFile(format, readFirstBytes(path, itemEditorReadLimit(format)), testHeader, record);
}

SaveResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format, const ItemRecord& record,
                         std::int32_t trailer) {
  const std::vector<std::uint8_t> bytes = itemFileBytes(format, record, trailer);
  const std::span<const std::uint8_t> parts[] = {bytes};
  return writeFileAtomically(path, parts);
}

CharacterReadResult readCharacterImage(const std::filesystem::path& path, CharacterImage& image) {
  return takeCharacterImage(readFirstBytes(path, kCharacterImageSize), image);
}

SaveResult writeCharacterImage(const std::filesystem::path& path, CharacterImage& image) {
  const std::span<const std::uint8_t> parts[] = {characterSaveBytes(image)};
  return writeFileAtomically(path, parts);
}

namespace {

void passThroughScratch(const std::filesystem::path& scratch, std::span<const std::uint8_t> bytes) {
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::array<char, kSlotSize> back{};
  std::ifstream in(scratch, std::ios::binary);
  if (in) in.read(back.data(), static_cast<std::streamsize>(std::min(bytes.size(), back.size())));
}

}  // namespace

ItemRecord loadSlot(const CharacterImage& image, std::int32_t slot, ItemRecord& current,
                    const std::filesystem::path& scratch) {
  passThroughScratch(scratch, takeSlotItem(image.bytes, slot, current));
  return current;
}

void storeSlot(CharacterImage& image, std::int32_t slot, const ItemRecord& current,
               const std::filesystem::path& scratch) {
  passThroughScratch(scratch, putSlotItem(image.bytes, slot, current));
}

}  // namespace kve
