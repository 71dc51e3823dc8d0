#include "versions.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <tuple>

#include "read.h"
#include "save.h"
#include "versions_system.h"

namespace kve {

namespace {

namespace fs = std::filesystem;
using namespace versions_detail;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path pathOfUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

// 64-bit FNV-1a: small, stable on every system and in every build.
std::uint64_t hashOf(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The last part of an identity: the file's own name.
std::string_view fileNameOf(std::string_view identity) {
  const auto slash = identity.find_last_of('/');
  return slash == std::string_view::npos ? identity : identity.substr(slash + 1);
}

// A version's name carries the file's extension, so that a version opens
// as the kind of file it is; letters and digits only, at most eight.
std::string extensionOf(std::string_view identity) {
  const std::string_view name = fileNameOf(identity);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  const std::string_view ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > 8) return {};
  for (const char c : ext)
    if (!isLetter(c) && !isDigit(c)) return {};
  return std::string(ext);
}

// ---- the store's contents -------------------------------------------------------

struct Found {
  VersionName name;
  fs::path path;
  std::uint64_t size = 0;
  // Oldest first; the folder's name keeps two files of one millisecond apart.
  auto key() const { return std::tuple(name.replaced, name.counter, path); }
};

// The versions in one file's folder, oldest first: the files whose names
// a version has, and nothing else (the path record, a leftover temporary
// file of a killed save).
std::vector<Found> versionsIn(const fs::path& folder, const StoredListing& listing) {
  std::vector<Found> out;
  for (const auto& e : listing.entries) {
    if (!e.isFile) continue;
    if (const auto name = parseVersionFileName(e.name)) out.push_back({*name, folder / pathOfUtf8(e.name), e.size});
  }
  std::sort(out.begin(), out.end(), [](const Found& a, const Found& b) { return a.key() < b.key(); });
  return out;
}

// Whether the folder records `identity` as its file's. A folder with no
// record yet belongs to nobody else.
enum class Owner : std::uint8_t { This, None, Other, Unreadable };
Owner ownerOf(const fs::path& folder, const std::string& identity, SystemError& error) {
  const FirstBytes record = readFirstBytes(folder / pathOfUtf8(kPathRecordName), 65536);
  if (record.status == ReadStatus::CannotOpen && isMissing(SystemError{record.error})) return Owner::None;
  if (record.status != ReadStatus::Ok) {
    error = SystemError{record.error};
    return Owner::Unreadable;
  }
  const std::string text(record.bytes.begin(), record.bytes.end());
  return text == identity + "\n" ? Owner::This : Owner::Other;
}

SaveResult saveWhole(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> parts[] = {bytes};
  return writeFileAtomically(target, parts);
}

// Drops `version`; false (with the reason in `result`) when it stays.
bool drop(const Found& version, KeepResult& result) {
  if (const SystemError error = removeStored(version.path)) {
    result.notDropped = version.path;
    result.dropError = error;
    return false;
  }
  ++result.dropped;
  return true;
}

// Every version of the store but those of `skip`, oldest first.
std::vector<Found> versionsOfOthers(const fs::path& store, const fs::path& skip) {
  std::vector<Found> all;
  const StoredListing folders = listStored(store);
  for (const auto& e : folders.entries) {
    if (!e.isFolder) continue;
    const fs::path folder = store / pathOfUtf8(e.name);
    if (folder == skip) continue;
    const auto found = versionsIn(folder, listStored(folder));
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

// Drops the oldest versions beyond the bounds, never `kept`: first those of
// the file's own folder beyond maxPerFile, then the oldest of the whole
// store while it holds more than maxBytes. A version that cannot be dropped
// stops the dropping: the store stays over its bound, and the result says so.
void keepWithinBounds(const fs::path& store, const fs::path& folder, std::vector<Found> own, const fs::path& kept,
                      const VersionBounds& bounds, KeepResult& result) {
  std::size_t count = own.size();
  for (auto it = own.begin(); it != own.end() && count > bounds.maxPerFile;) {
    if (it->path == kept) {
      ++it;
      continue;
    }
    if (!drop(*it, result)) return;
    it = own.erase(it);
    --count;
  }
  std::vector<Found> all = versionsOfOthers(store, folder);
  all.insert(all.end(), own.begin(), own.end());
  std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) { return a.key() < b.key(); });
  std::uint64_t total = 0;
  for (const Found& f : all) total += f.size;
  for (const Found& f : all) {
    if (total <= bounds.maxBytes) break;
    if (f.path == kept) continue;
    if (!drop(f, result)) return;
    total -= f.size;
  }
}

}  // namespace

// ---- names ---------------------------------------------------------------------

std::optional<std::string> identityOfPath(std::string_view text) {
  // "\\?\C:\..." and "\\?\UNC\server\share\...": the long forms of the usual names.
  std::string given(text);
  if (given.starts_with("\\\\?\\UNC\\")) given = "\\\\" + given.substr(8);
  else if (given.starts_with("\\\\?\\")) given = given.substr(4);
  const bool drive = given.size() >= 3 && isLetter(given[0]) && given[1] == ':' && isSeparator(given[2]);
  const bool unc = given.size() > 2 && given[0] == '\\' && given[1] == '\\';
  std::string root;
  std::string_view rest = given;
  if (drive) {
    const char letter = static_cast<char>(given[0] & ~0x20);  // in capitals
    // Wine's drive Z: is the root of the Linux file system.
    if (letter != 'Z') root = std::string(1, letter) + ":";
    rest.remove_prefix(2);
  } else if (unc) {
    root = "/";  // "//server/share/..."
    rest.remove_prefix(1);
  } else if (given.empty() || given[0] != '/') {
    return std::nullopt;
  }
  const bool windows = drive || unc;
  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !(rest[end] == '/' || (windows && rest[end] == '\\'))) ++end;
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string identity = root;
  for (const auto part : parts) identity.append("/").append(part);
  if (parts.empty()) identity += "/";
  return identity;
}

