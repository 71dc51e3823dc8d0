// Text conversions between the system code page and file paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ui {

// An 8-bit text in the system code page (what the ...A functions give and
// take) as a path, so names with non-ASCII letters reach the right file.
std::filesystem::path pathFromAnsi(std::string_view text);
// The reverse, for messages and titles.
std::string ansiFromPath(const std::filesystem::path& path);

}  // namespace ui
