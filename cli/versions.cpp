// kvetool versions: the versions of a file kept in the store, one shown, or
// one written out; and the keeping of a version before a write replaces a
// file, when --keep-versions asks for it.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "commands.h"
#include "formats.h"
#include "read.h"
#include "report.h"
#include "text.h"
#include "values.h"
#include "version_change.h"
#include "versions.h"

namespace kvetool {

namespace {

namespace fs = std::filesystem;

// The largest version kvetool reads back: the store's own default bound.
constexpr std::size_t kVersionReadLimit = kve::VersionBounds{}.maxBytes;

// "2026-12-13 19:17:00.123" in the local time of this system.
std::string localTime(kve::VersionTime when) {
  // The time is floored to whole seconds for time_t, and the milliseconds come from what remains.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  // For a time before the epoch the remainder is negative: -0.25 s floors to -1 s and leaves -250,
  // which (millis + 1000) % 1000 turns into .750.
  const auto millis = (when.time_since_epoch() % std::chrono::seconds(1)).count();
  std::tm local{};
#ifdef _WIN32
  // localtime_s and localtime_r both fill `local`, with their arguments in opposite order.
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  // Room for the 23 characters of the format and its terminating NUL.
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>((millis + 1000) % 1000));
  return text;
}

// What the newer of two contents changed, in the words of the file's kind.
std::string changeText(const std::optional<FileFormat>& format, std::span<const std::uint8_t> older,
                       std::span<const std::uint8_t> newer) {
  // Without a known format the kind stays empty and kve::changeText is given no kind.
  std::optional<kve::ContentKind> kind;
  if (format) kind = kve::ContentKind{format->character, format->item};
  return kve::changeText(kind, older, newer);
}

// Reads at most kVersionReadLimit bytes; `more` marks a longer file, which the callers treat as
// one that cannot be read back.
kve::FirstBytes readWhole(const fs::path& path) { return kve::readFirstBytes(path, kVersionReadLimit); }

}  // namespace

fs::path versionStore(const Args& args) {
  // --store comes first, then the default the environment gives; with neither the command fails.
  if (args.store) return fs::path(*args.store);
  if (const auto store = kve::defaultVersionStore()) return *store;
  fail(kExitUsage,
       "no store of versions: neither XDG_STATE_HOME nor HOME says where it is; name it with --store DIR");
}