std::optional<std::string> fileIdentity(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  if (ec) return std::nullopt;
  return identityOfPath(utf8Of(versions_detail::systemName(absolute)));
}

std::string storeFolderName(std::string_view identity) {
  constexpr std::size_t kReadableLength = 40;
  std::string readable;
  for (const char c : fileNameOf(identity).substr(0, kReadableLength)) {
    const bool plain = isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-';
    readable += plain ? c : '_';
  }
  // Never a hidden name, an option, or nothing at all.
  if (readable.empty()) readable = "file";
  if (readable[0] == '.' || readable[0] == '-') readable[0] = '_';
  char hash[24];
  std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(hashOf(identity)));
  return readable + hash;
}

std::string versionFileName(VersionTime when, unsigned counter, std::string_view identity) {
  using namespace std::chrono;
  const auto day = floor<days>(when);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{when - day};
  char name[48];
  std::snprintf(name, sizeof name, "%04d%02u%02uT%02d%02d%02d.%03dZ-%06u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()), counter);
  const std::string ext = extensionOf(identity);
  return ext.empty() ? std::string(name) : std::string(name) + "." + ext;
}

std::optional<VersionName> parseVersionFileName(std::string_view name) {
  // "YYYYMMDDTHHMMSS.mmmZ-CCCCCC" and, after it, nothing or ".EXT".
  constexpr std::string_view kShape = "########T######.###Z-######";
  if (name.size() < kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == '#' ? !isDigit(name[i]) : name[i] != kShape[i]) return std::nullopt;
  const std::string_view ext = name.substr(kShape.size());
  if (!ext.empty()) {
    if (ext[0] != '.' || ext.size() < 2) return std::nullopt;
    for (const char c : ext.substr(1))
      if (!isLetter(c) && !isDigit(c)) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t digits) {
    unsigned n = 0;
    for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + static_cast<unsigned>(name[i] - '0');
    return n;
  };
  using namespace std::chrono;
  const year_month_day date{year(static_cast<int>(number(0, 4))), month(number(4, 2)), day(number(6, 2))};
  const unsigned h = number(9, 2), m = number(11, 2), s = number(13, 2);
  if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  VersionName out;
  out.replaced = VersionTime(sys_days(date)) + hours(h) + minutes(m) + seconds(s) + milliseconds(number(16, 3));
  out.counter = number(21, 6);
  return out;
}

// ---- keeping and listing ---------------------------------------------------------

KeepResult keepVersion(const fs::path& store, const fs::path& file, std::span<const std::uint8_t> replaced,
                       VersionTime when, const VersionBounds& bounds) {
  KeepResult result;
  auto failed = [&](KeepStep step, const fs::path& at, SystemError error = {}) {
    result.failed = step;
    result.at = at;
    result.error = error;
    return result;
  };
  const auto identity = fileIdentity(file);
  if (!identity) return failed(KeepStep::Identity, file);
  if (bounds.maxPerFile == 0 || replaced.size() > bounds.maxBytes) return failed(KeepStep::TooLarge, file);
  if (const SystemError error = makeFolder(store)) return failed(KeepStep::StoreFolder, store, error);
  const fs::path folder = store / pathOfUtf8(storeFolderName(*identity));
  if (const SystemError error = makeFolder(folder)) return failed(KeepStep::FileFolder, folder, error);

  const fs::path record = folder / pathOfUtf8(kPathRecordName);
  SystemError recordError;
  switch (ownerOf(folder, *identity, recordError)) {
    case Owner::This: break;
    case Owner::Other: return failed(KeepStep::OtherFile, record);
    case Owner::Unreadable: return failed(KeepStep::PathRecord, record, recordError);
    case Owner::None: {
      const std::string text = *identity + "\n";
      const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      if (const SaveResult saved = saveWhole(record, bytes); !saved.ok())
        return failed(KeepStep::PathRecord, record, saved.error);
      break;
    }
  }

  const StoredListing listing = listStored(folder);
  if (!listing.ok) return failed(KeepStep::FileFolder, folder, listing.error);
  std::vector<Found> own = versionsIn(folder, listing);
  // Two versions of one millisecond get counters one apart.
  unsigned counter = 0;
  for (const Found& f : own)
    if (f.name.replaced == when) counter = std::max(counter, f.name.counter + 1);
  constexpr unsigned kLastCounter = 999999;
  const fs::path version = folder / pathOfUtf8(versionFileName(when, std::min(counter, kLastCounter), *identity));
  if (counter > kLastCounter) return failed(KeepStep::Version, version);
  if (const SaveResult saved = saveWhole(version, replaced); !saved.ok())
    return failed(KeepStep::Version, version, saved.error);
  result.kept = version;
  own.push_back({{when, counter}, version, replaced.size()});
  std::sort(own.begin(), own.end(), [](const Found& a, const Found& b) { return a.key() < b.key(); });
  keepWithinBounds(store, folder, std::move(own), version, bounds, result);
  return result;
}

VersionList listVersions(const fs::path& store, const fs::path& file) {
  VersionList list;
  const auto identity = fileIdentity(file);
  if (!identity) return list;
  list.folder = store / pathOfUtf8(storeFolderName(*identity));
  const StoredListing listing = listStored(list.folder);
  if (!listing.ok) {
    list.error = listing.error;
    return list;
  }
  list.ok = true;
  SystemError recordError;
  // A folder that another file's path shares its name with holds none of this one's.
  if (listing.missing || ownerOf(list.folder, *identity, recordError) == Owner::Other) return list;
  for (const Found& f : versionsIn(list.folder, listing)) list.versions.push_back({f.name.replaced, f.size, f.path});
  std::reverse(list.versions.begin(), list.versions.end());
  return list;
}

FirstBytes readVersion(const KeptVersion& version, std::size_t limit) { return readFirstBytes(version.path, limit); }

ReplacedContent keepReplacedContent(const fs::path& store, const fs::path& file, std::span<const std::uint8_t> newBytes,
                                    VersionTime when, const VersionBounds& bounds) {
  ReplacedContent out;
  std::error_code ec;
  // Only a file that is there is replaced; a device or a pipe is written into.
  if (!fs::is_regular_file(fs::status(file, ec))) return out;
  const std::size_t limit =
      static_cast<std::size_t>(std::min<std::uint64_t>(bounds.maxBytes, std::numeric_limits<std::size_t>::max() - 1));
  const FirstBytes old = readFirstBytes(file, limit);
  if (old.status != ReadStatus::Ok) {
    out.outcome = ReplacedContent::Outcome::NotRead;
    out.readError = SystemError{old.error};
    return out;
  }
  if (old.more) {
    out.outcome = ReplacedContent::Outcome::TooLarge;
    return out;
  }
  if (std::equal(old.bytes.begin(), old.bytes.end(), newBytes.begin(), newBytes.end())) return out;
  out.keep = keepVersion(store, file, old.bytes, when, bounds);
  out.outcome = out.keep.ok() ? ReplacedContent::Outcome::Kept : ReplacedContent::Outcome::NotKept;
  return out;
}

}  // namespace kve
