#include "item_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <type_traits>
#include <vector>

namespace kve {
namespace {

// Reads as many bytes as arrive, up to `out.size()`.
std::size_t readUpTo(std::istream& in, std::span<std::uint8_t> out) {
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace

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

ItemReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format,
                            bool testHeader, ItemRecord& record) {
  ItemReadResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  result.opened = true;

  const auto& info = formatInfo(format);
  std::array<std::uint8_t, 32> header{};
  const auto headerGot = readUpTo(in, std::span(header).first(info.headerLength));
  result.headerWhole = headerGot == info.headerLength;
  if (testHeader) result.headerValid = headerTextPresent(format, std::span(header).first(headerGot));

  ItemRecord::Bytes buffer{};
  result.recordWhole = result.headerWhole && readUpTo(in, buffer) == kItemRecordSize;
  if (result.ok()) record.bytes() = buffer;
  return result;
}

WriteResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format,
                          const ItemRecord& record, std::int32_t trailer) {
  const auto& info = formatInfo(format);
  std::array<std::uint8_t, 32> header{};
  std::copy(info.headerText.begin(), info.headerText.end(), header.begin());
  std::array<std::uint8_t, 4> tail{};
  for (int i = 0; i < 4; ++i) tail[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(trailer) >> (8 * i));

  std::vector<std::span<const std::uint8_t>> parts{std::span(header).first(info.headerLength),
                                                   std::span(record.bytes())};
  if (format == ItemFileFormat::Kve) parts.push_back(tail);
  return writeFileAtomically(path, parts);
}

}  // namespace kve
