// The store of kept versions: what it writes and where, what it lists, its
// two bounds, names of every kind, Wine's drive Z:, a killed write and a
// store that cannot be written.
#include "versions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_files.h"

#ifndef _WIN32
#include "posix_faults.h"
#endif

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kve {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using namespace std::chrono_literals;

// A moment in 2026, and the n-th second after it.
VersionTime at(int second, int millisecond = 0) {
  return VersionTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 13)) + std::chrono::hours(18) +
         std::chrono::seconds(second) + std::chrono::milliseconds(millisecond);
}

// The names of the version files of a folder, and of everything else.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::uint64_t versionBytesIn(const fs::path& store) {
  std::uint64_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(store))
    if (e.is_regular_file() && parseVersionFileName(e.path().filename().string())) total += e.file_size();
  return total;
}

class VersionStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path store = dir / "state/kve/versions";
  fs::path hero = dir / "saves/hero.KVC";

  void SetUp() override { fs::create_directories(dir / "saves"); }

  KeepResult keep(const fs::path& file, const Bytes& bytes, VersionTime when, const VersionBounds& bounds = {}) {
    return keepVersion(store, file, bytes, when, bounds);
  }
  std::vector<Bytes> contentsOf(const fs::path& file) {
    std::vector<Bytes> out;
    for (const auto& v : listVersions(store, file).versions) out.push_back(test::readBytes(v.path));
    return out;
  }
};

TEST_F(VersionStoreTest, KeepsWholeVersionsAndListsThemNewestFirst) {
  const Bytes first = test::pattern(21243, 1), second = test::pattern(21244, 2), third = test::pattern(400, 3);
  ASSERT_TRUE(keep(hero, first, at(0)).ok());
  ASSERT_TRUE(keep(hero, third, at(2)).ok());
  const KeepResult middle = keep(hero, second, at(1));
  ASSERT_TRUE(middle.ok());

  const VersionList list = listVersions(store, hero);
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.versions.size(), 3u);
  EXPECT_EQ(list.versions[0].replaced, at(2));
  EXPECT_EQ(list.versions[1].replaced, at(1));
  EXPECT_EQ(list.versions[2].replaced, at(0));
  EXPECT_EQ(list.versions[1].path, middle.kept);
  EXPECT_EQ(list.versions[1].size, second.size());
  EXPECT_EQ(contentsOf(hero), (std::vector<Bytes>{third, second, first}));
  const FirstBytes back = readVersion(list.versions[0], 1 << 20);
  EXPECT_EQ(back.bytes, third);
  EXPECT_FALSE(back.more);

  // The folder holds the record of the file's path and the three versions,
  // each named by its UTC time and carrying the file's extension.
  EXPECT_EQ(namesIn(list.folder), (std::vector<std::string>{"20261213T180000.000Z-000000.KVC",
                                                            "20261213T180001.000Z-000000.KVC",
                                                            "20261213T180002.000Z-000000.KVC", "path.txt"}));
}

TEST_F(VersionStoreTest, TheFolderRecordsThePathAndIsNamedAfterTheFile) {
  ASSERT_TRUE(keep(hero, test::pattern(10), at(0)).ok());
  const VersionList list = listVersions(store, hero);
  const std::string identity = *fileIdentity(hero);
  const std::string recorded = identity + "\n";
  EXPECT_EQ(test::readBytes(list.folder / "path.txt"), Bytes(recorded.begin(), recorded.end()));
  EXPECT_EQ(list.folder.parent_path(), store);
  EXPECT_TRUE(list.folder.filename().string().starts_with("hero.KVC-")) << list.folder;
}

TEST_F(VersionStoreTest, VersionsOfOneMillisecondGetCountersAndNeverReplaceEachOther) {
  for (std::uint8_t i = 1; i <= 3; ++i) ASSERT_TRUE(keep(hero, test::pattern(50, i), at(5, 250)).ok());
  const VersionList list = listVersions(store, hero);
  ASSERT_EQ(list.versions.size(), 3u);
  EXPECT_EQ(list.versions[0].path.filename(), "20261213T180005.250Z-000002.KVC");
  EXPECT_EQ(contentsOf(hero), (std::vector<Bytes>{test::pattern(50, 3), test::pattern(50, 2), test::pattern(50, 1)}));
}

