// What kvetool says when the system fails a step of a read or a save: one
// line that names the file and carries the system's own reason, and says
// honestly what became of the file and of its temporary file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "posix_faults.h"
#include "test_files.h"
#include "tool_files.h"

namespace {

namespace fs = std::filesystem;
using kve::test::Call;
using kve::test::Fault;
using kve::test::FaultyCalls;

// The failure of one write of kvetool, or none.
std::optional<kvetool::Failure> writeFails(const std::string& name, const kve::test::Bytes& bytes) {
  try {
    kvetool::Files files;
    files.write(name, bytes);
  } catch (const kvetool::Failure& f) {
    return f;
  }
  return std::nullopt;
}

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FaultMessages, EveryErrorOfASaveIsNamedInOneLine) {
  kve::test::TempDir dir;
  const std::string file = (dir / "a.kve").string();
  const auto oldBytes = kve::test::pattern(400, 1), newBytes = kve::test::pattern(400, 2);
  struct Case {
    Fault fault;
    std::string says;  // after "FILE: "
  } const cases[] = {
      {{Call::Open, 1, ENOSPC}, "cannot be written (No space left on device); nothing was changed"},
      {{Call::Open, 1, EDQUOT}, "cannot be written (Disk quota exceeded); nothing was changed"},
      {{Call::Open, 1, EROFS}, "cannot be written (Read-only file system); nothing was changed"},
      {{Call::Open, 1, EACCES}, "cannot be written (Permission denied); nothing was changed"},
      {{Call::Open, 1, ENAMETOOLONG}, "cannot be written (File name too long); nothing was changed"},
      {{Call::Open, 1, ENOENT},
       "cannot be written: its folder does not exist (No such file or directory); nothing was changed"},
      {{Call::Open, 1, ENOTDIR}, "cannot be written (Not a directory); nothing was changed"},
      {{Call::Write, 1, ENOSPC}, "could not be written (No space left on device); nothing was changed"},
      {{Call::Write, 1, EIO}, "could not be written (Input/output error); nothing was changed"},
      {{Call::Fsync, 1, EIO}, "could not be written (Input/output error); nothing was changed"},
      {{Call::Close, 1, EDQUOT}, "could not be written (Disk quota exceeded); nothing was changed"},
      {{Call::Fchmod, 1, EPERM},
       "the new file could not be given the old one's permissions or owner (Operation not permitted); nothing was "
       "changed"},
      {{Call::Rename, 1, EXDEV}, "could not be written (Invalid cross-device link); nothing was changed"},
      {{Call::Rename, 1, EACCES}, "could not be written (Permission denied); nothing was changed"},
      {{Call::Fsync, 2, EIO},
       "the new content is in place, but the folder could not be flushed to the disk (Input/output error): a power "
       "cut may still undo the change"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    kve::test::writeBytes(file, oldBytes);
    std::optional<kvetool::Failure> f;
    {
      FaultyCalls faults(c.fault);
      f = writeFails(file, newBytes);
    }
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->code, kvetool::kExitWrite);
    EXPECT_EQ(f->message, file + ": " + c.says);
    EXPECT_EQ(kve::test::readBytes(file), c.fault.nth == 2 ? newBytes : oldBytes);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a.kve"});
  }
}

// A temporary file that cannot be removed is named, and the message does not
// claim that nothing is left.
TEST(FaultMessages, ATemporaryFileLeftBehindIsNamed) {
  kve::test::TempDir dir;
  const std::string file = (dir / "a.kve").string();
  kve::test::writeBytes(file, kve::test::pattern(400, 1));
  std::optional<kvetool::Failure> f;
  {
    FaultyCalls faults({Call::Write, 1, ENOSPC}, Fault{Call::Unlink, 1, EIO});
    f = writeFails(file, kve::test::pattern(400, 2));
  }
  ASSERT_TRUE(f.has_value());
  const auto left = names(dir.path());
  ASSERT_EQ(left.size(), 2u);
  const std::string temp = (dir / left[0]).string();
  EXPECT_EQ(f->message, file + ": could not be written (No space left on device); the file is as it was, but a "
                               "temporary file was left at " + temp);
  EXPECT_EQ(f->message.find("nothing was changed"), std::string::npos);
  EXPECT_EQ(kve::test::readBytes(file), kve::test::pattern(400, 1));
}

