#include "file_io.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <map>
#include <random>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#endif

namespace kve {
namespace {

namespace fs = std::filesystem;

// Tries at a free temporary name before a save gives up.
constexpr int kNameAttempts = 64;

std::uint64_t processId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  // Asked once: a command that saves thousands of files asks for each.
  static const std::uint64_t id = static_cast<std::uint64_t>(::getpid());
  return id;
#endif
}

// "<prefix><process>-<64 random bits>": the process number keeps two living
// programs apart, the random part keeps this save apart from the other saves
// of this process and from whatever an earlier process of the same number
// left behind.
std::string generatedTempName() {
  static const std::uint64_t seed = [] {
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
    return drawn ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  char text[48];
  std::snprintf(text, sizeof text, "%llx-%016llx", static_cast<unsigned long long>(processId()),
                static_cast<unsigned long long>(x));
  return std::string(kSaveTempPrefix) + text;
}

fs::path tempPath(const fs::path& folder, const SaveHooks* hooks, int attempt) {
  return folder / (hooks && hooks->tempName ? hooks->tempName(attempt) : generatedTempName());
}

bool stepDone(const SaveHooks* hooks, SaveStep step, const fs::path& temp) {
  return !hooks || !hooks->after || hooks->after(step, temp);
}

#ifdef _WIN32

// The file that `path` finally names: links (Windows links, and under Wine
// the host's symbolic links) resolved by the system. The path itself when
// nothing is there yet.
fs::path finalPath(const fs::path& path) {
  const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  if (n >= name.size()) {
    name.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  }
  CloseHandle(h);
  if (n == 0 || n >= name.size()) return path;
  name.resize(n);
  // "\\?\C:\..." and "\\?\UNC\server\...": the usual form when it is short
  // enough for every call, so the file keeps the kind of name it was given.
  if (name.size() < MAX_PATH + 4 && name.starts_with(L"\\\\?\\")) {
    if (name.size() > 6 && name[5] == L':') return fs::path(name.substr(4));
    if (name.starts_with(L"\\\\?\\UNC\\")) return fs::path(L"\\" + name.substr(7));
  }
  return fs::path(name);
}

// The temporary file: closed and removed when the save does not finish.
struct TempFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  fs::path path;
  bool renamed = false;
  ~TempFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!renamed && !path.empty()) DeleteFileW(path.c_str());
  }
};

bool writeAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

// Puts the temporary file in the target's place. A file that is replaced
// passes its attributes and access list on to the new one through the
// system's replace call, which leaves the old file as it was when it cannot.
bool putInPlace(const fs::path& temp, const fs::path& target, bool replacing) {
  if (replacing) {
    if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr)) return true;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;  // unless the old file went meanwhile
  }
  return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

// The file that `path` finally names, with symbolic links followed (a link
// to nothing names the file it would point to); nothing for a loop.
std::optional<fs::path> finalPath(fs::path path) {
  constexpr int kMaxLinks = 40;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return std::nullopt;
}

struct TempFile {
  int fd = -1;
  fs::path path;
  bool renamed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed && !path.empty()) ::unlink(path.c_str());
  }
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

// The new file takes the old one's owner, group and mode: a private file
// stays private, and a shared one stays shared with the same people.
bool copyPermissions(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable. A file system that cannot flush a folder
// has nothing to flush; the file's own bytes were flushed before the rename.
void flushFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#endif

}  // namespace

#ifdef _WIN32

WriteResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                                const SaveHooks* hooks) {
  const fs::path file = finalPath(target);
  const DWORD attributes = GetFileAttributesW(file.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  const bool replacing = exists && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && (attributes & FILE_ATTRIBUTE_READONLY)) return WriteResult::CannotCreate;

  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.handle == INVALID_HANDLE_VALUE; ++attempt) {
    const fs::path name = tempPath(file.parent_path(), hooks, attempt);
    // CREATE_NEW: never a file or link that is already there.
    temp.handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp.handle != INVALID_HANDLE_VALUE) {
      temp.path = name;
    } else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      return WriteResult::CannotCreate;
    }
  }
  if (temp.handle == INVALID_HANDLE_VALUE || !stepDone(hooks, SaveStep::Created, temp.path))
    return WriteResult::CannotCreate;
  for (auto part : parts) {
    if (!writeAll(temp.handle, part) || !stepDone(hooks, SaveStep::PartWritten, temp.path))
      return WriteResult::WriteFailed;
  }
  if (replacing && !stepDone(hooks, SaveStep::PermissionsCopied, temp.path)) return WriteResult::PermissionsFailed;
  if (!FlushFileBuffers(temp.handle) || !stepDone(hooks, SaveStep::Flushed, temp.path))
    return WriteResult::WriteFailed;
  const BOOL closed = CloseHandle(temp.handle);
  temp.handle = INVALID_HANDLE_VALUE;
  if (!closed || !putInPlace(temp.path, file, replacing)) return WriteResult::WriteFailed;
  temp.renamed = true;
  return WriteResult::Ok;
}

// Windows has no flush of a whole file system for a program to call: each
// save is made whole and durable on its own, when it is staged.
struct SaveBatch::EarlyFlush {};

SaveBatch::SaveBatch() = default;
SaveBatch::~SaveBatch() = default;

WriteResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  const WriteResult r = writeFileAtomically(target, parts);
  if (r == WriteResult::Ok) staged_.push_back({{}, target, r});
  return r;
}

std::vector<WriteResult> SaveBatch::commit() {
  std::vector<WriteResult> results;
  for (const Staged& s : staged_) results.push_back(s.result);
  staged_.clear();
  return results;
}

#else

namespace {

// Everything of a save up to the rename: the temporary file written, given
// the old file's permissions, and (with `flush`) on the disk. On success the
// temporary file stays, closed, for the caller to rename or remove.
WriteResult prepareSave(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                        const SaveHooks* hooks, bool flush, fs::path& tempOut, fs::path& fileOut) {
  // Most targets are no link: one look at the name tells what is there.
  struct stat old {};
  const bool found = ::lstat(target.c_str(), &old) == 0;
  std::optional<fs::path> file = target;
  if (found && S_ISLNK(old.st_mode)) {
    file = finalPath(target);
    if (!file) return WriteResult::CannotCreate;
    if (::stat(file->c_str(), &old) != 0) old.st_mode = 0;
  } else if (!found) {
    old.st_mode = 0;
  }
  const bool replacing = S_ISREG(old.st_mode);
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && !(old.st_mode & S_IWUSR)) return WriteResult::CannotCreate;

  const fs::path folder = file->parent_path();
  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.fd < 0; ++attempt) {
    const fs::path name = tempPath(folder, hooks, attempt);
    // O_EXCL and O_NOFOLLOW: never a file or link that is already there.
    temp.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path = name;
    } else if (errno != EEXIST) {
      return WriteResult::CannotCreate;
    }
  }
  if (temp.fd < 0 || !stepDone(hooks, SaveStep::Created, temp.path)) return WriteResult::CannotCreate;
  for (auto part : parts) {
    if (!writeAll(temp.fd, part) || !stepDone(hooks, SaveStep::PartWritten, temp.path))
      return WriteResult::WriteFailed;
  }
  if (replacing && (!copyPermissions(temp.fd, old) || !stepDone(hooks, SaveStep::PermissionsCopied, temp.path)))
    return WriteResult::PermissionsFailed;
  if (flush && (::fsync(temp.fd) != 0 || !stepDone(hooks, SaveStep::Flushed, temp.path)))
    return WriteResult::WriteFailed;
  const int closed = ::close(temp.fd);
  temp.fd = -1;
  if (closed != 0) return WriteResult::WriteFailed;
  temp.renamed = true;  // kept: the caller renames or removes it
  tempOut = temp.path;
  fileOut = *file;
  return WriteResult::Ok;
}

