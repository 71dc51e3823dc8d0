// kvetool's own pieces over the item model: failures and exit codes, the
// files it reads and writes, field values given as text, and texts.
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
#include "item_file.h"
#include "save.h"
#include "item_lists.h"
#include "item_record.h"

namespace kvetool {

// What the tool's exit code says. With several files, the worst failure
// counts: 3 over 2 over 1.
enum ExitCode : int {
  kExitOk = 0,
  kExitUsage = 1,    // the command line asks for something impossible
  kExitDiffers = 1,  // diff: the two items differ (its own failures are 2 or more)
  kExitFound = 1,    // check: something was found (its own failures are 2 or more)
  kExitRead = 2,     // an input file could not be read
  kExitWrite = 3,    // the output could not be written; the old file is whole
};

// Bytes kvetool keeps after an item's record or after a character's 21244
// bytes; a file with more is shown (what follows is counted) but not
// written back.
inline constexpr std::size_t kKeepAfterLimit = 65536;
// The largest JSON that from-json reads, and the deepest nesting: show --json
// never writes more than either.
inline constexpr std::size_t kJsonSizeLimit = 1 << 20;
inline constexpr int kJsonDepthLimit = 8;

// The exit codes, once, in kvetool --help; each command's help names them
// in one line.
inline constexpr std::string_view kExitCodesHelp =
    "Exit codes:\n"
    "  0  success (diff: the two items are the same; check: nothing was found)\n"
    "  1  bad command line: unknown command or option, missing argument, unknown\n"
    "     file extension, unknown field, bad value, slot out of range; a change the\n"
    "     character does not allow: move onto a filled slot, move or copy from an\n"
    "     empty one\n"
    "     (diff: the two items differ; check: something was found; their bad\n"
    "     command lines exit with 2)\n"
    "  2  an input file could not be read: missing, unreadable, a folder (ls and\n"
    "     check take folders, and say so of one they cannot read), too short, too\n"
    "     much after the record to write it back, or not the JSON that show --json\n"
    "     writes\n"
    "  3  the output could not be written: a folder, a missing folder, a read-only\n"
    "     file, no space or quota left, an I/O error (any existing file is left as\n"
    "     it was; if the new file is in place but could not be flushed to the\n"
    "     disk, the message says so)\n"
    "On any failure one line on stderr names the file and the reason, with the\n"
    "system's own words where it gave one. With several files each is done\n"
    "wholly or not at all, a summary line follows the failures, and the worst\n"
    "failure gives the code (3 over 2 over 1).";
inline constexpr std::string_view kExitCodesLine =
    "Exit codes: 0 success, 1 bad command line, 2 unreadable input, 3 output not\n"
    "written (see kvetool --help).";
inline constexpr std::string_view kDiffExitCodesLine =
    "Exit codes: 0 the same, 1 they differ, 2 a bad command line or an unreadable\n"
    "input (see kvetool --help).";
inline constexpr std::string_view kCheckExitCodesLine =
    "Exit codes: 0 nothing found, 1 something found, 2 a bad command line or an\n"
    "unreadable input, 3 output not written (see kvetool --help).";

// A failure the user caused: one line for stderr and the exit code.
struct Failure {
  int code;
  std::string message;
  // The file's new content is in place; only its folder could not be flushed
  // to the disk. A summary counts such files apart from those that failed.
  bool inPlace = false;
};
[[noreturn]] void fail(int code, std::string message);

// "FILE: reason", the file name made printable.
[[noreturn]] void failFile(int code, std::string_view file, std::string_view reason);

// ---- texts ---------------------------------------------------------------

// A user's text inside a message: in double quotes, with quotes, backslashes,
// control characters and bytes that are not UTF-8 escaped, so that a message
// stays one line whatever it echoes.
std::string echo(std::string_view text);
// A file name for a message: as given, control characters and bytes that are
// not UTF-8 escaped.
std::string printable(std::string_view text);

// Names are 8-bit text in the Western Windows code page; the terminal and
// JSON speak UTF-8. The five bytes the code page leaves undefined stand for
// the control characters of the same number.
std::string nameToUtf8(std::string_view bytes);
// UTF-8 to 8-bit text; nullopt when a character has no 8-bit code. Text that
// is not UTF-8 at all is taken as 8-bit text already.
std::optional<std::string> nameFromUtf8(std::string_view text);
// A name for the terminal: in double quotes, the code page's control bytes
// (below 0x20, 0x7F and the five undefined ones) as \xNN, quotes and
// backslashes escaped.
std::string quotedName(std::string_view bytes);

std::string toHex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex);
std::string hexCode(std::uint32_t v, int digits = 2);

