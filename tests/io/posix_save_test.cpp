// Saves and reads on POSIX when the system fails a step: every error number
// at every step comes back as the save's reason, the old file stays whole and
// nothing is left; what is not a regular file is never replaced; a killed
// batch leaves one item per folder, which the next save there removes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "posix_faults.h"
#include "read.h"
#include "save.h"
#include "save_calls.h"
#include "test_files.h"

namespace kve {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Call;
using test::Fault;
using test::FaultyCalls;

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

SaveResult saveBytes(const fs::path& target, const Bytes& bytes) {
  const std::span<const std::uint8_t> parts[] = {bytes};
  return writeFileAtomically(target, parts);
}

class PosixSaveTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  const Bytes oldBytes = test::pattern(5000, 3);
  const Bytes newBytes = test::pattern(7000, 9);
};

// Each step of a save over an existing file, failed with the errors the
// system gives there. The calls in order: lstat of the target, open of the
// temporary file, flock to lock it and fcntl for the second descriptor that
// keeps the lock, its writes, fstat and fchmod for its permissions, fsync,
// close, rename, then open, fsync and close of the folder.
TEST_F(PosixSaveTest, EveryErrorAtEveryStepIsTheSavesReason) {
  struct Case {
    Fault fault;
    WriteResult result;
    bool newInPlace;  // the target holds the new bytes afterwards
    bool reportsError = true;
  } const cases[] = {
      {{Call::Lstat, 1, EACCES}, WriteResult::CannotCreate, false},
      {{Call::Lstat, 1, ENAMETOOLONG}, WriteResult::CannotCreate, false},
      {{Call::Open, 1, ENOSPC}, WriteResult::CannotCreate, false},
      {{Call::Open, 1, EDQUOT}, WriteResult::CannotCreate, false},
      {{Call::Open, 1, EROFS}, WriteResult::CannotCreate, false},
      {{Call::Open, 1, EACCES}, WriteResult::CannotCreate, false},
      {{Call::Open, 1, ENAMETOOLONG}, WriteResult::CannotCreate, false},
      {{Call::Fcntl, 1, EMFILE}, WriteResult::CannotCreate, false},
      {{Call::Write, 1, ENOSPC}, WriteResult::WriteFailed, false},
      {{Call::Write, 1, EDQUOT}, WriteResult::WriteFailed, false},
      {{Call::Write, 1, EIO}, WriteResult::WriteFailed, false},
      {{Call::Fstat, 1, EIO}, WriteResult::PermissionsFailed, false},
      {{Call::Fchmod, 1, EPERM}, WriteResult::PermissionsFailed, false},
      {{Call::Fsync, 1, EIO}, WriteResult::WriteFailed, false},
      {{Call::Fsync, 1, ENOSPC}, WriteResult::WriteFailed, false},
      {{Call::Close, 1, EIO}, WriteResult::WriteFailed, false},
      {{Call::Close, 1, EDQUOT}, WriteResult::WriteFailed, false},
      {{Call::Rename, 1, EXDEV}, WriteResult::WriteFailed, false},
      {{Call::Rename, 1, EACCES}, WriteResult::WriteFailed, false},
      {{Call::Rename, 1, EIO}, WriteResult::WriteFailed, false},
      {{Call::Open, 2, EIO}, WriteResult::WriteFailed, true},
      {{Call::Fsync, 2, EIO}, WriteResult::WriteFailed, true},
      // Interrupted opens are tried again, interrupted and short writes are
      // carried on; a file system that
      // cannot flush a folder, or a folder that cannot be read, is no failure.
      {{Call::Open, 1, EINTR, 3}, WriteResult::Ok, true, false},
      {{Call::Open, 2, EINTR}, WriteResult::Ok, true, false},
      {{Call::Write, 1, EINTR}, WriteResult::Ok, true, false},
      {{Call::Write, 1, 0, 3}, WriteResult::Ok, true, false},
      {{Call::Fsync, 2, EINVAL}, WriteResult::Ok, true, false},
      {{Call::Open, 2, EACCES}, WriteResult::Ok, true, false},
      // A file system that takes no locks is saved to unlocked (nobody can
      // lock there, so no clean-up can take the file for a dead one); a file
      // that another process locked in the moment after it was made is left
      // to it, and the save takes another name.
      {{Call::Flock, 1, ENOLCK}, WriteResult::Ok, true, false},
      {{Call::Flock, 1, EINVAL}, WriteResult::Ok, true, false},
      {{Call::Flock, 1, EWOULDBLOCK}, WriteResult::Ok, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.fault.call)) + " #" + std::to_string(c.fault.nth) + " " +
                 std::strerror(c.fault.error));
    test::writeBytes(dir / "a.KVE", oldBytes);
    SaveResult r;
    {
      FaultyCalls faults(c.fault);
      r = saveBytes(dir / "a.KVE", newBytes);
      EXPECT_TRUE(FaultyCalls::tripped());
    }
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.error, c.reportsError ? SystemError{c.fault.error} : SystemError{});
    EXPECT_EQ(r.inPlace, c.newInPlace && !r.ok());
    EXPECT_TRUE(r.leftTemp.empty());
    EXPECT_EQ(test::readBytes(dir / "a.KVE"), c.newInPlace ? newBytes : oldBytes);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a.KVE"});
  }
}

