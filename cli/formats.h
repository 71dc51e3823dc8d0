// What a name on the command line holds: an item file of one of the model's
// formats or a character file, by its final extension or by --format; "-" is
// standard input or output. Every list of the formats' names that kvetool
// prints is made here from the model's tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "item_file.h"

namespace kvetool {

struct FileFormat {
  bool character = false;
  kve::ItemFileFormat item = kve::ItemFileFormat::Kve;  // when !character
  std::string extension;                                // upper case: "KVE", ..., "KVC", "CHA"
};

bool isStdio(std::string_view name);
// What messages call an input: "standard input" for "-", else its name.
std::string displayName(std::string_view name);

std::optional<FileFormat> formatNamed(std::string_view extension);
std::optional<FileFormat> formatOfName(std::string_view name);
// The format of an input or output: its name's, or `given` (--format or
// --to) for "-" and for names whose extension says nothing. Fails with
// kExitUsage.
FileFormat formatOf(std::string_view name, const std::optional<FileFormat>& given, std::string_view option);
// The format an option (--format, --to) names, if given; fails with
// kExitUsage for a text that names none.
std::optional<FileFormat> formatOption(const std::optional<std::string>& text, std::string_view option);

// Which formats a list names.
enum class Formats : std::uint8_t {
  Item,       // the six item formats
  Character,  // the character files' extensions
  All,        // both, items first
  Writable,   // the item formats kve and kvetool write new files in
};
// The extensions of `which` in the tables' order, each behind `before`,
// `between` between two and `last` before the last: "KVE, ITM or TIE".
std::string formatNames(Formats which, std::string_view before = "", std::string_view between = ", ",
                        std::string_view last = " or ");

}  // namespace kvetool
