// What a folder holds, for kvetool's listing of folders and for the store of
// kept versions: read through the file-system unit, so that a failure
// carries the system's reason and a test can make any step fail. POSIX only;
// the editor picks files through the system's dialogs, and the store lists
// its folders on Windows in versions_windows.cpp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "system_error.h"

namespace kve {

struct FolderEntry {
  enum class Kind {
    File,          // a regular file, or a link that leads to one
    Folder,        // a folder itself, not a link to one
    LinkToFolder,  // a link that leads to a folder
    Other,         // anything else: a device, a pipe, a socket, a broken link
    Unknown,       // the system could not say (a failure other than its being gone)
  };
  std::string name;
  Kind kind = Kind::Other;
};

struct FolderListing {
  bool ok = false;
  SystemError error;  // why the folder could not be read, when !ok
  std::vector<FolderEntry> entries;
};

// The names in `folder` but "." and "..", in the system's order; the reason
// when the folder cannot be read (ENOENT: it is not there).
SystemError folderNames(const std::filesystem::path& folder, std::vector<std::string>& names);

// The entries of `folder` but "." and "..", sorted by name in byte order. An
// entry that vanishes while it is looked at counts as Other.
FolderListing listFolder(const std::filesystem::path& folder);

}  // namespace kve