TEST_F(VersionStoreTest, NoMoreThanMaxPerFileTheOldestDroppedFirst) {
  const VersionBounds bounds{3, 1 << 20};
  for (int i = 0; i < 5; ++i) {
    const KeepResult r = keep(hero, test::pattern(100, static_cast<std::uint8_t>(i + 1)), at(i), bounds);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.dropped, i < 3 ? 0u : 1u) << i;
  }
  const VersionList list = listVersions(store, hero);
  ASSERT_EQ(list.versions.size(), 3u);
  EXPECT_EQ(list.versions.back().replaced, at(2));
  EXPECT_EQ(contentsOf(hero).back(), test::pattern(100, 3));
}

// The byte bound counts the whole store: the oldest version of any file goes
// first, and a version just kept is never the one dropped.
TEST_F(VersionStoreTest, NoMoreThanMaxBytesTheOldestOfTheWholeStoreDroppedFirst) {
  const fs::path ring = dir / "saves/ring.KVE";
  const VersionBounds bounds{100, 1000};
  ASSERT_TRUE(keep(ring, test::pattern(400, 1), at(0), bounds).ok());
  ASSERT_TRUE(keep(hero, test::pattern(400, 2), at(1), bounds).ok());
  // 1200 bytes would be too many: ring's version, the oldest, goes.
  const KeepResult r = keep(hero, test::pattern(400, 3), at(2), bounds);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.dropped, 1u);
  EXPECT_TRUE(listVersions(store, ring).versions.empty());
  EXPECT_EQ(listVersions(store, hero).versions.size(), 2u);
  // A version kept with an older time than the others is still kept.
  ASSERT_TRUE(keep(ring, test::pattern(300, 4), at(-10), bounds).ok());
  EXPECT_EQ(contentsOf(ring), std::vector<Bytes>{test::pattern(300, 4)});
  EXPECT_EQ(contentsOf(hero), std::vector<Bytes>{test::pattern(400, 3)});
  EXPECT_LE(versionBytesIn(store), bounds.maxBytes);
}

TEST_F(VersionStoreTest, AThousandSavesOfOneFileStayWithinBothBounds) {
  const VersionBounds bounds{100, 150000};  // 150 versions' worth of bytes: the count decides
  for (int i = 0; i < 1000; ++i) {
    const Bytes content = test::pattern(1000, static_cast<std::uint8_t>(i));
    const KeepResult r = keep(hero, content, at(i / 10, i % 10), bounds);
    ASSERT_TRUE(r.ok()) << i;
    ASSERT_TRUE(r.notDropped.empty()) << i;
  }
  const VersionList list = listVersions(store, hero);
  ASSERT_EQ(list.versions.size(), 100u);
  EXPECT_EQ(list.versions.front().replaced, at(99, 9));
  EXPECT_EQ(list.versions.back().replaced, at(90, 0));
  EXPECT_EQ(versionBytesIn(store), 100u * 1000);
  // With a tighter bound on bytes, that bound decides how many stay.
  const VersionBounds tight{100, 20000};
  const fs::path other = dir / "tight";
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(keepVersion(other, hero, test::pattern(1500, static_cast<std::uint8_t>(i)), at(i), tight).ok());
  EXPECT_EQ(listVersions(other, hero).versions.size(), 13u);  // 13 * 1500 <= 20000 < 14 * 1500
  EXPECT_LE(versionBytesIn(other), tight.maxBytes);
}

TEST_F(VersionStoreTest, TheDefaultBoundsAreAHundredVersionsAndFiftyMegabytes) {
  const VersionBounds bounds;
  EXPECT_EQ(bounds.maxPerFile, 100u);
  EXPECT_EQ(bounds.maxBytes, 50'000'000u);
  const KeepResult tooLarge = keep(hero, Bytes(1000, 1), at(0), {10, 999});
  EXPECT_EQ(tooLarge.failed, KeepStep::TooLarge);
  EXPECT_FALSE(fs::exists(store));
}

TEST_F(VersionStoreTest, FilesOfOneNameInTwoFoldersAreKeptApart) {
  fs::create_directories(dir / "other");
  const fs::path twin = dir / "other/hero.KVC";
  ASSERT_TRUE(keep(hero, test::pattern(10, 1), at(0)).ok());
  ASSERT_TRUE(keep(twin, test::pattern(10, 2), at(0)).ok());
  EXPECT_EQ(contentsOf(hero), std::vector<Bytes>{test::pattern(10, 1)});
  EXPECT_EQ(contentsOf(twin), std::vector<Bytes>{test::pattern(10, 2)});
  EXPECT_NE(listVersions(store, hero).folder, listVersions(store, twin).folder);
}

