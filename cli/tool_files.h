// The files one run of kvetool reads and writes: items and characters read
// through the model's one parse, their bytes again for a write back,
// standard input and output, and atomic writes through the file-system unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "character.h"
#include "failure.h"
#include "formats.h"
#include "item_file.h"
#include "save.h"

namespace kvetool {

// Bytes kvetool keeps after an item's record or after a character's 21244
// bytes; a file with more is shown (what follows is counted) but not
// written back.
inline constexpr std::size_t kKeepAfterLimit = 65536;
// The largest JSON that from-json reads: show --json never writes more.
inline constexpr std::size_t kJsonSizeLimit = 1 << 20;

using ItemFile = kve::ItemFileContents;

// The file's bytes again, with its current record: only when every byte after
// the record was kept, else fails with kExitRead.
std::vector<std::uint8_t> itemBytes(std::string_view name, const ItemFile& file);

// A character file: its first 21244 bytes and at most `keepAfter` of those
// that follow.
struct CharacterFile {
  std::string extension;  // "KVC" or "CHA"
  kve::CharacterContents contents;

  kve::ItemRecord slotItem(int slot) const;
  std::uint32_t slotTrailer(int slot) const;
  // Whether the slot holds no item: its 368-byte item record is all zero,
  // whatever its 4-byte trailer holds (a cleared slot keeps its trailer).
  bool slotItemIsEmpty(int slot) const;
  // Replaces the slot's 368-byte item record; its 4-byte trailer stays.
  void setSlotItem(int slot, const kve::ItemRecord& item);
  bool hasMagic() const;
};
// Every byte of the character as read, with its changed slots; fails with
// kExitRead when bytes after it were not kept.
std::vector<std::uint8_t> characterBytes(std::string_view name, const CharacterFile& file);

// The files one run of kvetool reads and writes, through the file-system
// unit: standard input, which is read once, and the outputs, which while a
// batch is open are staged and made final together.
class Files {
 public:
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // An item file read with at most `keepAfter` bytes after its record kept;
  // fails with kExitRead naming the reason.
  ItemFile readItem(std::string_view name, kve::ItemFileFormat format, std::size_t keepAfter);
  CharacterFile readCharacter(std::string_view name, const FileFormat& format, std::size_t keepAfter);
  // The text of a JSON file of at most kJsonSizeLimit bytes; fails with kExitRead.
  std::string readJsonText(std::string_view name);

  // Writes a whole output: "-" to standard output, a path through the
  // checked, atomic save. Fails with kExitWrite.
  // With versions kept (keepVersionsIn), the content a write replaces goes
  // into the store first; a failure to keep it is said on stderr and the
  // write goes on.
  void write(std::string_view name, std::span<const std::uint8_t> bytes);
  // From here on, every write that replaces a file with other bytes keeps the
  // file's old content as a version in `store` (cli/versions.cpp).
  void keepVersionsIn(const std::filesystem::path& store);
  // Puts text out on standard output at once; fails with kExitWrite and the
  // system's reason. Once that has failed, every later text fails as well,
  // with the same reason: what a failed stream takes may be lost unseen.
  void print(std::string_view text);
  bool printFailed() const { return stdoutError_ != 0; }

  // From here on, writes are staged: one flush of the disk for all of them
  // at commitBatch() instead of one each, every file still written whole or
  // not at all. What is not committed is dropped.
  void openBatch();
  // Makes the staged writes final; a failure for each file that could not be.
  std::vector<Failure> commitBatch();
  // What the last commitBatch() left behind that is no file's failure: a
  // staging folder it could not remove, one line each for stderr.
  const std::vector<std::string>& leftBehind() const { return leftBehind_; }

 private:
  kve::FirstBytes readFirstBytes(std::string_view name, std::size_t limit);
  void keepReplaced(std::string_view name, std::span<const std::uint8_t> bytes);

  std::optional<std::filesystem::path> versionStore_;

  bool stdinTaken_ = false;
  int stdoutError_ = 0;  // the first failure of standard output
  struct Batch {
    kve::SaveBatch saves;
    std::vector<std::string> names;  // of the staged files, in order
  };
  std::optional<Batch> batch_;
  std::vector<std::string> leftBehind_;
};

// Fails with kExitWrite when the output is a folder.
void refuseFolderOutput(std::string_view name);
std::string writeFailureReason(const kve::SaveResult& r);
// "standard output could not be written (REASON)" for the system's error
// number `error` of the write or flush that failed.
std::string standardOutputFailure(int error);
// The system's reason in brackets, or nothing when there is none.
std::string reasonText(kve::SystemError error);

}  // namespace kvetool