// A temporary file that cannot be removed after a failure is named in the
// result, and is really there; the old file is whole.
TEST_F(PosixSaveTest, ATemporaryFileThatCannotBeRemovedIsNamed) {
  for (const Call failing : {Call::Write, Call::Fsync, Call::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    test::writeBytes(dir / "a.KVE", oldBytes);
    SaveResult r;
    {
      FaultyCalls faults({failing, 1, EIO}, Fault{Call::Unlink, 1, EACCES});
      r = saveBytes(dir / "a.KVE", newBytes);
    }
    EXPECT_EQ(r.result, WriteResult::WriteFailed);
    EXPECT_EQ(r.error, SystemError{EIO});
    ASSERT_FALSE(r.leftTemp.empty());
    EXPECT_EQ(r.leftTemp.parent_path(), dir.path());
    EXPECT_TRUE(fs::is_regular_file(r.leftTemp));
    EXPECT_EQ(test::readBytes(dir / "a.KVE"), oldBytes);
    fs::remove(r.leftTemp);
  }
}

// A batch: a failed flush of the file system fails every save on it and
// changes nothing; a failed flush of a folder after the renames reports each
// file of that folder with its new content in place.
TEST_F(PosixSaveTest, ABatchReportsFailedFlushes) {
  const std::span<const std::uint8_t> parts[] = {newBytes};
  test::writeBytes(dir / "a.KVE", oldBytes);
  test::writeBytes(dir / "b.KVE", oldBytes);
  {
    FaultyCalls faults({Call::Syncfs, 1, EIO});
    SaveBatch batch;
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    for (const SaveResult& r : batch.commit()) {
      EXPECT_EQ(r.result, WriteResult::WriteFailed);
      EXPECT_EQ(r.error, SystemError{EIO});
      EXPECT_FALSE(r.inPlace);
    }
  }
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), oldBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.KVE", "b.KVE"}));
  {
    FaultyCalls faults({Call::Fsync, 1, EIO});
    SaveBatch batch;
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    for (const SaveResult& r : batch.commit()) {
      EXPECT_EQ(r.result, WriteResult::WriteFailed);
      EXPECT_EQ(r.error, SystemError{EIO});
      EXPECT_TRUE(r.inPlace);
    }
  }
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_EQ(test::readBytes(dir / "b.KVE"), newBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.KVE", "b.KVE"}));
  {
    FaultyCalls faults({Call::Renameat, 2, EXDEV});
    SaveBatch batch;
    test::writeBytes(dir / "b.KVE", oldBytes);
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    const auto results = batch.commit();
    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(results[1].error, SystemError{EXDEV});
  }
  EXPECT_EQ(test::readBytes(dir / "b.KVE"), oldBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.KVE", "b.KVE"}));
  // Every open of a batch is tried again when a signal interrupts it: the
  // staging folder's, a staged file's, the target folder's at commit.
  for (const int nth : {1, 2, 4}) {
    SCOPED_TRACE(nth);
    test::writeBytes(dir / "a.KVE", oldBytes);
    FaultyCalls faults({Call::Open, nth, EINTR, 2});
    SaveBatch batch;
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    for (const SaveResult& r : batch.commit()) EXPECT_TRUE(r.ok()) << describe(r.error);
    EXPECT_TRUE(FaultyCalls::tripped());
    EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.KVE", "b.KVE"}));
  }
}

// Reads carry the system's reason of a failed open or read.
TEST_F(PosixSaveTest, AFailedReadCarriesTheSystemsReason) {
  test::writeBytes(dir / "a.KVE", oldBytes);
  {
    FaultyCalls faults({Call::Read, 1, EIO});
    const FirstBytes first = readFirstBytes(dir / "a.KVE", 100000);
    EXPECT_EQ(first.status, ReadStatus::ReadFailed);
    EXPECT_EQ(first.error, EIO);
  }
  {
    FaultyCalls faults({Call::Open, 1, EMFILE});
    const FirstBytes first = readFirstBytes(dir / "a.KVE", 100000);
    EXPECT_EQ(first.status, ReadStatus::CannotOpen);
    EXPECT_EQ(first.error, EMFILE);
  }
  {
    FaultyCalls faults({Call::Open, 1, EINTR, 2});
    const FirstBytes first = readFirstBytes(dir / "a.KVE", 100000);
    EXPECT_TRUE(FaultyCalls::tripped());
    EXPECT_EQ(first.status, ReadStatus::Ok) << "an interrupted open is tried again";
    EXPECT_EQ(first.bytes, oldBytes);
  }
  const FirstBytes tooLong = readFirstBytes(dir / std::string(4000, 'n'), 100);
  EXPECT_EQ(tooLong.status, ReadStatus::CannotOpen);
  EXPECT_EQ(tooLong.error, ENAMETOOLONG);
}

// A device is written into, never replaced: /dev/null stays the device.
TEST_F(PosixSaveTest, ADeviceIsWrittenIntoNotReplaced) {
  struct stat before {}, after {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  const SaveResult r = saveBytes("/dev/null", newBytes);
  EXPECT_TRUE(r.ok()) << describe(r.error);
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
  // A link to it is written through to the device as well.
  fs::create_symlink("/dev/null", dir / "null.KVE");
  EXPECT_TRUE(saveBytes(dir / "null.KVE", newBytes).ok());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "null.KVE")));
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"null.KVE"});
}

