/*
 * Carries out the store's file system work on POSIX through posixFileCalls. makeFolder makes
 * folders with mode 0700 and makes missing parents first. listStored takes the names from
 * folderNames, then looks at each with lstat. removeStored counts a file that is already gone as
 * removed. systemName gives the path back unchanged.
 */
#include <cerrno>
#include <cstdlib>

#include "folder.h"
#include "posix_calls.h"
#include "versions.h"
#include "versions_system.h"

namespace kve {

namespace versions_detail {

namespace {

namespace fs = std::filesystem;

PosixFileCalls& sys() { return posixFileCalls(); }

bool isFolderAt(const fs::path& path) {
  struct stat st {};
  return sys().stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

fs::path systemName(const fs::path& absolute) { return absolute; }

SystemError makeFolder(const fs::path& folder) {
  if (sys().mkdir(folder.c_str(), 0700) == 0) return {};
  const int error = errno;
  // A file or other non-folder under the name is refused with ENOTDIR as its reason.
  if (error == EEXIST) return isFolderAt(folder) ? SystemError{} : SystemError{ENOTDIR};
  // Only ENOENT means a parent is missing. For /a/b/c with /a missing, the calls recurse up to /a,
  // make it, then make b and c on the way back.
  if (error != ENOENT) return SystemError{error};
  const fs::path parent = folder.parent_path();
  // An empty parent, or one equal to the folder (the root), leaves nothing further up to make, so
  // the first reason stands.
  if (parent.empty() || parent == folder) return SystemError{error};
  if (const SystemError parentError = makeFolder(parent)) return parentError;
  // A folder that someone else made in the meantime counts as made.
  if (sys().mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && isFolderAt(folder))) return {};
  return errno == EEXIST ? SystemError{ENOTDIR} : lastSystemError();
}

StoredListing listStored(const fs::path& folder) {
  StoredListing listing;
  std::vector<std::string> names;
  if (const SystemError error = folderNames(folder, names)) {
    // A folder that is not there yet holds no versions, so it is reported ok with no entries.
    listing.missing = error.code == ENOENT;
    listing.ok = listing.missing;
    if (!listing.ok) listing.error = error;
    return listing;
  }
  for (auto& name : names) {
    struct stat st {};
    // A name that went away while it was looked at is no longer there.
    if (sys().lstat((folder / name).c_str(), &st) != 0) continue;
    // lstat rather than stat, so a link is neither a file nor a folder, and a link to another
    // place is never dropped or counted. The size is taken only for regular files.
    listing.entries.push_back({std::move(name), S_ISREG(st.st_mode), S_ISDIR(st.st_mode),
                               S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0});
  }
  listing.ok = true;
  return listing;
}

SystemError removeStored(const fs::path& file) {
  // A version that is already gone counts as dropped.
  if (sys().unlink(file.c_str()) == 0 || errno == ENOENT) return {};
  return lastSystemError();
}

bool isMissing(SystemError error) { return error.code == ENOENT; }

}  // namespace versions_detail

// The XDG base directory rules: $XDG_STATE_HOME when it is an absolute path,
// else ~/.local/state.
std::optional<std::filesystem::path> defaultVersionStore() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::filesystem::path(state) / "kve" / "versions";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "state" / "kve" / "versions";
  return std::nullopt;
}

}  // namespace kve