// Several files: a failed flush of the file system fails each, by name.
TEST(FaultMessages, ABatchNamesEachFileItCouldNotMakeDurable) {
  kve::test::TempDir dir;
  const std::string a = (dir / "a.kve").string(), b = (dir / "b.kve").string();
  std::vector<kvetool::Failure> failures;
  {
    FaultyCalls faults({Call::Syncfs, 1, EIO});
    kvetool::Files files;
    files.openBatch();
    files.write(a, kve::test::pattern(10, 1));
    files.write(b, kve::test::pattern(10, 2));
    failures = files.commitBatch();
  }
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].message, a + ": could not be written (Input/output error); nothing was changed");
  EXPECT_EQ(failures[1].message, b + ": could not be written (Input/output error); nothing was changed");
  EXPECT_TRUE(names(dir.path()).empty());
}

// What one run of kvetool in this process says on stderr and prints on
// stdout, and its exit code.
struct Ran {
  int code;
  std::string err, out;
};

// Takes what goes to the descriptor `fd` while it lives.
class Capture {
 public:
  explicit Capture(int fd) : fd_(fd), saved_(::dup(fd)), file_(std::tmpfile()) { ::dup2(::fileno(file_), fd); }
  std::string taken() {
    ::dup2(saved_, fd_);
    ::close(saved_);
    std::rewind(file_);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    std::fclose(file_);
    return text;
  }

 private:
  int fd_, saved_;
  std::FILE* file_;
};

