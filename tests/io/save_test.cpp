// The durable, atomic save: what it leaves behind after each failure, after a
// kill and beside a second program saving the same file, and how it treats
// links and permissions.
#include "save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "save_calls.h"
#include "test_files.h"

#ifdef _WIN32
#include <windows.h>
#include <sddl.h>
#else
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix_faults.h"
#endif

namespace kve {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Saves `bytes` as parts of at most `partSize` bytes.
WriteResult save(const fs::path& target, const Bytes& bytes, std::size_t partSize = 4096) {
  std::vector<std::span<const std::uint8_t>> parts;
  for (std::size_t at = 0; at < bytes.size(); at += partSize)
    parts.push_back(std::span(bytes).subspan(at, std::min(partSize, bytes.size() - at)));
  return writeFileAtomically(target, parts).result;
}

// What each save of a batch came to.
[[maybe_unused]] std::vector<WriteResult> resultsOf(const std::vector<SaveResult>& results) {
  std::vector<WriteResult> out;
  for (const SaveResult& r : results) out.push_back(r.result);
  return out;
}

// The names in a folder, sorted.
std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class FileIoTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  const Bytes oldBytes = test::pattern(10000, 3);
  const Bytes newBytes = test::pattern(12345, 9);
};

TEST_F(FileIoTest, WritesThePartsInOrderAndLeavesNothingElse) {
  ASSERT_EQ(save(dir / "new.KVE", newBytes, 1000), WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "new.KVE"), newBytes);
  test::writeBytes(dir / "old.KVE", oldBytes);
  ASSERT_EQ(save(dir / "old.KVE", newBytes, 777), WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "old.KVE"), newBytes);
  ASSERT_EQ(save(dir / "empty.KVE", {}), WriteResult::Ok);
  EXPECT_TRUE(test::readBytes(dir / "empty.KVE").empty());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"empty.KVE", "new.KVE", "old.KVE"}));
}

#ifdef _WIN32
// The steps of a save after its temporary file is made, each made to fail
// through the table of calls as the system would fail it.
enum class Step : std::uint8_t { Write, Flush, Rename };
class FailedStep : test::KeptCalls {
 public:
  explicit FailedStep(Step step) {
    auto& c = windowsFileCalls();
    if (step == Step::Write)
      c.writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) -> BOOL { return failing(ERROR_DISK_FULL); };
    if (step == Step::Flush) c.flushFileBuffers = [](HANDLE) -> BOOL { return failing(ERROR_WRITE_FAULT); };
    if (step == Step::Rename)
      c.setFileInformationByHandle = [](HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD) -> BOOL {
        return failing(ERROR_ACCESS_DENIED);
      };
  }

 private:
  static BOOL failing(DWORD error) {
    SetLastError(error);
    return FALSE;
  }
};
#endif

// Each step of a save that fails after its temporary file was made leaves
// the old file as it was and no temporary file; the failure says what went
// wrong.
TEST_F(FileIoTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile) {
#ifdef _WIN32
  struct Case {
    Step failing;
    WriteResult result;
  } const cases[] = {
      {Step::Write, WriteResult::WriteFailed},
      {Step::Flush, WriteResult::WriteFailed},
      {Step::Rename, WriteResult::WriteFailed},
  };
#else
  struct Case {
    test::Fault failing;
    WriteResult result;
  } const cases[] = {
      {{test::Call::Fcntl, 1, EMFILE}, WriteResult::CannotCreate},  // the second descriptor that keeps its lock
      {{test::Call::Write, 1, ENOSPC}, WriteResult::WriteFailed},
      {{test::Call::Fchmod, 1, EPERM}, WriteResult::PermissionsFailed},
      {{test::Call::Fsync, 1, EIO}, WriteResult::WriteFailed},
  };
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.result));
    test::writeBytes(dir / "keep.KVE", oldBytes);
    const auto modeBefore = fs::status(dir / "keep.KVE").permissions();
    WriteResult result;
    {
      const test::WatchedTemps watched;
#ifdef _WIN32
      const FailedStep failed(c.failing);
#else
      const test::FaultyCalls failed(c.failing);
#endif
      result = save(dir / "keep.KVE", newBytes);
      EXPECT_EQ(test::WatchedTemps::temps().size(), 1u) << "the temporary file was made";
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(test::readBytes(dir / "keep.KVE"), oldBytes);
    EXPECT_EQ(fs::status(dir / "keep.KVE").permissions(), modeBefore);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"keep.KVE"});
  }
}