bool putInPlace(const fs::path& temp, const fs::path& file) {
  if (::rename(temp.c_str(), file.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace

WriteResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                                const SaveHooks* hooks) {
  fs::path temp, file;
  const WriteResult prepared = prepareSave(target, parts, hooks, true, temp, file);
  if (prepared != WriteResult::Ok) return prepared;
  if (!putInPlace(temp, file)) return WriteResult::WriteFailed;
  flushFolder(file.parent_path());
  return WriteResult::Ok;
}

// A flush of the file system on a thread of its own, started every so many
// staged saves while none is running. It only makes the flush at commit
// shorter: what decides whether a save is durable is that flush alone.
struct SaveBatch::EarlyFlush {
  static constexpr std::size_t kEvery = 1000;  // staged saves between two flushes
  std::thread running;
  std::size_t staged = 0;
  void wait() {
    if (running.joinable()) running.join();
  }
  void saved(const fs::path& folder) {
    if (++staged % kEvery != 0) return;
    wait();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    try {
      running = std::thread([fd] {
        ::syncfs(fd);
        ::close(fd);
      });
    } catch (const std::system_error&) {
      ::close(fd);  // no thread to spare: the flush at commit does it all
    }
  }
  ~EarlyFlush() { wait(); }
};

SaveBatch::SaveBatch() = default;

SaveBatch::~SaveBatch() {
  early_.reset();
  for (const Staged& s : staged_)
    if (!s.temp.empty()) ::unlink(s.temp.c_str());
}

WriteResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  Staged s;
  const WriteResult prepared = prepareSave(target, parts, nullptr, false, s.temp, s.file);
  s.result = prepared;
  if (prepared == WriteResult::Ok) {
    if (!early_) early_ = std::make_unique<EarlyFlush>();
    early_->saved(s.file.parent_path());
    staged_.push_back(std::move(s));
  }
  return prepared;
}

std::vector<WriteResult> SaveBatch::commit() {
  if (early_) early_->wait();
  // One flush of each file system that holds staged files; a failed flush
  // fails every save on that file system.
  std::map<dev_t, bool> flushed;
  std::map<fs::path, bool> folderFlushed;  // the same, looked up by folder
  for (Staged& s : staged_) {
    const fs::path folder = s.file.parent_path();
    auto known = folderFlushed.find(folder);
    if (known == folderFlushed.end()) {
      const char* name = folder.empty() ? "." : folder.c_str();
      struct stat st {};
      bool ok = false;
      if (::stat(name, &st) == 0) {
        auto [it, fresh] = flushed.emplace(st.st_dev, false);
        if (fresh) {
          const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          it->second = fd >= 0 && ::syncfs(fd) == 0;
          if (fd >= 0) ::close(fd);
        }
        ok = it->second;
      }
      known = folderFlushed.emplace(folder, ok).first;
    }
    if (!known->second) s.result = WriteResult::WriteFailed;
  }
  // Each folder opened once: the renames and its flush name files in it
  // without looking the folder's path up again for each.
  std::map<fs::path, int> folders;
  auto folderOf = [&](const fs::path& folder) {
    auto [it, fresh] = folders.emplace(folder, -1);
    if (fresh) it->second = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return it->second;
  };
  std::vector<WriteResult> results;
  for (Staged& s : staged_) {
    if (s.result == WriteResult::Ok) {
      // The temporary file was made in its target's folder.
      const int fd = folderOf(s.file.parent_path());
      const bool renamed = fd >= 0 ? ::renameat(fd, s.temp.filename().c_str(), fd, s.file.filename().c_str()) == 0
                                   : ::rename(s.temp.c_str(), s.file.c_str()) == 0;
      if (!renamed) s.result = WriteResult::WriteFailed;
    }
    if (s.result != WriteResult::Ok) ::unlink(s.temp.c_str());
    s.temp.clear();
    results.push_back(s.result);
  }
  for (const auto& [folder, fd] : folders) {
    if (fd < 0) {
      flushFolder(folder);
      continue;
    }
    ::fsync(fd);
    ::close(fd);
  }
  staged_.clear();
  return results;
}

#endif

}  // namespace kve
