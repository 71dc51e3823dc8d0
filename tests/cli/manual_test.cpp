// kvetool's manual page and bash completion agree with its --help, the page
// renders without a warning, the completion completes (in a folder of real
// files, and typed into an interactive bash), make install builds only
// kvetool and puts its files and their record in place, and make uninstall
// takes exactly those away with the folders install made.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs a shell command; its standard output (and its standard error when
// the command line redirects it so) and its exit status.
std::pair<std::string, int> shell(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return {"", -1};
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
  const int status = ::pclose(p);
  return {out, status};
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The first word of each indented line after `heading` up to a blank line.
std::vector<std::string> wordsUnder(const std::string& text, const std::string& heading) {
  std::vector<std::string> out;
  std::istringstream in(text.substr(text.find(heading) + heading.size()));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && !line.empty()) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    out.push_back(first);
  }
  return out;
}

std::vector<std::string> completions(const std::string& words, int current) {
  const auto [out, status] = shell("bash -c " + quoted("source " KVETOOL_COMPLETION "; COMP_WORDS=(" + words +
                                                       "); COMP_CWORD=" + std::to_string(current) +
                                                       "; _kvetool; printf \"%s\\n\" \"${COMPREPLY[@]}\"") +
                                   " 2>&1");
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

bool has(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

TEST(Manual, EveryCommandAndFieldOfTheHelpIsInThePageAndTheCompletion) {
  const auto help = shell(KVETOOL_PATH " --help").first;
  const auto setHelp = shell(KVETOOL_PATH " set --help").first;
  const auto commands = wordsUnder(help, "Commands:");
  const auto fields = wordsUnder(setHelp, "Fields (name, then the label of the editor's form):");
  ASSERT_GE(commands.size(), 9u) << help;
  ASSERT_GE(fields.size(), 48u) << setHelp;
  const std::string page = fileText(KVETOOL_MAN);
  const std::string completion = fileText(KVETOOL_COMPLETION);
  for (const auto& c : commands) {
    SCOPED_TRACE(c);
    std::string roffName;
    for (char ch : c) roffName += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(page.find("\n.SS " + roffName + "\n"), std::string::npos);
    EXPECT_NE(page.find(".B kvetool " + roffName + "\n"), std::string::npos);
    EXPECT_NE(completion.find("    " + c + ") options="), std::string::npos);
    EXPECT_TRUE(has(completions("kvetool " + c.substr(0, 2), 1), c));
  }
  for (const auto& f : fields) {
    SCOPED_TRACE(f);
    EXPECT_NE(page.find("\n  " + f + " "), std::string::npos);
    EXPECT_TRUE(has(completions("kvetool set a.kve " + f, 3), f + "="));
  }
}

TEST(Manual, ThePageRendersWithoutWarnings) {
  const auto [out, status] =
      shell("MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l " KVETOOL_MAN " 2>&1 >/dev/null");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "") << "man's warnings";
  const auto rendered = shell("MANWIDTH=80 man -l " KVETOOL_MAN " 2>/dev/null | col -b").first;
  for (const char* part : {"KVETOOL(1)", "SYNOPSIS", "COMMANDS", "FIELDS", "EXIT STATUS", "kvetool from-json",
                           "abilityFlags.219", "5 over 3 over 2 over 4"})
    EXPECT_NE(rendered.find(part), std::string::npos) << part;
}

TEST(Manual, TheCompletionOffersWhatEachPlaceTakes) {
  EXPECT_EQ(completions("kvetool se", 1), std::vector<std::string>{"set"});
  EXPECT_EQ(completions("kvetool lists pre", 2), std::vector<std::string>{"prefix"});
  EXPECT_TRUE(has(completions("kvetool lists abil", 2), "abilityFlags.219"));
  EXPECT_EQ(completions("kvetool convert a.tie --to ''", 4), (std::vector<std::string>{"KVE", "ITM"}));
  const auto slots = completions("kvetool extract hero.kvc --slot belt", 4);
  EXPECT_EQ(slots.size(), 8u);
  EXPECT_TRUE(has(slots, "belt8"));
  EXPECT_TRUE(has(completions("kvetool show --", 2), "--json"));
  EXPECT_FALSE(has(completions("kvetool show --", 2), "--raw")) << "only the command's own options";
  EXPECT_TRUE(has(completions("kvetool diff a.kve b.kve --s", 4), "--slot"));
  // The commands that take slots after the character offer them there.
  for (const std::string command : {"move", "swap", "copy", "clear"}) {
    SCOPED_TRACE(command);
    const auto after = completions("kvetool " + command + " hero.kvc inv4", 3);
    EXPECT_TRUE(has(after, "inv4")) << "the slot";
    EXPECT_TRUE(has(after, "inv40"));
    EXPECT_FALSE(has(after, "belt1"));
    EXPECT_FALSE(has(completions("kvetool " + command + " inv", 2), "inv4")) << "the character comes first";
    EXPECT_TRUE(has(completions("kvetool " + command + " hero.kvc inv3 --", 4), "--slot"));
  }
  EXPECT_FALSE(has(completions("kvetool show hero.kvc inv4", 3), "inv4")) << "show takes no slot there";
  // -q goes with every command, before its name too.
  EXPECT_EQ(completions("kvetool -q se", 2), std::vector<std::string>{"set"});
  EXPECT_TRUE(has(completions("kvetool -q", 1), "-q"));
  EXPECT_TRUE(has(completions("kvetool lists -", 2), "--quiet"));
  EXPECT_TRUE(has(completions("kvetool ls -", 2), "-r"));
  EXPECT_FALSE(has(completions("kvetool show -", 2), "-r")) << "ls alone descends into folders";
  // Keeping versions goes with the commands that replace files, and versions
  // takes its own options; a version number has nothing to offer.
  EXPECT_TRUE(has(completions("kvetool clear hero.kvc inv3 --", 4), "--keep-versions"));
  EXPECT_TRUE(has(completions("kvetool set a.kve --", 3), "--store"));
  EXPECT_FALSE(has(completions("kvetool show --", 2), "--keep-versions")) << "show replaces nothing";
  EXPECT_TRUE(has(completions("kvetool versions hero.kvc --", 3), "--extract"));
  EXPECT_TRUE(has(completions("kvetool versions hero.kvc --", 3), "--show"));
  EXPECT_TRUE(completions("kvetool versions hero.kvc --show ''", 4).empty());
}

// ---- completion in a folder of real files ------------------------------------

// A word for bash, in single quotes.
std::string shellWord(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

// A temporary folder, removed with what it holds.
class Folder {
 public:
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "kvetool-completion-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

// Runs `script` in bash in `folder` with the completion loaded; its output.
std::string bashIn(const fs::path& folder, const std::string& script) {
  const std::string run = "source " KVETOOL_COMPLETION "\ncd " + shellWord(folder.string()) + "\n" + script;
  const auto [out, status] = shell("bash -c " + shellWord(run) + " 2>&1");
  EXPECT_EQ(status, 0) << out;
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What _kvetool offers for COMP_WORDS as bash hands them over: each word as
// typed, quotes and backslashes included, and "=" a word of its own after a
// NAME. `asTheShellReadsThem` gives each offer as the command will get it
// once the shell has read it (the offers of list values come quoted).
std::vector<std::string> offered(const fs::path& folder, const std::vector<std::string>& words, bool asTheShellReadsThem = false) {
  std::string array;
  for (const auto& w : words) array += shellWord(w) + " ";
  const std::string print = asTheShellReadsThem ? "for w in \"${COMPREPLY[@]}\"; do eval \"printf '%s\\n' $w\"; done\n"
                                                : "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  const auto out = bashIn(folder, "COMP_WORDS=(" + array + ")\nCOMP_CWORD=" + std::to_string(words.size() - 1) +
                                      "\n_kvetool\n" + print);
  auto lines = linesOf(out);
  lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
  std::sort(lines.begin(), lines.end());
  return lines;
}

using Words = std::vector<std::string>;

Words sorted(Words w) {
  std::sort(w.begin(), w.end());
  return w;
}

// --store takes a folder: the names of the folder where kvetool runs.
TEST(Manual, TheCompletionOffersFoldersForTheStore) {
  const Folder folder;
  fs::create_directory(folder.path() / "my store");
  folder.write("hero.kvc", "x");
  EXPECT_EQ(offered(folder.path(), {"kvetool", "versions", "hero.kvc", "--store", "my"}), Words{"my store"});
  EXPECT_EQ(offered(folder.path(), {"kvetool", "clear", "hero.kvc", "inv3", "--keep-versions", "--store", "m"}),
            Words{"my store"});
}

// A file name with blanks is one word whatever the word typed so far holds:
// nothing, an opening quote of either kind, or backslashes. Readline then
// quotes what it inserts (-o filenames), or, where kvetool's completion
// quotes itself (after set), the offer is quoted already.
TEST(Manual, TheCompletionKeepsAFileNameWithBlanksOneWord) {
  Folder folder;
  folder.write("Potion of Healing.kve", std::string(400, '\0'));
  folder.write("Pearl.kve", std::string(400, '\0'));
  fs::create_directory(folder.path() / "my saves");
  const Words potion{"Potion of Healing.kve"};
  struct Case {
    Words words;
    Words offers;
  } const cases[] = {
      {{"kvetool", "show", "Pot"}, potion},
      {{"kvetool", "show", "\"Pot"}, potion},
      {{"kvetool", "show", "'Potion of"}, potion},
      {{"kvetool", "show", "Potion\\ of"}, potion},
      {{"kvetool", "show", "a.kve", "P"}, {"Pearl.kve", "Potion of Healing.kve"}},
      {{"kvetool", "convert", "a.tie", "-o", "Pot"}, potion},
      {{"kvetool", "move", "Pot"}, potion},
      {{"kvetool", "ls", "my"}, {"my saves"}},
      {{"kvetool", "set", "Pot"}, {"Potion\\ of\\ Healing.kve"}},
      {{"kvetool", "set", "\"Pot"}, potion},
      {{"kvetool", "set", "my"}, {"my\\ saves/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.back());
    EXPECT_EQ(offered(folder.path(), c.words), sorted(c.offers));
  }
  EXPECT_NE(bashIn(folder.path(), "complete -p kvetool\n").find("-o filenames"), std::string::npos)
      << "readline quotes the names it inserts";
}

// The entries of a list as kvetool lists FIELD prints them: the text after
// the value and the decimal number.
Words entriesOf(const std::string& field) {
  Words entries;
  for (const auto& line : linesOf(shell(KVETOOL_PATH " lists " + field).first)) {
    if (line.rfind("  0x", 0) != 0) continue;
    auto entry = line.substr(18);
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
    entries.push_back(entry);
  }
  return entries;
}

// After FIELD= of set the completion offers that list's entries as set takes
// them: with nothing typed every entry's whole text, then also the text
// without its code and the 0x code. It quotes them itself, so that a blank
// or a "/" stays in the word and shows in the list.
TEST(Manual, TheCompletionOffersAListFieldsEntriesAfterFieldEquals) {
  Folder folder;
  struct Case {
    Words words;
    Words offers;  // as the shell reads them
  } const cases[] = {
      // "=" breaks words, as it does by default: NAME, =, VALUE.
      {{"kvetool", "set", "a.kve", "prefix", "=", "21"}, {"21 - +X Mana"}},
      {{"kvetool", "set", "a.kve", "prefix", "=", "+X M"}, {"+X Mana"}},
      {{"kvetool", "set", "a.kve", "prefix", "=", "0x2"}, {"0x21", "0x22"}},
      {{"kvetool", "set", "a.kve", "PREFIX", "=", "0x2"}, {"0x21", "0x22"}},
      {{"kvetool", "set", "a.kve", "abilityFlags.217", "=", "Steal"}, {"Steal 3% Life", "Steal 3% Mana", "Steal 5% Mana"}},
      // "???" names three entries of that list: set refuses it, so it is not offered.
      {{"kvetool", "set", "a.kve", "abilityFlags.217", "=", "?"}, {}},
      {{"kvetool", "set", "a.kve", "armor", "="}, {}},
      // Where "=" breaks no word, the whole FIELD=VALUE.
      {{"kvetool", "set", "a.kve", "prefix=21"}, {"prefix=21 - +X Mana"}},
      {{"kvetool", "set", "a.kve", "prefix\\=+X\\ M"}, {"prefix=+X Mana"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[3] + " " + c.words.back());
    EXPECT_EQ(offered(folder.path(), c.words, true), sorted(c.offers));
  }
  // As the user typed them, quoted: with backslashes, or inside the quote
  // the word opened (readline closes it).
  EXPECT_EQ(offered(folder.path(), {"kvetool", "set", "a.kve", "prefix", "=", "21"}), Words{"21\\ -\\ +X\\ Mana"});
  EXPECT_EQ(offered(folder.path(), {"kvetool", "set", "a.kve", "prefix", "=", "\"21"}), Words{"21 - +X Mana"});
  EXPECT_EQ(offered(folder.path(), {"kvetool", "set", "a.kve", "prefix", "=", "'+X M"}), Words{"+X Mana"});

  // With nothing typed: every entry of every list, and set takes each.
  folder.write("a.tie", std::string(368, '\0'));
  const auto lists = linesOf(shell(KVETOOL_PATH " lists | grep -v '^ ' | cut -d: -f1").first);
  ASSERT_EQ(std::count_if(lists.begin(), lists.end(), [](const auto& l) { return !l.empty(); }), 14);
  for (const auto& field : lists) {
    if (field.empty()) continue;
    SCOPED_TRACE(field);
    const auto offers = offered(folder.path(), {"kvetool", "set", "a.tie", field, "="}, true);
    EXPECT_EQ(offers, sorted(entriesOf(field)));
    std::string set = KVETOOL_PATH " set -q " + shellWord((folder.path() / "a.tie").string());
    for (const auto& o : offers) set.append(" ").append(shellWord(field + "=" + o));
    const auto [out, status] = shell(set + " 2>&1");
    EXPECT_EQ(status, 0) << out;
  }
  // The other forms of every list too: its names without code and its codes.
  for (const auto& field : lists) {
    if (field.empty()) continue;
    SCOPED_TRACE(field);
    const auto more = linesOf(bashIn(folder.path(), "__kvetool_list_values " + shellWord(field) +
                                                         "\nprintf '%s\\n' \"${__kvetool_more[@]}\"\n"));
    EXPECT_GE(more.size(), entriesOf(field).size()) << "each entry's code at least";
    std::string set = KVETOOL_PATH " set -q " + shellWord((folder.path() / "a.tie").string());
    for (const auto& m : more) set.append(" ").append(shellWord(field + "=" + m));
    const auto [out, status] = shell(set + " 2>&1");
    EXPECT_EQ(status, 0) << out;
  }
}

// Every slot name that extract takes is offered where a slot goes: after
// --slot, and as the words after CHAR of move, swap, copy, clear, extract
// and insert. With nothing typed the labels, quoted by readline as file names
// are; once something is typed also the numbers and the short labels.
TEST(Manual, TheCompletionOffersEverySlotNameWhereASlotGoes) {
  Folder folder;
  Words labels;
  for (const char* group : {"Equipment", "Inventory", "Belt"})
    for (int n = 1; n <= (group[0] == 'E' ? 7 : group[0] == 'I' ? 40 : 8); ++n)
      labels.push_back(std::string(group) + " " + std::to_string(n));
  ASSERT_EQ(labels.size(), 55u);
  const Words positions[] = {
      {"kvetool", "extract", "hero.kvc", "--slot", ""},
      {"kvetool", "show", "hero.kvc", "--slot", "=", ""},
      {"kvetool", "move", "hero.kvc", ""},
      {"kvetool", "move", "hero.kvc", "inv3", ""},
      {"kvetool", "swap", "hero.kvc", "-o", "out.kvc", "inv3", ""},
      {"kvetool", "copy", "hero.kvc", "belt1", ""},
      {"kvetool", "clear", "hero.kvc", ""},
      {"kvetool", "extract", "hero.kvc", ""},
      {"kvetool", "insert", "hero.kvc", ""},
  };
  for (const auto& words : positions) {
    SCOPED_TRACE(words[1] + " at word " + std::to_string(words.size() - 1));
    EXPECT_EQ(offered(folder.path(), words), sorted(labels));
  }
  const Words noSlots[] = {
      {"kvetool", "move", ""},                                     // the character comes first
      {"kvetool", "clear", "hero.kvc", "inv3", ""},                // one slot only
      {"kvetool", "move", "hero.kvc", "inv3", "eq1", ""},          // two only
      {"kvetool", "move", "a.kvc", "--slot", "inv3", ""},          // --slot names them
      {"kvetool", "extract", "hero.kvc", "inv3", ""},              // OUT
      {"kvetool", "show", "hero.kvc", ""},
  };
  for (const auto& words : noSlots) {
    SCOPED_TRACE(words[1] + " at word " + std::to_string(words.size() - 1));
    EXPECT_EQ(offered(folder.path(), words), Words{});
  }
  EXPECT_EQ(offered(folder.path(), {"kvetool", "move", "hero.kvc", "\"Belt"}),
            (Words{"Belt 1", "Belt 2", "Belt 3", "Belt 4", "Belt 5", "Belt 6", "Belt 7", "Belt 8"}));
  EXPECT_EQ(offered(folder.path(), {"kvetool", "move", "hero.kvc", "Inventory\\ 4"}),
            (Words{"Inventory 4", "Inventory 40"}));
  EXPECT_EQ(offered(folder.path(), {"kvetool", "clear", "hero.kvc", "inv4"}), (Words{"inv4", "inv40"}));
  EXPECT_EQ(offered(folder.path(), {"kvetool", "clear", "hero.kvc", "5"}), (Words{"5", "50", "51", "52", "53", "54"}));

  // Every word offered is a slot that extract takes, and they are 55 * 3.
  std::string character(21244, '\0');
  folder.write("hero.kvc", character);
  Words all;
  for (const char* first : {"E", "I", "B", "e", "i", "b", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
    for (const auto& w : offered(folder.path(), {"kvetool", "extract", "hero.kvc", "--slot", first})) all.push_back(w);
  EXPECT_EQ(all.size(), 165u);
  std::string script = "failed=0\nfor slot in";
  for (const auto& w : all) script.append(" ").append(shellWord(w));
  script += "; do " KVETOOL_PATH " extract -q hero.kvc --slot \"$slot\" -o - --to KVE >/dev/null || failed=$((failed + 1)); done\n"
            "echo \"failed: $failed\"\n";
  EXPECT_EQ(bashIn(folder.path(), script), "failed: 0\n");
}

// ---- completion as a user types -----------------------------------------------

// Types `keys` into an interactive bash in a terminal of its own, in
// `folder`, with the completion loaded and kvetool a function that writes
// the words it is given to "words" and then runs kvetool with them; waits
// for bash to end (the keys end with "exit"). Returns those words, and in
// `screen` what the terminal showed.
Words typedInto(const fs::path& folder, const std::string& keys, std::string& screen) {
  const fs::path rc = folder.parent_path() / (folder.filename().string() + ".bashrc");
  std::ofstream(rc) << "PS1='$ '\nsource " KVETOOL_COMPLETION "\n"
                    << "kvetool() { printf '%s\\0' \"$@\" > words; " KVETOOL_PATH " \"$@\"; }\n";
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    // The user's own readline and history settings stay out of it.
    ::setenv("INPUTRC", "/dev/null", 1);
    ::setenv("HISTFILE", "/dev/null", 1);
    ::setenv("TERM", "dumb", 1);
    ::execlp("bash", "bash", "--noprofile", "--rcfile", rc.c_str(), "-i", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_GT(pid, 0);
  auto readFor = [&](int milliseconds, const std::string& until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      if (!until.empty() && screen.find(until) != std::string::npos) return true;
      pollfd p{terminal, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n <= 0) return until.empty();  // bash has ended
      screen.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
  };
  EXPECT_TRUE(readFor(10000, "$ ")) << "no prompt: " << screen;
  const std::string all = keys + "\nexit\n";
  EXPECT_EQ(::write(terminal, all.data(), all.size()), static_cast<ssize_t>(all.size()));
  EXPECT_TRUE(readFor(10000, "")) << "bash did not end: " << screen;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(terminal);
  fs::remove(rc);
  std::ifstream in(folder / "words", std::ios::binary);
  Words words;
  for (std::string w; std::getline(in, w, '\0');) words.push_back(w);
  fs::remove(folder / "words");
  return words;
}

// What readline puts on the line reaches kvetool as the words meant: a file
// name with blanks stays one word, typed plain, after a quote or after
// backslashes, and so do a slot's label and a list entry after FIELD=.
TEST(Manual, CompletedWordsReachKvetoolWhole) {
  Folder folder;
  std::string item(28 + 368 + 4, '\0');
  item.replace(0, 18, "QUORVALE ITEM FILE");
  folder.write("Potion of Healing.kve", item);
  std::string hero(21244, '\x07');
  hero.replace(0, 23, std::string("QUORVALE CHAR FILE\r\n1\x1a\0", 23));
  folder.write("Hero of Old.kvc", hero);
  struct Case {
    std::string keys;
    Words words;
  } const cases[] = {
      {"kvetool show Pot\t", {"show", "Potion of Healing.kve"}},
      {"kvetool show \"Pot\t", {"show", "Potion of Healing.kve"}},
      {"kvetool show 'Pot\t", {"show", "Potion of Healing.kve"}},
      {"kvetool show Potion\\ of\\ H\t", {"show", "Potion of Healing.kve"}},
      {"kvetool set Pot\t prefix=21\t", {"set", "Potion of Healing.kve", "prefix=21 - +X Mana"}},
      {"kvetool set \"Pot\t prefix=\"+X M\t", {"set", "Potion of Healing.kve", "prefix=+X Mana"}},
      {"kvetool set Pot\t suffix=\"FF\t", {"set", "Potion of Healing.kve", "suffix=FF - None"}},
      {"kvetool clear Her\tEq\t7\t", {"clear", "Hero of Old.kvc", "Equipment 7"}},
      {"kvetool move Her\t--slot \"Inventory 14\t--slot Be\t8\t",
       {"move", "Hero of Old.kvc", "--slot", "Inventory 14", "--slot", "Belt 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string screen;
    EXPECT_EQ(typedInto(folder.path(), c.keys, screen), c.words) << screen;
  }
  // The set above ran: the item holds the entry's code.
  EXPECT_NE(shell(KVETOOL_PATH " show " + shellWord((folder.path() / "Potion of Healing.kve").string())).first.find("FF - None"),
            std::string::npos);
}

TEST(Manual, InstallPutsThreeFilesAndItsRecordAndUninstallRemovesExactlyThose) {
  std::random_device rd;
  const fs::path prefix = fs::temp_directory_path() / ("kve-install-" + std::to_string(rd()));
  fs::create_directories(prefix / "share" / "man" / "man1");
  std::ofstream(prefix / "share" / "man" / "man1" / "other.1") << "another program's page\n";
  const std::string script = KVE_SOURCE_DIR "/scripts/install-kvetool.sh";
  auto files = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(prefix))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), prefix).string());
    std::sort(out.begin(), out.end());
    return out;
  };
  auto r = shell(script + " install " KVE_NATIVE_DIR " " + prefix.string() + " 2>&1");
  EXPECT_EQ(r.second, 0) << r.first;
  EXPECT_EQ(files(), (std::vector<std::string>{"bin/kvetool", "share/bash-completion/completions/kvetool",
                                               "share/kvetool/install-manifest", "share/man/man1/kvetool.1",
                                               "share/man/man1/other.1"}));
  EXPECT_EQ(fileText((prefix / "share/man/man1/kvetool.1").string()), fileText(KVETOOL_MAN));
  EXPECT_EQ(shell((prefix / "bin/kvetool").string() + " --version").second, 0);
  EXPECT_TRUE(fs::status(prefix / "bin/kvetool").permissions() != fs::perms::none);
  r = shell(script + " uninstall " KVE_NATIVE_DIR " " + prefix.string() + " 2>&1");
  EXPECT_EQ(r.second, 0) << r.first;
  EXPECT_EQ(files(), std::vector<std::string>{"share/man/man1/other.1"});
  fs::remove_all(prefix);
}

// Every file and folder under `root`, folders with a "/" after their name.
std::vector<std::string> tree(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
  std::sort(out.begin(), out.end());
  return out;
}

// make install builds kvetool, its page and its completion and nothing else;
// make uninstall removes what install put there and then the folders it made,
// when empty: PREFIX is left as it was, whatever was there before, and a
// folder in which something else now lies stays with it.
TEST(Manual, UninstallLeavesThePrefixAsInstallFoundIt) {
  const std::string script = KVE_SOURCE_DIR "/scripts/install-kvetool.sh";
  // make install and uninstall, run as a user runs them (outside any make).
  auto make = [](const std::string& target, const fs::path& prefix) {
    return shell("env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C " KVE_SOURCE_DIR " " + target +
                 " NATIVE=" KVE_NATIVE_DIR " PREFIX=" + shellWord(prefix.string()) + " 2>&1");
  };
  auto byScript = [&](const std::string& action, const fs::path& prefix) {
    return shell(script + " " + action + " " KVE_NATIVE_DIR " " + shellWord(prefix.string()) + " 2>&1");
  };
  const std::vector<std::string> installed{"bin/kvetool", "share/bash-completion/completions/kvetool",
                                           "share/kvetool/install-manifest", "share/man/man1/kvetool.1"};
  struct Case {
    std::string what;
    std::vector<std::string> folders, files;  // under the temporary root, before install
    std::string prefix;                       // under the root
    bool viaMake = false;
    int installs = 1;
    std::string addedAfter;  // a file that another program puts under PREFIX after install
  } const cases[] = {
      {"a prefix that does not exist, and its parent", {}, {}, "stage/usr", true, 1, ""},
      {"an empty prefix", {"usr"}, {}, "usr", false, 1, ""},
      {"a prefix with an empty bin and another page",
       {"usr/bin", "usr/share/man/man1"}, {"usr/share/man/man1/other.1"}, "usr", false, 1, ""},
      {"installed twice", {"usr"}, {}, "usr", false, 2, ""},
      {"another completion put beside ours", {"usr"}, {}, "usr", false, 1,
       "usr/share/bash-completion/completions/other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder root;
    for (const auto& f : c.folders) fs::create_directories(root.path() / f);
    for (const auto& f : c.files) root.write(f, "another program's\n");
    const auto before = tree(root.path());
    const fs::path prefix = root.path() / c.prefix;
    for (int i = 0; i < c.installs; ++i) {
      const auto [out, status] = c.viaMake ? make("install", prefix) : byScript("install", prefix);
      ASSERT_EQ(status, 0) << out;
      if (c.viaMake) {
        // Only kvetool's own targets, none of the tests.
        for (const auto& line : linesOf(out)) {
          const auto at = line.find("Built target ");
          if (at == std::string::npos) continue;
          const auto target = line.substr(at + 13);
          EXPECT_TRUE(target == "kvemodel" || target == "kveio" || target == "kvetool_core" || target == "kvetool" ||
                      target == "kvetool_manual" || target == "kvetool_manual_files")
              << target;
        }
        EXPECT_NE(out.find("Built target kvetool_manual_files"), std::string::npos) << out;
      }
    }
    for (const auto& f : installed) EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
    EXPECT_EQ(fileText((prefix / "share/bash-completion/completions/kvetool").string()), fileText(KVETOOL_COMPLETION));
    auto expected = before;
    if (!c.addedAfter.empty()) {
      root.write(c.addedAfter, "another program's\n");
      for (fs::path p = c.addedAfter; !p.empty(); p = p.parent_path())
        expected.push_back(p.string() + (p == fs::path(c.addedAfter) ? "" : "/"));
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    }
    const auto [out, status] = c.viaMake ? make("uninstall", prefix) : byScript("uninstall", prefix);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(tree(root.path()), expected) << out;
  }
}

}  // namespace