TEST_F(VersionStoreTest, NamesWithBlanksOtherLettersAndLeadingDashes) {
  struct Case {
    std::string name;
    std::string folderStart;  // the readable part of the folder's name
  };
  const Case cases[] = {
      {"my hero.KVC", "my_hero.KVC-"},
      {"h\xc3\xa9ros \xe2\x82\xac.kvc", "h__ros____.kvc-"},
      {"-rf.KVE", "_rf.KVE-"},
      {".hidden.itm", "_hidden.itm-"},
      {"no extension", "no_extension-"},
  };
  std::uint8_t seed = 1;
  for (const Case& c : cases) {
    const fs::path file = dir / "saves" / fs::path(std::u8string(c.name.begin(), c.name.end()));
    const Bytes content = test::pattern(20, seed++);
    const KeepResult r = keep(file, content, at(seed));
    ASSERT_TRUE(r.ok()) << c.name;
    const VersionList list = listVersions(store, file);
    ASSERT_EQ(list.versions.size(), 1u) << c.name;
    EXPECT_EQ(test::readBytes(list.versions[0].path), content) << c.name;
    EXPECT_TRUE(list.folder.filename().string().starts_with(c.folderStart)) << list.folder;
  }
  EXPECT_EQ(namesIn(store).size(), std::size(cases));
}

TEST(VersionIdentity, AbsoluteNormalisedPathsAndWinesDriveZ) {
  struct Case {
    std::string_view given;
    std::optional<std::string> identity;
  };
  const Case cases[] = {
      {"/home/u/hero.KVC", "/home/u/hero.KVC"},
      {"/home/u/./saves/../hero.KVC", "/home/u/hero.KVC"},
      {"/home//u/hero.KVC", "/home/u/hero.KVC"},
      {"Z:\\home\\u\\hero.KVC", "/home/u/hero.KVC"},
      {"z:/home/u/saves/..\\hero.KVC", "/home/u/hero.KVC"},
      {"\\\\?\\Z:\\home\\u\\hero.KVC", "/home/u/hero.KVC"},
      {"C:\\Games\\hero.KVC", "C:/Games/hero.KVC"},
      {"c:\\Games\\.\\hero.KVC", "C:/Games/hero.KVC"},
      {"\\\\server\\share\\hero.KVC", "//server/share/hero.KVC"},
      {"\\\\?\\UNC\\server\\share\\hero.KVC", "//server/share/hero.KVC"},
      {"/", "/"},
      {"hero.KVC", std::nullopt},
      {"saves/hero.KVC", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(identityOfPath(c.given), c.identity) << c.given;
  // On Linux a backslash is a letter of a name, not a separator.
  EXPECT_EQ(identityOfPath("/home/u/a\\b.KVC"), "/home/u/a\\b.KVC");
  EXPECT_EQ(storeFolderName("/home/u/hero.KVC"), storeFolderName(*identityOfPath("Z:\\home\\u\\hero.KVC")));
  EXPECT_NE(storeFolderName("/home/u/hero.KVC"), storeFolderName("/home/U/hero.KVC"));
}

TEST(VersionNames, SortByTimeAndReadBack) {
  const std::string a = versionFileName(at(59, 999), 0, "/x/hero.KVC");
  const std::string b = versionFileName(at(60, 0), 0, "/x/hero.KVC");
  const std::string c = versionFileName(at(60, 0), 12, "/x/hero.KVC");
  EXPECT_EQ(a, "20261213T180059.999Z-000000.KVC");
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  const auto back = parseVersionFileName(c);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->replaced, at(60));
  EXPECT_EQ(back->counter, 12u);
  EXPECT_EQ(versionFileName(at(0), 0, "/x/odd.name.k+v"), "20261213T180000.000Z-000000");
  for (std::string_view other : {"path.txt", ".kvetool-save-1a2b-0123456789abcdef", ".kve-save-10-ff",
                                 "20261213T180000.000Z-000000.", "20261313T180000.000Z-000000.KVC",
                                 "20261213T250000.000Z-000000.KVC", "20261213T180000.000Z-00000"})
    EXPECT_FALSE(parseVersionFileName(other)) << other;
}

#ifdef _WIN32

// kve under Wine names a Linux file on drive Z:; its versions go where
// kvetool on Linux looks for that file's. The file itself is never opened.
TEST_F(VersionStoreTest, APathOnDriveZIsKeptUnderItsLinuxPath) {
  const fs::path onZ = L"Z:\\home\\u\\saves\\hero.KVC";
  const KeepResult r = keep(onZ, test::pattern(10), at(0));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.kept.parent_path(), store / storeFolderName("/home/u/saves/hero.KVC"));
  const std::string record = "/home/u/saves/hero.KVC\n";
  EXPECT_EQ(test::readBytes(r.kept.parent_path() / "path.txt"), Bytes(record.begin(), record.end()));
  EXPECT_EQ(listVersions(store, L"z:\\home\\u\\saves\\..\\saves\\hero.KVC").versions.size(), 1u);
}

