#include "files.h"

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

ContentsResult readItemContents(const std::filesystem::path& path, ItemFileFormat format, std::size_t keepAfter,
                                ItemFileContents& out) {
  return splitItemFile(format, readFirstBytes(path, itemReadLimit(format, keepAfter)), keepAfter, out);
}

CharacterReadResult readCharacterImage(const std::filesystem::path& path, CharacterImage& image) {
  return takeCharacterImage(readFirstBytes(path, kCharacterImageSize), image);
}

SaveResult writeCharacterImage(const std::filesystem::path& path, CharacterImage& image) {
  const std::span<const std::uint8_t> parts[] = {characterSaveBytes(image)};
  return writeFileAtomically(path, parts);
}

ContentsResult readCharacterContents(const std::filesystem::path& path, std::size_t keepAfter,
                                     CharacterContents& out) {
  return splitCharacterFile(readFirstBytes(path, characterReadLimit(keepAfter)), keepAfter, out);
}

}  // namespace kve
