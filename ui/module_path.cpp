#include "module_path.h"

#include <string>

namespace ui {

std::filesystem::path modulePath(HMODULE module) {
  constexpr std::size_t kLongestPath = 32768;
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    // Cut short: try again with room for the longest path there is.
    if (buffer.size() >= kLongestPath) return {};
    buffer.resize(kLongestPath);
  }
}

}  // namespace ui
