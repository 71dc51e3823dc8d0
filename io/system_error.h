// The system's reason for a failed call on a file, carried from the call
// that failed up to the message that reports it.
#pragma once

#include <string>

namespace kve {

struct SystemError {
  // errno on POSIX; the system's error number (GetLastError) on Windows.
  // 0: no reason known.
  int code = 0;
  explicit operator bool() const { return code != 0; }
  friend bool operator==(SystemError, SystemError) = default;
};

// The reason of the most recent failed system call of this thread.
SystemError lastSystemError();

// The system's own words for `error`, one line with no final period or line
// break ("No space left on device", "There is not enough space on the disk");
// empty for no error.
std::string describe(SystemError error);

}  // namespace kve
