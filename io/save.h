// Checked, durable and atomic whole-file writes shared by the item and the
// character files, by the editor and by kvetool.
//
// A save writes a temporary file of its own in the target's folder, puts its
// bytes on the disk and only then renames it over the target, so that at any
// moment the target is either the whole old file or the whole new one: after
// a crash, a power cut or a kill, and while another program saves the same
// file. save_posix.cpp and save_windows.cpp hold the two systems' ways; this
// header stays portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system_error.h"

namespace kve {

enum class WriteResult : std::uint8_t {
  Ok,
  CannotCreate,       // the file could not be created (missing or read-only folder, read-only file, ...)
  WriteFailed,        // a short write, a failed flush or close, or the final replace failed
  PermissionsFailed,  // the new file could not be given the old file's permissions or owner
};

// What a save did.
struct SaveResult {
  WriteResult result = WriteResult::Ok;
  // The system's reason for the step that failed; none when nothing failed
  // or the failure was the save's own decision (a read-only target).
  SystemError error;
  // Empty, except when the target's old file is gone and the new content
  // could not be moved into its place: the whole new content is then kept
  // under this name, for the user to find.
  std::filesystem::path keptAt;
  // True when the failure came after the new content was put in place: the
  // target holds the new file, but the folder could not be flushed, so the
  // change may not survive a power cut (POSIX).
  bool inPlace = false;
  // Empty, except when a failed save's temporary file could not be removed:
  // it is left under this name.
  std::filesystem::path leftTemp{};
  bool ok() const { return result == WriteResult::Ok; }
};

// Every temporary file of a save is named "<prefix><process>-<random>" and
// lives in the target's folder until the rename; a file of that name that is
// left over (its save was killed) is never read, reused or written through.
// The prefix names the program that made it, so that two programs sharing a
// folder never take each other's files for their own: kve's process numbers
// are Windows ones, even under Wine on Linux, and say nothing about the
// processes of the Linux system that kvetool runs on.
inline constexpr std::string_view kEditorTempPrefix = ".kve-save-";    // kve.exe (Windows)
inline constexpr std::string_view kToolTempPrefix = ".kvetool-save-";  // kvetool (POSIX)
#ifdef _WIN32
inline constexpr std::string_view kSaveTempPrefix = kEditorTempPrefix;
#else
inline constexpr std::string_view kSaveTempPrefix = kToolTempPrefix;
#endif

// Writes `parts` one after another to a new temporary file beside the file
// `target` names and renames it over that file only when everything was
// written and flushed; then the folder is flushed too (POSIX). On failure the
// old file is left whole and the temporary file is removed.
//
// - Only a regular file is replaced. A device, a named pipe or a socket that
//   exists is written into as a stream (no temporary file, no rename); a
//   folder is refused (WriteFailed, EISDIR). A replaced file is a new file:
//   other hard links to the old one keep the old content.
// - A symbolic link is written through: the file it points to is replaced,
//   the link stays a link.
// - A failed flush of the folder after the rename fails the save with
//   `inPlace` set (a file system that cannot flush folders stays silent).
// - What a killed save or batch of this program left in the target's folder
//   (a temporary file or a staging folder under kSaveTempPrefix) is removed,
//   but only once it is proved dead: the process its name gives is gone,
//   and the lock that every living save holds on it can be taken at once.
//   Anything else, the other program's files among them, is left alone
//   (POSIX; on Windows nothing is removed).
// - A read-only target is refused (CannotCreate).
// - A replaced file keeps its permissions (on POSIX its owner, group and
//   mode; on Windows its attributes and access list); when they cannot be
//   given to the new file the save fails (PermissionsFailed) and the old file
//   stays.
SaveResult writeFileAtomically(const std::filesystem::path& target,
                               std::span<const std::span<const std::uint8_t>> parts);

namespace save_detail {
// A batch's staging folder in one target folder (POSIX).
struct StagingFolder {
  std::filesystem::path path;
  int lock = -1;  // the descriptor that holds its lock until it is removed, and names files in it
  std::uint64_t process = 0;  // the process number in its name and in the names of its files
};
// A path as the system spells it, kept as plain text: a batch holds one of
// each kind for every file it stages, and a path object would also hold
// each of its parts.
using PathText = std::filesystem::path::string_type;
// One save of a batch, from stage() to commit().
struct StagedSave {
  PathText temp;  // empty once settled
  PathText file;
  SaveResult result;
  PathText folder{};  // the file's folder
  int stagedIn = -1;  // the descriptor of the staging folder that holds `temp` (POSIX)
};
}  // namespace save_detail

// Many saves made durable together, for a command that writes many files at
// once. Each staged file is written to a temporary file of its own at once;
// commit() puts all of them on the disk with one flush of their file system,
// only then renames each over its target, and flushes each folder once. While
// files are still being staged, the file system is already being flushed in
// the background, so that the flush at commit finds little left to write. Every
// file keeps the guarantees of writeFileAtomically: it is replaced whole or
// not at all, and a failure leaves its old file as it was. On POSIX the
// temporary files wait in one staging folder "<prefix><process>-<random>"
// per target folder, locked for as long as the batch lives, so that a killed
// batch leaves one item in each folder, which a later save there removes. On
// Windows each file is saved on its own when it is staged.
class SaveBatch {
 public:
  SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
  // Removes the temporary files of saves that were staged but not committed.
  ~SaveBatch();

  // Writes the temporary file of one save. Ok when staged: the target itself
  // changes only at commit(). Otherwise the failure, and nothing is left.
  SaveResult stage(const std::filesystem::path& target, std::span<const std::span<const std::uint8_t>> parts);
  // Makes every staged save final; the results in the order of staging.
  std::vector<SaveResult> commit();

  // A staging folder that commit() could not remove, with the system's
  // reason: it stays in its target's folder under its own name (POSIX).
  struct LeftFolder {
    std::filesystem::path path;
    SystemError error;
  };
  const std::vector<LeftFolder>& leftFolders() const { return leftFolders_; }

 private:
  std::deque<save_detail::StagedSave> staged_;  // never moved as it grows
  struct EarlyFlush;  // the background flush, where there is one
  std::unique_ptr<EarlyFlush> early_;
  // The staging folder in each target's folder, by that folder (POSIX).
  std::map<save_detail::PathText, save_detail::StagingFolder> stagingFolders_;
  std::vector<LeftFolder> leftFolders_;
};

namespace save_detail {
// Tries at a free temporary name before a save gives up.
inline constexpr int kNameAttempts = 64;
}  // namespace save_detail

}  // namespace kve
