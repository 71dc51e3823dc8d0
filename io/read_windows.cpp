#include <algorithm>

#include "read.h"
#include "windows_calls.h"

namespace kve {

// One open shared with every other opener, the reads, one close. A folder
// cannot be opened as a file: its attributes tell it apart from a file that
// is refused.
FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit) {
  auto& calls = windowsFileCalls();
  FirstBytes first;
  const HANDLE h = calls.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    first.error = static_cast<int>(GetLastError());
    const DWORD attributes = calls.getFileAttributes(path.c_str());
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    first.status = folder ? ReadStatus::IsFolder : ReadStatus::CannotOpen;
    return first;
  }
  // One byte past the limit tells whether more follows. The buffer grows
  // with what arrives, so a small file costs little whatever the limit.
  const std::size_t want = limit + 1;
  std::size_t have = 0;
  while (have < want) {
    if (have == first.bytes.size()) first.bytes.resize(std::min(want, std::max<std::size_t>(2 * have, 4096)));
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(first.bytes.size() - have, 1u << 30));
    DWORD got = 0;
    if (!calls.readFile(h, first.bytes.data() + have, chunk, &got, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) break;  // the end
      first.status = ReadStatus::ReadFailed;
      first.error = static_cast<int>(GetLastError());
      break;
    }
    if (got == 0) break;
    have += got;
  }
  first.more = have > limit;
  first.bytes.resize(std::min(have, limit));
  // Only a file on a disk says how long it is; a device or a pipe may never end.
  LARGE_INTEGER size{};
  if (first.status == ReadStatus::Ok && first.more && calls.getFileType(h) == FILE_TYPE_DISK &&
      calls.getFileSizeEx(h, &size) &&
      static_cast<std::uint64_t>(size.QuadPart) > limit)
    first.size = static_cast<std::uint64_t>(size.QuadPart);
  calls.closeHandle(h);
  return first;
}

}  // namespace kve
