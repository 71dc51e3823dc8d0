#include <sys/un.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "posix_calls.h"
#include "save.h"

namespace kve {

namespace {

namespace fs = std::filesystem;
using save_detail::kNameAttempts;
using save_detail::StagedSave;
using save_detail::StagingFolder;

PosixFileCalls& sys() { return posixFileCalls(); }

// Asked for each save, and once by a batch: a forked child is a process of
// its own.
std::uint64_t processId() { return static_cast<std::uint64_t>(sys().getpid()); }

// A temporary name of this process that has not been drawn before.
std::string drawTempName(std::uint64_t process) {
  return save_detail::tempName(process, sys().nameBits(*sys().memory));
}

const char* nameOf(const save_detail::PathText& folder) { return folder.empty() ? "." : folder.c_str(); }
const char* nameOf(const fs::path& folder) { return nameOf(folder.native()); }

// The last part of a path to a file: what follows its last separator.
const char* lastPartOf(const save_detail::PathText& file) {
  const auto slash = file.rfind('/');
  return file.c_str() + (slash == save_detail::PathText::npos ? 0 : slash + 1);
}

// ---- the lock of a living save -------------------------------------------------
//
// A save holds an exclusive lock on its temporary file, and a batch on each of
// its staging folders, from the moment it has made them until it has renamed
// or removed them. The lock belongs to the open file, not to a name or a
// number: it ends when the last descriptor of that file is closed, at the
// latest when the process ends, however it ends. A lock that can be taken is
// therefore proof that no living process writes there, whatever process
// numbers the one who takes it can see (a number used again, a process in
// another pid namespace).

enum class Lock : std::uint8_t {
  Held,      // this descriptor holds it now
  Taken,     // another open file holds it
  Unusable,  // this file system takes no locks here: nobody can hold one
};

Lock lockNow(int fd) {
  int locked;
  do locked = sys().flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked == 0) return Lock::Held;
  return errno == EWOULDBLOCK ? Lock::Taken : Lock::Unusable;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `fd` is open on what `path` names now.
bool openOn(int fd, const fs::path& path) {
  struct stat opened {}, named {};
  return sys().fstat(fd, &opened) == 0 && sys().lstat(path.c_str(), &named) == 0 && sameFile(opened, named);
}

// ---- what a dead save left ---------------------------------------------------

// The process number in "<prefix><process in hex>-...", or nothing. Only
// this program's prefix: the other program's files are never ours.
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

// A process of another user counts as living (kill says EPERM).
bool processIsGone(pid_t pid) { return sys().kill(pid, 0) != 0 && errno == ESRCH; }

// Removes, inside a staging folder that is open at `folder` and locked, the
// temporary files its batch staged: names of our own making only.
void emptyStagingFolder(int folder) {
  // The listing reads through a second descriptor: closing it leaves the
  // first one, and with it the lock, open.
  const int listing = sys().fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (listing < 0) return;
  DIR* dir = sys().fdopendir(listing);
  if (!dir) {
    sys().close(listing);
    return;
  }
  std::vector<std::string> staged;
  while (const dirent* e = sys().readdir(dir))
    if (ownerOf(e->d_name)) staged.emplace_back(e->d_name);
  sys().closedir(dir);
  for (const std::string& name : staged) sys().unlinkat(folder, name.c_str(), 0);
}

// Removes the temporary file or staging folder at `path`, left by a save
// whose process is gone, when it can prove that nobody writes there: it
// opens it without following a link and takes its lock without waiting, and
// the name still leads to what it opened. What it cannot open, lock or so
// check is left alone, and so is what is neither a file nor a folder. The
// lock is let go only after the removal.
void removeIfUnlocked(const fs::path& path) {
  struct stat named {};
  if (sys().lstat(path.c_str(), &named) != 0) return;
  const bool folder = S_ISDIR(named.st_mode);
  if (!folder && !S_ISREG(named.st_mode)) return;
  const int fd =
      openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return;
  struct stat opened {}, now {};
  const bool dead = lockNow(fd) == Lock::Held && sys().fstat(fd, &opened) == 0 && sameFile(opened, named) &&
                    sys().lstat(path.c_str(), &now) == 0 && sameFile(opened, now);
  if (dead && folder) {
    emptyStagingFolder(fd);
    sys().rmdir(path.c_str());  // stays when anything else is in it
  } else if (dead) {
    sys().unlink(path.c_str());
  }
  sys().close(fd);
}

// Removes from `folder` the temporary files and staging folders that saves of
// this program left when their process was killed: names of our own making
// whose process is gone, each only once its lock proves it dead. Looked at
// once per folder by the saves of one table of calls (a process has one).
void clearDeadLeftovers(const fs::path& folder, std::uint64_t process) {
  if (!sys().memory->firstLookAt(folder)) return;
  DIR* dir = sys().opendir(nameOf(folder));
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* e = sys().readdir(dir)) {
    const auto pid = ownerOf(e->d_name);
    if (pid && static_cast<std::uint64_t>(*pid) != process && processIsGone(*pid)) dead.emplace_back(e->d_name);
  }
  sys().closedir(dir);
  for (const std::string& name : dead) removeIfUnlocked(folder / name);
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
// temporary file, no rename, no flush (a pipe has nothing to flush). A named
// pipe is opened without waiting for a reader, as a read does not wait for a
// writer: with nobody reading it the open fails at once (ENXIO) instead of
// holding the save forever; once open, it is written blocking.
SaveResult writeStream(const fs::path& file, std::span<const std::span<const std::uint8_t>> parts,
                       const struct stat& st) {
  int fd = -1;
  if (S_ISSOCK(st.st_mode)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.native().size() >= sizeof address.sun_path) return {WriteResult::CannotCreate, SystemError{ENAMETOOLONG}, {}};
    std::memcpy(address.sun_path, file.c_str(), file.native().size());
    fd = sys().socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && sys().connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      const SystemError error = lastSystemError();
      sys().close(fd);
      return {WriteResult::CannotCreate, error, {}};
    }
  } else {
    const int noWait = S_ISFIFO(st.st_mode) ? O_NONBLOCK : 0;
    fd = openRetrying(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | noWait);
    if (fd >= 0 && noWait) {
      const int flags = sys().fcntl(fd, F_GETFL, 0);
      if (flags < 0 || sys().fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const SystemError error = lastSystemError();
        sys().close(fd);
        return {WriteResult::CannotCreate, error, {}};
      }
    }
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
  const int fd = openRetrying(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// A save's temporary file while it lives: its name, the descriptor it is
// written through, and a second descriptor of the same open file that holds
// its lock. The written one is closed (and its close checked) before the
// rename; the lock lasts until the file is renamed or removed.
struct TempFile {
  int fd = -1;
  int lock = -1;
  save_detail::PathText path;
  void unlock() {
    if (lock >= 0) sys().close(lock);
    lock = -1;
  }
  // The step failed: the system's reason, then the temporary file closed and
  // removed (or named as left, when it cannot be removed).
  SaveResult fail(WriteResult result, SystemError error) {
    SaveResult r{result, error, {}};
    if (fd >= 0) sys().close(fd);
    fd = -1;
    removeTemp(path, r);
    path.clear();
    unlock();
    return r;
  }
  SaveResult fail(WriteResult result) { return fail(result, lastSystemError()); }
  ~TempFile() {
    if (fd >= 0) sys().close(fd);
    if (!path.empty()) sys().unlink(path.c_str());
    unlock();
  }
};

// Where a save makes its temporary file: the target's folder itself, or a
// batch's staging folder in it, which the batch holds open so that each
// file is made by its name alone.
struct Place {
  const fs::path& folder;
  int fd = AT_FDCWD;  // an open descriptor of `folder`, or AT_FDCWD
  std::uint64_t process = 0;
};

// Makes the temporary file in `place` under a name that is free (never a
// file or link that is already there) and, with `lock`, locks it at once.
// Until the lock is taken, the process number in its name, which is living,
// keeps a clean-up of this system away; one that cannot see this process
// and takes the lock first is left the file, and the next name is tried.
SaveResult createTemp(const Place& place, bool lock, TempFile& temp) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = drawTempName(place.process);
    save_detail::PathText path = place.folder.native();  // `place.folder / name`, as text
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    // O_EXCL and O_NOFOLLOW: never a file or link that is already there.
    const int fd = openRetrying(place.fd, place.fd == AT_FDCWD ? path.c_str() : name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {WriteResult::CannotCreate, lastSystemError(), {}};
    temp.fd = fd;
    temp.path = std::move(path);
    if (!lock) return {};
    switch (lockNow(fd)) {
      case Lock::Held:
        temp.lock = sys().fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (temp.lock < 0) return temp.fail(WriteResult::CannotCreate);
        return {};
      case Lock::Unusable:
        return {};  // no lock here for anyone: no clean-up can prove it dead either
      case Lock::Taken:
        sys().close(temp.fd);
        temp.fd = -1;
        sys().unlink(temp.path.c_str());
        temp.path.clear();
        break;
    }
  }
  return {WriteResult::CannotCreate, SystemError{EEXIST}, {}};
}

// Everything of a save up to the rename: the temporary file written in
// `place`, given the old file's permissions, and (unless `inBatch`) locked
// and on the disk; in a batch the staging folder's lock stands for the files
// in it, and one flush at commit for their flushes. On success the temporary
// file stays, closed, in `temp` for the caller to rename or remove.
SaveResult prepareSave(const Target& target, const Place& place, std::span<const std::span<const std::uint8_t>> parts,
                       bool inBatch, TempFile& temp) {
  const bool replacing = target.kind == Kind::Regular;
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && !(target.old.st_mode & S_IWUSR)) return {WriteResult::CannotCreate, SystemError{EACCES}, {}};

  if (const SaveResult created = createTemp(place, !inBatch, temp); !created.ok()) return created;
  for (auto part : parts)
    if (!writeAll(temp.fd, part)) return temp.fail(WriteResult::WriteFailed);
  if (replacing && !copyPermissions(temp.fd, target.old)) return temp.fail(WriteResult::PermissionsFailed);
  if (!inBatch && sys().fsync(temp.fd) != 0) return temp.fail(WriteResult::WriteFailed);
  const int closed = sys().close(temp.fd);
  temp.fd = -1;
  if (closed != 0) return temp.fail(WriteResult::WriteFailed);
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

SaveResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  SaveResult failure;
  const auto t = lookAt(target, failure);
  if (!t) return failure;
  if (t->kind == Kind::Folder) return refusedFolder();
  if (t->kind == Kind::Stream) return writeStream(t->file, parts, t->old);
  const fs::path folder = t->file.parent_path();
  const Place place{folder, AT_FDCWD, processId()};
  clearDeadLeftovers(place.folder, place.process);
  TempFile temp;
  const SaveResult prepared = prepareSave(*t, place, parts, false, temp);
  if (!prepared.ok()) return prepared;
  const SaveResult placed = putInPlace(temp.path, t->file);
  temp.path.clear();  // renamed, or removed (or named in the result) by putInPlace
  temp.unlock();
  if (!placed.ok()) return placed;
  if (const SystemError error = flushFolder(place.folder)) return notDurable(error);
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
  void saved(const save_detail::PathText& folder) {
    if (++staged % kEvery != 0) return;
    wait();
    const int fd = openRetrying(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    try {
      running = std::thread([fd] {
        sys().syncfs(fd);
        sys().close(fd);
      });
    } catch (const std::system_error&) {
      sys().close(fd);  // no thread to spare: the flush at commit does it all
    }
  }
  ~EarlyFlush() { wait(); }
};

namespace {

using StagingFolders = std::map<save_detail::PathText, StagingFolder>;

// The batch's staging folder in `folder`, made on first use and locked at
// once, as a temporary file is. A clean-up that cannot see this process and
// took it in the moment between the mkdir and the lock is left it, and the
// next name is tried.
const StagingFolder* stagingFolder(StagingFolders& made, const save_detail::PathText& folderText,
                                   SaveResult& failure) {
  if (auto it = made.find(folderText); it != made.end()) return &it->second;
  const fs::path folder(folderText);
  const std::uint64_t process = processId();
  clearDeadLeftovers(folder, process);
  SystemError error{EEXIST};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path staging = folder / drawTempName(process);
    if (sys().mkdir(staging.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      error = lastSystemError();
      break;
    }
    const int fd = openRetrying(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) continue;
    if (fd < 0) {
      error = lastSystemError();
      sys().rmdir(staging.c_str());
      break;
    }
    if (lockNow(fd) == Lock::Taken || !openOn(fd, staging)) {
      sys().close(fd);
      continue;
    }
    return &made.emplace(folderText, StagingFolder{staging, fd, process}).first->second;
  }
  failure = {WriteResult::CannotCreate, error, {}};
  return nullptr;
}

// Removes each staging folder while still holding its lock, then lets the
// lock go; a folder that cannot be removed is named in `left`.
void removeStagingFolders(StagingFolders& made, std::vector<SaveBatch::LeftFolder>& left) {
  for (const auto& [folder, staging] : made) {
    if (sys().rmdir(staging.path.c_str()) != 0 && errno != ENOENT) left.push_back({staging.path, lastSystemError()});
    if (staging.lock >= 0) sys().close(staging.lock);
  }
  made.clear();
}

// ---- the steps of a commit -------------------------------------------------------

// Flushes each file system that holds staged files once, and fails every
// staged save on a file system whose flush failed: nothing of it is renamed.
void flushFileSystems(std::deque<StagedSave>& staged) {
  std::map<dev_t, SystemError> flushed;                        // no error: flushed
  std::map<save_detail::PathText, SystemError> folderFlushed;  // the same, looked up by folder
  auto flushOnce = [&](const save_detail::PathText& folder) {
    struct stat st {};
    if (sys().stat(nameOf(folder), &st) != 0) return lastSystemError();
    auto [it, fresh] = flushed.emplace(st.st_dev, SystemError{});
    if (fresh) {
      const int fd = openRetrying(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0 || sys().syncfs(fd) != 0) it->second = lastSystemError();
      if (fd >= 0) sys().close(fd);
    }
    return it->second;
  };
  for (StagedSave& s : staged) {
    if (s.temp.empty()) continue;  // written as a stream
    auto known = folderFlushed.find(s.folder);
    if (known == folderFlushed.end()) known = folderFlushed.emplace(s.folder, flushOnce(s.folder)).first;
    if (known->second) s.result = {WriteResult::WriteFailed, known->second, {}};
  }
}

// The target folders of a commit, each opened once: the renames and the
// folder's flush name files in it without looking its path up again.
class TargetFolders {
 public:
  TargetFolders() = default;
  TargetFolders(const TargetFolders&) = delete;
  TargetFolders& operator=(const TargetFolders&) = delete;
  ~TargetFolders() {
    for (const auto& [folder, fd] : open_)
      if (fd >= 0) sys().close(fd);
  }
  // The folder's descriptor; -1 when it could not be opened.
  int of(const save_detail::PathText& folder) {
    if (const auto it = open_.find(folder); it != open_.end()) return it->second;
    const int fd = openRetrying(nameOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    open_.emplace(folder, fd);
    return fd;
  }
  // Flushes each folder, closing it; the reason of each that failed.
  std::map<save_detail::PathText, SystemError> flush() {
    std::map<save_detail::PathText, SystemError> errors;
    for (auto& [folder, fd] : open_) {
      SystemError error;
      if (fd < 0) {
        error = flushFolder(folder);
      } else {
        if (sys().fsync(fd) != 0 && !flushUnsupported(errno)) error = lastSystemError();
        sys().close(fd);
        fd = -1;
      }
      if (error) errors[folder] = error;
    }
    return errors;
  }

 private:
  std::map<save_detail::PathText, int> open_;
};

// Renames each staged save that is still good over its target, out of the
// staging folder and into the target's folder; removes the temporary file
// of every other. True when `s` was renamed.
bool putStagedInPlace(StagedSave& s, TargetFolders& folders) {
  bool renamed = false;
  if (s.result.ok()) {
    const int to = folders.of(s.folder);
    renamed = to >= 0 && s.stagedIn >= 0
                  ? sys().renameat(s.stagedIn, lastPartOf(s.temp), to, lastPartOf(s.file)) == 0
                  : sys().rename(s.temp.c_str(), s.file.c_str()) == 0;
    if (!renamed) s.result = {WriteResult::WriteFailed, lastSystemError(), {}};
  }
  if (!renamed) removeTemp(s.temp, s.result);
  s.temp.clear();
  return renamed;
}

}  // namespace

SaveBatch::SaveBatch() = default;

SaveBatch::~SaveBatch() {
  early_.reset();
  for (const StagedSave& s : staged_)
    if (!s.temp.empty()) sys().unlink(s.temp.c_str());
  removeStagingFolders(stagingFolders_, leftFolders_);
}

SaveResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  SaveResult failure;
  const auto t = lookAt(target, failure);
  if (!t) return failure;
  if (t->kind == Kind::Folder) return refusedFolder();
  StagedSave s;
  s.folder = t->file.parent_path().native();
  s.file = t->file.native();
  if (t->kind == Kind::Stream) {
    // Nothing to stage: a stream takes its bytes now, and is settled.
    const SaveResult written = writeStream(s.file, parts, t->old);
    if (written.ok()) staged_.push_back(std::move(s));
    return written;
  }
  const StagingFolder* staging = stagingFolder(stagingFolders_, s.folder, failure);
  if (!staging) return failure;
  TempFile temp;
  const SaveResult prepared = prepareSave(*t, Place{staging->path, staging->lock, staging->process}, parts, true, temp);
  s.result = prepared;
  if (prepared.ok()) {
    s.temp = std::move(temp.path);
    s.stagedIn = staging->lock;
    temp.path.clear();  // kept, for commit() to rename
    if (!early_) early_ = std::make_unique<EarlyFlush>();
    early_->saved(s.folder);
    staged_.push_back(std::move(s));
  }
  return prepared;
}

// The staged files on the disk (one flush of each file system), then each
// renamed over its target, the staging folders removed, and each target's
// folder flushed, so that the renames last too.
std::vector<SaveResult> SaveBatch::commit() {
  if (early_) early_->wait();
  flushFileSystems(staged_);
  TargetFolders folders;
  std::vector<bool> placed;
  for (StagedSave& s : staged_) placed.push_back(!s.temp.empty() && putStagedInPlace(s, folders));
  leftFolders_.clear();
  removeStagingFolders(stagingFolders_, leftFolders_);
  const auto unflushed = folders.flush();
  std::vector<SaveResult> results;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const auto error = placed[i] ? unflushed.find(staged_[i].folder) : unflushed.end();
    results.push_back(error == unflushed.end() ? staged_[i].result : notDurable(error->second));
  }
  staged_.clear();
  return results;
}

}  // namespace kve
