#include <algorithm>
#include <vector>

#include "host_mode.h"
#include "save.h"
#include "windows_calls.h"

namespace kve {

WindowsFileCalls& windowsFileCalls() {
  static WindowsFileCalls calls;
  return calls;
}

SystemError lastSystemError() { return SystemError{static_cast<int>(GetLastError())}; }

std::string describe(SystemError error) {
  if (!error) return {};
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = n && text ? std::wstring(text, n) : L"System error " + std::to_wstring(error.code);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) wide.pop_back();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

namespace {

namespace fs = std::filesystem;
using save_detail::kNameAttempts;

// A temporary name in `folder` that this process has not drawn before.
fs::path tempPath(const fs::path& folder) {
  auto& calls = windowsFileCalls();
  return folder / save_detail::tempName(calls.getCurrentProcessId(), calls.nameBits(*calls.memory));
}

// A failed step: its result and the reason the system gave.
SaveResult failed(WriteResult r) { return {r, lastSystemError(), {}}; }

bool isThere(const fs::path& path) {
  return windowsFileCalls().getFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}


// The attributes a replaced file passes on: what the user may have set on it
// (hidden, system, archive, not indexed). Read-only files are never replaced.
constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What a save learns of the file it replaces, from one open of it: the file
// the name finally stands for, its attributes and its access list.
struct OldFile {
  fs::path path;
  bool found = false;
  DWORD attributes = 0;
  PSECURITY_DESCRIPTOR access = nullptr;  // the access list alone; none on file systems without one
  SystemError accessError;                // why the access list could not be read
  // Under Wine on a Linux host: the file's mode, owner and group there.
  std::optional<HostMode> hostMode;
  OldFile() = default;
  OldFile(const OldFile&) = delete;
  OldFile& operator=(const OldFile&) = delete;
  ~OldFile() {
    if (access) LocalFree(access);
  }
  bool isFile() const { return found && !(attributes & FILE_ATTRIBUTE_DIRECTORY); }
};

void lookAt(const fs::path& target, OldFile& old) {
  auto& calls = windowsFileCalls();
  old.path = target;
  const HANDLE h = calls.createFile(target.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Nothing there, or a file whose access list may not be read: its
    // attributes still tell a read-only file or a folder.
    const DWORD error = GetLastError();
    old.attributes = calls.getFileAttributes(target.c_str());
    old.found = old.attributes != INVALID_FILE_ATTRIBUTES;
    if (!old.found) old.attributes = 0;
    old.accessError = SystemError{static_cast<int>(error)};
    return;
  }
  old.found = true;
  old.path = finalPathOf(h, target);
  FILE_BASIC_INFO basic{};
  old.attributes = calls.getFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)
                       ? basic.FileAttributes
                       : calls.getFileAttributes(old.path.c_str());
  if (old.isFile()) {
    PACL list = nullptr;
    const DWORD error = calls.getSecurityInfo(h, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                              &list, nullptr, &old.access);
    // A file system that keeps no access lists has none to pass on.
    if (error != ERROR_SUCCESS && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION)
      old.accessError = SystemError{static_cast<int>(error)};
    if (hostModesKept() && !old.accessError) {
      SystemError hostError;
      old.hostMode = hostModeOf(h, hostError);
      if (!old.hostMode) old.accessError = hostError ? hostError : SystemError{ERROR_ACCESS_DENIED};
    }
  }
  calls.closeHandle(h);
}

// The temporary file: closed, and removed when the save does not finish and
// the target still stands (old or new); a temporary file that holds the only
// whole copy of the new content is never removed.
struct TempFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  fs::path path;
  bool keep = false;
  // The step failed: the system's reason, then the temporary file closed and
  // removed, or named in the result when the system would not remove it.
  SaveResult fail(WriteResult result, SystemError error) {
    SaveResult r{result, error, {}};
    auto& calls = windowsFileCalls();
    if (handle != INVALID_HANDLE_VALUE) calls.closeHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (!keep && !path.empty() && !calls.deleteFile(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
      r.leftTemp = path;
    path.clear();
    return r;
  }
  SaveResult fail(WriteResult result) { return fail(result, lastSystemError()); }
  ~TempFile() {
    auto& calls = windowsFileCalls();
    if (handle != INVALID_HANDLE_VALUE) calls.closeHandle(handle);
    if (!keep && !path.empty()) calls.deleteFile(path.c_str());
  }
};

bool writeAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!windowsFileCalls().writeFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

using Parts = std::span<const std::span<const std::uint8_t>>;

// Whether the file `path` holds exactly `parts`, one after another.
bool holds(const fs::path& path, Parts parts) {
  auto& calls = windowsFileCalls();
  const HANDLE h = calls.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool same = true;
  std::vector<std::uint8_t> buffer;
  for (auto part : parts) {
    buffer.resize(part.size());
    std::size_t have = 0;
    while (same && have < part.size()) {
      DWORD got = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(part.size() - have, 1u << 30));
      if (!calls.readFile(h, buffer.data() + have, chunk, &got, nullptr) || got == 0) same = false;
      have += got;
    }
    if (!same || !std::equal(part.begin(), part.end(), buffer.begin())) {
      same = false;
      break;
    }
  }
  std::uint8_t more = 0;
  DWORD got = 0;
  if (same && calls.readFile(h, &more, 1, &got, nullptr) && got != 0) same = false;  // longer than the new content
  calls.closeHandle(h);
  return same;
}

// Renames the open temporary file to `target`, replacing it or not. The
// temporary file lives in the target's folder, so this is a rename within
// one folder: on the disk at once, as a move with write-through would be.
bool renameTo(HANDLE temp, const fs::path& target, bool replace) {
  const std::wstring name = target.wstring();
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::copy(name.begin(), name.end(), info->FileName);
  info->FileName[name.size()] = L'\0';
  return windowsFileCalls().setFileInformationByHandle(temp, FileRenameInfo, info,
                                                       static_cast<DWORD>(buffer.size())) != 0;
}

// Puts the temporary file, written and flushed, in the target's place with
// one rename that replaces the target: the target is the whole old file
// until the rename and the whole new one after it. When the rename reports a
// failure, what is on the disk decides, never the error alone:
// - the temporary file is still there and so is the target: nothing
//   happened, the old file stands and the temporary file goes;
// - the temporary file is still there but the target is gone: the old file
//   was removed, so the new content is moved in without replacing; if even
//   that fails it stays where it is, and the result says where;
// - the temporary file is gone and the target is there: the rename was done
//   if the target holds the new bytes; otherwise someone else removed the
//   temporary file, and the save failed.
SaveResult putInPlace(TempFile& temp, const fs::path& target, bool replacing, Parts parts) {
  if (renameTo(temp.handle, target, replacing)) {
    temp.keep = true;
    return {};
  }
  const SaveResult result = failed(WriteResult::WriteFailed);
  const bool tempThere = isThere(temp.path);
  const bool targetThere = isThere(target);
  if (!tempThere) {
    // Our handle may be the target's now, and it lets no one else read it.
    temp.keep = true;
    windowsFileCalls().closeHandle(temp.handle);
    temp.handle = INVALID_HANDLE_VALUE;
    if (targetThere && holds(target, parts)) return {};
    return result;  // the new content is not there: the save did not happen
  }
  if (targetThere || !replacing) return temp.fail(WriteResult::WriteFailed, result.error);  // the old file (or none) stands
  temp.keep = true;
  if (renameTo(temp.handle, target, false)) return {};
  return {WriteResult::WriteFailed, result.error, temp.path};
}

}  // namespace

SaveResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  auto& calls = windowsFileCalls();
  OldFile old;
  lookAt(target, old);
  const bool replacing = old.isFile();
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && (old.attributes & FILE_ATTRIBUTE_READONLY))
    return {WriteResult::CannotCreate, SystemError{ERROR_ACCESS_DENIED}, {}};
  // A file whose access list cannot be read would lose it.
  if (replacing && old.accessError) return {WriteResult::PermissionsFailed, old.accessError, {}};
  const fs::path file = old.found ? old.path : fs::absolute(target);

  // The new file is made with the old one's access list and attributes, so
  // that a private file stays private and a hidden one hidden, as the
  // system's own replace call would have left it.
  SECURITY_ATTRIBUTES security{sizeof security, old.access, FALSE};
  const DWORD carried = replacing ? old.attributes & kCarriedAttributes : 0;
  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.handle == INVALID_HANDLE_VALUE; ++attempt) {
    const fs::path name = tempPath(file.parent_path());
    // CREATE_NEW: never a file or link that is already there. DELETE: the
    // file is renamed through this handle.
    temp.handle = calls.createFile(name.c_str(), GENERIC_WRITE | DELETE, 0, old.access ? &security : nullptr,
                                   CREATE_NEW, carried ? carried : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp.handle != INVALID_HANDLE_VALUE) {
      temp.path = name;
    } else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      return failed(WriteResult::CannotCreate);
    }
  }
  if (temp.handle == INVALID_HANDLE_VALUE) return {WriteResult::CannotCreate, SystemError{ERROR_FILE_EXISTS}, {}};
  // Under Wine on Linux the access list made the new file's mode only
  // roughly: it is kept to its owner while the new content goes in, and
  // takes the old file's mode, owner and group once it is all there.
  if (replacing && old.hostMode) {
    const HostMode whileWriting{old.hostMode->mode & 0700, old.hostMode->owner, old.hostMode->group};
    if (const SystemError e = giveHostMode(temp.handle, whileWriting)) return temp.fail(WriteResult::PermissionsFailed, e);
  }
  for (auto part : parts) {
    if (!writeAll(temp.handle, part)) return temp.fail(WriteResult::WriteFailed);
  }
  if (replacing && old.hostMode) {
    if (const SystemError e = giveHostMode(temp.handle, *old.hostMode)) return temp.fail(WriteResult::PermissionsFailed, e);
  }
  if (!calls.flushFileBuffers(temp.handle)) return temp.fail(WriteResult::WriteFailed);
  const SaveResult placed = putInPlace(temp, file, replacing, parts);
  // Written, flushed and renamed: a close that fails now changes nothing
  // that is on the disk.
  if (temp.handle != INVALID_HANDLE_VALUE) calls.closeHandle(temp.handle);
  temp.handle = INVALID_HANDLE_VALUE;
  return placed;
}

