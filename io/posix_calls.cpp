/*
 * Holds the one process-wide table of calls, retries an open for as long as a signal interrupts
 * it, and turns errno into a SystemError and its text.
 */
#include "posix_calls.h"

#include <cerrno>
#include <cstring>

#include "system_error.h"

namespace kve {

PosixFileCalls& posixFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

int openRetrying(int folder, const char* path, int flags, mode_t mode) {
  int fd;
  do fd = posixFileCalls().open(folder, path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

SystemError lastSystemError() { return SystemError{errno}; }

std::string describe(SystemError error) {
  // No error gives an empty text rather than the system's words for a zero code.
  if (!error) return {};
  return std::strerror(error.code);
}

}  // namespace kve
