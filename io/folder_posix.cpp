/*
 * Lists a folder through the replaceable POSIX calls. folderNames opens the folder by descriptor
 * and reads its names. listFolder sorts those names and classifies each one, using lstat and, for
 * links, stat.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "folder.h"
#include "posix_calls.h"

namespace kve {

namespace {

// A name that is gone, or a link that leads nowhere, is Other.
FolderEntry::Kind kindOf(const PosixFileCalls& sys, const std::filesystem::path& path) {
  using Kind = FolderEntry::Kind;
  // The lambda reads errno as the failing lstat or stat left it. Gone names, broken links and link
  // loops count as Other, and any other failure counts as Unknown.
  auto failed = [] { return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? Kind::Other : Kind::Unknown; };
  struct stat named {};
  if (sys.lstat(path.c_str(), &named) != 0) return failed();
  if (S_ISDIR(named.st_mode)) return Kind::Folder;
  if (S_ISREG(named.st_mode)) return Kind::File;
  if (!S_ISLNK(named.st_mode)) return Kind::Other;
  struct stat target {};
  // stat follows the link, so its target decides between LinkToFolder, File and Other.
  if (sys.stat(path.c_str(), &target) != 0) return failed();
  if (S_ISDIR(target.st_mode)) return Kind::LinkToFolder;
  return S_ISREG(target.st_mode) ? Kind::File : Kind::Other;
}

}  // namespace

SystemError folderNames(const std::filesystem::path& folder, std::vector<std::string>& names) {
  const PosixFileCalls& sys = posixFileCalls();
  const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError{errno};
  DIR* dir = sys.fdopendir(fd);
  if (!dir) {
    const SystemError error{errno};
    // When fdopendir fails, no DIR owns the descriptor, so it is closed here.
    sys.close(fd);
    return error;
  }
  for (;;) {
    // readdir returns null both at the end and on error, so errno is cleared before each call; it
    // stays 0 at a normal end, which gives an empty SystemError.
    errno = 0;
    const dirent* e = sys.readdir(dir);
    if (!e) break;
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // errno is saved before closedir, which could overwrite it.
  const int readError = errno;
  sys.closedir(dir);  // closes fd as well
  return SystemError{readError};
}

FolderListing listFolder(const std::filesystem::path& folder) {
  FolderListing listing;
  const PosixFileCalls& sys = posixFileCalls();
  std::vector<std::string> names;
  if (const SystemError error = folderNames(folder, names)) {
    listing.error = error;
    return listing;
  }
  // std::string comparison orders the names byte by byte.
  std::sort(names.begin(), names.end());
  for (auto& name : names) {
    // Classification happens after the names are read, so an entry removed in between is found
    // gone and counts as Other.
    const auto kind = kindOf(sys, folder / name);
    listing.entries.push_back({std::move(name), kind});
  }
  listing.ok = true;
  return listing;
}

}  // namespace kve