// Windows has no flush of a whole file system for a program to call: each
// save is made whole and durable on its own, when it is staged.
struct SaveBatch::EarlyFlush {};

SaveBatch::SaveBatch() = default;
SaveBatch::~SaveBatch() = default;

SaveResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  const SaveResult r = writeFileAtomically(target, parts);
  if (r.ok()) staged_.push_back({{}, target.native(), r});
  return r;
}

std::vector<SaveResult> SaveBatch::commit() {
  std::vector<SaveResult> results;
  for (const save_detail::StagedSave& s : staged_) results.push_back(s.result);
  staged_.clear();
  return results;
}

fs::path finalPathOf(HANDLE h, const fs::path& fallback) {
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = windowsFileCalls().getFinalPathNameByHandle(h, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  if (n >= name.size()) {
    name.resize(n + 1);
    n = windowsFileCalls().getFinalPathNameByHandle(h, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= name.size()) return fallback;
  name.resize(n);
  // "\\?\C:\..." and "\\?\UNC\server\...": the usual form when it is short
  // enough for every call, so the file keeps the kind of name it was given.
  if (name.size() < MAX_PATH + 4 && name.starts_with(L"\\\\?\\")) {
    if (name.size() > 6 && name[5] == L':') return fs::path(name.substr(4));
    if (name.starts_with(L"\\\\?\\UNC\\")) return fs::path(L"\\" + name.substr(7));
  }
  return fs::path(name);
}

}  // namespace kve
