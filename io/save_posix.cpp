#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "posix_calls.h"
#include "save.h"

namespace kve {

PosixFileCalls& posixFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

SystemError lastSystemError() { return SystemError{errno}; }

std::string describe(SystemError error) {
  if (!error) return {};
  return std::strerror(error.code);
}

namespace {

namespace fs = std::filesystem;
using save_detail::kNameAttempts;
using save_detail::stepDone;

PosixFileCalls& sys() { return posixFileCalls(); }

// Asked each time, never kept: a forked child is a process of its own.
std::uint64_t processId() { return static_cast<std::uint64_t>(::getpid()); }

const char* nameOf(const fs::path& folder) { return folder.empty() ? "." : folder.c_str(); }

// ---- what a dead save left ---------------------------------------------------

// The process number in "<prefix><process in hex>-...", or nothing.
std::optional<pid_t> ownerOf(std::string_view name) {
  if (name.substr(0, kSaveTempPrefix.size()) != kSaveTempPrefix) return std::nullopt;
  name.remove_prefix(kSaveTempPrefix.size());
  unsigned long long pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid, 16);
  if (ec != std::errc{} || end == name.data() || end == name.data() + name.size() || *end != '-' || pid == 0 ||
      pid > 0x7FFFFFFF)
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes from `folder` the temporary files and staging folders of saves whose
// process no longer runs: what a killed save or batch left. Only names of our
// own making, and only inside a staging folder what it staged. Looked at once
// per folder and process.
void clearDeadLeftovers(const fs::path& folder) {
  static std::mutex guard;
  static std::set<fs::path> cleared;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!cleared.insert(folder).second) return;
  }
  DIR* dir = ::opendir(nameOf(folder));
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* e = ::readdir(dir)) {
    const auto pid = ownerOf(e->d_name);
    if (pid && static_cast<std::uint64_t>(*pid) != processId() && processIsGone(*pid)) dead.emplace_back(e->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : dead) {
    const fs::path path = folder / name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      if (S_ISREG(st.st_mode)) ::unlink(path.c_str());
      continue;
    }
    if (DIR* staging = ::opendir(path.c_str())) {
      std::vector<std::string> inside;
      while (const dirent* e = ::readdir(staging))
        if (ownerOf(e->d_name)) inside.emplace_back(e->d_name);
      ::closedir(staging);
      for (const std::string& file : inside) ::unlink((path / file).c_str());
    }
    ::rmdir(path.c_str());  // stays when anything else is in it
  }
}

// ---- the target ----------------------------------------------------------------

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

enum class Kind : std::uint8_t {
  Missing,  // nothing there yet: a new file
  Regular,  // a file: replaced by a new one
  Stream,   // a device, a named pipe or a socket: written into, never replaced
  Folder,   // refused
};

struct Target {
  fs::path file;  // links followed
  struct stat old {};
  Kind kind = Kind::Missing;
};

// What the target is. Most targets are no link: one look at the name tells.
std::optional<Target> lookAt(const fs::path& target, SaveResult& failure) {
  Target t;
  t.file = target;
  bool found = sys().lstat(target.c_str(), &t.old) == 0;
  if (!found && errno != ENOENT) {
    failure = {WriteResult::CannotCreate, lastSystemError(), {}};
    return std::nullopt;
  }
  if (found && S_ISLNK(t.old.st_mode)) {
    const auto file = finalPath(target);
    if (!file) {
      failure = {WriteResult::CannotCreate, SystemError{ELOOP}, {}};
      return std::nullopt;
    }
    t.file = *file;
    found = sys().stat(t.file.c_str(), &t.old) == 0;
  }
  if (!found) return t;
  if (S_ISREG(t.old.st_mode)) t.kind = Kind::Regular;
  else if (S_ISDIR(t.old.st_mode)) t.kind = Kind::Folder;
  else t.kind = Kind::Stream;
  return t;
}

// ---- writing -------------------------------------------------------------------

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = sys().write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // a device that takes nothing more
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

// A device, a named pipe or a socket takes the bytes as they come: no
// temporary file, no rename, no flush (a pipe has nothing to flush). A pipe
// with no reader yet waits for one.
SaveResult writeStream(const fs::path& file, std::span<const std::span<const std::uint8_t>> parts,
                       const struct stat& st) {
  int fd = -1;
  if (S_ISSOCK(st.st_mode)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.native().size() >= sizeof address.sun_path) return {WriteResult::CannotCreate, SystemError{ENAMETOOLONG}, {}};
    std::memcpy(address.sun_path, file.c_str(), file.native().size());
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      const SystemError error = lastSystemError();
      ::close(fd);
      return {WriteResult::CannotCreate, error, {}};
    }
  } else {
    do fd = sys().open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return {WriteResult::CannotCreate, lastSystemError(), {}};
  for (auto part : parts) {
    if (!writeAll(fd, part)) {
      const SystemError error = lastSystemError();
      sys().close(fd);
      return {WriteResult::WriteFailed, error, {}};
    }
  }
  if (sys().close(fd) != 0 && errno != EINTR) return {WriteResult::WriteFailed, lastSystemError(), {}};
  return {};
}

