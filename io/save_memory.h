// What the saves made through one table of system calls remember from one
// save to the next: the draw of their temporary names, and the folders whose
// dead leftovers they have looked at. It lives in the table (posix_calls.h,
// windows_calls.h), so that a test that puts a fresh table in place starts
// with fresh memory, and nothing else of the unit keeps state.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace kve::save_detail {

class SaveMemory {
 public:
  SaveMemory();
  SaveMemory(const SaveMemory&) = delete;
  SaveMemory& operator=(const SaveMemory&) = delete;

  // 64 bits for the next temporary name: a new draw each time.
  std::uint64_t nextNameBits();
  // True the first time `folder` is asked about, false after.
  bool firstLookAt(const std::filesystem::path& folder);

 private:
  const std::uint64_t seed_;
  std::atomic<std::uint64_t> drawn_{0};
  std::mutex guard_;
  std::set<std::filesystem::path> looked_;
};

// "<prefix><process in hex>-<bits in sixteen hex digits>".
std::string tempName(std::uint64_t processId, std::uint64_t bits);

}  // namespace kve::save_detail