// The bytes a reader of a pipe or a socket gets, read on a thread of its own.
class Reader {
 public:
  explicit Reader(std::function<int()> open) : thread_([this, open] {
    const int fd = open();
    if (fd < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) got_.insert(got_.end(), buffer, buffer + n);
    ::close(fd);
  }) {}
  Bytes finish() {
    thread_.join();
    return got_;
  }

 private:
  Bytes got_;
  std::thread thread_;
};

// The reading end of a named pipe, opened before anything writes to it (a
// pipe is written only while it has a reader), then read blocking.
int readEnd(const fs::path& fifo) {
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Waits up to ten seconds for a writer to write to or close the pipe that
// `fd` reads (until one came, a read would find the pipe's end at once).
int afterAWriter(int fd) {
  pollfd p{fd, POLLIN, 0};
  ::poll(&p, 1, 10000);
  return fd;
}

TEST_F(PosixSaveTest, ANamedPipeFeedsItsReaderAndStaysAPipe) {
  const fs::path fifo = dir / "p.KVE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Reader reader([fd = readEnd(fifo)] { return afterAWriter(fd); });
  const SaveResult r = saveBytes(fifo, newBytes);
  EXPECT_TRUE(r.ok()) << describe(r.error);
  EXPECT_EQ(reader.finish(), newBytes);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"p.KVE"});

  // In a batch too: the pipe takes its bytes when staged, the file at commit.
  Reader again([fd = readEnd(fifo)] { return afterAWriter(fd); });
  SaveBatch batch;
  const std::span<const std::uint8_t> parts[] = {oldBytes};
  EXPECT_TRUE(batch.stage(fifo, parts).ok());
  EXPECT_TRUE(batch.stage(dir / "f.KVE", parts).ok());
  EXPECT_EQ(again.finish(), oldBytes);
  for (const SaveResult& s : batch.commit()) EXPECT_TRUE(s.ok());
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(test::readBytes(dir / "f.KVE"), oldBytes);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"f.KVE", "p.KVE"}));
}