// The new file takes the old one's owner, group and mode: a private file
// stays private, and a shared one stays shared with the same people.
bool copyPermissions(int fd, const struct stat& old) {
  struct stat now {};
  if (sys().fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && sys().fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  return sys().fchmod(fd, old.st_mode & 07777) == 0;
}

// A file system that cannot flush a folder at all says so with one of these;
// there is then nothing to flush.
bool flushUnsupported(int error) { return error == EINVAL || error == ENOTSUP || error == EROFS || error == EBADF; }

// Makes the rename itself durable; the reason when that failed.
SystemError flushFolder(const fs::path& folder) {
  const int fd = sys().open(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  // A folder that may be written but not read cannot be opened to flush.
  if (fd < 0) return errno == EACCES || errno == EPERM ? SystemError{} : lastSystemError();
  const int flushed = sys().fsync(fd);
  const SystemError error = flushed == 0 || flushUnsupported(errno) ? SystemError{} : lastSystemError();
  sys().close(fd);
  return error;
}

// A save whose new content is in place but whose folder could not be flushed.
SaveResult notDurable(SystemError error) {
  SaveResult r{WriteResult::WriteFailed, error, {}};
  r.inPlace = true;
  return r;
}

// Removes a temporary file that will not be renamed; a failure to do so goes
// into `r`, which names the file left behind.
void removeTemp(const fs::path& temp, SaveResult& r) {
  if (temp.empty()) return;
  if (sys().unlink(temp.c_str()) != 0 && errno != ENOENT) r.leftTemp = temp;
}

struct TempFile {
  int fd = -1;
  fs::path path;
  // The step failed: the system's reason, then the temporary file closed and
  // removed (or named as left, when it cannot be removed).
  SaveResult fail(WriteResult result, SystemError error) {
    SaveResult r{result, error, {}};
    if (fd >= 0) sys().close(fd);
    fd = -1;
    removeTemp(path, r);
    path.clear();
    return r;
  }
  SaveResult fail(WriteResult result) { return fail(result, lastSystemError()); }
  ~TempFile() {
    if (fd >= 0) sys().close(fd);
    if (!path.empty()) sys().unlink(path.c_str());
  }
};

// Everything of a save up to the rename: the temporary file written in
// `stageIn` (the target's folder, or a batch's staging folder in it), given
// the old file's permissions, and (with `flush`) on the disk. On success the
// temporary file stays, closed, for the caller to rename or remove.
SaveResult prepareSave(const Target& target, const fs::path& stageIn,
                       std::span<const std::span<const std::uint8_t>> parts, const SaveHooks* hooks, bool flush,
                       fs::path& tempOut) {
  const bool replacing = target.kind == Kind::Regular;
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && !(target.old.st_mode & S_IWUSR)) return {WriteResult::CannotCreate, SystemError{EACCES}, {}};

  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.fd < 0; ++attempt) {
    const fs::path name = save_detail::tempPath(stageIn, hooks, attempt, processId());
    // O_EXCL and O_NOFOLLOW: never a file or link that is already there.
    temp.fd = sys().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.path = name;
    } else if (errno != EEXIST) {
      return {WriteResult::CannotCreate, lastSystemError(), {}};
    }
  }
  if (temp.fd < 0) return {WriteResult::CannotCreate, SystemError{EEXIST}, {}};
  if (!stepDone(hooks, SaveStep::Created, temp.path)) return temp.fail(WriteResult::CannotCreate);
  for (auto part : parts) {
    if (!writeAll(temp.fd, part) || !stepDone(hooks, SaveStep::PartWritten, temp.path))
      return temp.fail(WriteResult::WriteFailed);
  }
  if (replacing && (!copyPermissions(temp.fd, target.old) || !stepDone(hooks, SaveStep::PermissionsCopied, temp.path)))
    return temp.fail(WriteResult::PermissionsFailed);
  if (flush && (sys().fsync(temp.fd) != 0 || !stepDone(hooks, SaveStep::Flushed, temp.path)))
    return temp.fail(WriteResult::WriteFailed);
  const int closed = sys().close(temp.fd);
  temp.fd = -1;
  if (closed != 0) return temp.fail(WriteResult::WriteFailed);
  tempOut = temp.path;
  temp.path.clear();  // kept: the caller renames or removes it
  return {};
}

// The rename: on POSIX it replaces the target in one step or not at all.
SaveResult putInPlace(const fs::path& temp, const fs::path& file) {
  if (sys().rename(temp.c_str(), file.c_str()) == 0) return {};
  SaveResult r{WriteResult::WriteFailed, lastSystemError(), {}};
  removeTemp(temp, r);
  return r;
}

SaveResult refusedFolder() { return {WriteResult::WriteFailed, SystemError{EISDIR}, {}}; }

}  // namespace

SaveResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                               const SaveHooks* hooks) {
  SaveResult failure;
  const auto t = lookAt(target, failure);
  if (!t) return failure;
  if (t->kind == Kind::Folder) return refusedFolder();
  if (t->kind == Kind::Stream) return writeStream(t->file, parts, t->old);
  const fs::path folder = t->file.parent_path();
  clearDeadLeftovers(folder);
  fs::path temp;
  const SaveResult prepared = prepareSave(*t, folder, parts, hooks, true, temp);
  if (!prepared.ok()) return prepared;
  const SaveResult placed = putInPlace(temp, t->file);
  if (!placed.ok()) return placed;
  if (const SystemError error = flushFolder(folder)) return notDurable(error);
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
    const int fd = ::open(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

namespace {

// The batch's staging folder in `folder`, made on first use.
std::optional<fs::path> stagingFolder(std::map<fs::path, fs::path>& made, const fs::path& folder,
                                      SaveResult& failure) {
  if (auto it = made.find(folder); it != made.end()) return it->second;
  clearDeadLeftovers(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path staging = save_detail::tempPath(folder, nullptr, attempt, processId());
    if (sys().mkdir(staging.c_str(), 0700) == 0) return made.emplace(folder, staging).first->second;
    if (errno != EEXIST) break;
  }
  failure = {WriteResult::CannotCreate, lastSystemError(), {}};
  return std::nullopt;
}

void removeStagingFolders(std::map<fs::path, fs::path>& made) {
  for (const auto& [folder, staging] : made) sys().rmdir(staging.c_str());
  made.clear();
}

}  // namespace

SaveBatch::SaveBatch() = default;

SaveBatch::~SaveBatch() {
  early_.reset();
  for (const Staged& s : staged_)
    if (!s.temp.empty()) sys().unlink(s.temp.c_str());
  removeStagingFolders(stagingFolders_);
}

SaveResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  SaveResult failure;
  const auto t = lookAt(target, failure);
  if (!t) return failure;
  if (t->kind == Kind::Folder) return refusedFolder();
  Staged s;
  s.file = t->file;
  if (t->kind == Kind::Stream) {
    // Nothing to stage: a stream takes its bytes now, and is settled.
    const SaveResult written = writeStream(t->file, parts, t->old);
    if (written.ok()) staged_.push_back(std::move(s));
    return written;
  }
  const auto stageIn = stagingFolder(stagingFolders_, t->file.parent_path(), failure);
  if (!stageIn) return failure;
  const SaveResult prepared = prepareSave(*t, *stageIn, parts, nullptr, false, s.temp);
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
  std::map<dev_t, SystemError> flushed;           // no error: flushed
  std::map<fs::path, SystemError> folderFlushed;  // the same, looked up by folder
  for (Staged& s : staged_) {
    if (s.temp.empty()) continue;  // written as a stream
    const fs::path folder = s.file.parent_path();
    auto known = folderFlushed.find(folder);
    if (known == folderFlushed.end()) {
      struct stat st {};
      SystemError error;
      if (sys().stat(nameOf(folder), &st) == 0) {
        auto [it, fresh] = flushed.emplace(st.st_dev, SystemError{});
        if (fresh) {
          const int fd = sys().open(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
          if (fd < 0 || sys().syncfs(fd) != 0) it->second = lastSystemError();
          if (fd >= 0) sys().close(fd);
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
    if (fresh) it->second = sys().open(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    return it->second;
  };
  std::vector<SaveResult> results;
  std::vector<std::size_t> placedIn;  // the saves renamed, whose folder must be flushed
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    Staged& s = staged_[i];
    if (s.temp.empty()) {
      results.push_back(s.result);
      continue;
    }
    if (s.result.ok()) {
      const fs::path folder = s.file.parent_path();
      const int fd = folderOf(folder);
      // The temporary file sits in the batch's staging folder inside it.
      const std::string from = (s.temp.parent_path().filename() / s.temp.filename()).string();
      const bool renamed = fd >= 0 ? sys().renameat(fd, from.c_str(), fd, s.file.filename().c_str()) == 0
                                   : sys().rename(s.temp.c_str(), s.file.c_str()) == 0;
      if (renamed) placedIn.push_back(i);
      else s.result = {WriteResult::WriteFailed, lastSystemError(), {}};
    }
    if (!s.result.ok()) removeTemp(s.temp, s.result);
    s.temp.clear();
    results.push_back(s.result);
  }
  removeStagingFolders(stagingFolders_);
  std::map<fs::path, SystemError> folderErrors;
  for (const auto& [folder, fd] : folders) {
    SystemError error;
    if (fd < 0) {
      error = flushFolder(folder);
    } else {
      if (sys().fsync(fd) != 0 && !flushUnsupported(errno)) error = lastSystemError();
      sys().close(fd);
    }
    folderErrors[folder] = error;
  }
  for (std::size_t i : placedIn)
    if (const SystemError error = folderErrors[staged_[i].file.parent_path()]) results[i] = notDurable(error);
  staged_.clear();
  return results;
}

}  // namespace kve
