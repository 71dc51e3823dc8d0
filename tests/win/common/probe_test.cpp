// A test program that misbehaves on request, so that the suite can check that
// a crash or a hang under Wine fails fast and says where (see
// check_probe.sh). Run without KVE_PROBE it does nothing wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string probe() {
  const char* p = std::getenv("KVE_PROBE");
  return p ? p : "";
}

TEST(Probe, CrashesWhenAsked) {
  if (probe() != "crash") GTEST_SKIP() << "KVE_PROBE=crash not set";
  volatile std::uintptr_t nowhere = 0x10;  // an address no program owns
  *reinterpret_cast<volatile int*>(nowhere) = 1;
}

TEST(Probe, HangsWhenAsked) {
  if (probe() != "hang") GTEST_SKIP() << "KVE_PROBE=hang not set";
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace
