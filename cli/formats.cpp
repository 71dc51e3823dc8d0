// Formats by name, and the lists of their names.
#include "formats.h"

#include <vector>

#include "character.h"
#include "failure.h"
#include "text.h"

namespace kvetool {

bool isStdio(std::string_view name) { return name == "-"; }

std::string displayName(std::string_view name) { return isStdio(name) ? "standard input" : std::string(name); }

// The model's item formats are tried before the character extensions, and the stored extension is
// the table's own spelling, not the user's letter case; a character extension leaves `item` at
// Kve, which only counts when `character` is false.
std::optional<FileFormat> formatNamed(std::string_view extension) {
  if (const auto f = kve::formatFromExtension(extension))
    return FileFormat{false, *f, std::string(kve::formatInfo(*f).extension)};
  for (std::string_view c : kve::kCharacterExtensions)
    if (kve::sameLetters(extension, c)) return FileFormat{true, kve::ItemFileFormat::Kve, std::string(c)};
  return std::nullopt;
}

std::optional<FileFormat> formatOfName(std::string_view name) {
  const auto ext = kve::finalExtension(name);
  // A name without a final extension yields no format without consulting the tables.
  if (ext.empty()) return std::nullopt;
  return formatNamed(ext);
}

// For a real name the extension wins over `given`; "-" ignores its name and takes only `given`;
// with neither, one of three kExitUsage messages follows.
FileFormat formatOf(std::string_view name, const std::optional<FileFormat>& given, std::string_view option) {
  if (!isStdio(name))
    if (const auto f = formatOfName(name)) return *f;
  if (given) return *given;
  // Standard output is asked for a format only by the commands that write
  // new item files, and they write KVE or ITM.
  if (isStdio(name) && option == "--to")
    failFile(kExitUsage, name,
             "standard output has no name to tell its format: give " + formatNames(Formats::Writable, "--to "));
  if (isStdio(name))
    failFile(kExitUsage, name, "standard input has no name to tell its format: give " + std::string(option) + " (" +
                                   formatNames(Formats::All) + ")");
  // Reached by a named file whose extension is missing or unknown and for which no format was
  // given.
  failFile(kExitUsage, name,
           "unknown extension (item files end in " + formatNames(Formats::Item, ".") + ", character files in " +
               formatNames(Formats::Character, ".") + "; for another name give " + std::string(option) + ")");
}

std::optional<FileFormat> formatOption(const std::optional<std::string>& text, std::string_view option) {
  if (!text) return std::nullopt;
  if (auto f = formatNamed(*text)) return f;
  fail(kExitUsage, std::string(option) + " " + echo(*text) + " is no format (" + formatNames(Formats::All) + ")");
}

std::string formatNames(Formats which, std::string_view before, std::string_view between, std::string_view last) {
  std::vector<std::string_view> names;
  // Item lists only the item formats, Writable only those marked writable, Character only the
  // character extensions, and All the item formats followed by the character extensions.
  if (which != Formats::Character)
    for (const auto& f : kve::kItemFormats)
      if (which != Formats::Writable || f.writable) names.push_back(f.extension);
  if (which == Formats::Character || which == Formats::All)
    names.insert(names.end(), std::begin(kve::kCharacterExtensions), std::end(kve::kCharacterExtensions));
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For the three names A, B and C with the defaults this gives "A, B or C", and with `before`
    // "." ".A, .B or .C"; a single name gets no separator.
    if (i > 0) out += i + 1 == names.size() ? last : between;
    out.append(before).append(names[i]);
  }
  return out;
}

}  // namespace kvetool