namespace {

// Version N (1 the newest) of the list, or a failure that says which there are.
const kve::KeptVersion& versionNumbered(const std::string& file, const kve::VersionList& list,
                                        const std::string& text) {
  // Only 1 to 7 digits are taken as a number, so stoul never overflows; anything else leaves n at
  // 0, which fails the range test. E.g. "2" picks versions[1], the second newest, while "0" or "x"
  // fails.
  std::size_t n = 0;
  bool number = !text.empty() && text.size() < 8;
  for (const char c : text) number = number && c >= '0' && c <= '9';
  if (number) n = std::stoul(text);
  if (n >= 1 && n <= list.versions.size()) return list.versions[n - 1];
  // With no versions kept, the message names the folder above the file's own folder in the store.
  if (list.versions.empty()) failFile(kExitUsage, file, "no versions of it are kept in " + printable(list.folder.parent_path().string()));
  failFile(kExitUsage, file,
           "there is no version " + echo(text) + ": versions 1 (the newest) to " +
               std::to_string(list.versions.size()) + " are kept");
}

std::string versionLabel(const std::string& file, std::size_t n, const kve::KeptVersion& v) {
  return file + " (version " + std::to_string(n) + ", replaced " + localTime(v.replaced) + ")";
}

std::string listing(const std::string& file, const kve::VersionList& list, const std::optional<FileFormat>& format) {
  std::string out = printable(file) + ": " + std::to_string(list.versions.size()) +
                    (list.versions.size() == 1 ? " version" : " versions") + " kept in " +
                    printable(list.folder.string()) + "\n";
  char head[96];
  std::snprintf(head, sizeof head, "%4s  %-23s  %9s  ", "N", "replaced", "bytes");
  out += head + std::string("changed by the next newer one (by the file as it is now for 1)\n");
  // The file as it is now stands after the newest version.
  kve::FirstBytes newer = readWhole(fs::path(file));
  // Only a whole read can be compared; a file longer than the read limit counts as unreadable.
  bool newerThere = newer.status == kve::ReadStatus::Ok && !newer.more;
  // Versions run from newest to oldest: each is compared with the one just newer (the file itself
  // for version 1) and then becomes the newer one for the next row, moved rather than copied.
  for (std::size_t i = 0; i < list.versions.size(); ++i) {
    const kve::KeptVersion& v = list.versions[i];
    kve::FirstBytes bytes = readWhole(v.path);
    const bool here = bytes.status == kve::ReadStatus::Ok && !bytes.more;
    std::string change;
    // A version that cannot be read says so first; a readable one whose newer side is missing says
    // which side is missing.
    if (!here) change = "(the version cannot be read" + reasonText(kve::SystemError{bytes.error}) + ")";
    else if (!newerThere) change = i == 0 ? "(the file is gone or cannot be read)" : "(the newer one cannot be read)";
    else change = changeText(format, bytes.bytes, newer.bytes);
    char lead[64];
    // The columns use the widths of the heading above so the rows line up under it.
    std::snprintf(lead, sizeof lead, "%4zu  %s  %9llu  ", i + 1, localTime(v.replaced).c_str(),
                  static_cast<unsigned long long>(v.size));
    out += lead + change + "\n";
    newer = std::move(bytes);
    newerThere = here;
  }
  return out;
}

// Turns the step that failed into words for the warning; KeepStep::None falls out of the switch to
// "kept".
std::string keepFailure(const kve::KeepResult& r) {
  const std::string at = printable(r.at.string());
  const std::string why = reasonText(r.error);
  switch (r.failed) {
    case kve::KeepStep::None: break;
    case kve::KeepStep::StoreFolder: return "the store " + at + " could not be made" + why;
    case kve::KeepStep::FileFolder: return "its folder " + at + " in the store could not be made or read" + why;
    case kve::KeepStep::PathRecord: return "its path could not be recorded in " + at + why;
    case kve::KeepStep::OtherFile: return "its folder in the store records another file's path in " + at;
    case kve::KeepStep::Version: return "the version could not be written to " + at + why;
    case kve::KeepStep::TooLarge: return "it is larger than the store may hold";
    case kve::KeepStep::Identity: return "its path could not be made absolute";
  }
  return "kept";
}

}  // namespace

// ---- keeping versions as files are replaced ----------------------------------------

void Files::keepVersionsIn(const fs::path& store) { versionStore_ = store; }

void Files::keepReplaced(std::string_view name, std::span<const std::uint8_t> bytes) {
  // Nothing is kept unless keepVersionsIn named a store first.
  if (!versionStore_) return;
  const fs::path path(std::string{name});
  // The time of the replacement is floored to milliseconds, the precision localTime shows.
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const kve::ReplacedContent r = kve::keepReplacedContent(*versionStore_, path, bytes, now);
  const std::string lead = printable(name) + ": no version was kept (";
  const std::string after = "); the file is written all the same";
  // Every failure only warns: the caller goes on and writes the file anyway.
  switch (r.outcome) {
    case kve::ReplacedContent::Outcome::NothingReplaced:
    case kve::ReplacedContent::Outcome::Kept: break;
    case kve::ReplacedContent::Outcome::NotRead:
      printError(lead + "it could not be read" + reasonText(r.readError) + after);
      break;
    case kve::ReplacedContent::Outcome::TooLarge: printError(lead + "it is larger than the store may hold" + after); break;
    case kve::ReplacedContent::Outcome::NotKept: printError(lead + keepFailure(r.keep) + after); break;
  }
  // An old version the store could not drop is reported on its own, whatever the outcome of
  // keeping this one.
  if (!r.keep.notDropped.empty())
    printError("note: the store is over its bound: the old version " + printable(r.keep.notDropped.string()) +
               " could not be removed" + reasonText(r.keep.dropError));
}