#ifndef _WIN32
// A batch of saves changes no target before commit, then each whole; a batch
// dropped without commit leaves every old file and no temporary file. (On
// Windows each save of a batch is final when staged.)
TEST_F(FileIoTest, ABatchOfSavesChangesNothingUntilCommittedThenEveryFile) {
  test::writeBytes(dir / "old.KVE", oldBytes);
  fs::create_directory(dir / "sub");
  const std::span<const std::uint8_t> parts[] = {newBytes};
  {
    SaveBatch batch;
    EXPECT_EQ(batch.stage(dir / "old.KVE", parts).result, WriteResult::Ok);
    EXPECT_EQ(batch.stage(dir / "sub" / "new.KVE", parts).result, WriteResult::Ok);
    EXPECT_EQ(batch.stage(dir / "missing" / "x.KVE", parts).result, WriteResult::CannotCreate);
    EXPECT_EQ(test::readBytes(dir / "old.KVE"), oldBytes);
    EXPECT_FALSE(fs::exists(dir / "sub" / "new.KVE"));
    EXPECT_EQ(resultsOf(batch.commit()), (std::vector<WriteResult>{WriteResult::Ok, WriteResult::Ok}));
  }
  EXPECT_EQ(test::readBytes(dir / "old.KVE"), newBytes);
  EXPECT_EQ(test::readBytes(dir / "sub" / "new.KVE"), newBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"old.KVE", "sub"}));
  EXPECT_EQ(names(dir / "sub"), std::vector<std::string>{"new.KVE"});

  test::writeBytes(dir / "old.KVE", oldBytes);
  {
    SaveBatch dropped;
    EXPECT_EQ(dropped.stage(dir / "old.KVE", parts).result, WriteResult::Ok);
  }
  EXPECT_EQ(test::readBytes(dir / "old.KVE"), oldBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"old.KVE", "sub"}));
}

// Batches long enough for the file system to be flushed in the background
// while saves are still staged: committed, every file holds its own bytes;
// dropped, nothing is left.
TEST_F(FileIoTest, ALongBatchCommitsEveryFileOrLeavesNothing) {
  constexpr int kFiles = 2500;
  auto bytesOf = [](int i) { return std::vector<std::uint8_t>{std::uint8_t(i), std::uint8_t(i >> 8), 7}; };
  auto nameOf = [](int i) { return std::to_string(i) + ".KVE"; };
  {
    SaveBatch batch;
    for (int i = 0; i < kFiles; ++i) {
      const auto bytes = bytesOf(i);
      const std::span<const std::uint8_t> parts[] = {bytes};
      ASSERT_EQ(batch.stage(dir / nameOf(i), parts).result, WriteResult::Ok);
    }
    EXPECT_FALSE(fs::exists(dir / nameOf(0)));
    EXPECT_EQ(resultsOf(batch.commit()), std::vector<WriteResult>(kFiles, WriteResult::Ok));
  }
  for (int i = 0; i < kFiles; ++i) ASSERT_EQ(test::readBytes(dir / nameOf(i)), bytesOf(i)) << i;
  EXPECT_EQ(names(dir.path()).size(), std::size_t{kFiles});

  fs::create_directory(dir / "dropped");
  {
    SaveBatch dropped;
    const std::span<const std::uint8_t> parts[] = {newBytes};
    for (int i = 0; i < kFiles; ++i) ASSERT_EQ(dropped.stage(dir / "dropped" / nameOf(i), parts).result, WriteResult::Ok);
  }
  EXPECT_TRUE(names(dir / "dropped").empty());
}
#endif

