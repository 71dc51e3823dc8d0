// The system calls through which the file-system unit reaches files on POSIX
// systems: every call of its reads, saves, listings and clean-ups goes
// through this one table. A test replaces single ones to make a chosen step
// fail as the system would, or to learn or choose what a save does (the name
// it draws, the moment it writes); the program never changes them. The
// table also holds what the saves remember between saves (save_memory.h).
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "save_memory.h"

namespace kve {

struct PosixFileCalls {
  // openat(2) with its mode always given (it is variadic in the system's
  // header); AT_FDCWD for a path of its own. Called through openRetrying.
  int (*open)(int folder, const char* path, int flags, mode_t mode) = [](int folder, const char* path, int flags,
                                                                          mode_t mode) {
    return ::openat(folder, path, flags, mode);
  };
  ssize_t (*read)(int fd, void* buffer, size_t size) = &::read;
  ssize_t (*write)(int fd, const void* bytes, size_t size) = &::write;
  int (*fsync)(int fd) = &::fsync;
  int (*syncfs)(int fd) = &::syncfs;
  int (*close)(int fd) = &::close;
  int (*lstat)(const char* path, struct stat* st) = &::lstat;
  int (*stat)(const char* path, struct stat* st) = &::stat;
  int (*fstat)(int fd, struct stat* st) = &::fstat;
  int (*fchown)(int fd, uid_t owner, gid_t group) = &::fchown;
  int (*fchmod)(int fd, mode_t mode) = &::fchmod;
  int (*rename)(const char* from, const char* to) = &::rename;
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to) = &::renameat;
  int (*unlink)(const char* path) = &::unlink;
  int (*mkdir)(const char* path, mode_t mode) = &::mkdir;
  int (*rmdir)(const char* path) = &::rmdir;
  // The lock by which a save marks its temporary file or staging folder as
  // in use, and the removal of a name inside a folder held open.
  int (*flock)(int fd, int operation) = &::flock;
  int (*unlinkat)(int folder, const char* name, int flags) = &::unlinkat;
  // fcntl(2) with a number as its argument (F_DUPFD_CLOEXEC, F_GETFL, F_SETFL).
  int (*fcntl)(int fd, int command, int argument) = [](int fd, int command, int argument) {
    return ::fcntl(fd, command, argument);
  };
  // Folders read name by name.
  DIR* (*opendir)(const char* path) = &::opendir;
  DIR* (*fdopendir)(int fd) = &::fdopendir;
  dirent* (*readdir)(DIR* dir) = &::readdir;
  int (*closedir)(DIR* dir) = &::closedir;
  // Whether a process lives (kill with signal 0), and this process's number.
  int (*kill)(pid_t pid, int signal) = &::kill;
  pid_t (*getpid)() = &::getpid;
  // A socket that a save writes into.
  int (*socket)(int domain, int type, int protocol) = &::socket;
  int (*connect)(int fd, const sockaddr* address, socklen_t length) = &::connect;
  // The random part of the next temporary name (drawn from `memory`).
  std::uint64_t (*nameBits)(save_detail::SaveMemory& memory) = [](save_detail::SaveMemory& memory) {
    return memory.nextNameBits();
  };

  // What the saves through this table remember; a fresh table starts afresh.
  std::shared_ptr<save_detail::SaveMemory> memory = std::make_shared<save_detail::SaveMemory>();
};

// The calls in use, process-wide like the files they reach.
PosixFileCalls& posixFileCalls();

// open through the table, tried again for as long as a signal interrupts it:
// every open of the unit is this one. `folder` is AT_FDCWD for a path of
// its own, else the open folder that `path` is named in.
int openRetrying(int folder, const char* path, int flags, mode_t mode = 0);
inline int openRetrying(const char* path, int flags, mode_t mode = 0) {
  return openRetrying(AT_FDCWD, path, flags, mode);
}

}  // namespace kve
