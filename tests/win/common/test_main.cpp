// The main program of every test program that runs under Wine: GoogleTest,
// plus a watchdog. A test that has not finished after KVE_TEST_HANG_SECONDS
// (default 60) is named on the output and the program ends at once with exit
// code 3, so a window nobody answers or a loop that never ends fails fast and
// says where. A crash ends the program through Wine's debugger, which prints
// the backtrace (the test prefix shows no crash dialog); the test running at
// that moment is named first.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "dialog_fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex running_mutex;
std::string running_name;
Clock::time_point running_since;
std::atomic<bool> running{false};

std::string runningTest() {
  std::lock_guard<std::mutex> lock(running_mutex);
  return running_name;
}

class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    std::lock_guard<std::mutex> lock(running_mutex);
    running_name = std::string(info.test_suite_name()) + "." + info.name();
    running_since = Clock::now();
    running = true;
  }
  void OnTestEnd(const testing::TestInfo&) override { running = false; }
};

int hangSeconds() {
  const char* text = std::getenv("KVE_TEST_HANG_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

[[noreturn]] void watch(int limit) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (!running) continue;
    std::string name;
    Clock::time_point since;
    {
      std::lock_guard<std::mutex> lock(running_mutex);
      name = running_name;
      since = running_since;
    }
    if (running && Clock::now() - since > std::chrono::seconds(limit)) {
      std::fflush(stdout);
      std::fprintf(stdout, "\nHANG: %s has not finished after %d s; ending the test program\n", name.c_str(), limit);
      std::fflush(stdout);
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }
}

LONG WINAPI nameCrashingTest(EXCEPTION_POINTERS* info) {
  std::fflush(stdout);
  std::fprintf(stdout, "\nCRASH: exception %08lx in %s\n",
               static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode), runningTest().c_str());
  std::fflush(stdout);
  return EXCEPTION_CONTINUE_SEARCH;  // on to the debugger, which prints the backtrace
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A crash is not caught as a failed test: the program ends through the
  // debugger, with the backtrace, before anything else can go wrong.
  GTEST_FLAG_SET(catch_exceptions, false);
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  SetUnhandledExceptionFilter(&nameCrashingTest);
  std::thread(watch, hangSeconds()).detach();
  // The dialogs' faces, as kve makes them available at its start.
  ui::ensureDialogFonts();
  return RUN_ALL_TESTS();
}