TEST_F(FileIoTest, TemporaryFilesAreUniqueAndInTheTargetsFolder) {
  std::vector<fs::path> seen;
  fs::create_directory(dir / "sub");
  {
    const test::WatchedTemps watched;
    for (int i = 0; i < 20; ++i) ASSERT_EQ(save(dir / "sub" / "a.KVE", newBytes), WriteResult::Ok);
    seen = test::WatchedTemps::temps();
  }
  ASSERT_EQ(seen.size(), 20u);
  for (const auto& t : seen) {
    EXPECT_EQ(t.parent_path().filename(), "sub") << t;
    EXPECT_EQ(t.parent_path().parent_path().filename(), dir.path().filename()) << t;
    EXPECT_TRUE(t.filename().string().starts_with(kSaveTempPrefix)) << t;
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a temporary name came twice";
}

// A file left under the next temporary name (a killed save's, or anyone's)
// is neither used nor changed, and the save takes another name.
TEST_F(FileIoTest, ALeftoverFileUnderTheTemporaryNameIsSkipped) {
  const test::CountedNames counted;
  const std::string left = counted.drawnName(1), folder = counted.drawnName(2), free = counted.drawnName(3);
  const Bytes leftover = test::pattern(50, 1);
  test::writeBytes(dir / left, leftover);
  fs::create_directory(dir / folder);
  test::writeBytes(dir / "a.KVE", oldBytes);
  ASSERT_EQ(save(dir / "a.KVE", newBytes), WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_EQ(test::readBytes(dir / left), leftover);
  EXPECT_TRUE(fs::is_directory(dir / folder));
  EXPECT_FALSE(fs::exists(dir / free));
  EXPECT_EQ(names(dir.path()).size(), 3u);
}

TEST_F(FileIoTest, ReadOnlyFilesAndFoldersInTheWayAreRefused) {
  test::writeBytes(dir / "locked.KVE", oldBytes);
  fs::permissions(dir / "locked.KVE", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(save(dir / "locked.KVE", newBytes), WriteResult::CannotCreate);
  fs::permissions(dir / "locked.KVE", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(test::readBytes(dir / "locked.KVE"), oldBytes);

  fs::create_directory(dir / "folder.KVE");
  EXPECT_EQ(save(dir / "folder.KVE", newBytes), WriteResult::WriteFailed);
  EXPECT_TRUE(fs::is_directory(dir / "folder.KVE"));
  EXPECT_EQ(save(dir / "missing" / "a.KVE", newBytes), WriteResult::CannotCreate);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"folder.KVE", "locked.KVE"}));
}

#ifdef _WIN32

// A file's access list as text, and its attributes.
std::wstring accessList(const fs::path& file) {
  DWORD needed = 0;
  GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<std::uint8_t> descriptor(needed);
  if (!GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed)) return L"?";
  wchar_t* text = nullptr;
  if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                            DACL_SECURITY_INFORMATION, &text, nullptr))
    return L"?";
  std::wstring out = text;
  LocalFree(text);
  return out;
}

// A replaced file keeps the attributes the user set and its access list; the
// new file is made with them, so they are there from its first moment.
TEST_F(FileIoTest, AReplacedFileKeepsItsAttributesAndAccessList) {
  struct Case {
    const char* name;
    DWORD attributes;
    const wchar_t* access;  // set before the save; nullptr: as the folder gives it
  } const cases[] = {
      {"plain.KVE", FILE_ATTRIBUTE_ARCHIVE, nullptr},
      {"hidden.KVE", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, nullptr},
      {"system.KVE", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN, nullptr},
      {"private.KVE", FILE_ATTRIBUTE_ARCHIVE, L"D:P(A;;FA;;;OW)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    test::writeBytes(file, oldBytes);
    if (c.access) {
      PSECURITY_DESCRIPTOR wanted = nullptr;
      ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.access, SDDL_REVISION_1, &wanted, nullptr));
      ASSERT_TRUE(SetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, wanted));
      LocalFree(wanted);
    }
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), c.attributes));
    const std::wstring accessBefore = accessList(file);
    ASSERT_NE(accessBefore, L"?");
    ASSERT_EQ(save(file, newBytes), WriteResult::Ok);
    EXPECT_EQ(test::readBytes(file), newBytes);
    // A file written anew is marked for the next backup, as every changed file is.
    EXPECT_EQ(GetFileAttributesW(file.c_str()), c.attributes | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(accessList(file), accessBefore);
  }
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"hidden.KVE", "plain.KVE", "private.KVE", "system.KVE"}));
}