// ---- the command -----------------------------------------------------------------

namespace command {

int versions(const Args& args, Files& files) {
  // All option clashes are refused before the store is touched.
  if (args.positionals.size() != 1) fail(kExitUsage, "versions takes one FILE (see kvetool versions --help)");
  const std::string& file = args.positionals[0];
  if (isStdio(file)) fail(kExitUsage, "versions needs the name of a file, not \"-\"");
  if (args.showVersion && args.extractVersion) fail(kExitUsage, "--show and --extract: give one of them");
  if (args.output && !args.extractVersion) fail(kExitUsage, "-o names where --extract writes: give --extract N too");
  if (args.extractVersion && !args.output) fail(kExitUsage, "--extract N needs -o OUT (see kvetool versions --help)");
  if (!args.slots.empty() && !args.showVersion) fail(kExitUsage, "--slot applies to --show only");
  const std::optional<FileFormat> given = formatOption(args.format, "--format");
  // A format told by the file's name comes before --format.
  const std::optional<FileFormat> format = formatOfName(file) ? formatOfName(file) : given;
  const fs::path store = versionStore(args);
  const kve::VersionList list = kve::listVersions(store, fs::path(file));
  // An empty folder in the result means the file's path could not be made absolute.
  if (!list.ok)
    failFile(kExitRead, list.folder.empty() ? file : list.folder.string(),
             list.folder.empty() ? "its path could not be made absolute"
                                 : "the store's folder of this file cannot be read" + reasonText(list.error));

  if (args.extractVersion) {
    const std::string& out = *args.output;
    refuseFolderOutput(out);
    // A version is the file's own bytes: it goes out under a name of its kind.
    if (const auto outFormat = isStdio(out) ? std::nullopt : formatOfName(out); outFormat && format &&
        outFormat->extension != format->extension)
      failFile(kExitUsage, out,
               "is a ." + outFormat->extension + " name, but the versions of " + printable(file) + " are ." +
                   format->extension + " files (convert or extract makes other formats of them)");
    const auto& v = versionNumbered(file, list, *args.extractVersion);
    const kve::FirstBytes bytes = readWhole(v.path);
    // A version over the read limit is refused instead of being written out cut short.
    if (bytes.status != kve::ReadStatus::Ok || bytes.more)
      failFile(kExitRead, v.path.string(),
               bytes.more ? "is larger than kvetool reads back" : "cannot be read" + reasonText(kve::SystemError{bytes.error}));
    files.write(out, bytes.bytes);
    if (!args.quiet)
      printError(printable(file) + ": version " + *args.extractVersion + " (replaced " + localTime(v.replaced) +
                 ") written to " + (isStdio(out) ? std::string("standard output") : printable(out)));
    return finish(kExitOk);
  }

  if (args.showVersion) {
    // formatOf is called only for its failure when no format is known, so format is set from here
    // on.
    if (!format) formatOf(file, given, "--format");  // fails, saying what to give
    const auto& v = versionNumbered(file, list, *args.showVersion);
    // The version's number comes back from its place in the list: its index plus one.
    const std::size_t n = static_cast<std::size_t>(&v - list.versions.data()) + 1;
    const std::string label = versionLabel(file, n, v);
    const std::string path = v.path.string();
    if (format->character) {
      const auto c = files.readCharacter(path, *format, 0);
      files.print(args.slots.empty() ? characterText(label, c) : slotText(label, c, parseSlot(args.slots[0])));
    } else {
      // A slot exists only in character files, so item versions refuse --slot.
      if (!args.slots.empty()) failFile(kExitUsage, file, "--slot applies to character files only");
      files.print(itemText(label, files.readItem(path, format->item, kve::formatInfo(format->item).trailerLength)));
    }
    return finish(kExitOk);
  }

  // An empty store listing is a note on standard error, not a failure.
  if (list.versions.empty()) {
    printError("note: " + printable(file) + ": no versions of it are kept in " + printable(store.string()));
    return finish(kExitOk);
  }
  files.print(listing(file, list, format));
  return finish(kExitOk);
}

}  // namespace command

}  // namespace kvetool
