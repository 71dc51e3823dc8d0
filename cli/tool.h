// kvetool's own pieces over the item model: reading whole item and character
// files, the failures it reports, slot names, field assignments, texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "character.h"
#include "item_file.h"
#include "item_lists.h"
#include "item_record.h"

namespace kvetool {

// What the tool's exit code says.
enum ExitCode : int {
  kExitOk = 0,
  kExitUsage = 1,  // the command line asks for something impossible
  kExitRead = 2,   // an input file could not be read
  kExitWrite = 3,  // the output could not be written; the old file is whole
};

inline constexpr std::string_view kExitCodesHelp =
    "Exit codes:\n"
    "  0  success\n"
    "  1  bad command line: unknown command or option, missing argument, unknown\n"
    "     file extension, unknown field, bad value, slot out of range\n"
    "  2  an input file could not be read: missing, unreadable, too short, or not\n"
    "     the JSON that show --json writes\n"
    "  3  the output could not be written (any existing file is left as it was)\n"
    "On any failure one line on stderr names the file and the reason, and no file\n"
    "is written or changed.";

// A failure the user caused: one line for stderr and the exit code.
struct Failure {
  int code;
  std::string message;
};
[[noreturn]] void fail(int code, std::string message);
[[noreturn]] void failFile(int code, const std::filesystem::path& file, std::string_view reason);

// ---- files ---------------------------------------------------------------

// The format a file name's final extension names; fails with kExitUsage when
// it names no item file (character files are not item files).
kve::ItemFileFormat itemFormatOf(const std::filesystem::path& path);
bool isCharacterFile(const std::filesystem::path& path);
// "KVC" or "CHA" in upper case, for a character file name.
std::string characterExtension(const std::filesystem::path& path);

// Every byte of a file; fails with kExitRead naming the reason.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);

// An item file as it lies on disk: the header in front of the record, the
// record, and whatever follows it (the KVE trailer, or more).
struct ItemFile {
  kve::ItemFileFormat format;
  std::vector<std::uint8_t> header;
  kve::ItemRecord record;
  std::vector<std::uint8_t> trailer;

  // The file's bytes again, with the current record.
  std::vector<std::uint8_t> bytes() const;
};
// Reads an item file through the model's reader (no header test, as the
// editor's Open command); fails with kExitRead when it is missing or short.
ItemFile readItem(const std::filesystem::path& path);

// A character file as it lies on disk, every byte of it: kvetool writes back
// the whole file with only the slot changed, whatever its length.
struct CharacterFile {
  std::vector<std::uint8_t> bytes;

  kve::ItemRecord slotItem(int slot) const;
  // Replaces the slot's 368-byte item record; its 4-byte trailer stays.
  void setSlotItem(int slot, const kve::ItemRecord& item);
  bool hasMagic() const;
};
// Reads a character file; it must hold at least what a save writes.
CharacterFile readCharacter(const std::filesystem::path& path);

// Writes through the model's checked, atomic writes; fails with kExitWrite.
void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeItem(const std::filesystem::path& path, kve::ItemFileFormat format,
               const kve::ItemRecord& record, std::int32_t trailer);
std::string_view writeFailureReason(kve::WriteResult r);

// ---- slots ---------------------------------------------------------------

// A slot number 0..54 or a menu label: "Inventory 14", "inv14", "belt1",
// "equip3", "equipment 3", in any letter case. Fails with kExitUsage.
int parseSlot(std::string_view text);

// ---- fields --------------------------------------------------------------

// The field of the record with this name (any letter case); fails with
// `code` listing the names.
kve::Field fieldNamed(std::string_view name, int code = kExitUsage);

struct Assignment {
  kve::Field field;
  std::string value;
};
// "FIELD=VALUE"; fails with kExitUsage.
Assignment parseAssignment(std::string_view text);

// Puts a value given as text into a field, as `set` takes it: numbers in
// decimal or 0x hex, list entries by their text, names as text, the mana and
// life bonuses in the units the form shows unless `raw`. Nothing changes
// when the value is refused: the failure carries `code` and the reason.
// Returns a note for stderr when the value is taken but no list entry
// carries it, or an empty string.
std::string assign(kve::ItemRecord& record, kve::Field field, std::string_view value, bool raw,
                   int code = kExitUsage);

// Puts a value given as text into the field of one list (an ability byte, for
// example): a number that fits the list's width, or an entry by its text.
// `what` names it in the failure, which carries `code`. Returns a note as
// `assign` does.
std::string assignEntry(kve::ItemRecord& record, const kve::ItemList& list, std::string_view value,
                        std::string_view what, int code = kExitUsage);

// ---- texts ---------------------------------------------------------------

// Names are 8-bit text in the Western Windows code page; the terminal and
// JSON speak UTF-8.
std::string nameToUtf8(std::string_view bytes);
// UTF-8 to 8-bit text; nullopt when a character has no 8-bit code. Text that
// is not UTF-8 at all is taken as 8-bit text already.
std::optional<std::string> nameFromUtf8(std::string_view text);

std::string toHex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex);

// What a list shows for a value: the entry's text, or why it shows none.
struct EntryDescription {
  bool hasEntry;
  std::string text;  // the entry, or the reason there is none
};
EntryDescription describeEntry(const kve::ItemList& list, std::uint32_t value);
// The four ability lists, byte 216 first.
std::span<const kve::ItemList* const> abilityLists();

}  // namespace kvetool