#endif

#ifndef _WIN32

std::vector<std::string> tempFiles(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& n : names(folder))
    if (n.starts_with(kSaveTempPrefix)) out.push_back(n);
  return out;
}

TEST_F(FileIoTest, AReplacedFileKeepsItsModeOwnerAndGroup) {
  const ::mode_t modes[] = {0600, 0640, 0604, 0751, 0666};
  for (const auto mode : modes) {
    SCOPED_TRACE(mode);
    test::writeBytes(dir / "p.ITM", oldBytes);
    ASSERT_EQ(::chmod((dir / "p.ITM").c_str(), mode), 0);
    ASSERT_EQ(save(dir / "p.ITM", newBytes), WriteResult::Ok);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "p.ITM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(test::readBytes(dir / "p.ITM"), newBytes);
  }
  if (::geteuid() == 0) {  // only the superuser can hand a file to someone else
    test::writeBytes(dir / "theirs.ITM", oldBytes);
    ASSERT_EQ(::chown((dir / "theirs.ITM").c_str(), 4321, 8765), 0);
    ASSERT_EQ(save(dir / "theirs.ITM", newBytes), WriteResult::Ok);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "theirs.ITM").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
  }
}

// A link is written through: the file it points to gets the new bytes and
// the link stays a link, for relative, absolute, chained and dangling links.
TEST_F(FileIoTest, ASymbolicLinkStaysALinkAndItsTargetChanges) {
  fs::create_directory(dir / "real");
  struct Case {
    const char* link;
    fs::path pointsTo;
    fs::path file;  // where the bytes must land
  } const cases[] = {
      {"relative.KVE", "real/a.KVE", dir / "real" / "a.KVE"},
      {"absolute.KVE", dir / "real" / "b.KVE", dir / "real" / "b.KVE"},
      {"chain.KVE", "relative.KVE", dir / "real" / "a.KVE"},
      {"dangling.KVE", "real/new.KVE", dir / "real" / "new.KVE"},
  };
  test::writeBytes(dir / "real" / "a.KVE", oldBytes);
  test::writeBytes(dir / "real" / "b.KVE", oldBytes);
  for (const auto& c : cases) fs::create_symlink(c.pointsTo, dir / c.link);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const Bytes bytes = test::pattern(3000, static_cast<std::uint8_t>(10 + n));
    ++n;
    ASSERT_EQ(save(dir / c.link, bytes), WriteResult::Ok);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / c.link)));
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.pointsTo);
    EXPECT_EQ(test::readBytes(c.file), bytes);
  }
  EXPECT_TRUE(tempFiles(dir.path()).empty());
  EXPECT_TRUE(tempFiles(dir / "real").empty());

  fs::create_symlink("loop2.KVE", dir / "loop1.KVE");
  fs::create_symlink("loop1.KVE", dir / "loop2.KVE");
  EXPECT_EQ(save(dir / "loop1.KVE", newBytes), WriteResult::CannotCreate);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "loop1.KVE")));
}

// A link planted under the temporary name is never written through: the file
// it points to keeps its bytes (and a dangling one creates nothing).
TEST_F(FileIoTest, APlantedLinkUnderTheTemporaryNameIsNeverWrittenThrough) {
  const test::CountedNames counted;
  const std::string planted = counted.drawnName(1), dangling = counted.drawnName(2);
  test::writeBytes(dir / "victim", oldBytes);
  fs::create_symlink(dir / "victim", dir / planted);
  fs::create_symlink(dir / "created-by-save", dir / dangling);
  test::writeBytes(dir / "a.KVE", oldBytes);
  ASSERT_EQ(save(dir / "a.KVE", newBytes), WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "a.KVE")));
  EXPECT_EQ(test::readBytes(dir / "victim"), oldBytes);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / planted)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "created-by-save")));
}

