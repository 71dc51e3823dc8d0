#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "posix_calls.h"
#include "read.h"

namespace kve {

namespace {

// What the loop does when a read would have to wait.
enum class OnWait : std::uint8_t {
  Block,  // a descriptor of our own, opened without waiting: read on, blocking
  Fail,   // a descriptor shared with others (standard input): its mode stays theirs
};

// Reads `fd` to its end or to one byte past `limit`, whichever comes first:
// one byte past the limit tells whether more follows. The buffer grows with
// what arrives, so a small file costs little whatever the limit.
FirstBytes readBounded(int fd, std::size_t limit, OnWait onWait) {
  const PosixFileCalls& sys = posixFileCalls();
  FirstBytes first;
  const std::size_t want = limit + 1;
  std::size_t have = 0;
  bool blocking = false;
  while (have < want) {
    if (have == first.bytes.size())
      first.bytes.resize(std::min(want, std::max<std::size_t>(2 * have, 4096)));
    const ssize_t n = sys.read(fd, first.bytes.data() + have, first.bytes.size() - have);
    if (n > 0) {
      have += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && onWait == OnWait::Block && !blocking) {
      blocking = true;
      const int flags = sys.fcntl(fd, F_GETFL, 0);
      if (flags >= 0 && sys.fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
    }
    first.status = errno == EISDIR ? ReadStatus::IsFolder : ReadStatus::ReadFailed;
    first.error = errno;
    break;
  }
  first.more = have > limit;
  first.bytes.resize(std::min(have, limit));
  return first;
}

}  // namespace

// Straight from the descriptor: one open, the reads, one close. Opened
// without waiting for a writer, so a named pipe that nobody writes to reads
// as empty instead of holding the reader forever; a pipe with a writer is
// then read blocking. Nothing changes for a regular file.
FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit) {
  const PosixFileCalls& sys = posixFileCalls();
  const int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FirstBytes first;
    first.status = ReadStatus::CannotOpen;
    first.error = errno;
    return first;
  }
  FirstBytes first = readBounded(fd, limit, OnWait::Block);
  // Only a regular file says how long it is; a device or a pipe may never end.
  struct stat st {};
  if (first.status == ReadStatus::Ok && first.more && sys.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_size) > limit)
    first.size = static_cast<std::uint64_t>(st.st_size);
  sys.close(fd);
  return first;
}

// Standard input may be anything and may already have been read from: its
// size is never taken from the system, and what follows the limit stays
// unread but for the one byte that tells that it is there.
FirstBytes readStandardInput(std::size_t limit) { return readBounded(STDIN_FILENO, limit, OnWait::Fail); }

}  // namespace kve
