// The system calls through which the file-system unit reaches files on POSIX
// systems. A test replaces single ones to make a chosen step fail as the
// system would; the program never changes them.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kve {

struct PosixFileCalls {
  // open(2) with its mode always given (it is variadic in the system's header).
  int (*open)(const char* path, int flags, mode_t mode) = [](const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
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
};

// The calls in use, process-wide like the files they reach.
PosixFileCalls& posixFileCalls();

}  // namespace kve