// Waits up to `seconds` for one byte on `fd`; false on a timeout.
bool awaitByte(int fd, int seconds) {
  pollfd p{fd, POLLIN, 0};
  char c = 0;
  return ::poll(&p, 1, seconds * 1000) == 1 && ::read(fd, &c, 1) == 1;
}

// A save killed in the middle leaves the old file whole; its temporary file
// stays behind under its own name and the next save neither uses it nor
// stumbles over it.
TEST_F(FileIoTest, ASaveKilledHalfwayLeavesTheOldFileAndTheNextSaveWorks) {
  test::writeBytes(dir / "hero.KVC", oldBytes);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static int readyEnd;
    readyEnd = ready[1];
    const test::WatchedTemps stuck([](const fs::path&) {
      (void)!::write(readyEnd, "x", 1);
      for (;;) ::pause();  // stuck in the middle of the save, after its first part, until killed
      return false;
    });
    save(dir / "hero.KVC", newBytes);
    ::_exit(0);
  }
  ::close(ready[1]);
  const bool stuck = awaitByte(ready[0], 10);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(stuck) << "the child never reached the middle of its save";
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(test::readBytes(dir / "hero.KVC"), oldBytes);
  const auto left = tempFiles(dir.path());
  ASSERT_EQ(left.size(), 1u) << "the killed save's temporary file";
  const Bytes leftBytes = test::readBytes(dir / left[0]);

  EXPECT_EQ(leftBytes.size(), std::min<std::size_t>(newBytes.size(), 4096)) << "the part it had written";

  // The next save neither reads nor reuses it; its process is gone, so the
  // save removes it.
  ASSERT_EQ(save(dir / "hero.KVC", newBytes), WriteResult::Ok);
  EXPECT_EQ(test::readBytes(dir / "hero.KVC"), newBytes);
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

// Two processes save the same file over and over while a third reads it: every
// read finds one whole version, never a mix or a part of one.
TEST_F(FileIoTest, ConcurrentSavesFromTwoProcessesNeverMixTheirBytes) {
  constexpr std::size_t kSize = 96 * 1024;
  constexpr int kSaves = 60;
  test::writeBytes(dir / "shared.KVE", Bytes(kSize, 0xAA));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      const Bytes mine(kSize, static_cast<std::uint8_t>(w + 1));
      int failures = 0;
      for (int i = 0; i < kSaves; ++i)
        failures += save(dir / "shared.KVE", mine, 1024) != WriteResult::Ok;
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  int reads = 0, mixed = 0, partial = 0;
  int status[2] = {0, 0};
  bool done[2] = {false, false};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(done[0] && done[1])) {
    if (std::chrono::steady_clock::now() > deadline) {
      for (int w = 0; w < 2; ++w)
        if (!done[w]) ::kill(writers[w], SIGKILL), ::waitpid(writers[w], nullptr, 0);
      FAIL() << "the writers hung";
    }
    const Bytes seen = test::readBytes(dir / "shared.KVE");
    ++reads;
    if (seen.size() != kSize) {
      ++partial;
    } else if (std::count(seen.begin(), seen.end(), seen[0]) != static_cast<std::ptrdiff_t>(kSize)) {
      ++mixed;
    }
    for (int w = 0; w < 2; ++w)
      if (!done[w] && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w]) done[w] = true;
  }
  for (int w = 0; w < 2; ++w)
    EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w << " had a failed save";
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  const Bytes last = test::readBytes(dir / "shared.KVE");
  ASSERT_EQ(last.size(), kSize);
  EXPECT_TRUE(last[0] == 1 || last[0] == 2);
  EXPECT_EQ(std::count(last.begin(), last.end(), last[0]), static_cast<std::ptrdiff_t>(kSize));
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"shared.KVE"});
}

#endif

}  // namespace
}  // namespace kve
