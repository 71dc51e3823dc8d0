// Item files: a format-dependent header, then the 368-byte item record, and
// for KVE files written by kve a 4-byte trailer (the current slot number).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bounded_read.h"
#include "item_record.h"

namespace kve {

enum class ItemFileFormat : std::uint8_t { Kve, Itm, Tie, Wif, Kvi, Tif };

struct ItemFormatInfo {
  ItemFileFormat format;
  std::string_view extension;    // upper case, without the dot
  std::uint8_t headerLength;     // bytes in front of the record
  std::string_view headerText;   // what a KVE or ITM header holds; empty for the others
  bool writable;                 // kve writes KVE and ITM only
  std::uint8_t trailerLength;    // bytes kve writes after the record: a KVE file's slot number
};

inline constexpr std::string_view kKveHeaderText = "QUORVALE ITEM FILE";
inline constexpr std::string_view kItmHeaderText = "ITM01.I'll get that al'Thor!";

inline constexpr ItemFormatInfo kItemFormats[] = {
    {ItemFileFormat::Kve, "KVE", 28, kKveHeaderText, true, 4},
    {ItemFileFormat::Itm, "ITM", 32, kItmHeaderText, true, 0},
    {ItemFileFormat::Tie, "TIE", 0, "", false, 0},
    {ItemFileFormat::Wif, "WIF", 26, "", false, 0},
    {ItemFileFormat::Kvi, "KVI", 32, "", false, 0},
    {ItemFileFormat::Tif, "TIF", 0, "", false, 0},
};

constexpr const ItemFormatInfo& formatInfo(ItemFileFormat f) {
  return kItemFormats[static_cast<std::size_t>(f)];
}

// Each row sits at its format's index.
constexpr bool formatRowsInOrder() {
  for (std::size_t i = 0; i < std::size(kItemFormats); ++i)
    if (static_cast<std::size_t>(kItemFormats[i].format) != i) return false;
  return true;
}
static_assert(formatRowsInOrder(), "kItemFormats: each row at the index of its format");

// The header and record of a format: the least an item file of it holds.
constexpr std::size_t itemContentLength(ItemFileFormat f) { return formatInfo(f).headerLength + kItemRecordSize; }

// The header kve writes for a format: its header text, then zero bytes.
std::vector<std::uint8_t> defaultHeader(ItemFileFormat format);

// True when two texts are equal ignoring the letter case of A..Z.
bool sameLetters(std::string_view a, std::string_view b);

// The format an extension (without the dot) names, in any letter case.
std::optional<ItemFileFormat> formatFromExtension(std::string_view extension);
// The final extension of a path's file name, without the dot ("" if none).
std::string_view finalExtension(std::string_view path);
// The same for a path held as a path (wide on Windows): its letters outside
// ASCII come out as '?', so it names a format only when the name really ends
// in one.
std::string extensionOf(const std::filesystem::path& path);

// The start-up header test: the format's header text occurs, case-sensitively,
// somewhere in the header in front of its first zero byte. `bytes` are the
// file's first bytes: the whole header, or what arrived of one cut short;
// only the format's header length of them counts.
bool headerTextPresent(ItemFileFormat format, std::span<const std::uint8_t> bytes);

// An item file as a bounded read found it.
struct ItemFileContents {
  ItemFileFormat format = ItemFileFormat::Kve;
  std::vector<std::uint8_t> header;  // the header as read
  ItemRecord record;
  Remainder after;                   // what follows the record (a KVE file's 4-byte trailer, or more)
};

// How many bytes a bounded read of an item file takes at most: its header
// and record, and `keepAfter` more.
std::size_t itemReadLimit(ItemFileFormat format, std::size_t keepAfter);

// The one parse of an item file: its first bytes (a read of at most
// itemReadLimit(format, keepAfter) bytes, whether more follow and the file's
// size) into header, record and what follows. A file shorter than its header
// and record is TooShort. `out` changes only when the result is Ok.
ReadResult parseItemFile(ItemFileFormat format, const FirstBytes& first, std::size_t keepAfter,
                         ItemFileContents& out);

// The editor's read, built on the parse: the record alone (a read of
// itemReadLimit(format, 0) bytes) into `record`, which changes only when the
// result is Ok.
ReadResult takeItemFile(ItemFileFormat format, const FirstBytes& first, ItemRecord& record);

// The bytes of a KVE or ITM file: header, record and, for KVE, the trailer.
std::vector<std::uint8_t> itemFileBytes(ItemFileFormat format, const ItemRecord& record, std::int32_t trailer);

}  // namespace kve
