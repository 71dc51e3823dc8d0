#include "file_io.h"

#include <fstream>
#include <system_error>

namespace kve {

WriteResult writeFileAtomically(const std::filesystem::path& target,
                                std::span<const std::span<const std::uint8_t>> parts) {
  namespace fs = std::filesystem;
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
  std::error_code ec;
  if (written) {
    fs::rename(temp, target, ec);
    if (!ec) return WriteResult::Ok;
  }
  fs::remove(temp, ec);
  return WriteResult::WriteFailed;
}

}  // namespace kve
