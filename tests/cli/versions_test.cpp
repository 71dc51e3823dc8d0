// Kept versions through kvetool: --keep-versions on the commands that replace
// a file, kvetool versions listing, showing and writing out a version, a
// store that cannot be written, and a store that kve under Wine filled.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "kvetool_runner.h"
#include "versions.h"

namespace {

using namespace kvetool_test;

// A character with Inventory 3 (slot 9) filled and Equipment 1 (slot 0)
// and Belt 1 (slot 47) empty.
Bytes heroBytes() {
  Bytes c = characterBytes();
  for (int slot : {0, 47}) std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(slotStart(slot)), 368, 0);
  return c;
}

class KvetoolVersions : public Kvetool {
 protected:
  // kvetool with the test's own store.
  Outcome withStore(std::vector<std::string> args) const {
    args.insert(args.end(), {"--store", "store"});
    return run(args);
  }
  // The bytes of version `n` of `file`, as --extract writes them to standard output.
  Bytes version(const std::string& file, int n) const {
    const auto r = withStore({"versions", file, "--extract", std::to_string(n), "-o", "-"});
    EXPECT_EQ(r.code, 0) << r.how();
    return text(r.out);
  }
  std::size_t versionCount(const std::string& file) const {
    return kve::listVersions(at("store"), at(file)).versions.size();
  }
};

// Every command that replaces a file keeps the content it replaces when
// asked to, and the file gets its new content as without the option.
TEST_F(KvetoolVersions, EveryCommandThatReplacesAFileKeepsWhatItReplaced) {
  struct Case {
    std::vector<std::string> args;
    std::string replaced;  // the file that is replaced
  } const cases[] = {
      {{"move", "hero.kvc", "inv3", "eq1"}, "hero.kvc"},
      {{"swap", "hero.kvc", "inv3", "belt1"}, "hero.kvc"},
      {{"copy", "hero.kvc", "inv3", "belt1"}, "hero.kvc"},
      {{"clear", "hero.kvc", "inv3"}, "hero.kvc"},
      {{"insert", "hero.kvc", "eq1", "sword.kve"}, "hero.kvc"},
      {{"set", "hero.kvc", "--slot", "inv3", "armor=41"}, "hero.kvc"},
      {{"set", "sword.kve", "armor=41"}, "sword.kve"},
      {{"convert", "trader.itm", "-o", "sword.kve"}, "sword.kve"},
      {{"extract", "hero.kvc", "inv3", "sword.kve"}, "sword.kve"},
      {{"from-json", "sword.json", "-o", "trader.itm"}, "trader.itm"},
      {{"versions", "hero.kvc", "--extract", "1", "-o", "old.kvc"}, "old.kvc"},
  };
  for (const Case& c : cases) {
    fs::remove_all(at("store"));
    write("hero.kvc", heroBytes());
    Bytes other = sampleRecord();
    other[212] = 7;
    write("sword.kve", kveFile(sampleRecord()));
    write("trader.itm", itmFile(other));
    writeText("sword.json", "{\"format\": \"ITM\", \"fields\": {\"armor\": 99}}");
    write("old.kvc", characterBytes());
    // The versions command writes out a version, so that one needs one kept.
    if (c.args[0] == "versions") {
      ASSERT_TRUE(kve::keepVersion(at("store"), at("hero.kvc"), sampleRecord(), {}).ok());
    }
    const Bytes before = read(c.replaced);
    // versions reads a store, and the others refuse --store without --keep-versions.
    const auto without = c.args[0] == "versions" ? withStore(c.args) : run(c.args);
    ASSERT_EQ(without.code, 0) << without.how();
    const Bytes after = read(c.replaced);
    ASSERT_NE(after, before) << c.args[0];
    write(c.replaced, before);
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, "--keep-versions");
    const auto with = withStore(args);
    ASSERT_EQ(with.code, 0) << c.args[0] << ": " << with.how();
    EXPECT_EQ(read(c.replaced), after) << c.args[0];
    ASSERT_EQ(versionCount(c.replaced), 1u) << c.args[0];
    EXPECT_EQ(version(c.replaced, 1), before) << c.args[0];
    EXPECT_EQ(with.err.find("no version"), std::string::npos) << with.err;
  }
}

