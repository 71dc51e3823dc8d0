// Saves and reads on POSIX when the system fails a step: every error number
// at every step comes back as the save's reason, the old file stays whole and
// nothing is left; what is not a regular file is never replaced; a killed
// batch leaves one item per folder, which the next save there removes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "posix_faults.h"
#include "read.h"
#include "save.h"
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
// temporary file, its writes, fstat and fchmod for its permissions, fsync,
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
      // Interrupted and short writes are carried on; a file system that
      // cannot flush a folder, or a folder that cannot be read, is no failure.
      {{Call::Write, 1, EINTR}, WriteResult::Ok, true, false},
      {{Call::Write, 1, 0, 3}, WriteResult::Ok, true, false},
      {{Call::Fsync, 2, EINVAL}, WriteResult::Ok, true, false},
      {{Call::Open, 2, EACCES}, WriteResult::Ok, true, false},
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

TEST_F(PosixSaveTest, ANamedPipeFeedsItsReaderAndStaysAPipe) {
  const fs::path fifo = dir / "p.KVE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Reader reader([&] { return ::open(fifo.c_str(), O_RDONLY); });
  const SaveResult r = saveBytes(fifo, newBytes);
  EXPECT_TRUE(r.ok()) << describe(r.error);
  EXPECT_EQ(reader.finish(), newBytes);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"p.KVE"});

  // In a batch too: the pipe takes its bytes when staged, the file at commit.
  Reader again([&] { return ::open(fifo.c_str(), O_RDONLY); });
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

}  // namespace
}  // namespace kve