// Windows names a file in any letter case: two spellings of one file that
// is there are one identity, so its versions are found whichever was used.
TEST_F(VersionStoreTest, TwoSpellingsOfOneFileShareItsVersions) {
  const fs::path file = dir / "saves" / L"Hero.KVE";
  test::writeBytes(file, test::pattern(1));
  const fs::path shouted = dir / "saves" / L"HERO.kve";
  ASSERT_TRUE(keep(shouted, test::pattern(2), at(0)).ok());
  ASSERT_TRUE(keep(file, test::pattern(3), at(1)).ok());
  const VersionList list = listVersions(store, file);
  ASSERT_TRUE(list.ok);
  EXPECT_EQ(list.versions.size(), 2u);
  EXPECT_EQ(listVersions(store, dir / "saves" / L"hero.kve").versions.size(), 2u);
  EXPECT_EQ(fileIdentity(shouted), fileIdentity(file));
}

#else

// A process that has ended, whose number no living process has.
pid_t deadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A version write that was killed leaves its temporary file in the file's
// folder: the versions kept before are read as they were, the leftover is
// never listed, and the next keep there removes it (its writer is gone and
// holds no lock).
TEST_F(VersionStoreTest, AKilledWriteIsNotListedAndItsLeftoverGoes) {
  // The file's folder as an earlier process left it: its record, one
  // version, and the temporary file of a version write that was killed.
  const std::string identity = *fileIdentity(hero);
  const fs::path folder = store / storeFolderName(identity);
  fs::create_directories(folder);
  const std::string record = identity + "\n";
  test::writeBytes(folder / "path.txt", Bytes(record.begin(), record.end()));
  test::writeBytes(folder / versionFileName(at(0), 0, identity), test::pattern(30, 1));
  char name[64];
  std::snprintf(name, sizeof name, ".kvetool-save-%llx-0123456789abcdef",
                static_cast<unsigned long long>(deadProcess()));
  test::writeBytes(folder / name, test::pattern(7, 9));

  const VersionList list = listVersions(store, hero);
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.versions.size(), 1u);
  EXPECT_EQ(test::readBytes(list.versions[0].path), test::pattern(30, 1));

  ASSERT_TRUE(keep(hero, test::pattern(30, 2), at(1)).ok());
  EXPECT_FALSE(fs::exists(folder / name));
  EXPECT_EQ(contentsOf(hero), (std::vector<Bytes>{test::pattern(30, 2), test::pattern(30, 1)}));
}

