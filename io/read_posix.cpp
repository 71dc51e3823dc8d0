#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "posix_calls.h"
#include "read.h"

namespace kve {

// Straight from the descriptor: one open, the reads, one close. Opened
// without waiting for a writer, so a named pipe that nobody writes to reads
// as empty instead of holding the reader forever; a pipe with a writer is
// then read blocking. Nothing changes for a regular file.
FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit) {
  FirstBytes first;
  const PosixFileCalls& sys = posixFileCalls();
  int fd = -1;
  do fd = sys.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    first.status = ReadStatus::CannotOpen;
    first.error = errno;
    return first;
  }
  // One byte past the limit tells whether more follows. The buffer grows
  // with what arrives, so a small file costs little whatever the limit.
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
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && !blocking) {
      blocking = true;
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      continue;
    }
    first.status = errno == EISDIR ? ReadStatus::IsFolder : ReadStatus::ReadFailed;
    first.error = errno;
    break;
  }
  first.more = have > limit;
  first.bytes.resize(std::min(have, limit));
  // Only a regular file says how long it is; a device or a pipe may never end.
  struct stat st {};
  if (first.status == ReadStatus::Ok && first.more && sys.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_size) > limit)
    first.size = static_cast<std::uint64_t>(st.st_size);
  sys.close(fd);
  return first;
}

}  // namespace kve