TEST_F(PosixSaveTest, ASocketGetsTheBytesAndAFolderIsRefused) {
  const fs::path socketPath = dir / "s.KVE";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  Reader reader([&] { return ::accept(listener, nullptr, nullptr); });
  EXPECT_TRUE(saveBytes(socketPath, newBytes).ok());
  EXPECT_EQ(reader.finish(), newBytes);
  ::close(listener);
  EXPECT_TRUE(fs::is_socket(fs::symlink_status(socketPath)));

  fs::create_directory(dir / "folder.KVE");
  const SaveResult r = saveBytes(dir / "folder.KVE", newBytes);
  EXPECT_EQ(r.result, WriteResult::WriteFailed);
  EXPECT_EQ(r.error, SystemError{EISDIR});
  EXPECT_TRUE(fs::is_empty(dir / "folder.KVE"));
}

// A hard link to a saved file keeps the old content: the save made a new file.
TEST_F(PosixSaveTest, ASaveSeparatesHardLinks) {
  test::writeBytes(dir / "a.KVE", oldBytes);
  fs::create_hard_link(dir / "a.KVE", dir / "hard.KVE");
  ASSERT_TRUE(saveBytes(dir / "a.KVE", newBytes).ok());
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_EQ(test::readBytes(dir / "hard.KVE"), oldBytes);
}

// A batch keeps its temporary files in one staging folder per target folder:
// killed, it leaves exactly that folder; the next save there removes it, and
// nothing that is not a dead save's.
TEST_F(PosixSaveTest, AKilledBatchLeavesOneItemPerFolderWhichTheNextSaveRemoves) {
  fs::create_directory(dir / "one");
  fs::create_directory(dir / "two");
  test::writeBytes(dir / "one" / "keep.KVE", oldBytes);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveBatch batch;
    const std::span<const std::uint8_t> parts[] = {test::pattern(400, 1)};
    for (int i = 0; i < 300; ++i)
      for (const char* folder : {"one", "two"})
        if (!batch.stage(dir / folder / (std::to_string(i) + ".KVE"), parts).ok()) ::_exit(2);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the batch failed before the kill";
  for (const char* folder : {"one", "two"}) {
    const auto left = names(dir / folder);
    const auto staged = std::count_if(left.begin(), left.end(),
                                      [](const std::string& n) { return n.starts_with(kSaveTempPrefix); });
    EXPECT_EQ(staged, 1) << folder;
    EXPECT_EQ(left.size(), std::string_view(folder) == "one" ? 2u : 1u) << folder;
  }
  // What is not a dead save's stays: a name of another pattern, and an item
  // of a process that runs (this one's parent).
  const std::string living = std::string(kSaveTempPrefix) + [] {
    char text[32];
    std::snprintf(text, sizeof text, "%llx-1", static_cast<unsigned long long>(::getppid()));
    return std::string(text);
  }();
  test::writeBytes(dir / "one" / living, oldBytes);
  test::writeBytes(dir / "one" / ".kve-saved-notes", oldBytes);

  EXPECT_TRUE(saveBytes(dir / "one" / "keep.KVE", newBytes).ok());
  std::vector<std::string> kept{".kve-saved-notes", living, "keep.KVE"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names(dir / "one"), kept);
  const std::span<const std::uint8_t> parts[] = {newBytes};
  SaveBatch batch;
  EXPECT_TRUE(batch.stage(dir / "two" / "x.KVE", parts).ok());
  EXPECT_EQ(names(dir / "two").size(), 1u);  // only this batch's staging folder
  for (const SaveResult& r : batch.commit()) EXPECT_TRUE(r.ok());
  EXPECT_EQ(names(dir / "two"), std::vector<std::string>{"x.KVE"});
}

