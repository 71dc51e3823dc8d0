#include "manual.h"

#include <set>
#include <string_view>

#include "args.h"
#include "tool.h"

namespace kvetool {

namespace {

// Text for roff: backslashes and minus signs as roff wants them, and no line
// that roff would take for a request.
std::string roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
    lineStart = c == '\n';
  }
  return out;
}

// A block shown as it is written in --help, line for line.
std::string asWritten(std::string_view text) { return ".nf\n" + roff(text) + "\n.fi\n"; }

std::string words(const std::vector<std::string>& all) {
  std::string out;
  for (const auto& w : all) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::vector<std::string> fieldNames() {
  std::vector<std::string> names;
  for (const auto& f : kve::kFields) names.emplace_back(f.name);
  for (const auto* l : abilityLists()) names.push_back(abilityName(*l));
  return names;
}

std::vector<std::string> listNames() {
  std::vector<std::string> names;
  for (const auto* l : kve::kItemLists) names.push_back(listName(*l));
  return names;
}

// The slots as the commands take them without quotes: numbers and the short
// labels.
std::vector<std::string> slotWords() {
  std::vector<std::string> out;
  for (int slot = 0; slot < kve::kSlotCount; ++slot) out.push_back(std::to_string(slot));
  static constexpr std::string_view kShort[] = {"equip", "inv", "belt"};
  for (std::size_t g = 0; g < kve::kSlotGroups.size(); ++g)
    for (int n = 1; n <= kve::kSlotGroups[g].count; ++n) out.push_back(std::string(kShort[g]) + std::to_string(n));
  return out;
}

}  // namespace

std::string manualPage() {
  std::string out =
      ".TH KVETOOL 1 \"\" \"kvetool " KVE_VERSION "\" \"User Commands\"\n"
      ".SH NAME\n"
      "kvetool \\- looks into Quorvale item and character files and changes them\n"
      ".SH SYNOPSIS\n";
  for (const auto& c : commands()) {
    out += ".B kvetool " + roff(c.name) + "\n";
    out += ".RI [ ARGS ...]\n.br\n";
  }
  out += ".B kvetool\n.RI [ COMMAND ]\n.B \\-\\-help\n";
  out += ".SH DESCRIPTION\n" + asWritten(topHelpBody());
  out += ".SH COMMANDS\n";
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
  std::string takeSlotWords;  // "move|swap|...": the commands that take slots after CHAR
  for (const auto& c : commands()) {
    commandNames.emplace_back(c.name);
    if (!(c.options & kOptSlotWords)) continue;
    if (!takeSlotWords.empty()) takeSlotWords += '|';
    takeSlotWords += c.name;
  }
  std::string out =
      "# bash completion for kvetool, made from its own tables.\n"
      "_kvetool() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local commands=\"" + words(commandNames) + "\"\n"
      "  local fields=\"" + words(fieldNames()) + "\"\n"
      "  local lists=\"" + words(listNames()) + "\"\n"
      "  local slots=\"" + words(slotWords()) + "\"\n"
      "  local formats=\"KVE ITM TIE WIF KVI TIF KVC CHA\"\n"
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W \"$commands help --help --version\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  local command=${COMP_WORDS[1]} options=\"--help\"\n"
      "  case $command in\n";
  for (const auto& c : commands()) {
    std::vector<std::string> options{"--help"};
    for (const auto& o : optionNames())
      if ((c.options & o.option) || o.everyCommand) options.emplace_back(o.name);
    out += "    " + std::string(c.name) + ") options=\"" + words(options) + "\" ;;\n";
  }
  out +=
      "    help) COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\")); return ;;\n"
      "  esac\n"
      "  case $prev in\n"
      "    --slot) COMPREPLY=($(compgen -W \"$slots\" -- \"$cur\")); return ;;\n"
      "    --format) COMPREPLY=($(compgen -W \"$formats\" -- \"$cur\")); return ;;\n"
      "    --to) COMPREPLY=($(compgen -W \"KVE ITM\" -- \"$cur\")); return ;;\n"
      "    -o|--output) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case $command in\n"
      "    set)\n"
      "      if [[ $cur != *=* ]]; then\n"
      "        local field\n"
      "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "        for field in $(compgen -W \"$fields\" -- \"$cur\"); do COMPREPLY+=(\"$field=\"); done\n"
      "        compopt -o nospace 2>/dev/null\n"
      "        return\n"
      "      fi ;;\n"
      "    lists) COMPREPLY=($(compgen -W \"$lists\" -- \"$cur\")); return ;;\n";
  if (!takeSlotWords.empty())
    out += "    " + takeSlotWords +
           ")\n"
           "      if [ \"$COMP_CWORD\" -ge 3 ]; then\n"
           "        COMPREPLY=($(compgen -W \"$slots\" -- \"$cur\") $(compgen -f -- \"$cur\"))\n"
           "        return\n"
           "      fi ;;\n";
  out +=
      "  esac\n"
      "  COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "}\n"
      "complete -o filenames -F _kvetool kvetool\n";
  return out;
}

}  // namespace kvetool
