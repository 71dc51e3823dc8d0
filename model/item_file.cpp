#include "item_file.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <type_traits>
#include <vector>

#include "little_endian.h"


namespace kve {
bool sameLetters(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::optional<ItemFileFormat> formatFromExtension(std::string_view extension) {
  for (const auto& f : kItemFormats)
    if (sameLetters(extension, f.extension)) return f.format;
  return std::nullopt;
}

std::string_view finalExtension(std::string_view path) {
  const auto slash = path.find_last_of("\\/:");
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::string extensionOf(const std::filesystem::path& path) {
  using Char = std::filesystem::path::value_type;
  const auto& name = path.native();
  const auto slash = name.find_last_of(std::basic_string<Char>{Char('\\'), Char('/'), Char(':')});
  const auto dot = name.rfind(Char('.'));
  if (dot == name.npos || (slash != name.npos && dot < slash)) return {};
  std::string extension;
  for (const Char c : name.substr(dot + 1))
    extension.push_back(static_cast<std::make_unsigned_t<Char>>(c) < 0x80 ? static_cast<char>(c) : '?');
  return extension;
}

std::optional<ItemFileFormat> formatFromPath(std::string_view path) {
  const auto ext = finalExtension(path);
  if (ext.empty()) return std::nullopt;
  return formatFromExtension(ext);
}

bool headerTextPresent(ItemFileFormat format, std::span<const std::uint8_t> header) {
  const auto text = formatInfo(format).headerText;
  const auto end = std::find(header.begin(), header.end(), std::uint8_t{0});
  const std::string_view before(reinterpret_cast<const char*>(header.data()),
                                static_cast<std::size_t>(end - header.begin()));
  return !text.empty() && before.find(text) != std::string_view::npos;
}

std::size_t itemEditorReadLimit(ItemFileFormat format) {
  return formatInfo(format).headerLength + kItemRecordSize;
}

ItemReadResult takeItemFile(ItemFileFormat format, const FirstBytes& first, bool testHeader, ItemRecord& record) {
  ItemReadResult result;
  result.error = first.error;
  if (first.status == ReadStatus::CannotOpen || first.status == ReadStatus::IsFolder) return result;
  result.opened = true;
  const std::span<const std::uint8_t> bytes(first.bytes);
  const std::size_t headerLength = formatInfo(format).headerLength;
  result.bytesNeeded = headerLength + kItemRecordSize;
  result.bytesRead = std::min(bytes.size(), result.bytesNeeded);
  const auto header = bytes.first(std::min(bytes.size(), headerLength));
  result.headerWhole = header.size() == headerLength;
  if (testHeader) result.headerValid = headerTextPresent(format, header);
  result.recordWhole =
      result.headerWhole && first.status == ReadStatus::Ok && bytes.size() >= headerLength + kItemRecordSize;
  if (result.ok()) std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(headerLength), kItemRecordSize,
                               record.bytes().begin());
  return result;
}

std::size_t itemReadLimit(ItemFileFormat format, std::size_t keepAfter) {
  return formatInfo(format).headerLength + kItemRecordSize + keepAfter;
}

ContentsResult splitItemFile(ItemFileFormat format, const FirstBytes& first, std::size_t keepAfter,
                             ItemFileContents& out) {
  ContentsResult result{first.status, first.error, first.bytes.size()};
  if (first.status != ReadStatus::Ok) return result;
  const std::size_t headerLength = formatInfo(format).headerLength;
  const std::size_t content = headerLength + kItemRecordSize;
  if (first.bytes.size() < content) {
    result.status = ReadStatus::TooShort;
    return result;
  }
  ItemFileContents contents;
  contents.format = format;
  contents.header.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength));
  std::copy_n(first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength), kItemRecordSize,
              contents.record.bytes().begin());
  contents.after = remainderAfter(first, content, keepAfter);
  out = std::move(contents);
  return result;
}

std::vector<std::uint8_t> itemFileBytes(ItemFileFormat format, const ItemRecord& record, std::int32_t trailer) {
  const auto& info = formatInfo(format);
  std::vector<std::uint8_t> bytes(info.headerLength, 0);
  std::copy(info.headerText.begin(), info.headerText.end(), bytes.begin());
  bytes.insert(bytes.end(), record.bytes().begin(), record.bytes().end());
  if (format == ItemFileFormat::Kve) appendLittleEndian(bytes, static_cast<std::uint32_t>(trailer));
  return bytes;
}

}  // namespace kve
