// Whole-file reads and checked, atomic writes shared by the item and the
// character files. Files are opened in binary mode, shared with other
// openers, used for one operation and always closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kve {

enum class WriteResult : std::uint8_t {
  Ok,
  CannotCreate,  // the file could not be created (missing or read-only folder, read-only file, ...)
  WriteFailed,   // a short write, a failed flush or close, or the final replace failed
};

// Writes `parts` one after another to a temporary file beside `target` and
// renames it over `target` only when everything was written. On failure the
// old file is left whole and the temporary file is removed. A read-only
// target is refused; a replaced file keeps its permissions.
WriteResult writeFileAtomically(const std::filesystem::path& target,
                                std::span<const std::span<const std::uint8_t>> parts);

}  // namespace kve
