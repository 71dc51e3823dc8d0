// Item files: a format-dependent header, then the 368-byte item record, and
// for KVE files written by kve a 4-byte trailer (the current slot number).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "file_io.h"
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

struct ItemReadResult {
  bool opened = false;       // the file could be opened
  bool headerWhole = false;  // the whole header arrived
  bool headerValid = true;   // the header test passed (true when not asked for)
  bool recordWhole = false;  // all 368 record bytes arrived
  bool ok() const { return opened && headerWhole && headerValid && recordWhole; }
};

// Reads one item file. The record reaches `record` only when the whole header
// and the whole record arrived and, if asked for, the header test passed; on
// any failure `record` is left exactly as it was.
ItemReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format,
                            bool testHeader, ItemRecord& record);

// Writes a KVE or ITM file (the trailer is the KVE trailer; ignored for ITM).
// The old file is replaced only when the new one is wholly written.
WriteResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format,
                          const ItemRecord& record, std::int32_t trailer);

}  // namespace kve