// A named pipe that nobody reads is refused at once (ENXIO), as a read of a
// pipe that nobody writes does not wait either; the pipe stays a pipe and
// nothing else is made.
TEST_F(PosixSaveTest, ANamedPipeThatNobodyReadsIsRefusedAtOnce) {
  const fs::path fifo = dir / "p.KVE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const bool inBatch : {false, true}) {
    SCOPED_TRACE(inBatch ? "in a batch" : "a save");
    auto saving = std::async(std::launch::async, [&] {
      if (!inBatch) return saveBytes(fifo, newBytes);
      SaveBatch batch;
      const std::span<const std::uint8_t> parts[] = {newBytes};
      return batch.stage(fifo, parts);
    });
    if (saving.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      Reader release([fd = readEnd(fifo)] { return fd; });  // lets the waiting save go
      saving.wait();
      release.finish();
      FAIL() << "the save waited for a reader";
    }
    const SaveResult r = saving.get();
    EXPECT_EQ(r.result, WriteResult::CannotCreate);
    EXPECT_EQ(r.error, SystemError{ENXIO});
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"p.KVE"});
}

// ---- what a killed save left, and the lock that tells ------------------------------

// A process number that no process has: a child's, after it has ended.
pid_t deadProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// "<prefix><process in hex>-<random>".
std::string leftoverName(std::string_view prefix, pid_t pid, std::string_view random = "0456d24912bdd371") {
  char number[16];
  std::snprintf(number, sizeof number, "%x-", static_cast<unsigned>(pid));
  return std::string(prefix) + number + std::string(random);
}

// Whether another open file can lock what `fd` is open on: "held", "free",
// or why not.
std::string lockOfOpen(int fd) {
  if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
  std::string state = "free";
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    state = errno == EWOULDBLOCK ? "held" : std::string("cannot be locked: ") + std::strerror(errno);
  ::close(fd);
  return state;
}
std::string lockOf(const fs::path& path) { return lockOfOpen(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)); }

// A child process that holds the lock of `path` while this object lives.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& path) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
      (void)!::write(ready[1], locked ? "y" : "n", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char answer = 0;
    holding_ = pid_ > 0 && ::poll(&p, 1, 10000) == 1 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
};

// Every name under `folder` with what it is: a file's bytes, or its kind.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const auto st = fs::symlink_status(e.path());
    std::string what = fs::is_symlink(st) ? "link to " + fs::read_symlink(e.path()).string()
                       : fs::is_fifo(st)  ? "pipe"
                       : fs::is_directory(st) ? "folder"
                                              : "";
    if (what.empty()) {
      const Bytes bytes = test::readBytes(e.path());
      what.assign(bytes.begin(), bytes.end());
    }
    out[fs::relative(e.path(), folder).string()] = what;
  }
  return out;
}

// One save into `folder`: alone, or staged and committed in a batch.
bool saveInto(const fs::path& folder, const Bytes& bytes, bool inBatch) {
  if (!inBatch) return saveBytes(folder / "a.KVE", bytes).ok();
  SaveBatch batch;
  const std::span<const std::uint8_t> parts[] = {bytes};
  if (!batch.stage(folder / "a.KVE", parts).ok()) return false;
  const auto results = batch.commit();
  return results.size() == 1 && results[0].ok();
}

// What kve leaves (its process numbers are Windows ones, even under Wine, and
// say nothing about this system's processes), and under this program's
// prefix what no save of it makes (a link, a pipe, a name without a process
// number), stays as it is, whatever process number it carries.
TEST_F(PosixSaveTest, WhatIsNotThisProgramsDeadSaveIsNeverTouched) {
  const pid_t dead = deadProcess();
  for (const bool inBatch : {false, true}) {
    SCOPED_TRACE(inBatch ? "a batch" : "a save");
    const fs::path folder = dir / (inBatch ? "batch" : "save");
    fs::create_directory(folder);
    test::writeBytes(folder / "victim", oldBytes);
    test::writeBytes(folder / ".kve-save-100-0456d24912bdd371", newBytes);
    const fs::path kvesFolder = folder / leftoverName(kEditorTempPrefix, dead);
    fs::create_directory(kvesFolder);
    test::writeBytes(kvesFolder / leftoverName(kEditorTempPrefix, dead, "1"), newBytes);
    fs::create_symlink(folder / "victim", folder / leftoverName(kToolTempPrefix, dead, "link"));
    ASSERT_EQ(::mkfifo((folder / leftoverName(kToolTempPrefix, dead, "pipe")).c_str(), 0600), 0);
    test::writeBytes(folder / (std::string(kToolTempPrefix) + "no-number"), newBytes);
    test::writeBytes(folder / (std::string(kToolTempPrefix) + "0-1"), newBytes);
    const auto before = contents(folder);

    ASSERT_TRUE(saveInto(folder, newBytes, inBatch));
    auto after = contents(folder);
    EXPECT_EQ(after["a.KVE"], std::string(newBytes.begin(), newBytes.end()));
    after.erase("a.KVE");
    EXPECT_EQ(after, before);
  }
}

