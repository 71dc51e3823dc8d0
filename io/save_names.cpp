#include <chrono>
#include <cstdio>
#include <random>

#include "save.h"
#include "save_memory.h"

namespace kve::save_detail {

SaveMemory::SaveMemory()
    : seed_([] {
        std::random_device device;
        const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
        return drawn ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      }()) {}

// The process number keeps two living programs apart, these bits keep this
// save apart from the other saves of this process and from whatever an
// earlier process of the same number left behind.
std::uint64_t SaveMemory::nextNameBits() {
  std::uint64_t x = seed_ + 0x9E3779B97F4A7C15ull * (drawn_.fetch_add(1) + 1);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

bool SaveMemory::firstLookAt(const std::filesystem::path& folder) {
  const std::lock_guard<std::mutex> lock(guard_);
  return looked_.insert(folder).second;
}

std::string tempName(std::uint64_t processId, std::uint64_t bits) {
  char text[48];
  std::snprintf(text, sizeof text, "%llx-%016llx", static_cast<unsigned long long>(processId),
                static_cast<unsigned long long>(bits));
  return std::string(kSaveTempPrefix) + text;
}

}  // namespace kve::save_detail
