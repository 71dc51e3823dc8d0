// The player's store of kept versions: every time kve or kvetool replaces a
// file (when asked to keep versions), the content it replaces goes into the
// store first, so that an item lost to a save can be taken back.
//
// A store is a folder of one folder per file. Each file's folder is named
// after the file ("<readable part of its name>-<16 hex digits of a hash of
// its identity>"), holds the identity in "path.txt" and one file per
// version, named by the UTC time it was replaced:
//
//   <store>/hero.KVC-3fa0c1d2e4b5a697/path.txt          /home/u/saves/hero.KVC
//   <store>/hero.KVC-3fa0c1d2e4b5a697/20261213T181700.123Z-000000.KVC
//
// Every version and every path record is written through the atomic save,
// so it is whole or not there; a temporary file that a killed write left
// behind is never listed, and the save's own rules for leftovers apply.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bounded_read.h"
#include "system_error.h"

namespace kve {

// How much a store holds: at most `maxPerFile` versions of one file and
// `maxBytes` of versions in all, the oldest dropped first (for the bytes,
// the oldest of the whole store).
struct VersionBounds {
  std::size_t maxPerFile = 100;
  std::uint64_t maxBytes = 50ull * 1000 * 1000;
};

using VersionTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

struct KeptVersion {
  VersionTime replaced;  // when the content was replaced (UTC, to the millisecond)
  std::uint64_t size = 0;
  std::filesystem::path path;  // the version's file in the store
};

// Which step of keeping a version failed.
enum class KeepStep : std::uint8_t {
  None,         // nothing failed
  StoreFolder,  // the store's folder could not be made (or is no folder)
  FileFolder,   // the file's folder in the store could not be made or read
  PathRecord,   // the file's identity could not be recorded in (or read from) its folder
  OtherFile,    // the folder for this file records another file's path
  Version,      // the version itself could not be written
  TooLarge,     // the content alone is more than the store may hold (or it may hold none)
  Identity,     // the file's name gives no identity (not an absolute path)
};

struct KeepResult {
  KeepStep failed = KeepStep::None;
  SystemError error;            // the system's reason, when it gave one
  std::filesystem::path at;     // the folder or file the failed step was about
  std::filesystem::path kept;   // the version written, on success
  std::size_t dropped = 0;      // old versions dropped to stay within the bounds
  // An old version that should have been dropped but could not be: the
  // store is then over its bound until a later keep drops it.
  std::filesystem::path notDropped;
  SystemError dropError;
  bool ok() const { return failed == KeepStep::None; }
};

// Keeps `replaced`, the content that a save of `file` is about to replace,
// as a version replaced at `when`, then drops the oldest versions beyond
// `bounds`. Never throws for a failure of the file system: the result says
// which step failed, where and why, and the caller's save goes on.
KeepResult keepVersion(const std::filesystem::path& store, const std::filesystem::path& file,
                       std::span<const std::uint8_t> replaced, VersionTime when, const VersionBounds& bounds = {});

// What became of the content a save of a file replaces.
struct ReplacedContent {
  enum class Outcome : std::uint8_t {
    NothingReplaced,  // no file was there, it is no regular file, or it holds the new bytes already
    Kept,             // kept as a version (`keep`)
    NotRead,          // the file could not be read (`readError`)
    TooLarge,         // the file is larger than the store may hold
    NotKept,          // keeping failed (`keep` says which step and why)
  };
  Outcome outcome = Outcome::NothingReplaced;
  SystemError readError;
  KeepResult keep;
  // True when a save goes on to replace content that no version holds.
  bool lost() const { return outcome == Outcome::NotRead || outcome == Outcome::TooLarge || outcome == Outcome::NotKept; }
};

// Before a save of `newBytes` to `file`: keeps what the file holds now as a
// version in `store` when it differs from `newBytes`. The save goes on
// whatever this gives.
ReplacedContent keepReplacedContent(const std::filesystem::path& store, const std::filesystem::path& file,
                                    std::span<const std::uint8_t> newBytes, VersionTime when,
                                    const VersionBounds& bounds = {});

struct VersionList {
  bool ok = false;               // false: the file's folder exists but cannot be read
  SystemError error;
  std::filesystem::path folder;  // the file's folder in the store (it may not exist)
  std::vector<KeptVersion> versions;  // newest first; empty when none is kept
};

// The versions of `file` kept in `store`, newest first.
VersionList listVersions(const std::filesystem::path& store, const std::filesystem::path& file);

// The bytes of a kept version, never more than `limit` (FirstBytes says
// whether more followed and why a read failed).
FirstBytes readVersion(const KeptVersion& version, std::size_t limit);

// The store kve and kvetool use when none is named: on Linux
// $XDG_STATE_HOME/kve/versions or ~/.local/state/kve/versions, on Windows
// the user's local application data folder and kve\versions. Nothing when
// the system does not say where that is.
std::optional<std::filesystem::path> defaultVersionStore();

// ---- the parts that work on names alone ---------------------------------------

// A file's identity: its absolute path, normalised (separators as "/", no
// "." or ".." parts, no repeated separators), as UTF-8. A path on Wine's
// drive Z: ("Z:\home\u\hero.KVC"), which stands for the Linux root, has the
// identity of the Linux path it stands for ("/home/u/hero.KVC"), so that
// kve under Wine and kvetool on Linux find the same versions. Other drive
// letters are given in capitals; nothing else changes case. Nothing for a
// path that is not absolute.
std::optional<std::string> identityOfPath(std::string_view absolutePath);
// The identity of `file` as this program names it (made absolute first; on
// Windows, a file that is there by the name the system gives it, so that
// "c:\games\HERO.kvc" and "C:\Games\hero.KVC" are one file).
std::optional<std::string> fileIdentity(const std::filesystem::path& file);
// The name of the file's folder in the store: "<readable part>-<hash>".
std::string storeFolderName(std::string_view identity);
// The name of a version replaced at `when`, `counter` apart from others of
// the same millisecond, with the (sanitised) extension of `identity`.
std::string versionFileName(VersionTime when, unsigned counter, std::string_view identity);
// The time and counter a version's name records; nothing for any other name.
struct VersionName {
  VersionTime replaced;
  unsigned counter = 0;
};
std::optional<VersionName> parseVersionFileName(std::string_view name);

// The name of the record of a file's identity inside its folder.
inline constexpr std::string_view kPathRecordName = "path.txt";

}  // namespace kve
