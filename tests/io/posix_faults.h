// Makes one system call of the file-system unit fail as the system would:
// the n-th call of a kind gets an error number, or writes only part of its
// bytes. For tests only; the program never changes the calls.
#pragma once

#include <cerrno>
#include <optional>
#include <string_view>

#include "posix_calls.h"

namespace kve::test {

// The kinds of calls a fault can be put on, as the table names them.
enum class Call {
  Open, Read, Write, Fsync, Syncfs, Close, Lstat, Stat, Fstat, Fchown, Fchmod, Rename, Renameat, Unlink, Mkdir,
  Rmdir, Flock, Unlinkat, Fcntl, Opendir, Fdopendir, Readdir, Kill, Socket, Connect,
  kinds  // how many there are
};

struct Fault {
  Call call = Call::Open;
  int nth = 1;      // the first, second, ... call of that kind fails
  int error = EIO;  // its errno; 0 for a short write of half the bytes
  int times = 1;    // how many calls in a row fail from the n-th on
};

// Puts the faults in place for its lifetime, over the calls that were in
// place (the real ones, or a test's own); those come back after.
class FaultyCalls {
 public:
  explicit FaultyCalls(Fault fault, std::optional<Fault> second = std::nullopt) {
    active() = {fault, second};
    counts() = {};
    real() = posixFileCalls();
    PosixFileCalls& c = posixFileCalls();
    c.open = [](int d, const char* p, int f, mode_t m) { return trip(Call::Open) ? -1 : real().open(d, p, f, m); };
    c.read = [](int fd, void* b, size_t n) -> ssize_t { return trip(Call::Read) ? -1 : real().read(fd, b, n); };
    c.write = [](int fd, const void* b, size_t n) -> ssize_t {
      if (!trip(Call::Write)) return real().write(fd, b, n);
      if (errno != 0) return -1;
      return real().write(fd, b, n > 1 ? n / 2 : n);  // a short count
    };
    c.fsync = [](int fd) { return trip(Call::Fsync) ? -1 : real().fsync(fd); };
    c.syncfs = [](int fd) { return trip(Call::Syncfs) ? -1 : real().syncfs(fd); };
    c.close = [](int fd) {
      if (!trip(Call::Close)) return real().close(fd);
      real().close(fd);  // as on Linux: the descriptor is gone either way
      return -1;
    };
    c.lstat = [](const char* p, struct stat* s) { return trip(Call::Lstat) ? -1 : real().lstat(p, s); };
    c.stat = [](const char* p, struct stat* s) { return trip(Call::Stat) ? -1 : real().stat(p, s); };
    c.fstat = [](int fd, struct stat* s) { return trip(Call::Fstat) ? -1 : real().fstat(fd, s); };
    c.fchown = [](int fd, uid_t u, gid_t g) { return trip(Call::Fchown) ? -1 : real().fchown(fd, u, g); };
    c.fchmod = [](int fd, mode_t m) { return trip(Call::Fchmod) ? -1 : real().fchmod(fd, m); };
    c.rename = [](const char* a, const char* b) { return trip(Call::Rename) ? -1 : real().rename(a, b); };
    c.renameat = [](int fa, const char* a, int fb, const char* b) {
      return trip(Call::Renameat) ? -1 : real().renameat(fa, a, fb, b);
    };
    c.unlink = [](const char* p) { return trip(Call::Unlink) ? -1 : real().unlink(p); };
    c.mkdir = [](const char* p, mode_t m) { return trip(Call::Mkdir) ? -1 : real().mkdir(p, m); };
    c.rmdir = [](const char* p) { return trip(Call::Rmdir) ? -1 : real().rmdir(p); };
    c.flock = [](int fd, int operation) { return trip(Call::Flock) ? -1 : real().flock(fd, operation); };
    c.unlinkat = [](int folder, const char* p, int flags) {
      return trip(Call::Unlinkat) ? -1 : real().unlinkat(folder, p, flags);
    };
    c.fcntl = [](int fd, int command, int argument) {
      return trip(Call::Fcntl) ? -1 : real().fcntl(fd, command, argument);
    };
    c.opendir = [](const char* p) { return trip(Call::Opendir) ? nullptr : real().opendir(p); };
    c.fdopendir = [](int fd) { return trip(Call::Fdopendir) ? nullptr : real().fdopendir(fd); };
    // A failed readdir says so in errno and ends the listing.
    c.readdir = [](DIR* d) { return trip(Call::Readdir) ? nullptr : real().readdir(d); };
    c.kill = [](pid_t pid, int signal) { return trip(Call::Kill) ? -1 : real().kill(pid, signal); };
    c.socket = [](int domain, int type, int protocol) {
      return trip(Call::Socket) ? -1 : real().socket(domain, type, protocol);
    };
    c.connect = [](int fd, const sockaddr* a, socklen_t n) { return trip(Call::Connect) ? -1 : real().connect(fd, a, n); };
  }
  ~FaultyCalls() { posixFileCalls() = real(); }
  FaultyCalls(const FaultyCalls&) = delete;
  FaultyCalls& operator=(const FaultyCalls&) = delete;

  // Whether the first fault was reached at all.
  static bool tripped() { return counts()[static_cast<int>(active().first.call)] >= active().first.nth; }

 private:
  // The calls under the faults.
  static PosixFileCalls& real() {
    static PosixFileCalls calls;
    return calls;
  }
  struct Faults {
    Fault first;
    std::optional<Fault> second;
  };
  static Faults& active() {
    static Faults faults;
    return faults;
  }
  struct Counts {
    int of[static_cast<int>(Call::kinds)] = {};
    int& operator[](int i) { return of[i]; }
  };
  static Counts& counts() {
    static Counts c;
    return c;
  }
  // Counts the call; true when this one is to fail (errno set).
  static bool trip(Call call) {
    const int n = ++counts()[static_cast<int>(call)];
    for (const Fault* f : {&active().first, active().second ? &*active().second : nullptr}) {
      if (!f || call != f->call || n < f->nth || n >= f->nth + f->times) continue;
      errno = f->error;
      return true;
    }
    return false;
  }
};

}  // namespace kve::test