TEST_F(KvetoolVersions, NothingIsKeptUnlessAskedOrWhenNothingIsReplaced) {
  write("hero.kvc", heroBytes());
  ASSERT_EQ(run({"move", "hero.kvc", "inv3", "eq1"}).code, 0);
  EXPECT_FALSE(fs::exists(at("store")));
  // A change that leaves the file's bytes as they were replaces nothing.
  ASSERT_EQ(withStore({"clear", "hero.kvc", "belt1", "--keep-versions"}).code, 0);
  ASSERT_EQ(withStore({"set", "hero.kvc", "--slot", "eq1", "armor=40", "--keep-versions"}).code, 0);
  ASSERT_EQ(withStore({"set", "hero.kvc", "--slot", "eq1", "armor=40", "--keep-versions"}).code, 0);
  EXPECT_EQ(versionCount("hero.kvc"), 1u);
  // A new file replaces nothing.
  ASSERT_EQ(withStore({"extract", "hero.kvc", "eq1", "new.kve", "--keep-versions"}).code, 0);
  EXPECT_EQ(versionCount("new.kve"), 0u);
  // --store alone asks for nothing.
  const auto r = withStore({"clear", "hero.kvc", "eq1"});
  EXPECT_EQ(r.code, kBadCommandLine);
  EXPECT_NE(r.err.find("--store names the store of --keep-versions"), std::string::npos) << r.err;
}

