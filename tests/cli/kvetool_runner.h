// Runs kvetool as a user runs it: the built program on
// small files made from bytes, its output, its exit code and the files it
// leaves behind.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kvetool_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// ---- bytes -----------------------------------------------------------------

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline Bytes zeros(std::size_t n) { return Bytes(n, 0); }
inline Bytes le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
inline Bytes slice(const Bytes& b, std::size_t offset, std::size_t length) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
               b.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

inline const Bytes kKveHeader = text("QUORVALE ITEM FILE") + zeros(10);
inline const Bytes kItmHeader = text("ITM01.I'll get that al'Thor!") + zeros(4);
inline const Bytes kCharacterMagic = text("QUORVALE CHAR FILE\r\n1\x1a");

// An item whose bytes show where each field lands: every coded field has a
// value that tells the entry rules apart, the names carry 8-bit letters and
// bytes behind their NUL, and the reserved ranges are not zero.
inline Bytes sampleRecord() {
  Bytes r(368, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    const auto b = le32(v);
    std::copy(b.begin(), b.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
  };
  auto putText = [&](std::size_t at, const Bytes& t) {
    std::copy(t.begin(), t.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (std::size_t i = 8; i < 56; ++i) r[i] = std::uint8_t(0xA0 + i);  // reserved 8..55
  r[191] = 0x7E;                                                         // reserved 191
  put32(296, 0x11223344);                                                // reserved 296..299
  put32(328, 0x55667788);                                                // reserved 328..331
  for (std::size_t i = 334; i < 360; ++i) r[i] = std::uint8_t(i);        // reserved 334..359
  put32(364, 0xCAFEBABE);                                                // reserved 364..367
  put32(0, 12345);                  // seed
  put32(4, 0xFFFFFFFF);             // createInfo -1
  put32(56, 1);                     // identified: "01 - Yes"
  r[60] = 2;                        // quality: "02 - Unique"
  putText(61, text("Rusty Blade"));
  putText(125, text("Heart \xE9\x80"));  // "Heart é€" in the Western code page
  putText(125 + 9, text("old"));         // behind the NUL
  r[189] = 1;                       // place
  r[190] = 5;                       // display: "05 - Ear"
  put32(192, 227);                  // graphic: no entry at 227
  put32(212, 40);                   // armor
  r[216] = 0x02;                    // "02 - Life Stealing"
  r[217] = 0x03;                    // two bits: no entry
  put32(220, 0x15);                 // magic type: first of two scrolls
  put32(284, static_cast<std::uint32_t>(-100));  // manaBonus shows -1
  put32(288, 100);                  // lifeBonus shows 1
  put32(308, 109);                  // uniqueItem: the last entry
  r[332] = 0x10;                    // prefix: "11 - Extra Lightning Damage"
  r[333] = 0x0C;                    // suffix: no entry
  put32(360, 166);                  // baseItem
  return r;
}

inline Bytes kveFile(const Bytes& record, std::uint32_t trailer = 0) { return kKveHeader + record + le32(trailer); }
inline Bytes itmFile(const Bytes& record) { return kItmHeader + record; }

inline std::size_t slotStart(int slot) { return slot < 47 ? 738 + 372 * std::size_t(slot) : 782 + 372 * std::size_t(slot); }

// A character whose every byte differs from its neighbours, so that a slot
// copied from or to the wrong offset shows.
inline Bytes characterBytes(std::size_t size = 21244) {
  Bytes c(size);
  for (std::size_t i = 0; i < size; ++i) c[i] = std::uint8_t((i * 7 + i / 251) & 0xFF);
  std::copy(kCharacterMagic.begin(), kCharacterMagic.end(), c.begin());
  c[22] = 0;
  return c;
}

// ---- the exit codes, as the manual promises them --------------------------

constexpr int kFound = 1;           // diff: they differ; check: something was found
constexpr int kReadFailed = 2;      // an input could not be read
constexpr int kWriteFailed = 3;     // the output could not be written
constexpr int kBadCommandLine = 4;  // the command line asks for something impossible
constexpr int kUnexpected = 5;      // not enough memory, or a failure not foreseen

// ---- the test bench --------------------------------------------------------

struct Outcome {
  int code;  // the exit code; -1 when it did not exit by itself
  std::string out, err;
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // it ran past its time and was stopped
  std::string how() const {
    if (timedOut) return "kvetool hung and was stopped";
    if (signal) return "kvetool crashed with signal " + std::to_string(signal);
    return "exit " + std::to_string(code) + ", stderr: " + err;
  }
};

// What a run gets besides its arguments.
struct RunWith {
  std::optional<Bytes> input;       // standard input; none: an empty one
  std::uint64_t memoryLimit = 0;    // bytes of address space, 0: no limit
  int seconds = 20;                 // then it counts as hung
  std::optional<fs::path> output{};  // standard output; none: a file the outcome reads
};

class Kvetool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvetool-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    out_ = fs::path(tmpl + ".out");
    err_ = fs::path(tmpl + ".err");
    in_ = fs::path(tmpl + ".in");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
    fs::remove(out_, ec);
    fs::remove(err_, ec);
    fs::remove(in_, ec);
  }

  fs::path at(const std::string& name) const { return dir_ / name; }

  void write(const std::string& name, const Bytes& bytes) const {
    std::ofstream f(at(name), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
  }
  void writeText(const std::string& name, const std::string& t) const { write(name, text(t)); }

  Bytes read(const std::string& name) const { return readPath(at(name)); }
  Bytes readFirst(const std::string& name, std::size_t n) const {
    std::ifstream f(at(name), std::ios::binary);
    Bytes b(n);
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
    b.resize(static_cast<std::size_t>(f.gcount()));
    return b;
  }
  static Bytes readPath(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  // Every file of the working folder with its bytes.
  std::map<std::string, Bytes> snapshot() const {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      files[fs::relative(e.path(), dir_).string()] = e.is_regular_file() ? readPath(e.path()) : Bytes{};
    return files;
  }

  // Runs kvetool in the working folder; arguments are passed as they are. A
  // run that crashes says so, and one that hangs is stopped after its time.
  Outcome run(const std::vector<std::string>& args, const RunWith& with = {}) const {
    {
      std::ofstream in(in_, std::ios::binary | std::ios::trunc);
      if (with.input) in.write(reinterpret_cast<const char*>(with.input->data()), static_cast<std::streamsize>(with.input->size()));
    }
    std::vector<std::string> argv{KVETOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      const int in = open(in_.c_str(), O_RDONLY);
      const int out = open(with.output.value_or(out_).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || out < 0 || err < 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      if (with.memoryLimit) {
        const rlimit limit{with.memoryLimit, with.memoryLimit};
        setrlimit(RLIMIT_AS, &limit);
      }
      execv(cargv[0], cargv.data());
      _exit(127);
    }
    Outcome r{-1, {}, {}};
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(with.seconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        r.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!r.timedOut && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (!r.timedOut && WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    const auto o = readPath(out_), e = readPath(err_);
    r.out.assign(o.begin(), o.end());
    r.err.assign(e.begin(), e.end());
    return r;
  }

  json runJson(const std::vector<std::string>& args) const {
    const auto r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(r.out);
  }

  fs::path dir_, out_, err_, in_;
};

// The line of `show` that starts with a label.
inline std::string lineOf(const std::string& out, const std::string& label) {
  std::size_t at = 0;
  while (at < out.size()) {
    const auto end = out.find('\n', at);
    const auto line = out.substr(at, end - at);
    if (line.rfind(label, 0) == 0) return line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "(no line " + label + ")";
}

// Collapses runs of blanks so that columns do not matter.
inline std::string squeezed(std::string s) {
  s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }), s.end());
  return s;
}

}  // namespace kvetool_test
