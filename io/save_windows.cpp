#include <algorithm>
#include <vector>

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
using save_detail::stepDone;

fs::path tempPath(const fs::path& folder, const SaveHooks* hooks, int attempt) {
  return save_detail::tempPath(folder, hooks, attempt, GetCurrentProcessId());
}

// A failed step: its result and the reason the system gave.
SaveResult failed(WriteResult r) { return {r, lastSystemError(), {}}; }

bool isThere(const fs::path& path) {
  return windowsFileCalls().getFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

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

// The temporary file: closed, and removed when the save does not finish and
// the target still stands (old or new); a temporary file that holds the only
// whole copy of the new content is never removed.
struct TempFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  fs::path path;
  bool keep = false;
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

// The attributes a replaced file passes on: what the user may have set on it
// (hidden, system, archive, not indexed). Read-only files are never replaced.
constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The new file takes the old one's attributes and access list, so that a
// private file stays private and a shared one stays shared, as the system's
// own replace call would have left it.
bool carryOver(const fs::path& old, DWORD oldAttributes, const fs::path& temp) {
  auto& calls = windowsFileCalls();
  constexpr SECURITY_INFORMATION kWhat = DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  calls.getFileSecurity(old.c_str(), kWhat, nullptr, 0, &needed);
  if (needed > 0) {
    std::vector<std::uint8_t> descriptor(needed);
    if (!calls.getFileSecurity(old.c_str(), kWhat, descriptor.data(), needed, &needed)) return false;
    if (!calls.setFileSecurity(temp.c_str(), kWhat, descriptor.data())) return false;
  } else if (GetLastError() != ERROR_NOT_SUPPORTED && GetLastError() != ERROR_INVALID_FUNCTION) {
    return false;
  }
  const DWORD carried = oldAttributes & kCarriedAttributes;
  return carried == 0 || calls.setFileAttributes(temp.c_str(), carried | FILE_ATTRIBUTE_NORMAL) != 0;
}

// Puts the closed temporary file in the target's place with one rename that
// replaces the target: the target is the whole old file until the rename
// and the whole new one after it. When the rename reports a failure, what is
// on the disk decides, never the error alone:
// - the temporary file is still there and so is the target: nothing
//   happened, the old file stands and the temporary file goes;
// - the temporary file is still there but the target is gone: the old file
//   was removed, so the new content is moved in without replacing; if even
//   that fails it stays where it is, and the result says where;
// - the temporary file is gone and the target is there: the rename was done.
SaveResult putInPlace(TempFile& temp, const fs::path& target, bool replacing) {
  auto& calls = windowsFileCalls();
  constexpr DWORD kMove = MOVEFILE_WRITE_THROUGH;
  if (calls.moveFileEx(temp.path.c_str(), target.c_str(), kMove | (replacing ? MOVEFILE_REPLACE_EXISTING : 0))) {
    temp.keep = true;
    return {};
  }
  const SaveResult result = failed(WriteResult::WriteFailed);
  const bool tempThere = isThere(temp.path);
  const bool targetThere = isThere(target);
  if (!tempThere) {
    temp.keep = true;
    if (targetThere) return {};
    return result;  // both gone: nothing left to save
  }
  if (targetThere || !replacing) return result;  // the old file (or none) stands; the temporary file goes
  if (calls.moveFileEx(temp.path.c_str(), target.c_str(), kMove)) {
    temp.keep = true;
    return {};
  }
  temp.keep = true;
  return {WriteResult::WriteFailed, result.error, temp.path};
}

}  // namespace

SaveResult writeFileAtomically(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts,
                               const SaveHooks* hooks) {
  auto& calls = windowsFileCalls();
  const fs::path file = finalPath(target);
  const DWORD attributes = calls.getFileAttributes(file.c_str());
  const bool found = attributes != INVALID_FILE_ATTRIBUTES;
  const bool replacing = found && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A file marked read-only is not replaced behind the user's back.
  if (replacing && (attributes & FILE_ATTRIBUTE_READONLY))
    return {WriteResult::CannotCreate, SystemError{ERROR_ACCESS_DENIED}, {}};

  TempFile temp;
  for (int attempt = 0; attempt < kNameAttempts && temp.handle == INVALID_HANDLE_VALUE; ++attempt) {
    const fs::path name = tempPath(file.parent_path(), hooks, attempt);
    // CREATE_NEW: never a file or link that is already there.
    temp.handle = calls.createFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (temp.handle != INVALID_HANDLE_VALUE) {
      temp.path = name;
    } else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      return failed(WriteResult::CannotCreate);
    }
  }
  if (temp.handle == INVALID_HANDLE_VALUE) return {WriteResult::CannotCreate, SystemError{ERROR_FILE_EXISTS}, {}};
  if (!stepDone(hooks, SaveStep::Created, temp.path)) return failed(WriteResult::CannotCreate);
  for (auto part : parts) {
    if (!writeAll(temp.handle, part) || !stepDone(hooks, SaveStep::PartWritten, temp.path))
      return failed(WriteResult::WriteFailed);
  }
  if (!calls.flushFileBuffers(temp.handle) || !stepDone(hooks, SaveStep::Flushed, temp.path))
    return failed(WriteResult::WriteFailed);
  const BOOL closed = calls.closeHandle(temp.handle);
  temp.handle = INVALID_HANDLE_VALUE;
  if (!closed) return failed(WriteResult::WriteFailed);
  if (replacing && (!carryOver(file, attributes, temp.path) || !stepDone(hooks, SaveStep::PermissionsCopied, temp.path)))
    return failed(WriteResult::PermissionsFailed);
  return putInPlace(temp, file, replacing);
}

// Windows has no flush of a whole file system for a program to call: each
// save is made whole and durable on its own, when it is staged.
struct SaveBatch::EarlyFlush {};

SaveBatch::SaveBatch() = default;
SaveBatch::~SaveBatch() = default;

SaveResult SaveBatch::stage(const fs::path& target, std::span<const std::span<const std::uint8_t>> parts) {
  const SaveResult r = writeFileAtomically(target, parts);
  if (r.ok()) staged_.push_back({{}, target, r});
  return r;
}

std::vector<SaveResult> SaveBatch::commit() {
  std::vector<SaveResult> results;
  for (const Staged& s : staged_) results.push_back(s.result);
  staged_.clear();
  return results;
}

}  // namespace kve