// A temporary file or staging folder of this program is removed only when
// the process its name gives is gone and nobody holds its lock: neither a
// descriptor of this process nor another living process (as a save in
// another pid namespace, whose number means nothing here, would hold it).
TEST_F(PosixSaveTest, ALeftoverIsRemovedOnlyWhenItsProcessIsGoneAndItsLockFree) {
  const pid_t dead = deadProcess();
  const pid_t living = ::getppid();
  enum class Holder : std::uint8_t { Nobody, ThisProcess, AnotherProcess };
  struct Case {
    const char* what;
    pid_t pid;
    bool folder;  // a staging folder with two staged files, else a temporary file
    Holder lock;
    bool removed;
  } const cases[] = {
      {"a dead save's file", dead, false, Holder::Nobody, true},
      {"a dead batch's staging folder", dead, true, Holder::Nobody, true},
      {"a file locked here", dead, false, Holder::ThisProcess, false},
      {"a staging folder locked here", dead, true, Holder::ThisProcess, false},
      {"a file locked by a living process", dead, false, Holder::AnotherProcess, false},
      {"a staging folder locked by a living process", dead, true, Holder::AnotherProcess, false},
      {"a living process's file", living, false, Holder::Nobody, false},
      {"a living process's staging folder", living, true, Holder::Nobody, false},
  };
  int n = 0;
  for (const bool inBatch : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inBatch ? ", a batch" : ", a save"));
      // A folder of its own for each: a process looks at a folder once.
      const fs::path folder = dir / std::to_string(n++);
      fs::create_directory(folder);
      test::writeBytes(folder / "a.KVE", oldBytes);
      const fs::path left = folder / leftoverName(kSaveTempPrefix, c.pid);
      if (c.folder) {
        fs::create_directory(left);
        test::writeBytes(left / leftoverName(kSaveTempPrefix, c.pid, "1"), oldBytes);
        test::writeBytes(left / leftoverName(kSaveTempPrefix, c.pid, "2"), oldBytes);
      } else {
        test::writeBytes(left, oldBytes);
      }
      const auto before = contents(folder);
      std::optional<LockHolder> holder;
      int mine = -1;
      if (c.lock == Holder::ThisProcess) {
        mine = ::open(left.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(mine, LOCK_EX | LOCK_NB), 0);
      } else if (c.lock == Holder::AnotherProcess) {
        holder.emplace(left);
        ASSERT_TRUE(holder->holding());
      }
      EXPECT_TRUE(saveInto(folder, newBytes, inBatch));
      if (mine >= 0) ::close(mine);
      auto after = contents(folder);
      EXPECT_EQ(after["a.KVE"], std::string(newBytes.begin(), newBytes.end()));
      after["a.KVE"] = before.at("a.KVE");
      if (c.removed) {
        EXPECT_EQ(names(folder), std::vector<std::string>{"a.KVE"});
      } else {
        EXPECT_EQ(after, before);
      }
    }
  }
}

