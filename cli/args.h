// kvetool's command line: one scheme for every command. Files are named
// plainly ("-" is standard input or output), --slot names a slot, -o names
// the output, --format says what an input is when its name does not, --to
// what to write when the output's name does not.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace kvetool {

enum Option : unsigned {
  kOptJson = 1,
  kOptSlot = 2,
  kOptOutput = 4,
  kOptFormat = 8,
  kOptTo = 16,
  kOptRaw = 32,
  kOptTwoSlots = 64,  // --slot may be given twice
  // Not an option: the words after CHAR may be slots (move CHAR FROM TO,
  // extract CHAR SLOT OUT), so the completion offers slots there: two with
  // kOptTwoSlots, else one.
  kOptSlotWords = 128,
  kOptQuiet = 256,      // every command takes it
  kOptRecursive = 512,
  kOptKeepVersions = 1024,  // a replaced file's old content goes into the store
  kOptStore = 2048,
  kOptShowVersion = 4096,
  kOptExtractVersion = 8192,
};

struct Args;
class Files;

// One row per command: what runs it, what it takes, and its help.
struct CommandInfo {
  std::string_view name;
  int (*run)(const Args& args, Files& files);
  unsigned options;
  std::string_view usage;    // the lines after "Usage: "
  std::string_view summary;  // one line for kvetool --help
  // What kvetool COMMAND --help adds; "{formats}", "{character formats}" and
  // "{new formats}" in it stand for those lists of the formats' names.
  std::string_view details;
  // The help's line on exit codes: diff and check answer with 1.
  std::string_view exitCodes = kExitCodesLine;
};
const CommandInfo* commandNamed(std::string_view name);
// Every command, in the order of the help.
std::span<const CommandInfo> commands();

struct OptionName {
  std::string_view name;
  Option option;
  bool takesValue;
  // Taken by every command, before the command's name as well as after it.
  bool everyCommand = false;
};
// Every option's spellings, with the command flag each stands for.
std::span<const OptionName> optionNames();
// The text about file formats and slots that every help carries.
std::string formatsHelp();

struct Args {
  const CommandInfo* command = nullptr;
  std::vector<std::string> positionals;
  std::vector<std::string> slots;
  std::optional<std::string> output, format, to;
  std::optional<std::string> store, showVersion, extractVersion;
  bool json = false, raw = false, help = false;
  bool quiet = false, recursive = false, keepVersions = false;
};

// What the command line asks for; fails with kExitUsage. `args.command` stays
// null for kvetool --help and --version, which set `help` or return the
// version text in `version`.
Args parseArgs(const std::vector<std::string>& argv, std::string& version);

std::string topHelp();
std::string commandHelp(const CommandInfo& command);
// What kvetool COMMAND --help says between the usage and the formats: the
// command's own text, then the options that every command takes where they
// change what it does.
std::string commandDetails(const CommandInfo& command);
// What kvetool --help says about every command, after the list of commands.
std::string topHelpBody();
// The fields of the record as set --help lists them: name, then the form's label.
std::string fieldsHelp();

}  // namespace kvetool
