// kvetool's manual page and bash completion agree with its --help, the page
// renders without a warning, the completion completes, and make install's
// script puts exactly three files in place and takes exactly those away.
#include <gtest/gtest.h>

#include <array>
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
                           "abilityFlags.219", "3 over 2 over 1"})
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
}

TEST(Manual, InstallPutsThreeFilesAndUninstallRemovesExactlyThose) {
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
                                               "share/man/man1/kvetool.1", "share/man/man1/other.1"}));
  EXPECT_EQ(fileText((prefix / "share/man/man1/kvetool.1").string()), fileText(KVETOOL_MAN));
  EXPECT_EQ(shell((prefix / "bin/kvetool").string() + " --version").second, 0);
  EXPECT_TRUE(fs::status(prefix / "bin/kvetool").permissions() != fs::perms::none);
  r = shell(script + " uninstall " KVE_NATIVE_DIR " " + prefix.string() + " 2>&1");
  EXPECT_EQ(r.second, 0) << r.first;
  EXPECT_EQ(files(), std::vector<std::string>{"share/man/man1/other.1"});
  fs::remove_all(prefix);
}

}  // namespace
