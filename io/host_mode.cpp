#include "host_mode.h"

#include "windows_calls.h"

#include <cstring>

namespace kve {
namespace {

#if defined(__x86_64__)

// Wine's own functions for a program that knows it runs under Wine: they are
// exported by its ntdll and by no Windows one.
using HostVersionFn = void(__cdecl*)(const char** sysname, const char** release);
using HandleToFdFn = LONG(__cdecl*)(HANDLE handle, unsigned int access, int* fd, unsigned int* options);

HandleToFdFn wineHandleToFd() {
  static const HandleToFdFn fn = []() -> HandleToFdFn {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return nullptr;
    const auto version = reinterpret_cast<HostVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_host_version")));
    const auto toFd = reinterpret_cast<HandleToFdFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_server_handle_to_fd")));
    if (!version || !toFd) return nullptr;
    const char* sysname = nullptr;
    const char* release = nullptr;
    version(&sysname, &release);
    // The calls below are Linux's on this processor; any other host is left alone.
    return sysname && std::strcmp(sysname, "Linux") == 0 ? toFd : nullptr;
  }();
  return fn;
}

// A Linux system call with up to three arguments: the result, or minus the
// error number. Wine runs a program's code as a process of the host, so the
// host's calls are the process's own.
long long linuxCall(long long number, long long a = 0, long long b = 0, long long c = 0) {
  long long result;
  asm volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return result;
}

constexpr long long kClose = 3;
constexpr long long kFstat = 5;
constexpr long long kFchmod = 91;
constexpr long long kFchown = 93;

// Where Linux's struct stat holds the mode, owner and group on this processor.
constexpr std::size_t kStatSize = 144;
constexpr std::size_t kModeAt = 24;
constexpr std::size_t kOwnerAt = 28;
constexpr std::size_t kGroupAt = 32;

int errorOf(long long result) { return result < 0 ? static_cast<int>(-result) : 0; }

bool linuxDescriptorOf(HANDLE handle, int& fd) {
  unsigned int options = 0;
  return wineHandleToFd()(handle, 0, &fd, &options) == 0 && fd >= 0;
}

int linuxStatus(int fd, HostMode& mode) {
  alignas(8) unsigned char st[kStatSize] = {};
  const long long r = linuxCall(kFstat, fd, reinterpret_cast<long long>(st));
  if (r < 0) return errorOf(r);
  std::uint32_t m = 0;
  std::memcpy(&m, st + kModeAt, sizeof m);
  std::memcpy(&mode.owner, st + kOwnerAt, sizeof mode.owner);
  std::memcpy(&mode.group, st + kGroupAt, sizeof mode.group);
  mode.mode = m & 07777;
  return 0;
}

int linuxChangeMode(int fd, std::uint32_t mode) { return errorOf(linuxCall(kFchmod, fd, mode)); }

int linuxChangeOwner(int fd, std::uint32_t owner, std::uint32_t group) {
  return errorOf(linuxCall(kFchown, fd, owner, group));
}

void linuxClose(int fd) { linuxCall(kClose, fd); }

HostFileCalls hostCalls() {
  if (!wineHandleToFd()) return {};
  return {&linuxDescriptorOf, &linuxStatus, &linuxChangeMode, &linuxChangeOwner, &linuxClose};
}

#else

HostFileCalls hostCalls() { return {}; }

#endif

HostFileCalls& hostFileCalls() { return windowsFileCalls().host; }

// The host descriptor of a handle, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(HANDLE handle) {
    if (!hostFileCalls().descriptorOf(handle, fd_)) fd_ = -1;
  }
  ~Descriptor() {
    if (fd_ >= 0) hostFileCalls().close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace

HostFileCalls hostCallsOfThisSystem() { return hostCalls(); }

bool hostModesKept() { return hostFileCalls().descriptorOf != nullptr; }

std::optional<HostMode> hostModeOf(HANDLE handle, SystemError& error) {
  if (!hostModesKept()) return std::nullopt;
  const Descriptor d(handle);
  if (d.fd() < 0) {
    error = SystemError{ERROR_INVALID_HANDLE};
    return std::nullopt;
  }
  HostMode mode;
  if (const int e = hostFileCalls().status(d.fd(), mode)) {
    error = fromHostError(e);
    return std::nullopt;
  }
  return mode;
}

SystemError giveHostMode(HANDLE handle, const HostMode& wanted) {
  const Descriptor d(handle);
  if (d.fd() < 0) return SystemError{ERROR_INVALID_HANDLE};
  auto& calls = hostFileCalls();
  HostMode now;
  if (const int e = calls.status(d.fd(), now)) return fromHostError(e);
  if ((now.owner != wanted.owner || now.group != wanted.group)) {
    if (const int e = calls.changeOwner(d.fd(), wanted.owner, wanted.group)) return fromHostError(e);
  }
  if (const int e = calls.changeMode(d.fd(), wanted.mode & 07777)) return fromHostError(e);
  return {};
}

SystemError fromHostError(int code) {
  struct Row {
    int host;
    DWORD windows;
  };
  // Linux's numbers for the reasons a change of mode or owner is refused.
  static constexpr Row kRows[] = {
      {1, ERROR_ACCESS_DENIED},     // EPERM
      {2, ERROR_FILE_NOT_FOUND},    // ENOENT
      {5, ERROR_IO_DEVICE},         // EIO
      {9, ERROR_INVALID_HANDLE},    // EBADF
      {12, ERROR_NOT_ENOUGH_MEMORY},  // ENOMEM
      {13, ERROR_ACCESS_DENIED},    // EACCES
      {22, ERROR_INVALID_PARAMETER},  // EINVAL
      {28, ERROR_DISK_FULL},        // ENOSPC
      {30, ERROR_WRITE_PROTECT},    // EROFS
      {95, ERROR_NOT_SUPPORTED},    // EOPNOTSUPP
  };
  for (const Row& r : kRows)
    if (r.host == code) return SystemError{static_cast<int>(r.windows)};
  return SystemError{code ? static_cast<int>(ERROR_GEN_FAILURE) : 0};
}

}  // namespace kve