Ran runHere(const std::vector<std::string>& words) {
  std::fflush(stdout);
  std::fflush(stderr);
  Capture err(2), out(1);
  Ran ran{0, {}, {}};
  try {
    std::string version;
    ran.code = kvetool::runCommand(kvetool::parseArgs(words, version));
  } catch (const kvetool::Failure& f) {
    kvetool::printError(f.message);
    ran.code = f.code;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  ran.out = out.taken();
  ran.err = err.taken();
  return ran;
}

// `set a b armor=9`, a batch of two, on files `a` and `b` that both hold
// `item`, while `fault` is in place.
Ran setBothUnder(const std::string& a, const std::string& b, const kve::test::Bytes& item, Fault fault) {
  kve::test::writeBytes(a, item);
  kve::test::writeBytes(b, item);
  FaultyCalls faults(fault);
  return runHere({"set", a, b, "armor=9"});
}

// A batch whose folder cannot be flushed after the renames: each file says
// that its new content is in place, and the summary counts those files as
// that, apart from the files that failed, in the same words.
TEST(FaultMessages, ABatchSummaryCountsFilesInPlaceAsTheirLinesSay) {
  kve::test::TempDir dir;
  const auto item = kve::test::pattern(368, 5);
  for (const char* name : {"a.tie", "b.tie", "c.tie"}) kve::test::writeBytes(dir / name, item);
  kve::test::writeBytes(dir / "short.tie", kve::test::pattern(20, 1));
  const std::string inPlace =
      ": the new content is in place, but the folder could not be flushed to the disk (Input/output error): a power "
      "cut may still undo the change\n";
  const std::string a = (dir / "a.tie").string(), b = (dir / "b.tie").string(), c = (dir / "c.tie").string(),
                    bad = (dir / "short.tie").string();
  struct Case {
    std::vector<std::string> files;
    std::string err;
  } const cases[] = {
      {{a, b, c},
       "kvetool: " + a + inPlace + "kvetool: " + b + inPlace + "kvetool: " + c + inPlace +
           "kvetool: 3 of 3 files: the new content is in place, but the folder could not be flushed to the disk\n"},
      {{a, bad, b},
       "kvetool: " + bad + ": too short: the file is 20 bytes long; an item file of this kind holds at least 368\n" +
           "kvetool: " + a + inPlace + "kvetool: " + b + inPlace +
           "kvetool: 1 of 3 files failed; 2 of 3 files: the new content is in place, but the folder could not be "
           "flushed to the disk\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.files.size());
    std::vector<std::string> words{"set"};
    words.insert(words.end(), k.files.begin(), k.files.end());
    words.push_back("armor=9");
    Ran ran;
    {
      FaultyCalls faults({Call::Fsync, 1, EIO});  // the folder's, after the renames
      ran = runHere(words);
    }
    EXPECT_EQ(ran.code, kvetool::kExitWrite);
    EXPECT_EQ(ran.err, k.err);
    EXPECT_NE(kve::test::readBytes(a), item) << "the new content is in place";
  }
}

// A batch whose file system cannot be flushed before the renames changes no
// file: each says so, the summary counts them, and kvetool ends with the
// code of a failed write.
TEST(FaultMessages, ABatchThatCannotBeMadeDurableEndsWithAWriteFailure) {
  kve::test::TempDir dir;
  const auto item = kve::test::pattern(368, 5);
  const std::string a = (dir / "a.tie").string(), b = (dir / "b.tie").string();
  const Ran ran = setBothUnder(a, b, item, {Call::Syncfs, 1, EIO});
  EXPECT_EQ(ran.code, kvetool::kExitWrite);
  EXPECT_EQ(ran.err, "kvetool: " + a + ": could not be written (Input/output error); nothing was changed\n"
                     "kvetool: " + b + ": could not be written (Input/output error); nothing was changed\n"
                     "kvetool: 2 of 2 files failed\n");
  EXPECT_EQ(kve::test::readBytes(a), item);
  EXPECT_EQ(kve::test::readBytes(b), item);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a.tie", "b.tie"}));
}

// A batch whose staging folder cannot be removed says so and names it; the
// files are written, and it is no file's failure.
TEST(FaultMessages, AStagingFolderLeftBehindIsNamed) {
  kve::test::TempDir dir;
  const auto item = kve::test::pattern(368, 5);
  const std::string a = (dir / "a.tie").string(), b = (dir / "b.tie").string();
  const Ran ran = setBothUnder(a, b, item, {Call::Rmdir, 1, EACCES});
  const auto left = names(dir.path());
  ASSERT_EQ(left.size(), 3u);
  const fs::path folder = dir / left[0];
  EXPECT_TRUE(left[0].starts_with(kve::kToolTempPrefix)) << left[0];
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ran.code, kvetool::kExitOk);
  EXPECT_EQ(ran.err, "kvetool: " + folder.string() +
                         ": the staging folder of these saves could not be removed (Permission denied); it stays, "
                         "and may be deleted\n"
                         "kvetool: 2 files written\n");
  EXPECT_NE(kve::test::readBytes(a), item);
  EXPECT_EQ(kve::test::readBytes(a), kve::test::readBytes(b));
}

// A folder that ls cannot read says so with the system's reason, whether it
// was named or found by -r; the files of the others are still listed.
TEST(FaultMessages, AFolderThatCannotBeReadIsNamedWithTheReason) {
  kve::test::TempDir dir;
  fs::create_directories(dir / "sub");
  kve::test::writeBytes(dir / "a.tie", kve::test::pattern(368, 1));
  kve::test::writeBytes(dir / "sub" / "b.tie", kve::test::pattern(368, 2));
  const std::string top = dir.path().string(), sub = (dir / "sub").string();
  const std::string a = (dir / "a.tie").string(), b = (dir / "sub" / "b.tie").string();
  struct Case {
    std::vector<std::string> words;
    Fault fault;
    std::string err;
    std::vector<std::string> listed;  // the first cell of each line printed
  } const cases[] = {
      {{"ls", top}, {Call::Open, 1, EACCES}, "kvetool: " + top + ": the folder cannot be read (Permission denied)\n", {}},
      {{"ls", "-r", top}, {Call::Open, 2, EIO},
       "kvetool: " + sub + ": the folder cannot be read (Input/output error)\n", {a}},
      // A name of an item file that the system could not look at is read,
      // and the read says what became of it.
      {{"ls", "-r", top}, {Call::Lstat, 1, EIO}, "", {a, b}},
      {{"ls", "-r", top}, {Call::Lstat, 1, ENOENT}, "", {b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    Ran ran;
    {
      FaultyCalls faults(c.fault);
      ran = runHere(c.words);
      EXPECT_TRUE(FaultyCalls::tripped());
    }
    EXPECT_EQ(ran.code, c.err.empty() ? kvetool::kExitOk : kvetool::kExitRead);
    EXPECT_EQ(ran.err, c.err);
    std::vector<std::string> listed;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) listed.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(listed, c.listed) << ran.out;
  }
}

// Reads: the system's reason, never a guess.
TEST(FaultMessages, AFailedReadSaysWhy) {
  kve::test::TempDir dir;
  const std::string file = (dir / "a.tie").string();
  kve::test::writeBytes(file, kve::test::pattern(368, 1));
  struct Case {
    Fault fault;
    std::string says;
  } const cases[] = {
      {{Call::Open, 1, EACCES}, "cannot be opened for reading (Permission denied)"},
      {{Call::Open, 1, ENAMETOOLONG}, "cannot be opened for reading (File name too long)"},
      {{Call::Open, 1, ENOENT}, "no such file"},
      {{Call::Read, 1, EIO}, "could not be read to its end (Input/output error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    FaultyCalls faults(c.fault);
    try {
      kvetool::Files().readItem(file, kve::ItemFileFormat::Tie, 0);
      ADD_FAILURE() << "read";
    } catch (const kvetool::Failure& f) {
      EXPECT_EQ(f.code, kvetool::kExitRead);
      EXPECT_EQ(f.message, file + ": " + c.says);
    }
  }
}

}  // namespace
