#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

#include "save.h"

namespace kve::save_detail {

// "<prefix><process>-<64 random bits>": the process number keeps two living
// programs apart, the random part keeps this save apart from the other saves
// of this process and from whatever an earlier process of the same number
// left behind.
std::string generatedTempName(std::uint64_t processId) {
  static const std::uint64_t seed = [] {
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
    return drawn ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  char text[48];
  std::snprintf(text, sizeof text, "%llx-%016llx", static_cast<unsigned long long>(processId),
                static_cast<unsigned long long>(x));
  return std::string(kSaveTempPrefix) + text;
}

std::filesystem::path tempPath(const std::filesystem::path& folder, const SaveHooks* hooks, int attempt,
                               std::uint64_t processId) {
  return folder / (hooks && hooks->tempName ? hooks->tempName(attempt) : generatedTempName(processId));
}

bool stepDone(const SaveHooks* hooks, SaveStep step, const std::filesystem::path& temp) {
  return !hooks || !hooks->after || hooks->after(step, temp);
}

}  // namespace kve::save_detail
