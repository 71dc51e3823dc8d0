// The table of system calls of the file-system unit as a test takes hold of
// it, the same on Windows and POSIX: the temporary files a save makes, a
// step of the test's own run right after a save has written into one, and
// the names a save draws. Each object puts the real calls back when it ends.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "save.h"

#ifdef _WIN32
#include "windows_calls.h"
#else
#include <limits.h>
#include <unistd.h>

#include "posix_calls.h"
#endif

namespace kve::test {

#ifdef _WIN32
using FileCalls = WindowsFileCalls;
inline FileCalls& fileCalls() { return windowsFileCalls(); }
inline std::uint64_t thisProcess() { return GetCurrentProcessId(); }
#else
using FileCalls = PosixFileCalls;
inline FileCalls& fileCalls() { return posixFileCalls(); }
inline std::uint64_t thisProcess() { return static_cast<std::uint64_t>(::getpid()); }
#endif

// A temporary name as a save of `process` would draw it now.
inline std::string drawnTempName(std::uint64_t process) {
  return save_detail::tempName(process, fileCalls().nameBits(*fileCalls().memory));
}

// Puts the calls that were in place back when it ends.
class KeptCalls {
 public:
  KeptCalls() : saved_(fileCalls()) {}
  KeptCalls(const KeptCalls&) = delete;
  KeptCalls& operator=(const KeptCalls&) = delete;
  ~KeptCalls() { fileCalls() = saved_; }

 private:
  FileCalls saved_;
};

// The random part of each temporary name drawn while it lives is 1, 2, 3...:
// drawnName(n) is the n-th name a save of this process tries.
class CountedNames : KeptCalls {
 public:
  CountedNames() {
    drawn = 0;
    fileCalls().nameBits = [](save_detail::SaveMemory&) { return ++drawn; };
  }
  static std::string drawnName(std::uint64_t n) { return save_detail::tempName(thisProcess(), n); }

 private:
  static inline std::uint64_t drawn = 0;
};

// The temporary files that saves make while it lives, in order, each with
// its folder; `afterWrite` runs, if given, after each write into one of them
// (with the file's path) as long as it returns true.
class WatchedTemps : KeptCalls {
 public:
  explicit WatchedTemps(std::function<bool(const std::filesystem::path&)> afterWrite = nullptr) {
    made().clear();
    open().clear();
    step() = std::move(afterWrite);
    watch();
  }
  ~WatchedTemps() { step() = nullptr; }
  static const std::vector<std::filesystem::path>& temps() { return made(); }

 private:
  static std::vector<std::filesystem::path>& made() {
    static std::vector<std::filesystem::path> paths;
    return paths;
  }
  static std::function<bool(const std::filesystem::path&)>& step() {
    static std::function<bool(const std::filesystem::path&)> f;
    return f;
  }
  static void written(const std::filesystem::path& temp) {
    if (step() && !step()(temp)) step() = nullptr;
  }
#ifdef _WIN32
  static std::vector<std::pair<HANDLE, std::filesystem::path>>& open() {
    static std::vector<std::pair<HANDLE, std::filesystem::path>> handles;
    return handles;
  }
  static void watch() {
    fileCalls().createFile = [](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE from) {
      const HANDLE h = CreateFileW(name, access, share, security, disposition, flags, from);
      if (h != INVALID_HANDLE_VALUE && disposition == CREATE_NEW) {
        made().emplace_back(name);
        open().emplace_back(h, name);
      }
      return h;
    };
    fileCalls().writeFile = [](HANDLE h, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
      const BOOL ok = WriteFile(h, bytes, size, written, overlapped);
      for (const auto& [handle, path] : open())
        if (ok && handle == h) WatchedTemps::written(path);
      return ok;
    };
    fileCalls().closeHandle = [](HANDLE h) {
      std::erase_if(open(), [h](const auto& o) { return o.first == h; });
      return CloseHandle(h);
    };
  }
#else
  static std::vector<std::pair<int, std::filesystem::path>>& open() {
    static std::vector<std::pair<int, std::filesystem::path>> fds;
    return fds;
  }
  // The folder that a descriptor is open on, as the system names it.
  static std::filesystem::path folderOf(int fd) {
    char name[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name);
    return n > 0 ? std::filesystem::path(std::string(name, static_cast<std::size_t>(n))) : std::filesystem::path();
  }
  static void watch() {
    fileCalls().open = [](int folder, const char* path, int flags, mode_t mode) {
      const int fd = ::openat(folder, path, flags, mode);
      if (fd >= 0 && (flags & O_CREAT)) {
        const std::filesystem::path full = folder == AT_FDCWD ? std::filesystem::path(path) : folderOf(folder) / path;
        made().push_back(full);
        open().emplace_back(fd, full);
      }
      return fd;
    };
    fileCalls().write = [](int fd, const void* bytes, size_t size) {
      const ssize_t n = ::write(fd, bytes, size);
      for (const auto& [watched, path] : open())
        if (n > 0 && watched == fd) WatchedTemps::written(path);
      return n;
    };
    fileCalls().close = [](int fd) {
      std::erase_if(open(), [fd](const auto& o) { return o.first == fd; });
      return ::close(fd);
    };
  }
#endif
};

}  // namespace kve::test