// ---- files -----------------------------------------------------------------

// What a name on the command line holds, by its final extension or by
// --format; "-" is standard input or output.
struct FileFormat {
  bool character = false;
  kve::ItemFileFormat item = kve::ItemFileFormat::Kve;  // when !character
  std::string extension;                                // upper case: "KVE", ..., "KVC", "CHA"
};
std::optional<FileFormat> formatNamed(std::string_view extension);
std::optional<FileFormat> formatOfName(std::string_view name);
// The format of an input or output: its name's, or `given` (--format or
// --to) for "-" and for names whose extension says nothing. Fails with
// kExitUsage.
FileFormat formatOf(std::string_view name, const std::optional<FileFormat>& given, std::string_view option);
bool isStdio(std::string_view name);
// What messages call an input: "standard input" for "-", else its name.
std::string displayName(std::string_view name);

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

// ---- slots ---------------------------------------------------------------

// A slot number 0..54 or a menu label: "Inventory 14", "inv14", "belt1",
// "equip3", "equipment 3", in any letter case. Fails with kExitUsage.
int parseSlot(std::string_view text);

// ---- fields and values -----------------------------------------------------

// What an assignment can name: a field of the record, or one of the four
// ability bytes ("abilityFlags.216" .. "abilityFlags.219").
struct Target {
  std::string name;
  const kve::FieldInfo* field = nullptr;  // null for an ability byte
  const kve::ItemList* list = nullptr;    // the list that edits it, if any
  std::uint16_t offset = 0;
  std::uint8_t width = 0;
};
std::optional<Target> targetNamed(std::string_view name);
// Fails with `code` listing the names.
Target targetOrFail(std::string_view name, int code);
// The four ability lists, byte 216 first, and their names.
std::span<const kve::ItemList* const> abilityLists();
std::string abilityName(const kve::ItemList& list);

// A value as the user gave it: text from the command line or a JSON text, or
// a JSON number.
struct ValueInput {
  std::optional<std::int64_t> number;  // a JSON number: the value itself
  std::string text;
};

// One assignment, checked once and then put into any number of records
// through the record's own accessors: a name's text, or a value stored at
// the field's width, or into one ability byte.
struct Change {
  std::string target;
  const kve::FieldInfo* field = nullptr;  // null for an ability byte
  std::uint16_t abilityByte = 0;          // which one, for an ability byte
  std::optional<std::string> name;        // a name's 8-bit text, without its NUL
  std::uint32_t value = 0;                // otherwise the value stored
  std::string note;                       // for stderr: no list entry carries the value
};
// Checks a value for a target: numbers in decimal or 0x hex (list fields take
// 0x codes or entry texts, and a bare decimal only where it reads the same in
// hex), names as text, the mana and life bonuses in the form's units unless
// `raw`. Fails with `code` and the reason.
Change resolve(const Target& target, const ValueInput& value, bool raw, int code);
void apply(kve::ItemRecord& record, const Change& change);
// "FIELD=VALUE" checked; fails with kExitUsage.
Change parseAssignment(std::string_view text, bool raw);
// True for an argument that reads as FIELD=VALUE.
bool looksLikeAssignment(std::string_view text);

// What a list shows for a value: the entry's text, or why it shows none.
struct EntryDescription {
  bool hasEntry;
  std::string text;  // the entry, or the reason there is none
};
EntryDescription describeEntry(const kve::ItemList& list, std::uint32_t value);
// The name of a field that a list edits, or of an ability byte.
std::string listName(const kve::ItemList& list);

}  // namespace kvetool
