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
};

inline constexpr std::string_view kKveHeaderText = "QUORVALE ITEM FILE";
inline constexpr std::string_view kItmHeaderText = "ITM01.I'll get that al'Thor!";

inline constexpr ItemFormatInfo kItemFormats[] = {
    {ItemFileFormat::Kve, "KVE", 28, kKveHeaderText, true},
    {ItemFileFormat::Itm, "ITM", 32, kItmHeaderText, true},
    {ItemFileFormat::Tie, "TIE", 0, "", false},
    {ItemFileFormat::Wif, "WIF", 26, "", false},
    {ItemFileFormat::Kvi, "KVI", 32, "", false},
    {ItemFileFormat::Tif, "TIF", 0, "", false},
};

constexpr const ItemFormatInfo& formatInfo(ItemFileFormat f) {
  return kItemFormats[static_cast<std::size_t>(f)];
}

// True when two texts are equal ignoring the letter case of A..Z.
bool sameLetters(std::string_view a, std::string_view b);

// The format an extension (without the dot) names, in any letter case.
std::optional<ItemFileFormat> formatFromExtension(std::string_view extension);
// The format named by the final extension of a path's file name, in any case.
std::optional<ItemFileFormat> formatFromPath(std::string_view path);
// The final extension of a path's file name, without the dot ("" if none).
std::string_view finalExtension(std::string_view path);
// The same for a path held as a path (wide on Windows): its letters outside
// ASCII come out as '?', so it names a format only when the name really ends
// in one.
std::string extensionOf(const std::filesystem::path& path);

// The start-up header test: the format's header text occurs, case-sensitively,
// somewhere in the header bytes in front of the first zero byte.
bool headerTextPresent(ItemFileFormat format, std::span<const std::uint8_t> header);

// An item file as a bounded read found it.
struct ItemFileContents {
  ItemFileFormat format = ItemFileFormat::Kve;
  std::vector<std::uint8_t> header;  // the header as read
  ItemRecord record;
  Remainder after;                   // what follows the record (a KVE file's 4-byte trailer, or more)
};


// How many bytes a bounded read of an item file takes at most.
std::size_t itemReadLimit(ItemFileFormat format, std::size_t keepAfter);

// Splits the first bytes of an item file (a read of at most
// itemReadLimit(format, keepAfter) bytes plus whether more follow and the
// file's size) into header, record and what follows. `out` changes only when
// the whole header and record are there.
ContentsResult splitItemFile(ItemFileFormat format, const FirstBytes& first, std::size_t keepAfter,
                             ItemFileContents& out);

// What the editor's reading of one item file found.
struct ItemReadResult {
  bool opened = false;       // the file could be opened
  bool headerWhole = false;  // the whole header arrived
  bool headerValid = true;   // the header test passed (true when not asked for)
  bool recordWhole = false;  // all 368 record bytes arrived
  int error = 0;             // the system's error number of a failed open or read, 0 if none
  std::size_t bytesRead = 0;  // what arrived of the header and record
  std::size_t bytesNeeded = 0;  // the header and record of the format
  bool ok() const { return opened && headerWhole && headerValid && recordWhole; }
};

// How many bytes the editor reads of an item file: its header and record.
std::size_t itemEditorReadLimit(ItemFileFormat format);

// Takes one item file's first bytes (at most itemEditorReadLimit) into
// `record`: only when the whole header and the whole record arrived and, if
// asked for, the header test passed; on any failure `record` is left exactly
// as it was.
ItemReadResult takeItemFile(ItemFileFormat format, const FirstBytes& first, bool testHeader, ItemRecord& record);

// The bytes of a KVE or ITM file: header, record and, for KVE, the trailer.
std::vector<std::uint8_t> itemFileBytes(ItemFileFormat format, const ItemRecord& record, std::int32_t trailer);

}  // namespace kve