// A temporary name carries its process number in hexadecimal, as the
// clean-up reads it back, then 64 random bits in sixteen hex digits.
TEST_F(PosixSaveTest, ATemporaryNameCarriesItsProcessNumberInHex) {
  struct Case {
    std::uint64_t pid;
    std::string_view number;
  } const cases[] = {
      {1, "1"},           {10, "a"},           {255, "ff"},        {4096, "1000"},
      {123456, "1e240"},  {4194304, "400000"}, {0x7FFFFFFF, "7fffffff"},
  };
  for (const auto& c : cases) {
    const std::string name = test::drawnTempName(c.pid);
    SCOPED_TRACE(name);
    const std::string head = std::string(kSaveTempPrefix) + std::string(c.number) + "-";
    ASSERT_TRUE(name.starts_with(head));
    const std::string random = name.substr(head.size());
    EXPECT_EQ(random.size(), 16u);
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

// The clean-up reads the process from the name a save of this program would
// give it: a living process's temporary file stays through another save in
// its folder, a dead one's goes (neither is locked).
TEST_F(PosixSaveTest, TheCleanUpFindsTheProcessOfAGeneratedName) {
  const pid_t living = ::getppid();
  const pid_t dead = deadProcess();
  struct Case {
    const char* what;
    pid_t pid;
    bool removed;
  } const cases[] = {
      {"a living process's file", living, false},
      {"a dead process's file", dead, true},
  };
  int n = 0;
  for (const bool inBatch : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inBatch ? ", a batch" : ", a save"));
      const fs::path folder = dir / ("generated" + std::to_string(n++));
      fs::create_directory(folder);
      const std::string left = test::drawnTempName(static_cast<std::uint64_t>(c.pid));
      test::writeBytes(folder / left, oldBytes);
      ASSERT_TRUE(saveInto(folder, newBytes, inBatch));
      const std::vector<std::string> expected =
          c.removed ? std::vector<std::string>{"a.KVE"} : std::vector<std::string>{left, "a.KVE"};
      EXPECT_EQ(names(folder), expected);
    }
  }
}

// A dead save's leftover that the clean-up cannot open or lock stays (as one
// of another user does), and so does a staging folder whose staged files it
// cannot list or remove; the save itself goes on.
TEST_F(PosixSaveTest, ALeftoverTheCleanUpCannotOpenOrLockStays) {
  const pid_t dead = deadProcess();
  struct Case {
    Fault fault;  // on the clean-up's call: it comes before the save's own
    bool folder;
  } const cases[] = {
      {{Call::Open, 1, EACCES}, false},   {{Call::Open, 1, EACCES}, true},   {{Call::Flock, 1, ENOLCK}, false},
      {{Call::Flock, 1, EINVAL}, true},   {{Call::Fcntl, 1, EMFILE}, true},  {{Call::Unlinkat, 1, EIO}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.fault.call)) + (c.folder ? " folder" : " file"));
    const fs::path folder = dir / std::to_string(n++);
    fs::create_directory(folder);
    const fs::path left = folder / leftoverName(kSaveTempPrefix, dead);
    if (c.folder) {
      fs::create_directory(left);
      test::writeBytes(left / leftoverName(kSaveTempPrefix, dead, "1"), oldBytes);
    } else {
      test::writeBytes(left, oldBytes);
    }
    const auto before = contents(folder);
    {
      FaultyCalls faults(c.fault);
      EXPECT_TRUE(saveBytes(folder / "a.KVE", newBytes).ok());
      EXPECT_TRUE(FaultyCalls::tripped());
    }
    auto after = contents(folder);
    EXPECT_EQ(after["a.KVE"], std::string(newBytes.begin(), newBytes.end()));
    after.erase("a.KVE");
    EXPECT_EQ(after, before);
  }
}

