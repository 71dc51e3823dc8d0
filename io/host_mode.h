// A file's mode bits, owner and group on the host system, for kve running
// under Wine on a Linux host.
//
// Wine shows a host file's mode to Windows programs as an access list and
// turns an access list given to a new file back into mode bits, but not
// exactly: reading grants executing, and the group's bits are not in the
// list at all. A save that made its new file with the old file's access list
// alone would turn 0644 into 0755 and 0640 into 0750. So under Wine on Linux
// a save also reads the old file's mode, owner and group from the host and
// gives them to the new file itself, through the host's own calls on the
// files' open handles. On Windows, and under Wine on a host whose calls kve
// does not know, there is nothing to do and nothing here is used.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "system_error.h"

namespace kve {

struct HostMode {
  std::uint32_t mode = 0;  // the permission bits (07777)
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  friend bool operator==(const HostMode&, const HostMode&) = default;
};

// The host's side of an open file: its descriptor, its status, a change of
// mode or owner, a close. Each is a system call of the host; a test replaces
// single ones to make them fail.
struct HostFileCalls {
  // The host descriptor behind a handle (the caller closes it); false when
  // Wine gives none.
  bool (*descriptorOf)(HANDLE handle, int& fd) = nullptr;
  // 0, or the host's error number (errno).
  int (*status)(int fd, HostMode& mode) = nullptr;
  int (*changeMode)(int fd, std::uint32_t mode) = nullptr;
  int (*changeOwner)(int fd, std::uint32_t owner, std::uint32_t group) = nullptr;
  void (*close)(int fd) = nullptr;
};

// The calls of the host kve runs on: all set under Wine on a Linux host of
// kve's own processor, none otherwise. The file-system unit holds them in
// its one table of system calls (windows_calls.h).
HostFileCalls hostCallsOfThisSystem();

// Whether the host's mode bits can be read and given here.
bool hostModesKept();

// The host's mode, owner and group of the file open as `handle`; nothing when
// there is no host to ask or it could not tell (the reason in `error`).
std::optional<HostMode> hostModeOf(HANDLE handle, SystemError& error);

// Gives the file open as `handle` the mode `wanted`: its mode bits, and its
// owner and group where they differ from the file's. The reason when that
// was refused; none on success.
SystemError giveHostMode(HANDLE handle, const HostMode& wanted);

// The Windows error that says what the host's error number `code` says, so
// that a message gives the reason in the words of every other file message.
SystemError fromHostError(int code);

}  // namespace kve