TEST_F(KvetoolVersions, ListsNewestFirstWithWhatEachChange) {
  write("hero.kvc", heroBytes());
  write("sword.kve", kveFile(sampleRecord()));
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"move", "hero.kvc", "inv3", "eq1"}, {"copy", "hero.kvc", "eq1", "belt1"},
        {"set", "hero.kvc", "--slot", "inv4", "armor=41"}, {"set", "sword.kve", "armor=41", "prefix=0x21"},
        {"set", "sword.kve", "identifiedName=Heart"}}) {
    std::vector<std::string> args = change;
    args.push_back("--keep-versions");
    ASSERT_EQ(withStore(args).code, 0);
  }
  write("hero.kvc", read("hero.kvc") + text("more"));  // changed by another program since

  auto r = withStore({"versions", "hero.kvc"});
  ASSERT_EQ(r.code, 0) << r.how();
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(squeezed(r.out.substr(at, end - at)));
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_TRUE(lines[0].starts_with("hero.kvc: 3 versions kept in ")) << lines[0];
  EXPECT_NE(lines[0].find(fs::path("store").string()), std::string::npos) << lines[0];
  const std::string size = " 21244 ";
  struct Line {
    std::string number, change;
  } const expected[] = {
      {" 1 ", "1 slot changed: Inventory 4; other bytes too"},
      {" 2 ", "1 slot changed: Belt 1"},
      {" 3 ", "2 slots changed: Equipment 1, Inventory 3"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines[i + 2].starts_with(expected[i].number)) << lines[i + 2];
    EXPECT_NE(lines[i + 2].find(size), std::string::npos) << lines[i + 2];
    EXPECT_TRUE(lines[i + 2].ends_with(" " + expected[i].change)) << lines[i + 2];
  }

  r = withStore({"versions", "sword.kve"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find(" Identified Name changed\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" Armor, Prefix changed\n"), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("Identified Name"), r.out.find("Armor, Prefix")) << r.out;
}

TEST_F(KvetoolVersions, AFileWithNoVersionsOrAGoneFile) {
  auto r = withStore({"versions", "nothing.kvc"});
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("note: nothing.kvc: no versions of it are kept in store"), std::string::npos) << r.err;

  // A file that is gone still has its versions.
  write("hero.kvc", heroBytes());
  ASSERT_EQ(withStore({"clear", "hero.kvc", "inv3", "--keep-versions"}).code, 0);
  fs::remove(at("hero.kvc"));
  r = withStore({"versions", "hero.kvc"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find("(the file is gone or cannot be read)"), std::string::npos) << r.out;
  ASSERT_EQ(withStore({"versions", "hero.kvc", "--extract", "1", "-o", "hero.kvc"}).code, 0);
  EXPECT_EQ(read("hero.kvc"), heroBytes());
}

TEST_F(KvetoolVersions, ShowsAndWritesOutAVersion) {
  write("hero.kvc", heroBytes());
  ASSERT_EQ(withStore({"move", "hero.kvc", "inv3", "eq1", "--keep-versions"}).code, 0);
  const Bytes moved = read("hero.kvc");
  ASSERT_EQ(withStore({"clear", "hero.kvc", "eq1", "--keep-versions"}).code, 0);

  // --show 2 is show of the oldest version, under a name that says which.
  auto r = withStore({"versions", "hero.kvc", "--show", "2"});
  ASSERT_EQ(r.code, 0) << r.how();
  write("old.kvc", heroBytes());
  const auto shown = run({"show", "old.kvc"});
  ASSERT_EQ(shown.code, 0);
  EXPECT_TRUE(r.out.starts_with("hero.kvc (version 2, replaced ")) << r.out;
  EXPECT_EQ(r.out.substr(r.out.find("): ") + 1), shown.out.substr(shown.out.find(": "))) << r.out;
  r = withStore({"versions", "hero.kvc", "--show", "1", "--slot", "eq1"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_NE(r.out.find("slot 0 (Equipment 1)"), std::string::npos) << r.out;

  // --extract writes the version whole; back in place, with the current
  // content kept first.
  r = withStore({"versions", "hero.kvc", "--extract", "2", "-o", "back.kvc"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("back.kvc"), heroBytes());
  EXPECT_NE(r.err.find("hero.kvc: version 2 (replaced "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(") written to back.kvc"), std::string::npos) << r.err;
  const Bytes current = read("hero.kvc");
  r = withStore({"versions", "hero.kvc", "--extract", "1", "-o", "hero.kvc", "--keep-versions"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("hero.kvc"), moved);
  ASSERT_EQ(versionCount("hero.kvc"), 3u);
  EXPECT_EQ(version("hero.kvc", 1), current);
}

TEST_F(KvetoolVersions, RefusesWhatItCannotDo) {
  write("hero.kvc", heroBytes());
  ASSERT_EQ(withStore({"clear", "hero.kvc", "inv3", "--keep-versions"}).code, 0);
  fs::create_directory(at("folder"));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string said;
  } const cases[] = {
      {{"versions", "hero.kvc", "--show", "2"}, kBadCommandLine, "hero.kvc: there is no version \"2\": versions 1 (the newest) to 1 are kept"},
      {{"versions", "hero.kvc", "--show", "0"}, kBadCommandLine, "there is no version \"0\""},
      {{"versions", "hero.kvc", "--show", "x"}, kBadCommandLine, "there is no version \"x\""},
      {{"versions", "other.kvc", "--show", "1"}, kBadCommandLine, "other.kvc: no versions of it are kept in store"},
      {{"versions", "hero.kvc", "--extract", "1"}, kBadCommandLine, "--extract N needs -o OUT"},
      {{"versions", "hero.kvc", "-o", "x.kvc"}, kBadCommandLine, "-o names where --extract writes"},
      {{"versions", "hero.kvc", "--show", "1", "--extract", "1", "-o", "x.kvc"}, kBadCommandLine, "give one of them"},
      {{"versions", "hero.kvc", "a.kvc"}, kBadCommandLine, "versions takes one FILE"},
      {{"versions", "-"}, kBadCommandLine, "not \"-\""},
      {{"versions", "hero.kvc", "--extract", "1", "-o", "x.kve"}, kBadCommandLine,
       "x.kve: is a .KVE name, but the versions of hero.kvc are .KVC files"},
      {{"versions", "hero.kvc", "--extract", "1", "-o", "folder"}, 3, "folder: is a folder"},
  };
  const auto before = snapshot();
  for (const Case& c : cases) {
    const auto r = withStore(c.args);
    EXPECT_EQ(r.code, c.code) << c.said << ": " << r.how();
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(snapshot(), before) << c.said;
  }
}

// A name with blanks, letters beyond ASCII and a leading dash has its
// versions like any other.
TEST_F(KvetoolVersions, AnOddNameHasItsVersions) {
  const std::string name = "-my h\xc3\xa9ros.kvc";
  write(name, heroBytes());
  auto r = run({"clear", "--keep-versions", "--store", "store", "--", name, "inv3"});
  ASSERT_EQ(r.code, 0) << r.how();
  r = run({"versions", "--store", "store", "--extract", "1", "-o", "back.kvc", "--", name});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(read("back.kvc"), heroBytes());
  r = run({"versions", "--store", "store", "--", name});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_TRUE(r.out.starts_with(name + ": 1 version kept in store/_my_h__ros.kvc-")) << r.out;
  EXPECT_NE(r.out.find("1 slot changed: Inventory 3"), std::string::npos) << r.out;
}

// Keeping a version never stops a save: the file is replaced, and stderr
// says that no version was kept and why.
TEST_F(KvetoolVersions, AStoreThatCannotBeWrittenIsSaidAndTheFileIsWrittenAllTheSame) {
  struct Case {
    std::string what;
    std::function<void()> prepare;
    std::string said;
  } const cases[] = {
      {"a file where the store should be", [&] { writeText("store", "x"); },
       "hero.kvc: no version was kept (the store store could not be made (Not a directory)); the file is written "
       "all the same"},
      {"a store that may not be written",
       [&] {
         fs::create_directory(at("store"));
         fs::permissions(at("store"), fs::perms::owner_read | fs::perms::owner_exec);
       },
       "hero.kvc: no version was kept (its folder store/hero.kvc-"},
  };
  for (const Case& c : cases) {
    if (geteuid() == 0 && c.what == "a store that may not be written") continue;  // root writes anyway
    std::error_code ec;
    fs::permissions(at("store"), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(at("store"));
    write("hero.kvc", heroBytes());
    c.prepare();
    const auto r = withStore({"move", "hero.kvc", "inv3", "eq1", "--keep-versions"});
    EXPECT_EQ(r.code, 0) << c.what << ": " << r.how();
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("hero.kvc: Inventory 3 moved to Equipment 1"), std::string::npos) << r.err;
    EXPECT_NE(read("hero.kvc"), heroBytes()) << c.what;
    EXPECT_EQ(read("hero.kvc").size(), heroBytes().size()) << c.what;
  }
  std::error_code ec;
  fs::permissions(at("store"), fs::perms::owner_all, fs::perm_options::add, ec);
}

// kve under Wine names the file Z:\...\hero.KVC; its versions are found by
// kvetool under the Linux name, in the store's folder that name gives.
TEST_F(KvetoolVersions, FindsTheVersionsThatKveKeptUnderWinesDriveZ) {
  write("hero.kvc", heroBytes());
  std::string wineName = "Z:" + at("hero.kvc").string();
  std::replace(wineName.begin(), wineName.end(), '/', '\\');
  const auto identity = kve::identityOfPath(wineName);
  ASSERT_TRUE(identity);
  EXPECT_EQ(*identity, *kve::fileIdentity(at("hero.kvc")));
  // The store as kve writes it: the folder its identity names, the record
  // of the path and a version.
  const fs::path folder = at("store") / kve::storeFolderName(*identity);
  fs::create_directories(folder);
  writeText("store/" + folder.filename().string() + "/path.txt", *identity + "\n");
  const std::string name =
      kve::versionFileName(std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()), 0, *identity);
  write("store/" + folder.filename().string() + "/" + name, characterBytes(21243));

  const auto r = withStore({"versions", "hero.kvc", "--extract", "1", "-o", "-"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(text(r.out), characterBytes(21243));
}

TEST_F(KvetoolVersions, TheDefaultStoreFollowsXdgStateHome) {
  write("hero.kvc", heroBytes());
  const fs::path state = dir_ / "state";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  const auto r = run({"clear", "hero.kvc", "inv3", "--keep-versions"});
  unsetenv("XDG_STATE_HOME");
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(kve::listVersions(state / "kve/versions", at("hero.kvc")).versions.size(), 1u);
}

}  // namespace
