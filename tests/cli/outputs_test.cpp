// Where kvetool writes and what it says when it cannot: outputs that are not
// regular files, and the system's own reason in every failure message.
#include <poll.h>
#include <sys/stat.h>

#include <thread>

#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

void expectOneLine(const Outcome& r, int code, const std::string& says) {
  EXPECT_EQ(r.code, code) << r.how();
  EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
}

// -o /dev/null discards: the run succeeds and the device stays the device.
TEST_F(Kvetool, AnOutputThatIsADeviceIsWrittenIntoNotReplaced) {
  write("a.tie", sampleRecord());
  struct stat before {}, after {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"convert", "a.tie", "--to", "KVE", "-o", "/dev/null"},
        std::vector<std::string>{"set", "a.tie", "armor=3", "-o", "/dev/null", "--to", "ITM"}}) {
    const auto r = run(args);
    EXPECT_EQ(r.code, 0) << r.how();
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(read("a.tie"), sampleRecord());
}

// A named pipe as the output feeds its reader the whole file and stays a pipe.
TEST_F(Kvetool, AnOutputThatIsANamedPipeFeedsItsReader) {
  write("a.tie", sampleRecord());
  ASSERT_EQ(mkfifo(at("p.kve").c_str(), 0600), 0);
  // The reader is there first: kvetool writes into a pipe only while it is
  // read. Opened without waiting, then read blocking from the moment a writer
  // came (or not at all after ten seconds).
  const int readEnd = ::open(at("p.kve").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) & ~O_NONBLOCK);
  Bytes got;
  std::thread reader([&] {
    pollfd p{readEnd, POLLIN, 0};
    ::poll(&p, 1, 10000);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(readEnd, buffer, sizeof buffer)) > 0) got.insert(got.end(), buffer, buffer + n);
    ::close(readEnd);
  });
  const auto r = run({"convert", "a.tie", "-o", "p.kve"});
  reader.join();
  EXPECT_EQ(r.code, 0) << r.how();
  EXPECT_EQ(got, kveFile(sampleRecord(), 0));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("p.kve"))));
  const auto left = snapshot();
  EXPECT_EQ(left.size(), 2u) << "no temporary file";
}

// The true reason: a name too long for the system, a missing folder, a
// folder in the way; standard input called so; the -o - hint naming only
// what works there.
TEST_F(Kvetool, MessagesGiveTheTrueReason) {
  write("a.tie", sampleRecord());
  write("one.tie", sampleRecord());
  const std::string tooLong(4000, 'n');
  const auto before = snapshot();
  expectOneLine(run({"show", tooLong + ".kve"}), 2, ".kve: cannot be opened for reading (File name too long)");
  expectOneLine(run({"convert", "a.tie", "-o", tooLong + ".kve"}), 3,
                ".kve: cannot be written (File name too long); nothing was changed");
  expectOneLine(run({"convert", "a.tie", "-o", "gone/out.kve"}), 3,
                "gone/out.kve: cannot be written: its folder does not exist");
  expectOneLine(run({"convert", "a.tie", "one.tie", "--to", "KVE", "-o", "gone"}), 3,
                "gone: does not exist (with several inputs, -o names an existing folder)");
  expectOneLine(run({"from-json", "-", "-o", "out.kve"}, RunWith{text("{"), 0, 20}), 2,
                "kvetool: standard input: not valid JSON");
  expectOneLine(run({"from-json", "-", "-o", "out.kve"}, RunWith{text("{\"fields\":{\"armour\":1}}"), 0, 20}), 2,
                "kvetool: standard input: fields: unknown field");
  expectOneLine(run({"from-json", "-", "-o", "-"}, RunWith{text("{}"), 0, 20}), kBadCommandLine,
                "kvetool: standard output: the JSON names no format: give --to");
  const auto hint = run({"convert", "a.tie", "-o", "-"});
  expectOneLine(hint, kBadCommandLine, "-: standard output has no name to tell its format: give --to KVE or --to ITM");
  EXPECT_EQ(hint.err.find("TIE"), std::string::npos) << hint.err;
  EXPECT_EQ(hint.err.find("KVC"), std::string::npos) << hint.err;
  EXPECT_EQ(snapshot(), before);
}

