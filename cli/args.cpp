// Parsing kvetool's command line, and its help.
#include "args.h"

#include <algorithm>

#include "commands.h"
#include "formats.h"
#include "text.h"
#include "values.h"

namespace kvetool {

namespace {

// What follows the lists of the formats' extensions in formatsHelp().
constexpr std::string_view kFormatsHelpRest =
    " (any\n"
    "letter case). A name whose extension says nothing (sword.kve.bak), and \"-\"\n"
    "for standard input, need --format; \"-\" as the output is standard output.\n"
    "Slots: 0 to 54, or \"Equipment 1\"..\"Equipment 7\", \"Inventory 1\"..\"Inventory 40\",\n"
    "\"Belt 1\"..\"Belt 8\" (also inv14, belt1, equip3). A slot is empty when its\n"
    "368-byte item record is all zero, whatever its 4-byte trailer holds.";

// The commands, in the order that topHelp and commandList show them. Each entry gives the name,
// the function that runs it, the option bits parseArgs lets it take, the usage lines, the one-line
// summary, the details (whose {formats}, {character formats} and {new formats} marks
// withFormatNames fills in) and, for diff and check, their own exit-code line. A command whose
// bits leave an option out refuses it, so lists, with 0, takes only -q. The -q and --keep-versions
// help lines are added by commandDetails from the kOptOutput and kOptKeepVersions bits, not
// written here.
constexpr CommandInfo kCommands[] = {
    {"show", command::show, kOptJson | kOptSlot | kOptFormat,
     "kvetool show FILE... [--json] [--slot S] [--format F]",
     "Show every field of item files, or the 55 slots of character files.",
     "Shows every field of an item file with the form's labels, its value and the\n"
     "list entry the form shows (or why it shows none), the header, what follows\n"
     "the record and the reserved bytes. For a character file it lists the 55\n"
     "slots; with --slot it shows that slot's item in full.\n"
     "\n"
     "  --json      print JSON: for an item every byte of the file (header,\n"
     "              fields, reserved ranges, the bytes after the record, at most\n"
     "              65536 of them), so that from-json gives the file back; for a\n"
     "              character every slot's item in full; with several files a\n"
     "              list of them\n"
     "  --slot S    the slot of a character file to show in full\n"
     "  --format F  {formats}, for \"-\" and for\n"
     "              names whose extension says nothing"},
    {"convert", command::convert, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptFormat | kOptTo,
     "kvetool convert IN -o OUT [--slot S] [--to KVE|ITM] [--format F]\n"
     "       kvetool convert IN OUT\n"
     "       kvetool convert IN... --to KVE|ITM -o DIR",
     "Read item files of any format and write them as .KVE or .ITM.",
     "Reads the record of an item file of any of the six formats and writes it as\n"
     "a new .KVE or .ITM file: by OUT's extension, or --to. With several inputs,\n"
     "or -o naming a folder, -o names an existing folder and each input goes to\n"
     "DIR/<its name without extension>.<the --to text as written, e.g. KVE>.\n"
     "\n"
     "  -o OUT      the file to write (\"-\": standard output, with --to)\n"
     "  --to F      {new formats}\n"
     "  --slot S    the slot number in the KVE trailer (default 0)\n"
     "  --format F  the input's format, for \"-\" and names that do not say it"},
    {"extract", command::extract, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptFormat | kOptTo | kOptSlotWords,
     "kvetool extract CHAR --slot S -o OUT [--to KVE|ITM]\n"
     "       kvetool extract CHAR SLOT OUT\n"
     "       kvetool extract CHAR... --slot S --to KVE|ITM -o DIR",
     "Copy the item of one character slot to a .KVE or .ITM file.",
     "Copies the item of one slot to a new .KVE or .ITM file; like the editor's\n"
     "Export Item, a KVE trailer holds the slot number. With several characters,\n"
     "-o names an existing folder as for convert.\n"
     "\n"
     "  --slot S    the slot\n"
     "  -o OUT      the item file to write (\"-\": standard output, with --to)\n"
     "  --to F      {new formats}\n"
     "  --format F  {character formats}, for \"-\" and names that do not say it"},
    {"insert", command::insert, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptFormat | kOptSlotWords,
     "kvetool insert CHAR... --slot S ITEM [-o OUT]\n"
     "       kvetool insert CHAR SLOT ITEM [-o OUT]",
     "Put an item file's record into one slot of characters.",
     "Puts the 368-byte record of ITEM (the last file named, of any item format)\n"
     "into one slot of each character, in place or into OUT. Every other byte of\n"
     "the character stays as it was (the slot's 4-byte trailer too), and the file\n"
     "keeps its length. With several characters -o names an existing folder, and\n"
     "each character is written there under its own name.\n"
     "\n"
     "  --slot S    the slot\n"
     "  -o OUT      write the changed character here instead of CHAR\n"
     "  --format F  the format of \"-\" and of names that do not say it"},
    {"move", command::moveItem, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptTwoSlots | kOptFormat | kOptSlotWords,
     "kvetool move CHAR FROM TO [-o OUT]\n"
     "       kvetool move CHAR... --slot FROM --slot TO [-o OUT]",
     "Move the item of one character slot into an empty slot.",
     "Moves the item of slot FROM into slot TO of each character, in place or into\n"
     "OUT; FROM is then empty. TO must be empty (its 368-byte item record all\n"
     "zero): a move onto a slot that holds an item is refused, and so is a move\n"
     "from an empty slot; swap exchanges two items. Only the two item records\n"
     "change: every other byte of the character stays as it was (each slot's\n"
     "4-byte trailer too), and the file keeps its length. With several characters\n"
     "-o names an existing folder, and each character is written there under its\n"
     "own name.\n"
     "\n"
     "  --slot S    FROM, then TO (given twice)\n"
     "  -o OUT      write the changed character here instead of CHAR\n"
     "  --format F  {character formats}, for \"-\" and names that do not say it"},
    {"swap", command::swapItems, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptTwoSlots | kOptFormat | kOptSlotWords,
     "kvetool swap CHAR A B [-o OUT]\n"
     "       kvetool swap CHAR... --slot A --slot B [-o OUT]",
     "Exchange the items of two character slots.",
     "Exchanges the items of slots A and B of each character, in place or into\n"
     "OUT; either slot may be empty, and the other's item then moves into it.\n"
     "Only the two item records change: every other byte of the character stays\n"
     "as it was (each slot's 4-byte trailer too), and the file keeps its length.\n"
     "When the two records hold the same bytes (both empty, or the same item)\n"
     "nothing changes: a note says so and CHAR is not written. With several\n"
     "characters -o names an existing folder, as for move.\n"
     "\n"
     "  --slot S    A, then B (given twice)\n"
     "  -o OUT      write the changed character here instead of CHAR\n"
     "  --format F  {character formats}, for \"-\" and names that do not say it"},
    {"copy", command::copyItem, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptTwoSlots | kOptFormat | kOptSlotWords,
     "kvetool copy CHAR FROM TO [-o OUT]\n"
     "       kvetool copy CHAR... --slot FROM --slot TO [-o OUT]",
     "Copy the item of one character slot into another slot.",
     "Copies the item of slot FROM into slot TO of each character, in place or\n"
     "into OUT; FROM keeps its item, and an item in TO is replaced. Copying from\n"
     "an empty slot is refused (clear empties a slot). Only TO's item record\n"
     "changes: every other byte of the character stays as it was (each slot's\n"
     "4-byte trailer too), and the file keeps its length. When TO already holds\n"
     "the same item nothing changes: a note says so and CHAR is not written. With\n"
     "several characters -o names an existing folder, as for move.\n"
     "\n"
     "  --slot S    FROM, then TO (given twice)\n"
     "  -o OUT      write the changed character here instead of CHAR\n"
     "  --format F  {character formats}, for \"-\" and names that do not say it"},
    {"clear", command::clearSlot, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptFormat | kOptSlotWords,
     "kvetool clear CHAR SLOT [-o OUT]\n"
     "       kvetool clear CHAR... --slot S [-o OUT]",
     "Empty one slot of characters.",
     "Empties one slot of each character, in place or into OUT: its 368-byte item\n"
     "record becomes all zero. Every other byte of the character stays as it was\n"
     "(the slot's 4-byte trailer too), and the file keeps its length. A slot that\n"
     "is already empty is fine: a note says so and CHAR is not written (OUT, when\n"
     "given, is). With several characters -o names an existing folder, as for\n"
     "move.\n"
     "\n"
     "  --slot S    the slot\n"
     "  -o OUT      write the changed character here instead of CHAR\n"
     "  --format F  {character formats}, for \"-\" and names that do not say it"},
    {"set", command::set, kOptOutput | kOptKeepVersions | kOptStore | kOptSlot | kOptFormat | kOptTo | kOptRaw,
     "kvetool set FILE... FIELD=VALUE... [--slot S] [-o OUT] [--to KVE|ITM] [--raw]",
     "Set fields of item files, or of one slot of character files.",
     "Sets fields by their names in the record (any letter case). Numbers are\n"
     "decimal or 0x hex and must fit the field. List fields take an entry's code\n"
     "as 0x hex (prefix=0x21) or the entry's text, whole or without its code\n"
     "(prefix=\"21 - +X Mana\", prefix=\"+X Mana\"); every list shows its codes in\n"
     "hex, so a bare decimal number is refused there unless it reads the same in\n"
     "hex (0 to 9). kvetool lists FIELD shows the entries. The ability bytes are\n"
     "abilityFlags.216 to abilityFlags.219. Names take at most 63 characters, taken\n"
     "as they are (quotes too), and keep the bytes behind their NUL. lifeBonus and\n"
     "manaBonus are in the form's units (stored x64) unless --raw. Every value is\n"
     "checked before any file is read. A file keeps its header, its trailer and\n"
     "anything after the record, in its own format; -o with another extension (or\n"
     "--to) writes a new .KVE or .ITM. On a character file --slot names the slot\n"
     "and every other byte stays. A file whose name holds \"=\": write it ./NAME.\n"
     "\n"
     "  --slot S    the slot of a character file\n"
     "  -o OUT      write here instead of changing FILE (several files: a folder)\n"
     "  --to F      {new formats}: write a new file of that format\n"
     "  --raw       lifeBonus and manaBonus as stored (1/64 units)\n"
     "  --format F  the format of \"-\" and of names that do not say it"},
    {"from-json", command::fromJson, kOptOutput | kOptKeepVersions | kOptStore | kOptTo,
     "kvetool from-json JSON... -o OUT [--to FORMAT]\n"
     "       kvetool from-json JSON OUT",
     "Write the item file that show --json described, byte for byte.",
     "Writes the item file that show --json described, byte for byte, in the\n"
     "format it names; an output of another extension (or --to) writes a new .KVE\n"
     "or .ITM with the record. The JSON of a character's slot (show --slot --json)\n"
     "gives a new .KVE or .ITM whose KVE trailer is the slot number. Fields may be\n"
     "edited first: \"value\" (a number, or a text as set takes it), for names\n"
     "\"text\" or \"bytes\". Two keys that say the same thing (\"text\" and \"bytes\",\n"
     "\"value\" and \"shown\", \"value\" and the ability bytes under \"lists\") must\n"
     "agree: delete the one you did not edit. Keys left out take zero or the\n"
     "format's own header; unknown or repeated keys are refused; \"label\", \"entry\"\n"
     "and \"note\" are for reading only. \"-\" reads the JSON from standard input.\n"
     "\n"
     "  -o OUT      the item file to write (several JSON files: a folder)\n"
     "  --to F      the format to write, for \"-\" and folders"},
    {"versions", command::versions,
     kOptStore | kOptShowVersion | kOptExtractVersion | kOptOutput | kOptKeepVersions | kOptSlot | kOptFormat,
     "kvetool versions FILE [--store DIR]\n"
     "       kvetool versions FILE --show N [--slot S] [--store DIR]\n"
     "       kvetool versions FILE --extract N -o OUT [--store DIR]",
     "List the kept versions of a file, show one or write one out.",
     "Lists the versions of FILE kept in the store of versions, newest first: its\n"
     "number N (1 is the newest), when it was replaced (local time), its size and\n"
     "what the next newer one changed (for 1: what the file as it is now changed),\n"
     "for a character the slots by their labels, for an item the fields by the\n"
     "form's labels. --keep-versions on a command that replaces a file keeps the\n"
     "file's old content there first; FILE need not exist any more.\n"
     "\n"
     "  --show N    show version N as show shows a file (--slot S: one slot)\n"
     "  --extract N write version N to OUT, as every write: whole or not at all;\n"
     "              an OUT that exists is replaced (with --keep-versions its old\n"
     "              content is kept first); OUT is of FILE's format\n"
     "  -o OUT      where --extract writes (\"-\": standard output)\n"
     "  --store DIR the store (default $XDG_STATE_HOME/kve/versions, else\n"
     "              ~/.local/state/kve/versions); a Windows program under Wine\n"
     "              has its store in the Wine prefix, in\n"
     "              drive_c/users/NAME/AppData/Local/kve/versions\n"
     "  --format F  the format of FILE when its extension says nothing"},
    {"lists", command::lists, 0, "kvetool lists [FIELD]",
     "Print the entries of one or all lists: value and text.",
     "Prints the entries of the list that edits FIELD (prefix, suffix, graphic,\n"
     "abilityFlags.216, ...), or of all fourteen: the value each entry stores, in\n"
     "hex and decimal, and its text. set takes the 0x value or the text."},
    {"ls", command::ls, kOptFormat | kOptRecursive, "kvetool ls FILE|FOLDER... [-r] [--format F]",
     "List files in short: one line per item file or filled slot.",
     "Prints one line per item file, and per filled slot of a character file (a\n"
     "character with no item gets one line), with tabs between: the name (for a\n"
     "slot NAME:Slot label), the format, the identified name, the kind (Item\n"
     "Place) and the picture (Graphic).\n"
     "A FOLDER stands for the item and character files in it, known by their\n"
     "extension in any letter case, sorted by name (FOLDER/NAME). Other files,\n"
     "names that begin with a dot and subfolders are passed over without a word;\n"
     "a folder that holds none of these files gets a note on stderr. With -r the\n"
     "files of the subfolders are listed too, each subfolder where its name falls\n"
     "in that order (links to folders are not followed).\n"
     "\n"
     "  -r          also the files in the subfolders of a FOLDER (--recursive)\n"
     "  --format F  the format of \"-\" and of names that do not say it (not of\n"
     "              the files in a folder)"},
    {"diff", command::diff, kOptSlot | kOptTwoSlots | kOptFormat, "kvetool diff A B [--slot S [--slot S2]] [--format F]",
     "List the fields in which two items or two slots differ.",
     "Lists the fields, ability bytes and reserved bytes in which the records of\n"
     "A and B differ, one line each with the form's label: A's value, then B's.\n"
     "Prints nothing and exits with 0 when they are the same, 1 when they differ.\n"
     "A and B are item or character files; --slot names the slot of a character\n"
     "(given twice: A's, then B's).\n"
     "\n"
     "  --slot S    the slot of a character file\n"
     "  --format F  the format of \"-\" and of names that do not say it",
     kDiffExitCodesLine},
    {"check", command::check, kOptJson | kOptFormat | kOptRecursive, "kvetool check FILE... [-r] [--json] [--format F]",
     "Find what is amiss in items: values no list entry carries, and more.",
     "Checks the record of each item file and of each filled slot of each\n"
     "character file, as the editor's form marks it, and prints one line per\n"
     "finding: the file (for a slot NAME:Slot label), the field by its form label,\n"
     "the value and why, for example\n"
     "  ring.kve: Suffix: 0C is carried by no entry of the list.\n"
     "  hero.kvc:Inventory 3: Current Durability: 50 is above Maximum Durability: 40.\n"
     "It finds a list's value that none of its entries carries, a picture number\n"
     "past the picture library (0 to 226), a current value above its maximum\n"
     "(charges, durability), a minimum above its maximum (damage, fire and\n"
     "lightning damage) and a name without a terminating zero in its 64 bytes. An\n"
     "all-zero record (an empty slot) is no item and has none. Files are only read.\n"
     "\n"
     "  -r          with a folder, the files of its subfolders too (a folder\n"
     "              stands for its item and character files, by extension)\n"
     "  --json      print one JSON list of the findings: file, slot and slotLabel\n"
     "              of a slot, field, label, value, shown, reason and text\n"
     "  --format F  the format of \"-\" and of names that do not say it",
     kCheckExitCodesLine},
};

// Each option word gives its bit, whether it takes a value and, for -q and --quiet only, that
// every command takes it. Aliases share one bit: -o and --output, -r and --recursive, -q and
// --quiet. So "-o a --output b" counts as the same option given twice. kOptTwoSlots and
// kOptSlotWords appear in no entry: they are only command bits.
constexpr OptionName kOptions[] = {
    {"--json", kOptJson, false}, {"--raw", kOptRaw, false},      {"--slot", kOptSlot, true},
    {"-o", kOptOutput, true},    {"--output", kOptOutput, true}, {"--format", kOptFormat, true},
    {"--to", kOptTo, true},      {"-r", kOptRecursive, false},   {"--recursive", kOptRecursive, false},
    {"-q", kOptQuiet, false, true}, {"--quiet", kOptQuiet, false, true},
    {"--keep-versions", kOptKeepVersions, false}, {"--store", kOptStore, true},
    {"--show", kOptShowVersion, true}, {"--extract", kOptExtractVersion, true},
};

// The line of the help for -q, in every command that writes files.
constexpr std::string_view kQuietHelp =
    "  -q          no line on stderr saying what was written (also --quiet;\n"
    "              failures and notes are still said)";

// The lines of the help for --keep-versions and --store, in every command
// that replaces files.
constexpr std::string_view kKeepVersionsHelp =
    "  --keep-versions\n"
    "              before a file is replaced by other bytes, keep its old content\n"
    "              in the store of versions (kvetool versions lists them, and\n"
    "              gets one back); without it nothing is kept\n"
    "  --store DIR the store of versions (see kvetool versions --help)";

// Only -q and --quiet have everyCommand set, so this finds only them; parseArgs uses it to take
// such words before the command's name, where no command is known yet to check options against.
const OptionName* everyCommandOption(std::string_view word) {
  for (const auto& o : kOptions)
    if (o.everyCommand && o.name == word) return &o;
  return nullptr;
}

// Joins the names in table order, e.g. "show, convert, extract, ...", for the messages that list
// the commands; the separator is left out only before the first name, while the string is still
// empty.
std::string commandList() {
  std::string all;
  for (const auto& c : kCommands) all += (all.empty() ? "" : ", ") + std::string(c.name);
  return all;
}

}  // namespace

// Both arrays are constexpr objects of static storage, so these spans stay valid for the whole
// run.
std::span<const CommandInfo> commands() { return kCommands; }
std::span<const OptionName> optionNames() { return kOptions; }
// kFormatsHelpRest begins with " (any", so the second list of extensions is followed by "(any
// letter case)" and the slot rules.
std::string formatsHelp() {
  return "Item files: " + formatNames(Formats::Item, ".", " ", " ") +
         "; character files: " + formatNames(Formats::Character, ".", " ", " ") + std::string(kFormatsHelpRest);
}

// An exact, case-sensitive match on the name; an unknown name gives nullptr, which parseArgs turns
// into a usage failure.
const CommandInfo* commandNamed(std::string_view name) {
  for (const auto& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

// KVE_VERSION is pasted in by string-literal concatenation, so it must expand to a string literal.
std::string topHelp() {
  std::string out =
      "kvetool " KVE_VERSION ": looks into Quorvale item and character files and changes them.\n"
      "\n"
      "Usage: kvetool COMMAND [ARGS...]\n"
      "       kvetool COMMAND --help\n"
      "\n"
      "Commands:\n";
  for (const auto& c : kCommands) {
    std::string line = "  " + std::string(c.name);
    // Pads "  " plus the name to 13 columns so that the summaries line up; resize also cuts, so a
    // name of more than 10 characters would lose the space before its summary.
    line.resize(13, ' ');
    out += line + std::string(c.summary) + "\n";
  }
  out += '\n';
  // The text shared by every help: how arguments are named, the -q line, the formats and how
  // writes behave.
  out += topHelpBody();
  out += "\n\n";
  out += kExitCodesHelp;
  out += "\n";
  return out;
}

std::string topHelpBody() {
  std::string out =
      "Every command names things the same way: the files to read plainly (one or\n"
      "more; \"-\" is standard input), --slot S a character's slot, -o OUT the output\n"
      "(\"-\": standard output; with several inputs an existing folder), --format F\n"
      "what an input is and --to F what to write where the names do not say it.\n"
      "A command that writes files ends with one line on stderr that says what it\n"
      "wrote (\"kvetool: hero.kvc: Inventory 3 moved to Equipment 1\", \"kvetool: 500\n"
      "files written\"); -q (--quiet), which every command takes, even before its\n"
      "name, leaves that line out. Standard output carries only the data asked for.\n\n";
  // The list of formats sits between the naming rules and the rules about writing.
  out += formatsHelp();
  out +=
      "\n\nkvetool writes new item files as .KVE or .ITM, like the editor; set and\n"
      "from-json also write a file back in the format it was read in. Every write\n"
      "is atomic: the old file stays whole unless the new one is complete. A write\n"
      "replaces a file by a new one, so other hard links to it keep the old\n"
      "content; a device or a named pipe as the output is written into, never\n"
      "replaced. A named pipe is written only while a program reads it: with no\n"
      "reader kvetool refuses at once instead of waiting, as it reads a pipe that\n"
      "no program writes as empty. With --keep-versions a command that replaces a\n"
      "file keeps its old content in the store of versions first; kvetool versions\n"
      "lists them and gets one back.";
  return out;
}

// One line per record field of kve::kFields, then one per ability byte; set's help prints this
// under its usage.
std::string fieldsHelp() {
  std::string out;
  for (const auto& f : kve::kFields) {
    std::string line = "  " + std::string(f.name);
    // Names are padded to 22 columns; a field without a form label is marked "(not on the form)"
    // instead of being left blank.
    line.resize(22, ' ');
    out += line + std::string(f.label.empty() ? "(not on the form)" : f.label) + '\n';
  }
  // Each ability list gets a line under the name abilityName gives it, since those bytes are set
  // under their own names.
  for (const auto* l : abilityLists()) {
    std::string line = "  " + abilityName(*l);
    line.resize(22, ' ');
    out += line + "Abilities: (one byte of abilityFlags)\n";
  }
  return out;
}

namespace {

// The lists of formats in the commands' texts, which those write as marks.
std::string withFormatNames(std::string_view text) {
  // Each mark is paired with the list of formats it stands for, built each call by formatNames.
  const std::pair<std::string_view, std::string> marks[] = {
      {"{formats}", formatNames(Formats::All)},
      {"{character formats}", formatNames(Formats::Character)},
      {"{new formats}", formatNames(Formats::Writable)},
  };
  std::string out(text);
  // Every occurrence of a mark is replaced, not just the first. The next search starts after the
  // inserted names (at + names.size()), so text that the replacement itself brings in is never
  // searched again.
  for (const auto& [mark, names] : marks)
    for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + names.size()))
      out.replace(at, mark.size(), names);
  return out;
}

}  // namespace

// The details shown by "kvetool COMMAND --help", with the format marks filled in and the option
// lines that several commands share added at the end.
std::string commandDetails(const CommandInfo& c) {
  std::string out = withFormatNames(c.details);
  // The commands that write files say what they wrote, unless -q.
  if (c.options & kOptOutput) out += "\n" + std::string(kQuietHelp);
  // The versions command carries kOptKeepVersions, yet its own details already explain
  // --keep-versions and --store, so the shared lines are left out for it by comparing the run
  // function.
  if ((c.options & kOptKeepVersions) && c.run != command::versions) out += "\n" + std::string(kKeepVersionsHelp);
  return out;
}

// Assembled as: usage, details, the formats help and then the exit codes. set also gets the table
// of field names, because its FIELD=VALUE arguments use them.
std::string commandHelp(const CommandInfo& c) {
  std::string out = "Usage: " + std::string(c.usage) + "\n\n" + commandDetails(c) + "\n\n";
  out += formatsHelp();
  out += "\n\n";
  if (c.name == "set") {
    out += "Fields (name, then the label of the editor's form):\n" + fieldsHelp() + "\n";
  }
  // exitCodes is empty for the commands whose entries give none.
  out += c.exitCodes;
  out += "\n";
  return out;
}

// Turns the words after the program name into Args. On --version it fills version and returns,
// with no command set. On help it returns with help set, and with command set only for "help
// NAME". Any usage error goes through fail, and the code after each fail call relies on it not
// returning (argv[0] is read right after the empty check). The number of positionals and which
// options fit together are not checked here.
Args parseArgs(const std::vector<std::string>& argvGiven, std::string& version) {
  Args args;
  // The options that every command takes may come before its name.
  std::size_t skipped = 0;
  // E.g. "kvetool -q clear hero.kvc 3": skipped ends at 1 with quiet set, and argv becomes "clear
  // hero.kvc 3".
  for (; skipped < argvGiven.size(); ++skipped) {
    const OptionName* o = everyCommandOption(argvGiven[skipped]);
    if (!o) break;
    if (o->option == kOptQuiet) args.quiet = true;
  }
  const std::vector<std::string> argv(argvGiven.begin() + static_cast<std::ptrdiff_t>(skipped), argvGiven.end());
  if (argv.empty()) fail(kExitUsage, "say what to do: kvetool COMMAND ... (the commands are " + commandList() + "; see kvetool --help)");
  const auto& first = argv[0];
  // "help NAME" selects that command's help, but "--help NAME" and "-h NAME" do not look at the
  // second word.
  if (first == "--help" || first == "-h" || first == "help") {
    if (first == "help" && argv.size() > 1) {
      args.command = commandNamed(argv[1]);
      if (!args.command) fail(kExitUsage, "unknown command " + echo(argv[1]) + " (the commands are " + commandList() + ")");
    }
    args.help = true;
    return args;
  }
  // --version counts only as the first word after any leading -q; later it is an unknown option.
  if (first == "--version") {
    version = "kvetool " KVE_VERSION;
    return args;
  }
  args.command = commandNamed(first);
  if (!args.command) {
    // A first word that starts with '-' and is no option of every command is reported as an
    // option, not as an unknown command.
    if (!first.empty() && first[0] == '-')
      fail(kExitUsage, "unknown option " + echo(first) + " (say a command first; see kvetool --help)");
    fail(kExitUsage, "unknown command " + echo(first) + " (the commands are " + commandList() + "; see kvetool --help)");
  }
  // Every later usage error ends with this pointer to the command's own help.
  const std::string see = " (see kvetool " + std::string(args.command->name) + " --help)";

  bool onlyFiles = false;
  unsigned given = 0;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // "-" alone (standard input) and words such as "-3" stay positionals. After "--" every word
    // does, even "--help".
    const bool looksLikeOption = !onlyFiles && a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
    if (!looksLikeOption) {
      args.positionals.push_back(a);
      continue;
    }
    // The "--" itself is dropped; it only switches the later words to positionals.
    if (a == "--") {
      onlyFiles = true;
      continue;
    }
    // --help may come anywhere after the command; parsing goes on, so a bad option later still
    // fails.
    if (a == "--help" || a == "-h") {
      args.help = true;
      continue;
    }
    // --name=value, --name value, -o value, -ovalue
    std::string name = a, value;
    bool hasValue = false;
    // Only double-dash words split at '=': "--slot=3" gives --slot with value "3", and "--json=1"
    // is then refused since --json takes no value.
    if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    } else if (a.rfind("-o", 0) == 0 && a.size() > 2 && a[2] != '-') {
      name = "-o";
      value = a.substr(2);
      hasValue = true;
    }
    const auto it = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const auto& o) { return o.name == name; });
    // The option must exist and be among the command's bits, unless every command takes it.
    if (it == std::end(kOptions) || !(it->everyCommand || (args.command->options & it->option)))
      fail(kExitUsage, "unknown option " + echo(a) + " for " + std::string(args.command->name) + see);
    if (!it->takesValue && hasValue) fail(kExitUsage, std::string(name) + " takes no value" + see);
    // The next word is taken as the value whatever it looks like, so "--slot --json" gives the
    // slot "--json"; ++i then skips it.
    if (it->takesValue && !hasValue) {
      if (i + 1 >= argv.size()) fail(kExitUsage, std::string(name) + " needs a value" + see);
      value = argv[++i];
    }
    // given holds the bit of each option seen, so an alias counts as the same option.
    const bool twice = (given & it->option) != 0;
    if (twice && it->everyCommand) continue;  // -q -q is still quiet
    // A second --slot is allowed only for commands with kOptTwoSlots, while fewer than two slots
    // are held. E.g. for swap, "--slot 1 --slot 2 --slot 3" fails at the third with "three times";
    // for clear the second already fails as "twice".
    if (twice && !(it->option == kOptSlot && (args.command->options & kOptTwoSlots) && args.slots.size() < 2))
      fail(kExitUsage, std::string(name) + " is given " + (it->option == kOptSlot && args.slots.size() == 2 ? "three times" : "twice") + see);
    given |= it->option;
    switch (it->option) {
      case kOptJson: args.json = true; break;
      case kOptRaw: args.raw = true; break;
      case kOptRecursive: args.recursive = true; break;
      // Slots are kept as text in the order given (FROM, then TO); the commands read them.
      case kOptSlot: args.slots.push_back(value); break;
      case kOptOutput:
        // An empty value, as in "--output=" or -o "", is refused here rather than left for a later
        // file error.
        if (value.empty()) fail(kExitUsage, "-o needs a file name" + see);
        args.output = value;
        break;
      case kOptFormat: args.format = value; break;
      case kOptTo: args.to = value; break;
      case kOptQuiet: args.quiet = true; break;
      case kOptKeepVersions: args.keepVersions = true; break;
      case kOptStore:
        if (value.empty()) fail(kExitUsage, "--store needs a folder" + see);
        args.store = value;
        break;
      case kOptShowVersion: args.showVersion = value; break;
      case kOptExtractVersion: args.extractVersion = value; break;
      // These bits belong to commands only and no option word carries them, so they set nothing.
      case kOptTwoSlots:
      case kOptSlotWords: break;
    }
  }
  return args;
}

}  // namespace kvetool
