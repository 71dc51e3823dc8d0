// kvetool: looks into item and character files, converts item files, copies
// items in and out of character slots and sets fields, with the same model
// code as the editor.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "report.h"
#include "tool.h"

namespace kvetool {
namespace {

namespace fs = std::filesystem;

void requireCharacter(const fs::path& path) {
  if (!isCharacterFile(path))
    failFile(kExitUsage, path, "is not a character file (character files end in .KVC or .CHA)");
}

// An item file kvetool can write: KVE or ITM.
kve::ItemFileFormat writableFormatOf(const fs::path& path) {
  const auto format = itemFormatOf(path);
  if (!kve::formatInfo(format).writable)
    failFile(kExitUsage, path, "kvetool writes item files as .KVE or .ITM only");
  return format;
}

void printNote(const std::string& note) {
  if (!note.empty()) std::cerr << "kvetool: note: " << note << '\n';
}

// ---- the commands --------------------------------------------------------

void show(const fs::path& file, bool json) {
  if (isCharacterFile(file)) {
    const auto c = readCharacter(file);
    if (json) std::cout << characterJson(file, c).dump(2) << '\n';
    else showCharacterText(std::cout, file, c);
    return;
  }
  const auto item = readItem(file);
  if (json) std::cout << itemJson(item).dump(2) << '\n';
  else showItemText(std::cout, file, item);
}

void convert(const fs::path& in, const fs::path& out, const std::string& slotText) {
  const auto format = writableFormatOf(out);
  const int trailer = slotText.empty() ? 0 : parseSlot(slotText);
  const auto item = readItem(in);
  writeItem(out, format, item.record, trailer);
}

void extract(const fs::path& character, const std::string& slotText, const fs::path& out) {
  requireCharacter(character);
  const int slot = parseSlot(slotText);
  const auto format = writableFormatOf(out);
  const auto c = readCharacter(character);
  // Like the editor's Export Item, the KVE trailer names the slot.
  writeItem(out, format, c.slotItem(slot), slot);
}

void insert(const fs::path& character, const std::string& slotText, const fs::path& itemPath,
            const fs::path& out) {
  requireCharacter(character);
  const int slot = parseSlot(slotText);
  itemFormatOf(itemPath);
  if (!out.empty()) requireCharacter(out);
  const auto item = readItem(itemPath);
  auto c = readCharacter(character);
  c.setSlotItem(slot, item.record);
  // Every byte of the character goes back, whatever its length: only the
  // slot's item record changes.
  writeBytes(out.empty() ? character : out, c.bytes);
}

void set(const fs::path& file, const std::vector<std::string>& assignmentTexts, const fs::path& out,
         const std::string& slotText, bool raw) {
  std::vector<Assignment> assignments;
  for (const auto& text : assignmentTexts) assignments.push_back(parseAssignment(text));
  // Every value is tried on a scratch record first, so that a bad one is
  // reported before any file is read.
  kve::ItemRecord scratch;
  for (const auto& a : assignments) assign(scratch, a.field, a.value, raw);
  auto apply = [&](kve::ItemRecord& record) {
    for (const auto& a : assignments) printNote(assign(record, a.field, a.value, raw));
  };

  if (isCharacterFile(file)) {
    if (slotText.empty()) failFile(kExitUsage, file, "is a character file: say which slot with --slot");
    const int slot = parseSlot(slotText);
    if (!out.empty()) requireCharacter(out);
    auto c = readCharacter(file);
    auto item = c.slotItem(slot);
    apply(item);
    c.setSlotItem(slot, item);
    writeBytes(out.empty() ? file : out, c.bytes);
    return;
  }

  if (!slotText.empty()) failFile(kExitUsage, file, "--slot applies to character files only");
  const auto format = itemFormatOf(file);
  const auto outFormat = out.empty() ? format : itemFormatOf(out);
  if (outFormat != format) writableFormatOf(out);
  auto item = readItem(file);
  apply(item.record);
  // The same format keeps the file as it was around the record: its header,
  // its trailer and anything after it. Another format is written afresh.
  if (outFormat == format) writeBytes(out.empty() ? file : out, item.bytes());
  else writeItem(out, outFormat, item.record, 0);
}

void fromJson(const fs::path& jsonPath, const fs::path& out) {
  const auto outFormat = itemFormatOf(out);
  const auto text = readWholeFile(jsonPath);
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    failFile(kExitRead, jsonPath, std::string("not valid JSON: ") + e.what());
  }
  const auto item = itemFromJson(json, jsonPath, outFormat);
  if (outFormat == item.format) {
    writeBytes(out, item.bytes());
    return;
  }
  if (!kve::formatInfo(outFormat).writable)
    failFile(kExitUsage, out,
             "the JSON describes a ." + std::string(kve::formatInfo(item.format).extension) +
                 " file: write it as ." + std::string(kve::formatInfo(item.format).extension) +
                 (item.format == kve::ItemFileFormat::Kve || item.format == kve::ItemFileFormat::Itm
                      ? ""
                      : ", .KVE") +
                 (item.format == kve::ItemFileFormat::Itm ? " or .KVE" : " or .ITM"));
  writeItem(out, outFormat, item.record, 0);
}

// ---- the command line ----------------------------------------------------

std::string fieldHelp() {
  std::string text = "Fields (name, then the label of the editor's form):\n";
  for (const auto& f : kve::kFields) {
    std::string line = "  " + std::string(f.name);
    line.resize(22, ' ');
    text += line + std::string(f.label.empty() ? "(not on the form)" : f.label) + '\n';
  }
  return text;
}

int run(int argc, char** argv) {
  CLI::App app{"kvetool " KVE_VERSION ": looks into Quorvale item and character files and changes them.\n"
               "Item files: .KVE .ITM .TIE .WIF .KVI .TIF (any letter case); writes .KVE and .ITM.\n"
               "Character files: .KVC .CHA. Slots: 0 to 54, or \"Equipment 1\"..\"Equipment 7\",\n"
               "\"Inventory 1\"..\"Inventory 40\", \"Belt 1\"..\"Belt 8\" (also inv14, belt1, equip3).\n"
               "Every write is atomic: the old file stays whole unless the new one is complete.",
               "kvetool"};
  app.footer(std::string(kExitCodesHelp));
  app.set_version_flag("--version", "kvetool " KVE_VERSION);
  app.require_subcommand(1);
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return "kvetool: " + std::string(e.what()) + " (see kvetool --help)\n";
  });

  std::string file, in, out, character, slot, item, json;
  std::vector<std::string> assignments;
  bool asJson = false, raw = false;

  auto* showCmd = app.add_subcommand(
      "show", "Show every field of an item file with the form's labels and list entries,\n"
              "or the 55 slots of a character file.");
  showCmd->add_option("FILE", file, "item or character file")->required();
  showCmd->add_flag("--json", asJson,
                    "print JSON; for an item it holds every byte (header, reserved ranges, trailer)\n"
                    "so that from-json gives the same file back");

  auto* convertCmd = app.add_subcommand(
      "convert", "Read an item file of any format and write it as .KVE or .ITM (by OUT's extension).");
  convertCmd->add_option("IN", in, "item file to read")->required();
  convertCmd->add_option("OUT", out, "item file to write (.KVE or .ITM)")->required();
  convertCmd->add_option("--slot", slot, "slot number for the KVE trailer (default 0)");

  auto* extractCmd = app.add_subcommand(
      "extract", "Copy the item of one character slot to an item file (.KVE or .ITM);\n"
                 "a KVE trailer holds the slot number.");
  extractCmd->add_option("CHAR", character, "character file")->required();
  extractCmd->add_option("SLOT", slot, "slot number or label")->required();
  extractCmd->add_option("OUT", out, "item file to write")->required();

  auto* insertCmd = app.add_subcommand(
      "insert", "Put an item file's record into one character slot. Every other byte of the\n"
                "character stays as it was (the slot's 4-byte trailer too), and the file keeps\n"
                "its length.");
  insertCmd->add_option("CHAR", character, "character file")->required();
  insertCmd->add_option("SLOT", slot, "slot number or label")->required();
  insertCmd->add_option("ITEM", item, "item file of any format")->required();
  insertCmd->add_option("-o,--output", out, "write the changed character here instead of CHAR");

  auto* setCmd = app.add_subcommand(
      "set", "Set fields of an item file, or of a character slot with --slot.\n"
             "Values: numbers in decimal or 0x hex; list fields also by entry text\n"
             "(prefix=\"21 - +X Mana\" or prefix=\"+X Mana\"); names as text of at most 63\n"
             "characters; lifeBonus and manaBonus in the form's units (stored x64) unless\n"
             "--raw. The file keeps its header and trailer; -o with another extension\n"
             "writes a fresh .KVE or .ITM.");
  setCmd->add_option("FILE", file, "item or character file")->required();
  setCmd->add_option("FIELD=VALUE", assignments, "one or more assignments, e.g. armor=40")->required();
  setCmd->add_option("-o,--output", out, "write here instead of changing FILE");
  setCmd->add_option("--slot", slot, "the slot of a character file");
  setCmd->add_flag("--raw", raw, "lifeBonus and manaBonus as stored (1/64 units)");
  setCmd->footer(fieldHelp() + "\n" + std::string(kExitCodesHelp));

  auto* fromJsonCmd = app.add_subcommand(
      "from-json", "Write the item file that show --json described, byte for byte. Fields may\n"
                   "be edited in the JSON first: \"value\" (for names \"text\"). \"shown\" of lifeBonus\n"
                   "and manaBonus and the ability bytes under \"lists\" count when \"value\" is\n"
                   "deleted, and must agree with it otherwise; entries and notes are ignored.");
  fromJsonCmd->add_option("JSON", json, "JSON file written by show --json")->required();
  fromJsonCmd->add_option("OUT", out, "item file to write")->required();

  // A mistyped command would otherwise be reported as a missing one.
  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    for (const auto* sub : app.get_subcommands({})) known = known || sub->check_name(argv[1]);
    if (!known) {
      std::cerr << "kvetool: unknown command '" << argv[1]
                << "' (the commands are show, convert, extract, insert, set, from-json; see kvetool --help)\n";
      return kExitUsage;
    }
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? kExitOk : kExitUsage;
  }

  try {
    if (*showCmd) show(file, asJson);
    else if (*convertCmd) convert(in, out, slot);
    else if (*extractCmd) extract(character, slot, out);
    else if (*insertCmd) insert(character, slot, item, out);
    else if (*setCmd) set(file, assignments, out, slot, raw);
    else if (*fromJsonCmd) fromJson(json, out);
  } catch (const Failure& f) {
    std::cerr << "kvetool: " << f.message << '\n';
    return f.code;
  }
  return kExitOk;
}

}  // namespace
}  // namespace kvetool

int main(int argc, char** argv) {
  try {
    return kvetool::run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kvetool: " << e.what() << '\n';
    return kvetool::kExitUsage;
  }
}