// A save separates hard links: the other name keeps the old content.
TEST_F(Kvetool, ASaveSeparatesHardLinks) {
  write("a.kve", kveFile(sampleRecord(), 0));
  fs::create_hard_link(at("a.kve"), at("hard.kve"));
  ASSERT_EQ(run({"set", "a.kve", "armor=5"}).code, 0);
  EXPECT_NE(read("a.kve"), read("hard.kve"));
  EXPECT_EQ(read("hard.kve"), kveFile(sampleRecord(), 0));
}

// A named pipe that no program reads is refused at once, alone or in a
// batch (the other files of which are written); the pipe stays a pipe.
TEST_F(Kvetool, ANamedPipeThatNobodyReadsIsRefusedAtOnce) {
  write("a.tie", sampleRecord());
  write("b.tie", sampleRecord());
  fs::create_directory(at("out"));
  ASSERT_EQ(mkfifo(at("p.kve").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(at("out/a.KVE").c_str(), 0600), 0);
  const std::string says =
      ": is a named pipe that no program reads (kvetool writes into a pipe only while it is read, and does not wait "
      "for a reader); nothing was written\n";

  auto r = run({"convert", "a.tie", "-o", "p.kve"}, RunWith{std::nullopt, 0, 5});
  EXPECT_EQ(r.code, 3) << r.how();
  EXPECT_EQ(r.err, "kvetool: p.kve" + says);

  r = run({"convert", "a.tie", "b.tie", "--to", "KVE", "-o", "out"}, RunWith{std::nullopt, 0, 5});
  EXPECT_EQ(r.code, 3) << r.how();
  EXPECT_EQ(r.err, "kvetool: out/a.KVE" + says + "kvetool: 1 of 2 files failed; 1 written\n");
  EXPECT_EQ(read("out/b.KVE"), kveFile(sampleRecord(), 0));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("p.kve"))));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("out/a.KVE"))));
  EXPECT_EQ(snapshot().size(), 6u) << "a.tie, b.tie, p.kve, out, out/a.KVE, out/b.KVE";
}

// Every command that prints says why standard output could not take it.
TEST_F(Kvetool, AFullStandardOutputIsReportedWithTheSystemsReason) {
  write("a.kve", kveFile(sampleRecord(), 0));
  write("b.itm", itmFile(sampleRecord()));
  write("c.tie", sampleRecord());
  fs::copy_file(at("c.tie"), at("d.tie"));
  ASSERT_EQ(run({"set", "d.tie", "armor=1"}).code, 0);
  const std::string full = "standard output could not be written (No space left on device)";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } const cases[] = {
      {{"show", "a.kve"}, "kvetool: " + full + "\n"},
      {{"show", "a.kve", "--json"}, "kvetool: " + full + "\n"},
      {{"show", "a.kve", "b.itm"},
       "kvetool: " + full + "\nkvetool: " + full + "\nkvetool: 2 of 2 files failed\n"},
      {{"ls", "a.kve", "b.itm"}, "kvetool: " + full + "\nkvetool: " + full + "\nkvetool: 2 of 2 files failed\n"},
      {{"diff", "c.tie", "d.tie"}, "kvetool: " + full + "\n"},
      {{"lists"}, "kvetool: " + full + "\n"},
      {{"lists", "suffix"}, "kvetool: " + full + "\n"},
      {{"convert", "a.kve", "-o", "-", "--to", "ITM"}, "kvetool: " + full + "\n"},
      {{"--help"}, "kvetool: " + full + "\n"},
      {{"show", "--help"}, "kvetool: " + full + "\n"},
      {{"--version"}, "kvetool: " + full + "\n"},
  };
  const auto before = snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const auto r = run(c.args, RunWith{std::nullopt, 0, 20, fs::path("/dev/full")});
    EXPECT_EQ(r.code, 3) << r.how();
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