// The lock on a save's temporary file (the last one made) as the calls of
// the table that change it see it, and on what the renames rename: the
// temporary file, or the staging folder it is in.
struct LockSeen : test::KeptCalls {
  static inline std::vector<std::string> seen;
  static std::string ofTemp() {
    const auto& temps = test::WatchedTemps::temps();
    return temps.empty() ? "no temporary file" : lockOf(temps.back());
  }
  static int fchmod(int fd, mode_t mode) {
    seen.push_back(ofTemp());
    return ::fchmod(fd, mode);
  }
  static int fsync(int fd) {
    if (!test::WatchedTemps::temps().empty() && fs::exists(test::WatchedTemps::temps().back())) seen.push_back(ofTemp());
    return ::fsync(fd);
  }
  static int rename(const char* from, const char* to) {
    seen.push_back(lockOf(from));
    return ::rename(from, to);
  }
  // The batch renames out of its staging folder, held open.
  static int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    seen.push_back(lockOfOpen(::openat(fromFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    return ::renameat(fromFolder, from, toFolder, to);
  }
  LockSeen() {
    seen.clear();
    posixFileCalls().fchmod = &fchmod;
    posixFileCalls().fsync = &fsync;
    posixFileCalls().rename = &rename;
    posixFileCalls().renameat = &renameat;
  }
};

// A save holds the lock on its temporary file from the moment it is made
// until it is renamed; a batch holds the lock on its staging folder from the
// first file it stages until the renames are done. Nothing stays locked.
TEST_F(PosixSaveTest, ASaveHoldsItsLockUntilItsFileIsInPlace) {
  test::writeBytes(dir / "a.KVE", oldBytes);
  {
    std::vector<std::string> written;
    static std::vector<std::string>* seenWriting;
    seenWriting = &written;
    const test::WatchedTemps watched([](const fs::path& temp) {
      seenWriting->push_back(lockOf(temp));
      return true;
    });
    const LockSeen locks;
    const std::span<const std::uint8_t> parts[] = {newBytes};
    ASSERT_TRUE(writeFileAtomically(dir / "a.KVE", parts).ok());
    EXPECT_EQ(written, std::vector<std::string>{"held"});
    // given the old file's permissions, flushed, renamed
    EXPECT_EQ(LockSeen::seen, std::vector<std::string>(3, "held"));
  }
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a.KVE"});

  {
    const LockSeen locks;
    SaveBatch batch;
    const std::span<const std::uint8_t> parts[] = {oldBytes};
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    const auto staged = names(dir.path());
    ASSERT_EQ(staged.size(), 2u);  // a.KVE and the staging folder
    EXPECT_TRUE(staged[0].starts_with(kSaveTempPrefix)) << staged[0];
    EXPECT_EQ(lockOf(dir / staged[0]), "held");
    LockSeen::seen.clear();
    for (const SaveResult& r : batch.commit()) EXPECT_TRUE(r.ok());
    EXPECT_EQ(LockSeen::seen, (std::vector<std::string>{"held", "held"}));
  }
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.KVE", "b.KVE"}));
  EXPECT_EQ(lockOf(dir / "a.KVE"), "free");
}

// A batch whose staging folder cannot be opened to lock it stages nothing
// and leaves nothing; one whose staging folder cannot be removed at the end
// names it, with the system's reason, and the files are in place.
TEST_F(PosixSaveTest, ABatchNamesAStagingFolderItCouldNotRemove) {
  const std::span<const std::uint8_t> parts[] = {newBytes};
  test::writeBytes(dir / "a.KVE", oldBytes);
  {
    FaultyCalls faults({Call::Open, 1, EMFILE});
    SaveBatch batch;
    const SaveResult r = batch.stage(dir / "a.KVE", parts);
    EXPECT_EQ(r.result, WriteResult::CannotCreate);
    EXPECT_EQ(r.error, SystemError{EMFILE});
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_TRUE(batch.leftFolders().empty());
  }
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a.KVE"});
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), oldBytes);

  std::vector<SaveBatch::LeftFolder> left;
  {
    FaultyCalls faults({Call::Rmdir, 1, EACCES});
    SaveBatch batch;
    ASSERT_TRUE(batch.stage(dir / "a.KVE", parts).ok());
    ASSERT_TRUE(batch.stage(dir / "b.KVE", parts).ok());
    for (const SaveResult& r : batch.commit()) EXPECT_TRUE(r.ok());
    left = batch.leftFolders();
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].error, SystemError{EACCES});
  EXPECT_EQ(left[0].path.parent_path(), dir.path());
  EXPECT_TRUE(left[0].path.filename().string().starts_with(kSaveTempPrefix)) << left[0].path;
  EXPECT_TRUE(fs::is_directory(left[0].path));
  EXPECT_TRUE(fs::is_empty(left[0].path));
  EXPECT_EQ(lockOf(left[0].path), "free") << "the lock ends with the batch";
  EXPECT_EQ(test::readBytes(dir / "a.KVE"), newBytes);
  EXPECT_EQ(test::readBytes(dir / "b.KVE"), newBytes);
  fs::remove(left[0].path);
}

}  // namespace
}  // namespace kve
