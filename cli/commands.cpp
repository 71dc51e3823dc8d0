// The commands of kvetool. Each checks the whole command line first, then
// does each file wholly or not at all.
#include "commands.h"

#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <system_error>

#include "folder.h"
#include "formats.h"
#include "json_input.h"
#include "report.h"
#include "text.h"
#include "values.h"

namespace kvetool {

namespace {

namespace fs = std::filesystem;

}  // namespace

void refuseTwoStdin(const std::vector<std::string>& names) {
  if (std::count(names.begin(), names.end(), "-") > 1)
    fail(kExitUsage, "\"-\" (standard input) is named more than once");
}

bool isFolder(const std::string& name) {
  std::error_code ec;
  return !isStdio(name) && std::filesystem::is_directory(std::filesystem::path(name), ec);
}

int finish(int code) {
  const bool reported = std::ferror(stdout) != 0;
  if (std::fflush(stdout) == 0) return code;
  if (!reported) printError(standardOutputFailure(errno));
  return kExitWrite;
}

namespace {

// The line after the failures of several files: how many failed, and how
// many have their new content in place but not flushed to the disk, in the
// words of their own lines.
std::string summary(int failed, int inPlace, std::size_t files) {
  const std::string of = " of " + std::to_string(files) + " files";
  std::string line;
  if (failed > 0) line = std::to_string(failed) + of + " failed";
  if (failed > 0 && inPlace > 0) line += "; ";
  if (inPlace > 0)
    line += std::to_string(inPlace) + of + ": the new content is in place, but the folder could not be flushed to the disk";
  return line;
}

std::string count(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// What a command that writes files did, for the one line on stderr after its
// work: for one input what changed and where it went, for several how many
// files were written.
class Report {
 public:
  explicit Report(bool quiet) : quiet_(quiet) {}

  // `input` was written to `output` ("-": standard output, the same name: in
  // place); `what` says what changed ("Inventory 3 moved to Equipment 1").
  void written(const std::string& input, const std::string& output, const std::string& what) {
    if (++written_ > 1) return;  // only the line of a single input is ever shown
    line_ = printable(displayName(input)) + ": " + what;
    if (output != input || isStdio(output))
      line_ += ", written to " + (isStdio(output) ? std::string("standard output") : printable(output));
  }
  // The input changed nothing and was not written back; a note said so.
  void leftAsItWas() { ++unchanged_; }

  bool quiet() const { return quiet_; }
  // The line for one input: what was done and where it went, or nothing
  // when it was not written.
  std::string oneInput() const { return written_ == 1 ? line_ : ""; }
  // The line for several: how many were written (less `notCommitted`, whose
  // staged writes failed at the end) and how many left as they were. After
  // failures it goes behind their count ("1 of 4 files failed; 3 written")
  // and says only what was done at all.
  std::string severalInputs(int notCommitted, bool afterFailures) const {
    const int n = written_ - notCommitted;
    if (!afterFailures)
      return count(n, "file", "files") + " written" + (unchanged_ ? ", " + std::to_string(unchanged_) + " unchanged" : "");
    std::string out = n > 0 ? std::to_string(n) + " written" : "";
    if (unchanged_ > 0) out += (out.empty() ? "" : ", ") + std::to_string(unchanged_) + " unchanged";
    return out;
  }

 private:
  bool quiet_;
  int written_ = 0, unchanged_ = 0;
  std::string line_;
};

// Runs `work` for each name; a failure ends that name's work only. Returns
// the worst exit code, after a summary when several names were given. A
// command that writes files gives its `report`, which then says what was
// written in the last line.
template <class Work>
int forEach(Files& files, const std::vector<std::string>& names, Work work, const Report* report = nullptr) {
  int worst = kExitOk, failed = 0, inPlace = 0, notCommitted = 0;
  // Several files are written in one batch, made final at the end.
  if (names.size() > 1) files.openBatch();
  for (const auto& name : names) {
    try {
      work(name);
      continue;
    } catch (const Failure& f) {
      printError(f.message);
      worst = worse(worst, f.code);
      ++(f.inPlace ? inPlace : failed);
    } catch (const std::bad_alloc&) {
      printError(printable(name) + ": not enough memory");
      worst = worse(worst, kExitUnexpected);
      ++failed;
    }
  }
  for (const Failure& f : files.commitBatch()) {
    printError(f.message);
    worst = worse(worst, f.code);
    ++(f.inPlace ? inPlace : failed);
    ++notCommitted;
  }
  for (const std::string& line : files.leftBehind()) printError(line);
  const bool sayDone = report && !report->quiet();
  if (names.size() > 1 && failed + inPlace > 0) {
    const std::string done = sayDone ? report->severalInputs(notCommitted, true) : "";
    printError(summary(failed, inPlace, names.size()) + (done.empty() ? "" : "; " + done));
  } else if (sayDone) {
    const std::string done = names.size() == 1 ? report->oneInput() : report->severalInputs(notCommitted, false);
    if (!done.empty()) printError(done);
  }
  return finish(worst);
}

// --to for commands that write new item files: KVE or ITM.
std::optional<FileFormat> writableTo(const std::optional<std::string>& text) {
  auto to = formatOption(text, "--to");
  if (to && (to->character || !kve::formatInfo(to->item).writable))
    fail(kExitUsage, "--to " + echo(*text) + ": kvetool writes new item files as " + formatNames(Formats::Writable));
  return to;
}

void requireWritable(std::string_view name, const FileFormat& f) {
  if (f.character || !kve::formatInfo(f.item).writable)
    failFile(kExitUsage, name,
             f.character ? "is a character file, not an item file"
                         : "kvetool writes new item files as " + formatNames(Formats::Writable, ".") + " only (a ." +
                               f.extension + " file is written only back in its own format, by set or from-json)");
}

// The format of an output: its name's, or --to's; the two must not disagree.
FileFormat outputFormat(std::string_view name, const std::optional<FileFormat>& to) {
  if (!isStdio(name))
    if (const auto f = formatOfName(name)) {
      if (to && to->extension != f->extension)
        failFile(kExitUsage, name, "is a ." + f->extension + " name, but --to says " + to->extension);
      return *f;
    }
  return formatOf(name, to, "--to");
}

// The inputs and the output of a command that makes new files: "-o OUT", or
// the last of exactly two names ("convert IN OUT"). `input` names an input
// in the messages (IN, JSON).
struct InputsAndOutput {
  std::vector<std::string> inputs;
  std::string out;
};
InputsAndOutput inputsAndOutput(const Args& args, const std::string& command, const std::string& input) {
  InputsAndOutput r{args.positionals, {}};
  const std::string help = " (see kvetool " + command + " --help)";
  if (args.output) {
    r.out = *args.output;
  } else if (r.inputs.size() == 2) {
    r.out = r.inputs.back();
    r.inputs.pop_back();
  } else {
    fail(kExitUsage, command + " needs " + input + " and -o OUT" + help);
  }
  if (r.inputs.empty()) fail(kExitUsage, command + " needs " + input + help);
  refuseTwoStdin(r.inputs);
  return r;
}

int parsedSlot(const Args& args, std::size_t i = 0) { return parseSlot(args.slots.at(i)); }

// Where each input goes when -o names a folder: DIR/<name without its
// extension>.<ext> (`byStem`), or DIR/<name>. Checked before anything is
// read: the folder exists, and no two inputs land on the same file.
class FolderOutput {
 public:
  FolderOutput(const std::string& folder, const std::vector<std::string>& inputs, bool byStem)
      : inFolder_((fs::path(folder) / "").string()), byStem_(byStem) {
    if (isStdio(folder)) fail(kExitUsage, "-o - (standard output) takes one input, not several");
    if (!isFolder(folder)) {
      std::error_code ec;
      const bool exists = fs::exists(fs::symlink_status(fs::path(folder), ec));
      failFile(kExitWrite, folder,
               std::string(exists ? "is not a folder" : "does not exist") +
                   " (with several inputs, -o names an existing folder)");
    }
    std::map<std::string, std::string> taken;
    for (const auto& in : inputs) {
      if (isStdio(in)) fail(kExitUsage, "\"-\" (standard input) has no name to write into a folder");
      const auto [it, fresh] = taken.emplace(keyOf(in), in);
      if (!fresh)
        fail(kExitUsage, printable(it->second) + " and " + printable(in) + " would both be written to " +
                             printable((fs::path(folder) / keyOf(in)).string()) + (byStem_ ? ".*" : ""));
    }
  }

  std::string outputFor(const std::string& input, std::string_view extension = {}) const {
    // The folder joined with a name that is one part: the folder, ended with
    // a separator, then the name.
    std::string path = inFolder_ + keyOf(input);
    if (byStem_) path.append(".").append(extension);
    return path;
  }

 private:
  std::string keyOf(const std::string& input) const {
    const fs::path p(input);
    return (byStem_ ? p.stem() : p.filename()).string();
  }

  std::string inFolder_;  // the folder's path with a separator at its end
  bool byStem_;
};

// Writes the record of each input as a new item file: one OUT, or a folder.
// `what` says what was done, for the format written ("converted to KVE").
template <class ReadRecord, class What>
int writeNewItems(const Args& args, Files& files, const std::vector<std::string>& inputs, const std::string& out,
                  ReadRecord readRecord, What what) {
  const auto to = writableTo(args.to);
  Report report(args.quiet);
  if (inputs.size() > 1 || (to && isFolder(out))) {
    if (!to) fail(kExitUsage, "several inputs need -o DIR and --to KVE or --to ITM");
    const FolderOutput folder(out, inputs, true);
    return forEach(files, inputs, [&](const std::string& in) {
      const auto [record, trailer] = readRecord(in);
      const std::string target = folder.outputFor(in, *args.to);
      files.write(target, kve::itemFileBytes(to->item, record, trailer));
      report.written(in, target, what(to->extension));
    }, &report);
  }
  refuseFolderOutput(out);
  const auto format = outputFormat(out, to);
  requireWritable(out, format);
  return forEach(files, inputs, [&](const std::string& in) {
    const auto [record, trailer] = readRecord(in);
    files.write(out, kve::itemFileBytes(format.item, record, trailer));
    report.written(in, out, what(format.extension));
  }, &report);
}

std::string notCharacterFile() {
  return "is not a character file (character files end in " + formatNames(Formats::Character, ".") + ")";
}

FileFormat characterFormat(const std::string& name, const std::optional<FileFormat>& given) {
  const auto format = formatOf(name, given, "--format");
  if (!format.character)
    failFile(kExitUsage, name, notCharacterFile());
  return format;
}

// Where changed inputs go: in place, to OUT, or into a folder.
struct Destination {
  std::optional<std::string> out;
  std::optional<FolderOutput> folder;
};

Destination destination(const Args& args, const std::vector<std::string>& inputs) {
  Destination d;
  if (!args.output) return d;
  if (inputs.size() > 1 || (args.to && isFolder(*args.output))) {
    d.folder.emplace(*args.output, inputs, args.to.has_value());
  } else {
    refuseFolderOutput(*args.output);
    d.out = *args.output;
  }
  return d;
}

// The characters and slots of a change between slots: CHAR and the slots as
// words after it (CHAR FROM TO), or CHAR... and --slot once for each slot.
struct SlotChangeLine {
  std::vector<std::string> characters;
  std::vector<int> slots;
};

// `shapes` says what the command takes, for the message when the words do
// not fit. Two slots must be two different ones.
SlotChangeLine slotChangeLine(const Args& args, std::size_t slotCount, std::string_view shapes) {
  const std::string command(args.command->name);
  SlotChangeLine line{args.positionals, {}};
  std::vector<std::string> slotTexts = args.slots;
  if (slotTexts.empty() && line.characters.size() == slotCount + 1) {
    slotTexts.assign(line.characters.begin() + 1, line.characters.end());
    line.characters.resize(1);
  } else if (slotTexts.size() != slotCount || line.characters.empty()) {
    fail(kExitUsage, command + " needs " + std::string(shapes) + " (see kvetool " + command + " --help)");
  }
  for (const auto& text : slotTexts) line.slots.push_back(parseSlot(text));
  if (slotCount == 2 && line.slots[0] == line.slots[1])
    fail(kExitUsage, kve::slotLabel(line.slots[0]) + " is named twice: " + command + " takes two different slots");
  refuseTwoStdin(line.characters);
  return line;
}

// Reads each character, makes `change` on its image and writes every byte of
// the file back, only the changed item records different. `change` fails
// with its reason, or returns the model's answer. A character that the
// change leaves as it was gets the note `unchanged` and is not written back
// in place; an OUT is written all the same. `done` says what a change did
// ("Inventory 3 moved to Equipment 1").
template <class Change>
int changeSlots(const Args& args, Files& files, const SlotChangeLine& line, const std::string& unchanged,
                const std::string& done, Change change) {
  const auto given = formatOption(args.format, "--format");
  const auto dest = destination(args, line.characters);
  if (dest.out && !isStdio(*dest.out)) characterFormat(*dest.out, given);
  for (const auto& c : line.characters) characterFormat(c, given);
  Report report(args.quiet);
  return forEach(files, line.characters, [&](const std::string& name) {
    auto c = files.readCharacter(name, characterFormat(name, given), kKeepAfterLimit);
    const std::vector<std::uint8_t> before = c.contents.image;
    if (!change(displayName(name), std::span<std::uint8_t>(c.contents.image)))
      failFile(kExitUsage, displayName(name), "the slots could not be changed; nothing was written");
    const std::string out = dest.folder ? dest.folder->outputFor(name) : dest.out.value_or(name);
    const bool changed = c.contents.image != before;
    if (!changed) {
      printError("note: " + printable(displayName(name)) + ": " + unchanged);
      if (out == name && !isStdio(name)) {
        report.leftAsItWas();
        return;
      }
    }
    files.write(out, characterBytes(name, c));
    report.written(name, out, changed ? done : "nothing changed");
  }, &report);
}

}  // namespace

// ---- the commands, which the command table names ----------------------------

namespace command {

// ---- show ----------------------------------------------------------------------

int show(const Args& args, Files& files) {
  if (args.positionals.empty()) fail(kExitUsage, "show needs a FILE (see kvetool show --help)");
  refuseTwoStdin(args.positionals);
  const auto given = formatOption(args.format, "--format");
  const std::optional<int> slot = args.slots.empty() ? std::nullopt : std::optional<int>(parsedSlot(args));
  const bool several = args.positionals.size() > 1;
  bool firstShown = true;
  if (args.json && several) files.print("[\n");

  const int code = forEach(files, args.positionals, [&](const std::string& name) {
    const auto format = formatOf(name, given, "--format");
    std::string text;
    if (format.character) {
      const auto c = files.readCharacter(name, format, 0);
      if (args.json) text = dumpJson(slot ? slotJson(name, c, *slot) : characterJson(name, c));
      else text = slot ? slotText(name, c, *slot) : characterText(name, c);
    } else {
      if (slot) failFile(kExitUsage, name, "--slot applies to character files only");
      // Text shows the KVE trailer and counts the rest; JSON carries them.
      const std::size_t keep = args.json ? kKeepAfterLimit : kve::formatInfo(format.item).trailerLength;
      const auto item = files.readItem(name, format.item, keep);
      text = args.json ? dumpJson(itemJson(name, item)) : itemText(name, item);
    }
    if (args.json) text += several ? "" : "\n";
    if (!firstShown) text.insert(0, args.json ? ",\n" : "\n");
    firstShown = false;
    files.print(text);
  });
  // The list is closed unless standard output failed, which is said already.
  if (args.json && several && !files.printFailed()) files.print("\n]\n");
  return code;
}

// ---- convert and extract -------------------------------------------------------

int convert(const Args& args, Files& files) {
  const auto [inputs, out] = inputsAndOutput(args, "convert", "IN");
  const auto given = formatOption(args.format, "--format");
  const int trailer = args.slots.empty() ? 0 : parsedSlot(args);
  return writeNewItems(args, files, inputs, out, [&](const std::string& in) {
    const auto format = formatOf(in, given, "--format");
    if (format.character) failFile(kExitUsage, in, "is a character file: extract takes items out of characters");
    // A KVE file's trailer is read too, so that a plain file ends the read.
    const auto item = files.readItem(in, format.item, kve::formatInfo(format.item).trailerLength);
    return std::pair{item.record, trailer};
  }, [](std::string_view extension) { return "converted to " + std::string(extension); });
}

int extract(const Args& args, Files& files) {
  std::vector<std::string> inputs = args.positionals;
  std::string out, slotText;
  if (args.slots.empty() && !args.output && inputs.size() == 3) {
    out = inputs[2];  // extract CHAR SLOT OUT
    slotText = inputs[1];
    inputs.resize(1);
  } else {
    if (args.slots.empty()) fail(kExitUsage, "extract needs --slot S (see kvetool extract --help)");
    if (!args.output) fail(kExitUsage, "extract needs -o OUT (see kvetool extract --help)");
    slotText = args.slots[0];
    out = *args.output;
  }
  if (inputs.empty()) fail(kExitUsage, "extract needs CHAR (see kvetool extract --help)");
  refuseTwoStdin(inputs);
  const auto given = formatOption(args.format, "--format");
  const int slot = parseSlot(slotText);
  return writeNewItems(args, files, inputs, out, [&](const std::string& in) {
    const auto c = files.readCharacter(in, characterFormat(in, given), 0);
    // Like the editor's Export Item, the KVE trailer names the slot.
    return std::pair{c.slotItem(slot), slot};
  }, [&](std::string_view extension) { return kve::slotLabel(slot) + " extracted as " + std::string(extension); });
}

// ---- insert ----------------------------------------------------------------------

int insert(const Args& args, Files& files) {
  std::vector<std::string> characters = args.positionals;
  std::string slotText;
  if (args.slots.empty() && characters.size() == 3) {
    slotText = characters[1];  // insert CHAR SLOT ITEM
    characters.erase(characters.begin() + 1);
  } else {
    if (args.slots.empty()) fail(kExitUsage, "insert needs --slot S (see kvetool insert --help)");
    slotText = args.slots[0];
  }
  if (characters.size() < 2) fail(kExitUsage, "insert needs CHAR and ITEM (see kvetool insert --help)");
  const std::string itemName = characters.back();
  characters.pop_back();
  refuseTwoStdin(args.positionals);
  if (args.to) fail(kExitUsage, "--to does not apply to insert");
  const auto given = formatOption(args.format, "--format");
  const int slot = parseSlot(slotText);
  const auto itemFormat = formatOf(itemName, given, "--format");
  if (itemFormat.character) failFile(kExitUsage, itemName, "is a character file, not an item file");
  const auto dest = destination(args, characters);
  if (dest.out && !isStdio(*dest.out)) characterFormat(*dest.out, given);
  for (const auto& c : characters) characterFormat(c, given);

  const auto item = files.readItem(itemName, itemFormat.item, 0);
  const std::string done = printable(displayName(itemName)) + " put into " + kve::slotLabel(slot);
  Report report(args.quiet);
  return forEach(files, characters, [&](const std::string& name) {
    auto c = files.readCharacter(name, characterFormat(name, given), kKeepAfterLimit);
    c.setSlotItem(slot, item.record);
    // Every byte of the character goes back, whatever its length: only the
    // slot's item record changes.
    const std::string out = dest.folder ? dest.folder->outputFor(name) : dest.out.value_or(name);
    files.write(out, characterBytes(name, c));
    report.written(name, out, done);
  }, &report);
}

// ---- move, swap, copy and clear ---------------------------------------------------

int moveItem(const Args& args, Files& files) {
  const auto line = slotChangeLine(args, 2, "CHAR FROM TO, or CHAR... --slot FROM --slot TO");
  const int from = line.slots[0], to = line.slots[1];
  const std::string nothing = kve::slotLabel(from) + " and " + kve::slotLabel(to) + " are as they were";
  const std::string done = kve::slotLabel(from) + " moved to " + kve::slotLabel(to);
  return changeSlots(args, files, line, nothing, done, [&](std::string_view file, std::span<std::uint8_t> image) {
    if (kve::slotItemIsEmpty(image, from))
      failFile(kExitUsage, file, kve::slotLabel(from) + " is empty: there is no item to move");
    if (!kve::moveSlotItem(image, from, to))
      failFile(kExitUsage, file,
               kve::slotLabel(to) + " is not empty: move puts an item only into an empty slot (swap exchanges the two items)");
    return true;
  });
}

int swapItems(const Args& args, Files& files) {
  const auto line = slotChangeLine(args, 2, "CHAR A B, or CHAR... --slot A --slot B");
  const int a = line.slots[0], b = line.slots[1];
  const std::string nothing = kve::slotLabel(a) + " and " + kve::slotLabel(b) +
                              " hold the same bytes (both empty, or the same item): nothing to swap";
  const std::string done = kve::slotLabel(a) + " and " + kve::slotLabel(b) + " swapped";
  return changeSlots(args, files, line, nothing, done, [&](std::string_view, std::span<std::uint8_t> image) {
    return kve::swapSlotItems(image, a, b);
  });
}

int copyItem(const Args& args, Files& files) {
  const auto line = slotChangeLine(args, 2, "CHAR FROM TO, or CHAR... --slot FROM --slot TO");
  const int from = line.slots[0], to = line.slots[1];
  const std::string nothing = kve::slotLabel(to) + " already holds the same item: nothing to copy";
  const std::string done = kve::slotLabel(from) + " copied to " + kve::slotLabel(to);
  return changeSlots(args, files, line, nothing, done, [&](std::string_view file, std::span<std::uint8_t> image) {
    if (kve::slotItemIsEmpty(image, from))
      failFile(kExitUsage, file, kve::slotLabel(from) + " is empty: there is no item to copy (clear empties a slot)");
    return kve::copySlotItem(image, from, to);
  });
}

int clearSlot(const Args& args, Files& files) {
  const auto line = slotChangeLine(args, 1, "CHAR SLOT, or CHAR... --slot S");
  const int slot = line.slots[0];
  const std::string nothing = kve::slotLabel(slot) + " is already empty: nothing to clear";
  const std::string done = kve::slotLabel(slot) + " cleared";
  return changeSlots(args, files, line, nothing, done, [&](std::string_view, std::span<std::uint8_t> image) {
    return kve::clearSlotItem(image, slot);
  });
}

// ---- set ---------------------------------------------------------------------------

int set(const Args& args, Files& files) {
  std::vector<std::string> names;
  std::vector<std::string> assignments;
  for (const auto& p : args.positionals) (looksLikeAssignment(p) ? assignments : names).push_back(p);
  if (names.empty()) fail(kExitUsage, "set needs a FILE (see kvetool set --help)");
  if (assignments.empty()) fail(kExitUsage, "set needs FIELD=VALUE after the files (for example armor=40)");
  refuseTwoStdin(names);
  const auto given = formatOption(args.format, "--format");
  const auto to = writableTo(args.to);
  // Every value is checked before any file is read.
  std::vector<Change> changes;
  for (const auto& a : assignments) changes.push_back(parseAssignment(a, args.raw));
  const std::optional<int> slot = args.slots.empty() ? std::nullopt : std::optional<int>(parsedSlot(args));
  for (const auto& c : changes)
    if (!c.note.empty()) printError("note: " + c.note);
  auto applyAll = [&](kve::ItemRecord& r) {
    for (const auto& c : changes) apply(r, c);
  };
  const auto dest = destination(args, names);

  if (to && !args.output) fail(kExitUsage, "--to says what to write to -o: give -o OUT or -o DIR too");

  // "armor, prefix set": each field once, in the order given.
  std::string fieldsSet;
  std::set<std::string> named;
  for (const auto& c : changes)
    if (named.insert(c.target).second) fieldsSet += (fieldsSet.empty() ? "" : ", ") + c.target;
  fieldsSet += " set";
  Report report(args.quiet);
  return forEach(files, names, [&](const std::string& name) {
    const auto format = formatOf(name, given, "--format");
    std::string out = name;
    FileFormat outFormat = format;
    if (dest.folder) {
      out = to ? dest.folder->outputFor(name, *args.to) : dest.folder->outputFor(name);
      if (to) outFormat = *to;
    } else if (dest.out) {
      out = *dest.out;
      if (!isStdio(out) || to) outFormat = outputFormat(out, to);
    }
    if (format.character) {
      if (!slot) failFile(kExitUsage, name, "is a character file: say which slot with --slot");
      if (to) failFile(kExitUsage, name, "is a character file: --to does not apply");
      if (!outFormat.character) failFile(kExitUsage, out, notCharacterFile());
      auto c = files.readCharacter(name, format, kKeepAfterLimit);
      auto item = c.slotItem(*slot);
      applyAll(item);
      c.setSlotItem(*slot, item);
      files.write(out, characterBytes(name, c));
      report.written(name, out, kve::slotLabel(*slot) + ": " + fieldsSet);
      return;
    }
    if (slot) failFile(kExitUsage, name, "--slot applies to character files only");
    if (outFormat.character) failFile(kExitUsage, out, "is a character file, not an item file");
    // The same format keeps the file as it was around the record: its header,
    // its trailer and anything after it. Another format is a new file.
    if (outFormat.item == format.item) {
      auto item = files.readItem(name, format.item, kKeepAfterLimit);
      applyAll(item.record);
      files.write(out, itemBytes(name, item));
      report.written(name, out, fieldsSet);
      return;
    }
    requireWritable(out, outFormat);
    auto item = files.readItem(name, format.item, 0);
    applyAll(item.record);
    files.write(out, kve::itemFileBytes(outFormat.item, item.record, 0));
    report.written(name, out, fieldsSet);
  }, &report);
}

// ---- from-json -------------------------------------------------------------------

int fromJson(const Args& args, Files& files) {
  // Plain names, not a structured binding: the lambda below captures them.
  const InputsAndOutput io = inputsAndOutput(args, "from-json", "JSON");
  const std::vector<std::string>& inputs = io.inputs;
  const std::string& out = io.out;
  const auto to = formatOption(args.to, "--to");
  if (to && to->character) fail(kExitUsage, "--to " + echo(*args.to) + ": from-json writes item files");

  std::optional<FolderOutput> folder;
  std::optional<FileFormat> outFormat = to;
  if (inputs.size() > 1 || (to && isFolder(out))) {
    folder.emplace(out, inputs, true);
  } else {
    refuseFolderOutput(out);
    if (!isStdio(out) || to) outFormat = outputFormat(out, to);
    if (outFormat && outFormat->character) failFile(kExitUsage, out, "is a character file, not an item file");
  }

  Report report(args.quiet);
  return forEach(files, inputs, [&](const std::string& jsonName) {
    const auto json = parseJsonInput(files.readJsonText(jsonName), displayName(jsonName));
    const auto fallback = outFormat ? outFormat->item : kve::ItemFileFormat::Kve;
    const auto item = itemFromJson(json, displayName(jsonName), fallback);
    if (!outFormat && !item.formatGiven)
      failFile(kExitUsage, folder ? out : "standard output", "the JSON names no format: give --to");
    const auto format = outFormat ? outFormat->item : item.file.format;
    const std::string target = folder ? folder->outputFor(jsonName, to ? *args.to : std::string(kve::formatInfo(format).extension)) : out;
    // The file the JSON described comes back byte for byte in its own format;
    // any other is a new file, KVE or ITM.
    const bool restore = !item.slot.has_value() && format == item.file.format &&
                         (item.formatGiven || kve::formatInfo(format).writable);
    const std::string extension(kve::formatInfo(format).extension);
    if (restore) {
      files.write(target, itemBytes(jsonName, item.file));
      report.written(jsonName, target, extension + " item file restored");
      return;
    }
    requireWritable(target, *formatNamed(extension));
    files.write(target, kve::itemFileBytes(format, item.file.record, item.slot.value_or(0)));
    report.written(jsonName, target, "new " + extension + " item file made");
  }, &report);
}

// ---- lists and diff --------------------------------------------------------------

int lists(const Args& args, Files& files) {
  if (args.positionals.size() > 1) fail(kExitUsage, "lists takes at most one FIELD (see kvetool lists --help)");
  files.print(listsText(args.positionals.empty() ? std::nullopt : std::optional(args.positionals[0])));
  return finish(kExitOk);
}

int diff(const Args& args, Files& files) {
  if (args.positionals.size() != 2) fail(kExitUsage, "diff needs two files, A and B (see kvetool diff --help)");
  refuseTwoStdin(args.positionals);
  const auto given = formatOption(args.format, "--format");
  FileFormat formats[2];
  int characters = 0;
  for (int i = 0; i < 2; ++i) {
    formats[i] = formatOf(args.positionals[i], given, "--format");
    characters += formats[i].character;
  }
  std::vector<int> slots;
  for (const auto& s : args.slots) slots.push_back(parseSlot(s));
  if (slots.size() > static_cast<std::size_t>(characters))
    fail(kExitUsage, characters == 0 ? "--slot applies to character files only"
                                     : "one --slot for each character file, or one for both");
  if (characters > 0 && slots.empty()) fail(kExitUsage, "diff of a character file needs --slot S");

  kve::ItemRecord records[2];
  int nextSlot = 0;
  for (int i = 0; i < 2; ++i) {
    const auto& name = args.positionals[i];
    if (formats[i].character) {
      const int slot = slots[std::min<std::size_t>(static_cast<std::size_t>(nextSlot++), slots.size() - 1)];
      records[i] = files.readCharacter(name, formats[i], 0).slotItem(slot);
    } else {
      records[i] = files.readItem(name, formats[i].item, 0).record;
    }
  }
  const std::string differences = diffText(records[0], records[1]);
  files.print(differences);
  return finish(differences.empty() ? kExitOk : kExitFound);
}

// ---- ls ------------------------------------------------------------------------

}  // namespace command

// Adds to `names` the item and character files of `folder`, known by their
// extension in any letter case and sorted by name, and with `recursive` those
// of its subfolders, each where its name falls. Other files, names that begin
// with a dot and links to folders are passed over; a name of ours that the
// system could not look at is taken, so that its read says why. A folder
// that cannot be read is said on stderr, and gives kExitRead.
int addFolderFiles(const std::string& folder, bool recursive, std::vector<std::string>& names) {
  const auto listing = kve::listFolder(fs::path(folder));
  if (!listing.ok) {
    printError(printable(folder) + ": the folder cannot be read" + reasonText(listing.error));
    return kExitRead;
  }
  int worst = kExitOk;
  for (const auto& e : listing.entries) {
    if (e.name.starts_with('.')) continue;
    const std::string path = (fs::path(folder) / e.name).string();
    if (e.kind == kve::FolderEntry::Kind::Folder && recursive)
      worst = worse(worst, addFolderFiles(path, true, names));
    else if ((e.kind == kve::FolderEntry::Kind::File || e.kind == kve::FolderEntry::Kind::Unknown) &&
             formatOfName(e.name))
      names.push_back(path);
  }
  return worst;
}

namespace command {

int ls(const Args& args, Files& files) {
  if (args.positionals.empty()) fail(kExitUsage, "ls needs a FILE or a FOLDER (see kvetool ls --help)");
  refuseTwoStdin(args.positionals);
  const auto given = formatOption(args.format, "--format");
  // A folder stands for the files it holds.
  std::vector<std::string> names;
  int worst = kExitOk;
  for (const auto& p : args.positionals) {
    if (!isFolder(p)) {
      names.push_back(p);
      continue;
    }
    const std::size_t before = names.size();
    const int code = addFolderFiles(p, args.recursive, names);
    worst = worse(worst, code);
    if (code == kExitOk && names.size() == before)
      printError("note: " + printable(p) + ": no item or character files" +
                 (args.recursive ? " in the folder or its subfolders" : " in the folder"));
  }
  if (names.empty()) return finish(worst);
  return worse(worst, forEach(files, names, [&](const std::string& name) {
    const auto format = formatOf(name, given, "--format");
    files.print(format.character ? briefText(name, files.readCharacter(name, format, 0))
                                 : briefText(name, files.readItem(name, format.item, 0)));
  }));
}

}  // namespace command

int runCommand(const Args& args) {
  Files files;
  if (args.store && !args.keepVersions && args.command->run != command::versions)
    fail(kExitUsage, "--store names the store of --keep-versions: give --keep-versions too");
  if (args.keepVersions) files.keepVersionsIn(versionStore(args));
  return args.command->run(args, files);
}

void printError(std::string_view line) {
  const std::string text = "kvetool: " + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace kvetool
