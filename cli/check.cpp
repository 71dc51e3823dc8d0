// kvetool check: what the item check finds in item files and in the filled
// slots of character files, one line each (or JSON), and an exit code that
// says whether anything was found.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

#include "commands.h"
#include "formats.h"
#include "item_check.h"
#include "report.h"
#include "system_error.h"
#include "text.h"
#include "values.h"

namespace kvetool {

namespace {


// One file to check, and its format.
struct Input {
  std::string name;
  FileFormat format;
};

// Where a finding was made: a file, and the slot of a character.
struct Place {
  std::string_view file;
  std::optional<int> slot;
};

std::string placeText(const Place& at) {
  std::string text = printable(displayName(at.file));
  if (at.slot) {
    text += ':';
    text += kve::slotLabel(*at.slot);
  }
  return text;
}

std::string fieldName(const kve::Finding& f) {
  return f.list ? listName(*f.list) : std::string(kve::fieldInfo(f.field).name);
}

// A text of kvetool's own (labels, values, reasons: plain ASCII) as a JSON
// string.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// What check prints, one file at a time: a line per finding, or the objects
// of one JSON list, laid out as show --json lays out its JSON. The objects
// are written here rather than built as JSON values: a run over thousands of
// files may find a hundred thousand things.
class Report {
 public:
  Report(Files& files, bool json) : files_(files), json_(json) {}

  // The findings of one record; true when there were any.
  bool add(const Place& at, const kve::ItemRecord& record) {
    const auto findings = kve::checkItem(record);
    if (findings.empty()) return false;
    if (!json_) {
      const std::string place = placeText(at);
      for (const auto& f : findings) text_ += place + ": " + f.sentence() + "\n";
      return true;
    }
    // The file's name may be any bytes: JSON's own escaping, as show's.
    std::string head = "  {\n    \"file\": " + dumpJson(Json(displayName(at.file))) + ",\n";
    if (at.slot) {
      head += "    \"slot\": " + std::to_string(*at.slot) + ",\n";
      head += "    \"slotLabel\": " + jsonString(kve::slotLabel(*at.slot)) + ",\n";
    }
    for (const auto& f : findings) {
      text_ += objects_++ ? ",\n" : "[\n";
      text_ += head;
      text_ += "    \"field\": " + jsonString(fieldName(f)) + ",\n";
      text_ += "    \"label\": " + jsonString(f.label) + ",\n";
      text_ += "    \"value\": " + std::to_string(f.value) + ",\n";
      text_ += "    \"shown\": " + jsonString(f.shown) + ",\n";
      text_ += "    \"reason\": " + jsonString(f.reason) + ",\n";
      text_ += "    \"text\": " + jsonString(f.sentence()) + "\n  }";
    }
    return true;
  }

  // What one file gave, at once.
  void flushFile() {
    if (text_.empty()) return;
    const std::string text = std::move(text_);
    text_.clear();
    files_.print(text);
  }

  // The end of the JSON list (an empty one when nothing was found).
  void finish() {
    if (json_ && !files_.printFailed()) files_.print(objects_ ? "\n]\n" : "[]\n");
  }

 private:
  Files& files_;
  bool json_;
  std::string text_;
  std::size_t objects_ = 0;
};

bool checkInput(Files& files, const Input& in, Report& report) {
  bool found = false;
  if (in.format.character) {
    const auto c = files.readCharacter(in.name, in.format, 0);
    for (int slot = 0; slot < kve::kSlotCount; ++slot)
      if (!c.slotItemIsEmpty(slot)) found = report.add({in.name, slot}, c.slotItem(slot)) || found;
  } else {
    found = report.add({in.name, std::nullopt}, files.readItem(in.name, in.format.item, 0).record);
  }
  report.flushFile();
  return found;
}

}  // namespace

namespace command {

int check(const Args& args, Files& files) {
  if (args.positionals.empty()) fail(kExitUsage, "check needs a FILE or a folder (see kvetool check --help)");
  refuseTwoStdin(args.positionals);
  const std::optional<FileFormat> given = formatOption(args.format, "--format");

  // Every name is checked before any file is read.
  std::vector<Input> inputs;
  std::vector<Failure> failures;
  int worst = kExitOk, failed = 0;
  for (const auto& name : args.positionals) {
    if (isFolder(name)) {
      // A folder stands for its files, as for ls; -r for its subfolders' too.
      std::vector<std::string> names;
      if (const int code = addFolderFiles(name, args.recursive, names); code != kExitOk) {
        worst = worse(worst, code);
        ++failed;
      }
      for (const auto& n : names) inputs.push_back({n, formatOf(n, given, "--format")});
      continue;
    }
    try {
      inputs.push_back({name, formatOf(name, given, "--format")});
    } catch (const Failure& f) {
      failures.push_back(f);
    }
  }

  Report report(files, args.json);
  bool found = false;
  auto failure = [&](const Failure& f) {
    printError(f.message);
    worst = worse(worst, f.code);
    ++failed;
  };
  for (const Failure& f : failures) failure(f);
  for (const Input& in : inputs) {
    try {
      found = checkInput(files, in, report) || found;
    } catch (const Failure& f) {
      failure(f);
    } catch (const std::bad_alloc&) {
      failure({kExitUnexpected, printable(in.name) + ": not enough memory"});
    }
  }
  try {
    report.finish();
  } catch (const Failure& f) {
    failure(f);
  }
  const std::size_t all = inputs.size() + failures.size();
  if (all > 1 && failed > 0) printError(std::to_string(failed) + " of " + std::to_string(all) + " files failed");

  int code = worse(found ? kExitFound : kExitOk, worst);
  if (std::fflush(stdout) != 0) {
    if (!files.printFailed()) printError(standardOutputFailure(errno));
    code = kExitWrite;
  }
  return code;
}

}  // namespace command

}  // namespace kvetool