// A store that cannot be written says which step failed, where and why, and
// changes nothing.
TEST_F(VersionStoreTest, AStoreThatCannotBeWrittenSaysWhereAndWhy) {
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> prepare;  // given the store
    std::optional<test::Fault> fault;
    KeepStep step;
    int error;
  };
  const Case cases[] = {
      {"a file where the store should be",
       [](const fs::path& s) {
         fs::create_directories(s.parent_path());
         test::writeBytes(s, {1});
       },
       std::nullopt, KeepStep::StoreFolder, ENOTDIR},
      {"a file where a parent of the store should be",
       [](const fs::path& s) { test::writeBytes(s.parent_path(), {1}); }, std::nullopt, KeepStep::StoreFolder,
       ENOTDIR},
      {"a store that may not be written", [](const fs::path& s) { fs::create_directories(s); },
       test::Fault{test::Call::Mkdir, 2, EACCES}, KeepStep::FileFolder, EACCES},
      {"a file where the file's folder should be",
       [this](const fs::path& s) {
         fs::create_directories(s);
         test::writeBytes(s / storeFolderName(*fileIdentity(hero)), {1});
       },
       std::nullopt, KeepStep::FileFolder, ENOTDIR},
      {"a full disk", [](const fs::path&) {}, test::Fault{test::Call::Write, 1, ENOSPC}, KeepStep::PathRecord, ENOSPC},
  };
  for (const Case& c : cases) {
    const test::TempDir place;
    const fs::path s = place / "kve/versions";
    c.prepare(s);
    std::optional<test::FaultyCalls> faults;
    if (c.fault) faults.emplace(*c.fault);
    const KeepResult r = keepVersion(s, hero, test::pattern(10), at(0));
    faults.reset();
    EXPECT_EQ(r.failed, c.step) << c.what;
    EXPECT_EQ(r.error.code, c.error) << c.what;
    EXPECT_FALSE(r.at.empty()) << c.what;
    EXPECT_FALSE(describe(r.error).empty()) << c.what;
    EXPECT_TRUE(r.kept.empty()) << c.what;
    EXPECT_TRUE(listVersions(s, hero).versions.empty()) << c.what;
  }
  // A version that cannot be written: nothing is kept, the versions before
  // stay as they were, and no temporary file is left.
  ASSERT_TRUE(keep(hero, test::pattern(10, 1), at(0)).ok());
  const fs::path folder = listVersions(store, hero).folder;
  KeepResult r;
  {
    const test::FaultyCalls faults(test::Fault{test::Call::Fsync, 1, EIO});
    r = keep(hero, test::pattern(10, 2), at(1));
  }
  EXPECT_EQ(r.failed, KeepStep::Version);
  EXPECT_EQ(r.error.code, EIO);
  EXPECT_EQ(contentsOf(hero), std::vector<Bytes>{test::pattern(10, 1)});
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{versionFileName(at(0), 0, *fileIdentity(hero)), "path.txt"}));
}

// An old version that cannot be dropped leaves the store over its bound for
// now: the new version is kept, the result names the one that stays, and
// the next keep drops it.
TEST_F(VersionStoreTest, AVersionThatCannotBeDroppedIsNamedAndDroppedLater) {
  const VersionBounds bounds{2, 1 << 20};
  ASSERT_TRUE(keep(hero, test::pattern(10, 1), at(0), bounds).ok());
  ASSERT_TRUE(keep(hero, test::pattern(10, 2), at(1), bounds).ok());
  KeepResult r;
  {
    const test::FaultyCalls faults(test::Fault{test::Call::Unlink, 1, EACCES});
    r = keep(hero, test::pattern(10, 3), at(2), bounds);
  }
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.dropped, 0u);
  EXPECT_EQ(r.dropError.code, EACCES);
  EXPECT_EQ(r.notDropped.filename(), versionFileName(at(0), 0, *fileIdentity(hero)));
  EXPECT_EQ(listVersions(store, hero).versions.size(), 3u);
  r = keep(hero, test::pattern(10, 4), at(3), bounds);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.dropped, 2u);
  EXPECT_EQ(contentsOf(hero), (std::vector<Bytes>{test::pattern(10, 4), test::pattern(10, 3)}));
}

// The store is made for its user alone.
TEST_F(VersionStoreTest, TheStoreIsMadeForItsUserAlone) {
  ASSERT_TRUE(keep(hero, test::pattern(10), at(0)).ok());
  struct stat st {};
  ASSERT_EQ(::stat(store.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(VersionStoreDefault, FollowsXdgStateHomeThenHome) {
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string state = savedState ? savedState : "", home = savedHome ? savedHome : "";
  ::setenv("XDG_STATE_HOME", "/var/state-of-u", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(defaultVersionStore(), fs::path("/var/state-of-u/kve/versions"));
  ::setenv("XDG_STATE_HOME", "relative/state", 1);  // the rules ignore a relative one
  EXPECT_EQ(defaultVersionStore(), fs::path("/home/u/.local/state/kve/versions"));
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(defaultVersionStore(), fs::path("/home/u/.local/state/kve/versions"));
  ::unsetenv("HOME");
  EXPECT_EQ(defaultVersionStore(), std::nullopt);
  if (savedState) ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

#endif

}  // namespace
}  // namespace kve
