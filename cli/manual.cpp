/*
 * Builds the kvetool manual page in roff and a bash completion script, both from the tool's own
 * tables of commands, options, fields, item lists, slots and formats, so neither is written by
 * hand. Each result is one string built by appending in order. roff() and asWritten() turn help
 * text into roff, and shellQuoted() and words() turn names into shell words. bashCompletion()
 * writes fixed shell functions, then one case arm per command, then the logic that picks what to
 * offer from the previous word and the position of the current one. listWords() keeps a value for
 * completion only when set's own resolve() gives that entry's value back.
 */
#include "manual.h"

#include <set>
#include <string_view>

#include "args.h"
#include "character.h"
#include "failure.h"
#include "formats.h"
#include "text.h"
#include "values.h"

namespace kvetool {

namespace {

// Text for roff: backslashes and minus signs as roff wants them, and no line
// that roff would take for a request.
std::string roff(std::string_view text) {
  std::string out;
  // Starts true so that a dot or quote at the very start of the text is guarded as well.
  bool lineStart = true;
  for (char c : text) {
    // Puts the zero-width "\&" before a line-initial dot or quote and still copies the character,
    // so ".x" becomes "\&.x" and roff does not read the line as a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    // "\e" prints a backslash, and "\-" makes roff print a minus sign rather than a hyphen, so
    // options such as --help read correctly.
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
    // Only the character just after a newline counts as a line start.
    lineStart = c == '\n';
  }
  return out;
}

// A block shown as it is written in --help, line for line.
std::string asWritten(std::string_view text) { return ".nf\n" + roff(text) + "\n.fi\n"; }

std::string words(const std::vector<std::string>& all) {
  std::string out;
  // Joins with single spaces and no quoting; the result goes inside a double-quoted shell string
  // that compgen -W splits on blanks.
  for (const auto& w : all) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  // Record field names come first, then one name per ability list as abilityName() gives it.
  for (const auto& f : kve::kFields) names.emplace_back(f.name);
  for (const auto* l : abilityLists()) names.push_back(abilityName(*l));
  return names;
}

std::vector<std::string> listNames() {
  std::vector<std::string> names;
  for (const auto* l : kve::kItemLists) names.push_back(listName(*l));
  return names;
}

// A word for bash, in single quotes.
std::string shellQuoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) {
    // Closes the quote, adds an escaped quote and reopens, so it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

std::string shellWords(const std::vector<std::string>& all) {
  std::string out;
  for (const auto& w : all) {
    if (!out.empty()) out += ' ';
    out += shellQuoted(w);
  }
  return out;
}

// The slots by their labels, as the editor's menu names them ("Equipment 1").
std::vector<std::string> slotLabels() {
  std::vector<std::string> out;
  // One label per slot index, from 0 to kSlotCount - 1.
  for (int slot = 0; slot < kve::kSlotCount; ++slot) out.push_back(kve::slotLabel(slot));
  return out;
}

// The slots as the commands also take them: numbers and the short labels.
std::vector<std::string> slotWords() {
  std::vector<std::string> out;
  for (int slot = 0; slot < kve::kSlotCount; ++slot) out.push_back(std::to_string(slot));
  // kShort is indexed by the group index g, so this needs at most three slot groups.
  static constexpr std::string_view kShort[] = {"equip", "inv", "belt"};
  for (std::size_t g = 0; g < kve::kSlotGroups.size(); ++g)
    for (int n = 1; n <= kve::kSlotGroups[g].count; ++n) out.push_back(std::string(kShort[g]) + std::to_string(n));
  return out;
}

// What set takes for a list field: every entry's whole text ("21 - +X
// Mana"), then its text without the code ("+X Mana") and its code ("0x21").
// Each word is kept only when set's own reading of it gives that entry's
// value, so that the completion offers nothing that set would refuse or
// read as another entry.
struct ListWords {
  std::vector<std::string> texts, more;
};
ListWords listWords(const kve::ItemList& list) {
  // With no target for the list, keep() refuses every word and both vectors stay empty.
  const auto target = targetNamed(listName(list));
  ListWords out;
  std::set<std::string> seen;
  // Spaces are trimmed at both ends before checking. seen is shared by all three passes, so a word
  // kept among the whole texts is not repeated in more, and the first entry to claim a word keeps
  // it.
  auto keep = [&](std::vector<std::string>& into, std::string word, std::uint32_t value) {
    while (!word.empty() && word.back() == ' ') word.pop_back();
    while (!word.empty() && word.front() == ' ') word.erase(word.begin());
    if (word.empty() || !target || seen.count(word)) return;
    try {
      // Reads the word exactly as set would. If the value differs, the word names another entry,
      // and a Failure means set would refuse it; either way it is dropped.
      if (resolve(*target, ValueInput{std::nullopt, word}, false, kExitUsage).value != value) return;
    } catch (const Failure&) {
      return;
    }
    seen.insert(word);
    into.push_back(word);
  };
  // All whole texts go first, then the entry names and then the hex codes, so more lists names
  // before codes.
  for (std::size_t i = 0; i < list.size(); ++i) keep(out.texts, std::string(list.texts[i]), list.entryValue(i));
  for (std::size_t i = 0; i < list.size(); ++i)
    keep(out.more, std::string(kve::entryName(list.texts[i])), list.entryValue(i));
  for (std::size_t i = 0; i < list.size(); ++i)
    keep(out.more, hexCode(list.entryValue(i)), list.entryValue(i));
  return out;
}

// The part of the completion that sets the words of each list field: the
// whole texts in __kvetool_texts, the rest in __kvetool_more.
std::string listValuesFunction() {
  std::string out =
      "# The words that set takes for the list field $1, in any letter case: the\n"
      "# entries' whole texts, then their texts without the code and their codes.\n"
      "__kvetool_list_values() {\n"
      "  __kvetool_texts=() __kvetool_more=()\n"
      "  case ${1,,} in\n";
  for (const auto* l : kve::kItemLists) {
    std::string name = listName(*l);
    // Lowercases ASCII only, to match the ${1,,} in the case statement that lowercases the field
    // name typed.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto words = listWords(*l);
    out += "    " + shellQuoted(name) + ")\n"
           "      __kvetool_texts=(" + shellWords(words.texts) + ")\n"
           "      __kvetool_more=(" + shellWords(words.more) + ") ;;\n";
  }
  out +=
      "  esac\n"
      "}\n";
  return out;
}

}  // namespace

std::string manualPage() {
  // KVE_VERSION is joined to the literals at compile time; the date field of .TH is left empty.
  std::string out =
      ".TH KVETOOL 1 \"\" \"kvetool " KVE_VERSION "\" \"User Commands\"\n"
      ".SH NAME\n"
      "kvetool \\- looks into Quorvale item and character files and changes them\n"
      ".SH SYNOPSIS\n";
  // One synopsis line per command, in the order commands() gives them.
  for (const auto& c : commands()) {
    out += ".B kvetool " + roff(c.name) + "\n";
    out += ".RI [ ARGS ...]\n.br\n";
  }
  out += ".B kvetool\n.RI [ COMMAND ]\n.B \\-\\-help\n";
  out += ".SH DESCRIPTION\n" + asWritten(topHelpBody());
  out += ".SH COMMANDS\n";
  // Each command gets its summary, its usage as written in --help and its details, each kept line
  // for line by asWritten().
  for (const auto& c : commands()) {
    out += ".SS " + roff(c.name) + "\n";
    out += roff(c.summary) + "\n.PP\n";
    out += asWritten("Usage: " + std::string(c.usage));
    out += ".PP\n" + asWritten(commandDetails(c));
  }
  out += ".SH FIELDS\nset, diff and show name the fields of an item record so (name, then the\n"
         "label of the editor's form):\n" + asWritten(fieldsHelp());
  out += ".SH FILES AND SLOTS\n" + asWritten(formatsHelp());
  out += ".SH EXIT STATUS\n" + asWritten(kExitCodesHelp);
  return out;
}

std::string bashCompletion() {
  std::vector<std::string> commandNames;
  for (const auto& c : commands()) commandNames.emplace_back(c.name);
  std::vector<std::string> everyCommand;
  // Options every command takes are skipped when finding the command word and are offered for
  // every command.
  for (const auto& o : optionNames())
    if (o.everyCommand) everyCommand.emplace_back(o.name);
  // Joined with "|", these form a bash case pattern that lets the word count below skip each
  // option together with its value.
  std::string valueOptions;  // "--slot|-o|...": the options that take a value
  for (const auto& o : optionNames())
    if (o.takesValue) valueOptions += (valueOptions.empty() ? "" : "|") + std::string(o.name);

  // The fixed part of the script. _kvetool undoes a split NAME=VALUE by treating prev as NAME,
  // dequotes the current word and finds the command as the first word after the every-command
  // options; at that position it offers commands, help, --help and --version.
  std::string out =
      "# bash completion for kvetool, made from its own tables.\n"
      "\n"
      "__kvetool_slot_labels=(" + shellWords(slotLabels()) + ")\n"
      "__kvetool_slot_words=(" + shellWords(slotWords()) + ")\n"
      "\n" + listValuesFunction() +
      "\n"
      "# The word being completed as the command will get it, without its quotes\n"
      "# and backslashes, in __kvetool_word; the quote it leaves open, if any, in\n"
      "# __kvetool_open.\n"
      "__kvetool_dequote() {\n"
      "  local in=$1 out= c q= i\n"
      "  for ((i = 0; i < ${#in}; i++)); do\n"
      "    c=${in:i:1}\n"
      "    if [[ $q == \"'\" ]]; then\n"
      "      if [[ $c == \"'\" ]]; then q=; else out+=$c; fi\n"
      "    elif [[ $q == '\"' ]]; then\n"
      "      if [[ $c == '\"' ]]; then q=\n"
      "      elif [[ $c == '\\' && ${in:i+1:1} == [\\\"\\\\\\$\\`] ]]; then i=$((i + 1)); out+=${in:i:1}\n"
      "      else out+=$c; fi\n"
      "    elif [[ $c == \"'\" || $c == '\"' ]]; then q=$c\n"
      "    elif [[ $c == '\\' ]]; then i=$((i + 1)); out+=${in:i:1}\n"
      "    else out+=$c; fi\n"
      "  done\n"
      "  __kvetool_word=$out __kvetool_open=$q\n"
      "}\n"
      "\n"
      "# Adds the words after $1 that begin with $1, as they are: readline quotes\n"
      "# them as it quotes file names (-o filenames), so that a blank stays inside\n"
      "# the word.\n"
      "__kvetool_add() {\n"
      "  local word=$1 w\n"
      "  shift\n"
      "  for w in \"$@\"; do [[ $w == \"$word\"* ]] && COMPREPLY+=(\"$w\"); done\n"
      "}\n"
      "\n"
      "# Adds the names of files and folders that begin with $1, one word each\n"
      "# whatever they hold.\n"
      "__kvetool_add_files() {\n"
      "  local f\n"
      "  while IFS= read -r f; do COMPREPLY+=(\"$f\"); done < <(compgen -f -- \"$1\")\n"
      "}\n"
      "\n"
      "# Adds the slots that begin with $1: the labels (\"Inventory 3\"), and once\n"
      "# something is typed the numbers and the short labels (inv3) too.\n"
      "__kvetool_add_slots() {\n"
      "  if [[ -z $1 ]]; then __kvetool_add \"\" \"${__kvetool_slot_labels[@]}\"\n"
      "  else __kvetool_add \"$1\" \"${__kvetool_slot_labels[@]}\" \"${__kvetool_slot_words[@]}\"; fi\n"
      "}\n"
      "\n"
      "# Adds the words after $2 that begin with $2, each behind $1, quoted here:\n"
      "# inside the quote the word opened, else with backslashes. Readline then\n"
      "# quotes nothing more, so an entry's \"/\" shows whole in the list.\n"
      "__kvetool_add_quoted() {\n"
      "  local before=$1 word=$2 w\n"
      "  shift 2\n"
      "  compopt +o filenames 2>/dev/null\n"
      "  for w in \"$@\"; do\n"
      "    [[ $w == \"$word\"* ]] || continue\n"
      "    w=$before$w\n"
      "    case $__kvetool_open in\n"
      "      '\"') w=${w//\\\\/\\\\\\\\}; w=${w//\\\"/\\\\\\\"}; w=${w//\\$/\\\\\\$}; w=${w//\\`/\\\\\\`} ;;\n"
      "      \"'\") [[ $w == *\"'\"* ]] && continue ;;\n"
      "      *) printf -v w '%q' \"$w\" ;;\n"
      "    esac\n"
      "    COMPREPLY+=(\"$w\")\n"
      "  done\n"
      "}\n"
      "\n"
      "# Adds the values of the list field $1 that begin with $2, each behind $3:\n"
      "# the whole entries, and once something is typed the rest of what set takes.\n"
      "__kvetool_add_values() {\n"
      "  __kvetool_list_values \"$1\"\n"
      "  if [[ -z $2 ]]; then __kvetool_add_quoted \"$3\" \"$2\" \"${__kvetool_texts[@]}\"\n"
      "  else __kvetool_add_quoted \"$3\" \"$2\" \"${__kvetool_texts[@]}\" \"${__kvetool_more[@]}\"; fi\n"
      "}\n"
      "\n"
      "_kvetool() {\n"
      "  local cword=$COMP_CWORD\n"
      "  local cur=${COMP_WORDS[cword]} prev=${COMP_WORDS[cword-1]}\n"
      "  # NAME=VALUE comes as NAME, = and VALUE where = breaks words, as it does by\n"
      "  # default; prev is then NAME, and VALUE the word completed.\n"
      "  local eq=\n"
      "  if [[ $cur == = ]]; then cur= eq=1\n"
      "  elif [[ $prev == = ]] && ((cword >= 2)); then prev=${COMP_WORDS[cword-2]} eq=1; fi\n"
      "  __kvetool_dequote \"$cur\"\n"
      "  local word=$__kvetool_word\n"
      "  COMPREPLY=()\n"
      "  local commands=\"" + words(commandNames) + "\"\n"
      "  local fields=\"" + words(fieldNames()) + "\"\n"
      "  local lists=\"" + words(listNames()) + "\"\n"
      "  local formats=\"" + formatNames(Formats::All, "", " ", " ") + "\"\n"
      "  # The command is the first word that is no option every command takes.\n"
      "  local at=1\n"
      "  while ((at < cword)) && [[ \" " + words(everyCommand) + " \" == *\" ${COMP_WORDS[at]} \"* ]]; do at=$((at + 1)); done\n"
      "  if ((cword == at)); then\n"
      "    COMPREPLY=($(compgen -W \"$commands help --help --version " + words(everyCommand) + "\" -- \"$word\"))\n"
      "    return\n"
      "  fi\n"
      "  # The command's options, and how many of the words after CHAR may be slots.\n"
      "  local command=${COMP_WORDS[at]} options=\"--help\" slotwords=0\n"
      "  case $command in\n";
  // One case arm per command sets its options: --help, then every option whose bit is in c.options
  // or that every command takes.
  for (const auto& c : commands()) {
    std::vector<std::string> options{"--help"};
    for (const auto& o : optionNames())
      if ((c.options & o.option) || o.everyCommand) options.emplace_back(o.name);
    // Gives 0 without kOptSlotWords, 2 with kOptTwoSlots and otherwise 1; this is how many plain
    // words after the character may be slots.
    const int slotWordCount = !(c.options & kOptSlotWords) ? 0 : (c.options & kOptTwoSlots) ? 2 : 1;
    out += "    " + std::string(c.name) + ") options=\"" + words(options) + "\"" +
           (slotWordCount ? " slotwords=" + std::to_string(slotWordCount) : "") + " ;;\n";
  }
  // The rest of the script completes an option's value from prev, offers options for a word that
  // starts with "-", and counts the plain words before this one. For "kvetool CMD CHAR " the loop
  // counts CHAR, so n is 1 and slots are offered when slotwords is at least 1 and --slot is
  // absent. set handles FIELD=VALUE whether "=" split the word or not: for FIELD=abc, ${word%%=*}
  // is FIELD, the value part is abc and each value is offered behind "FIELD=".
  out +=
      "    help) COMPREPLY=($(compgen -W \"$commands\" -- \"$word\")); return ;;\n"
      "  esac\n"
      "  case $prev in\n"
      "    --slot) __kvetool_add_slots \"$word\"; return ;;\n"
      "    --format) COMPREPLY=($(compgen -W \"$formats\" -- \"$word\")); return ;;\n"
      "    --to) COMPREPLY=($(compgen -W \"" + formatNames(Formats::Writable, "", " ", " ") +
      "\" -- \"$word\")); return ;;\n"
      "    -o|--output|--store) __kvetool_add_files \"$word\"; return ;;\n"
      "    --show|--extract) return ;;\n"
      "  esac\n"
      "  if [[ $word == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$word\"))\n"
      "    return\n"
      "  fi\n"
      "  # Which of the words that are no options this one is: 0 for the first.\n"
      "  local i=$((at + 1)) n=0 slotgiven=\n"
      "  while ((i < cword)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      " + valueOptions + ")\n"
      "        [[ ${COMP_WORDS[i]} == --slot ]] && slotgiven=1\n"
      "        i=$((i + 2))\n"
      "        [[ ${COMP_WORDS[i-1]} == = ]] && i=$((i + 1)) ;;\n"
      "      -*) i=$((i + 1)) ;;\n"
      "      *) n=$((n + 1)) i=$((i + 1)) ;;\n"
      "    esac\n"
      "  done\n"
      "  case $command in\n"
      "    set)\n"
      "      if [[ -n $eq ]]; then\n"
      "        __kvetool_add_values \"$prev\" \"$word\" \"\"\n"
      "        return\n"
      "      fi\n"
      "      if [[ $word == *=* ]]; then\n"
      "        __kvetool_add_values \"${word%%=*}\" \"${word#*=}\" \"${word%%=*}=\"\n"
      "        return\n"
      "      fi\n"
      "      # Files and FIELD=, quoted here: readline would write FIELD\\=.\n"
      "      local f found=()\n"
      "      while IFS= read -r f; do [[ -d $f ]] && f+=/; found+=(\"$f\"); done < <(compgen -f -- \"$word\")\n"
      "      for f in $(compgen -W \"$fields\" -- \"$word\"); do found+=(\"$f=\"); done\n"
      "      __kvetool_add_quoted \"\" \"$word\" \"${found[@]}\"\n"
      "      compopt -o nospace 2>/dev/null\n"
      "      return ;;\n"
      "    lists) COMPREPLY=($(compgen -W \"$lists\" -- \"$word\")); return ;;\n"
      "  esac\n"
      "  # CHAR SLOT... as words: slots after the character, unless --slot names them.\n"
      "  if ((slotwords > 0 && n >= 1 && n <= slotwords)) && [[ -z $slotgiven ]]; then __kvetool_add_slots \"$word\"; fi\n"
      "  __kvetool_add_files \"$word\"\n"
      "}\n"
      "complete -o filenames -F _kvetool kvetool\n";
  // The script ends by registering _kvetool with -o filenames, which __kvetool_add_quoted turns
  // off when it quotes the words itself.
  return out;
}

}  // namespace kvetool
