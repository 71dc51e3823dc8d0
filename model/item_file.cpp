/*
 * Reads and writes item files, driven by the kItemFormats row of each format: its extension,
 * header length, header text and trailer length. A path's extension picks the format, and
 * headerTextPresent tests the start of a file. parseItemFile splits a bounded first read into
 * header, record and what follows. itemFileBytes builds the bytes written for KVE and ITM.
 */
#include "item_file.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <type_traits>
#include <vector>

#include "little_endian.h"


namespace kve {
bool sameLetters(std::string_view a, std::string_view b) {
  // Only ASCII a to z are folded, so any other letters must match byte for byte.
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::optional<ItemFileFormat> formatFromExtension(std::string_view extension) {
  // The first row whose extension matches wins: "kve", "Kve" and "KVE" all give Kve, and an
  // unknown or empty extension gives nullopt.
  for (const auto& f : kItemFormats)
    if (sameLetters(extension, f.extension)) return f.format;
  return std::nullopt;
}

std::string_view finalExtension(std::string_view path) {
  // A colon counts as a separator, so "C:file.kve" yields "kve", and "dir.d\file" yields "" rather
  // than "d\file".
  const auto slash = path.find_last_of("\\/:");
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A name with no dot gives an empty extension, and so does a trailing dot ("name.").
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::string extensionOf(const std::filesystem::path& path) {
  using Char = std::filesystem::path::value_type;
  const auto& name = path.native();
  const auto slash = name.find_last_of(std::basic_string<Char>{Char('\\'), Char('/'), Char(':')});
  const auto dot = name.rfind(Char('.'));
  // A dot before the last separator belongs to a folder name, not to the file name.
  if (dot == name.npos || (slash != name.npos && dot < slash)) return {};
  std::string extension;
  for (const Char c : name.substr(dot + 1))
    extension.push_back(static_cast<std::make_unsigned_t<Char>>(c) < 0x80 ? static_cast<char>(c) : '?');
  return extension;
}

bool headerTextPresent(ItemFileFormat format, std::span<const std::uint8_t> bytes) {
  const auto text = formatInfo(format).headerText;
  // first() needs a count no larger than the span, so a file cut short inside its header is
  // searched only as far as it goes.
  const auto header = bytes.first(std::min<std::size_t>(bytes.size(), formatInfo(format).headerLength));
  const auto end = std::find(header.begin(), header.end(), std::uint8_t{0});
  const std::string_view before(reinterpret_cast<const char*>(header.data()),
                                static_cast<std::size_t>(end - header.begin()));
  // An empty header text always fails, so only KVE and ITM can pass. Their text must also end
  // before the header's first zero byte.
  return !text.empty() && before.find(text) != std::string_view::npos;
}

std::vector<std::uint8_t> defaultHeader(ItemFileFormat format) {
  const auto& info = formatInfo(format);
  std::vector<std::uint8_t> header(info.headerLength, 0);
  // The header text must not be longer than the header length, or the copy would write past the
  // vector. Formats with no header text get all zero bytes.
  std::copy(info.headerText.begin(), info.headerText.end(), header.begin());
  return header;
}

std::size_t itemReadLimit(ItemFileFormat format, std::size_t keepAfter) {
  return itemContentLength(format) + keepAfter;
}

ReadResult parseItemFile(ItemFileFormat format, const FirstBytes& first, std::size_t keepAfter,
                         ItemFileContents& out) {
  const std::size_t content = itemContentLength(format);
  // readResultOf judges from the first read whether the file holds at least `content` bytes. Any
  // result other than Ok returns before `out` is touched.
  const ReadResult result = readResultOf(first, content);
  if (!result.ok()) return result;
  const std::size_t headerLength = formatInfo(format).headerLength;
  ItemFileContents contents;
  contents.format = format;
  // The record starts right after the header: for KVE it is bytes 28 to 395 of the 396 content
  // bytes.
  contents.header.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength));
  std::copy_n(first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength), kItemRecordSize,
              contents.record.bytes().begin());
  contents.after = remainderAfter(first, content, keepAfter);
  // Building the contents in a local and moving them in last keeps `out` unchanged on every early
  // return.
  out = std::move(contents);
  return result;
}

ReadResult takeItemFile(ItemFileFormat format, const FirstBytes& first, ItemRecord& record) {
  ItemFileContents contents;
  const ReadResult result = parseItemFile(format, first, 0, contents);
  // A record is copied out only on Ok; header and remainder are dropped, because keepAfter is 0.
  if (result.ok()) record = contents.record;
  return result;
}

std::vector<std::uint8_t> itemFileBytes(ItemFileFormat format, const ItemRecord& record, std::int32_t trailer) {
  std::vector<std::uint8_t> bytes = defaultHeader(format);
  bytes.insert(bytes.end(), record.bytes().begin(), record.bytes().end());
  const std::size_t trailerLength = formatInfo(format).trailerLength;
  // Only KVE has a trailer. The signed slot number is converted to unsigned so its bits go out
  // unchanged: -1 becomes four 0xFF bytes.
  if (trailerLength > 0) appendLittleEndian(bytes, static_cast<std::uint32_t>(trailer), trailerLength);
  return bytes;
}

}  // namespace kve
