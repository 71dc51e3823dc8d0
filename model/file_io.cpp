#include "file_io.h"

#include <fstream>
#include <system_error>

namespace kve {

WriteResult writeFileAtomically(const std::filesystem::path& target,
                                std::span<const std::span<const std::uint8_t>> parts) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto old = fs::status(target, ec);
  const bool replacing = !ec && fs::is_regular_file(old);
  // A file marked read-only is not replaced behind the user's back: it
  // cannot be opened for writing, so it is not written at all.
  if (replacing && (old.permissions() & fs::perms::owner_write) == fs::perms::none)
    return WriteResult::CannotCreate;
  fs::path temp = target;
  temp += ".kve-new";
  bool written = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return WriteResult::CannotCreate;
    for (auto part : parts)
      out.write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
    out.flush();
    written = out.good();
    out.close();
    written = written && !out.fail();
  }
  if (written) {
    // The new file takes the old one's permissions: a private file stays private.
    if (replacing) fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (!ec) return WriteResult::Ok;
  }
  fs::remove(temp, ec);
  return WriteResult::WriteFailed;
}

}  // namespace kve
