// What the store of kept versions asks of the file system beyond reads and
// saves: folders made, listed with the sizes of their files, and files
// removed. versions_posix.cpp and versions_windows.cpp hold the two systems'
// ways, through the replaceable calls of each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "system_error.h"

namespace kve::versions_detail {

// Makes `folder`, and any of its parents that is missing, for this user
// alone. A folder that is there already is fine; anything else under its
// name (a file) is refused with the system's reason for it.
SystemError makeFolder(const std::filesystem::path& folder);

struct StoredEntry {
  std::string name;        // as the system names it, UTF-8
  bool isFile = false;     // a regular file, not a link
  bool isFolder = false;   // a folder, not a link to one
  std::uint64_t size = 0;  // of a file
};
struct StoredListing {
  bool ok = false;
  bool missing = false;  // the folder is not there (ok is then true)
  SystemError error;
  std::vector<StoredEntry> entries;
};
StoredListing listStored(const std::filesystem::path& folder);

SystemError removeStored(const std::filesystem::path& file);

// The name the system gives the file at `absolute`: on Windows, for a file
// that is there, its final name (links resolved, letters in the case the
// file system keeps), so that two spellings of one file are one identity;
// otherwise, and on POSIX, `absolute` itself.
std::filesystem::path systemName(const std::filesystem::path& absolute);

// Whether a failed open said that the file is not there.
bool isMissing(SystemError error);

}  // namespace kve::versions_detail
