/*
 * Carries out the same file system work on Windows through windowsFileCalls. systemName opens the
 * file only to ask for its final name. makeFolder climbs to missing parents on
 * ERROR_PATH_NOT_FOUND, as the POSIX version does on ENOENT. listStored walks a find handle and
 * keeps reparse points out of both files and folders. The default store comes from the known local
 * application data folder.
 */
#include <shlobj.h>

#include "versions.h"
#include "versions_system.h"
#include "windows_calls.h"

namespace kve {

namespace versions_detail {

namespace {

namespace fs = std::filesystem;

bool isFolderAt(const fs::path& path) {
  const DWORD attributes = windowsFileCalls().getFileAttributes(path.c_str());
  // INVALID_FILE_ATTRIBUTES stands for a name that is missing or cannot be looked at, and neither
  // of these counts as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string utf8Of(const wchar_t* name) {
  const std::u8string text = fs::path(name).u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

fs::path systemName(const fs::path& absolute) {
  auto& calls = windowsFileCalls();
  // Asking only for attributes, and sharing read, write and delete, keeps other handles on the
  // file working. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well.
  const HANDLE h = calls.createFile(absolute.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A file that is not there or cannot be opened keeps the name it was given.
  if (h == INVALID_HANDLE_VALUE) return absolute;
  const fs::path name = finalPathOf(h, absolute);
  calls.closeHandle(h);
  return name;
}

// The folder inherits its access list from its parent: the user's own
// application data folder lets in only the user.
SystemError makeFolder(const fs::path& folder) {
  auto& calls = windowsFileCalls();
  if (calls.createDirectory(folder.c_str(), nullptr)) return {};
  const DWORD error = GetLastError();
  // A file under the folder's name is refused with ERROR_ALREADY_EXISTS as its reason.
  if (error == ERROR_ALREADY_EXISTS) return isFolderAt(folder) ? SystemError{} : SystemError{ERROR_ALREADY_EXISTS};
  // Only ERROR_PATH_NOT_FOUND means that a parent is missing and is worth making first.
  if (error != ERROR_PATH_NOT_FOUND) return SystemError{static_cast<int>(error)};
  const fs::path parent = folder.parent_path();
  if (parent.empty() || parent == folder) return SystemError{static_cast<int>(error)};
  if (const SystemError parentError = makeFolder(parent)) return parentError;
  if (calls.createDirectory(folder.c_str(), nullptr)) return {};
  // Another process may have made the folder after the parent was made; a folder there now counts
  // as made.
  if (GetLastError() == ERROR_ALREADY_EXISTS)
    return isFolderAt(folder) ? SystemError{} : SystemError{ERROR_ALREADY_EXISTS};
  return lastSystemError();
}

StoredListing listStored(const fs::path& folder) {
  auto& calls = windowsFileCalls();
  StoredListing listing;
  WIN32_FIND_DATAW found{};
  // The name folder\* matches every entry. FindExInfoBasic leaves out the short names, which are
  // never used here.
  const HANDLE find = calls.findFirstFile((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                          nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Either not-found code means the folder is absent, and a listing of an absent folder is ok
    // and empty.
    listing.missing = error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND;
    listing.ok = listing.missing;
    if (!listing.ok) listing.error = SystemError{static_cast<int>(error)};
    return listing;
  }
  do {
    const std::wstring_view name = found.cFileName;
    // A continue in a do-while goes on to the loop's condition, so the find still moves to the
    // next name.
    if (name == L"." || name == L"..") continue;
    // Links and junctions are reparse points. Like lstat on POSIX, they are listed as neither a
    // file nor a folder.
    const bool link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folderEntry = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301.
    listing.entries.push_back({utf8Of(found.cFileName), !link && !folderEntry, !link && folderEntry,
                               (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow});
  } while (calls.findNextFile(find, &found));
  // The error is read before findClose can overwrite it. Only ERROR_NO_MORE_FILES means every name
  // was seen. Any other error leaves ok false, with the entries found so far.
  const DWORD error = GetLastError();
  calls.findClose(find);
  if (error != ERROR_NO_MORE_FILES) {
    listing.error = SystemError{static_cast<int>(error)};
    return listing;
  }
  listing.ok = true;
  return listing;
}

SystemError removeStored(const fs::path& file) {
  // A version that is already gone counts as dropped.
  if (windowsFileCalls().deleteFile(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return {};
  return lastSystemError();
}

bool isMissing(SystemError error) { return error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND; }

}  // namespace versions_detail

// The known folder, not the LOCALAPPDATA variable: the system answers for
// the user kve runs as even when the environment was changed or not passed
// on (a program started by another one, a shortcut with its own settings),
// and a folder that was moved is found where it is now.
std::optional<std::filesystem::path> defaultVersionStore() {
  PWSTR folder = nullptr;
  std::optional<std::filesystem::path> store;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder)) && folder)
    store = std::filesystem::path(folder) / L"kve" / L"versions";
  // The caller frees the returned string even when the call fails, and freeing a null pointer does
  // nothing.
  CoTaskMemFree(folder);
  return store;
}

}  // namespace kve
