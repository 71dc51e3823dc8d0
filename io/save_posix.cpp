#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "save.h"

namespace kve {

SystemError lastSystemError() { return SystemError{errno}; }

std::string describe(SystemError error) {
  if (!error) return {};
  return std::strerror(error.code);
}

namespace {

namespace fs = std::filesystem;
using save_detail::kNameAttempts;
using save_detail::stepDone;

std::uint64_t processId() {
  // Asked once: a command that saves thousands of files asks for each.
  static const std::uint64_t id = static_cast<std::uint64_t>(::getpid());
  return id;
}

fs::path tempPath(const fs::path& folder, const SaveHooks* hooks, int attempt) {
  return save_detail::tempPath(folder, hooks, attempt, processId());
}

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

}  // namespace

namespace {

// Everything of a save up to the rename: the temporary file written, given
// the old file's permissions, and (with `flush`) on the disk. On success the
// temporary file stays, closed, for the caller to rename or remove.
// A failed step: its result and the reason the system gave.
SaveResult failed(WriteResult r) { return {r, lastSystemError(), {}}; }

SaveResult prepareSave(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                       const SaveHooks* hooks, bool flush, fs::path& tempOut, fs::path& fileOut) {
  // Most targets are no link: one look at the name tells what is there.
  struct stat old {};
  const bool found = ::lstat(target.c_str(), &old) == 0;
  std::optional<fs::path> file = target;
  if (found && S_ISLNK(old.st_mode)) {
    file = finalPath(target);
    if (!file) return {WriteResult::CannotCreate, SystemError{ELOOP}, {}};
    if (::stat(file->c_str(), &old) != 0) old.st_mode = 0;
  } else if (!found) {
    old.st_mode = 0;
  }
  const bool replacing = S_ISREG(old.st_mode);
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && !(old.st_mode & S_IWUSR)) return {WriteResult::CannotCreate, SystemError{EACCES}, {}};

  const fs::path folder = file->parent_path();
  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.fd < 0; ++attempt) {
    const fs::path name = tempPath(folder, hooks, attempt);
    // O_EXCL and O_NOFOLLOW: never a file or link that is already there.
    temp.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path = name;
    } else if (errno != EEXIST) {
      return failed(WriteResult::CannotCreate);
    }
  }
  if (temp.fd < 0) return {WriteResult::CannotCreate, SystemError{EEXIST}, {}};
  if (!stepDone(hooks, SaveStep::Created, temp.path)) return failed(WriteResult::CannotCreate);
  for (auto part : parts) {
    if (!writeAll(temp.fd, part) || !stepDone(hooks, SaveStep::PartWritten, temp.path))
      return failed(WriteResult::WriteFailed);
  }
  if (replacing && (!copyPermissions(temp.fd, old) || !stepDone(hooks, SaveStep::PermissionsCopied, temp.path)))
    return failed(WriteResult::PermissionsFailed);
  if (flush && (::fsync(temp.fd) != 0 || !stepDone(hooks, SaveStep::Flushed, temp.path)))
    return failed(WriteResult::WriteFailed);
  const int closed = ::close(temp.fd);
  temp.fd = -1;
  if (closed != 0) return failed(WriteResult::WriteFailed);
  temp.renamed = true;  // kept: the caller renames or removes it
  tempOut = temp.path;
  fileOut = *file;
  return {};
}

// The rename: on POSIX it replaces the target in one step or not at all.
SaveResult putInPlace(const fs::path& temp, const fs::path& file) {
  if (::rename(temp.c_str(), file.c_str()) == 0) return {};
  const SaveResult r = failed(WriteResult::WriteFailed);
  ::unlink(temp.c_str());
  return r;
}

}  // namespace

SaveResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                               const SaveHooks* hooks) {
  fs::path temp, file;
  const SaveResult prepared = prepareSave(target, parts, hooks, true, temp, file);
  if (!prepared.ok()) return prepared;
  const SaveResult placed = putInPlace(temp, file);
  if (!placed.ok()) return placed;
  flushFolder(file.parent_path());
  return {};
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

SaveResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  Staged s;
  const SaveResult prepared = prepareSave(target, parts, nullptr, false, s.temp, s.file);
  s.result = prepared;
  if (prepared.ok()) {
    if (!early_) early_ = std::make_unique<EarlyFlush>();
    early_->saved(s.file.parent_path());
    staged_.push_back(std::move(s));
  }
  return prepared;
}

std::vector<SaveResult> SaveBatch::commit() {
  if (early_) early_->wait();
  // One flush of each file system that holds staged files; a failed flush
  // fails every save on that file system.
  std::map<dev_t, SystemError> flushed;          // no error: flushed
  std::map<fs::path, SystemError> folderFlushed;  // the same, looked up by folder
  for (Staged& s : staged_) {
    const fs::path folder = s.file.parent_path();
    auto known = folderFlushed.find(folder);
    if (known == folderFlushed.end()) {
      const char* name = folder.empty() ? "." : folder.c_str();
      struct stat st {};
      SystemError error;
      if (::stat(name, &st) == 0) {
        auto [it, fresh] = flushed.emplace(st.st_dev, SystemError{});
        if (fresh) {
          const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (fd < 0 || ::syncfs(fd) != 0) it->second = lastSystemError();
          if (fd >= 0) ::close(fd);
        }
        error = it->second;
      } else {
        error = lastSystemError();
      }
      known = folderFlushed.emplace(folder, error).first;
    }
    if (known->second) s.result = {WriteResult::WriteFailed, known->second, {}};
  }
  // Each folder opened once: the renames and its flush name files in it
  // without looking the folder's path up again for each.
  std::map<fs::path, int> folders;
  auto folderOf = [&](const fs::path& folder) {
    auto [it, fresh] = folders.emplace(folder, -1);
    if (fresh) it->second = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return it->second;
  };
  std::vector<SaveResult> results;
  for (Staged& s : staged_) {
    if (s.result.ok()) {
      // The temporary file was made in its target's folder.
      const int fd = folderOf(s.file.parent_path());
      const bool renamed = fd >= 0 ? ::renameat(fd, s.temp.filename().c_str(), fd, s.file.filename().c_str()) == 0
                                   : ::rename(s.temp.c_str(), s.file.c_str()) == 0;
      if (!renamed) s.result = failed(WriteResult::WriteFailed);
    }
    if (!s.result.ok()) ::unlink(s.temp.c_str());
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

}  // namespace kve
