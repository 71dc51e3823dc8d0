// kvehelp-gen GUIDE OUTPUT: writes the help file made from the user guide.
// A fault in the guide is reported with its line and nothing is written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "guide.h"
#include "hlp_writer.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The time written into the file: SOURCE_DATE_EPOCH when the build sets it,
// so that the same guide always gives the same bytes.
std::uint32_t buildDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  return epoch ? static_cast<std::uint32_t>(std::strtoul(epoch, nullptr, 10)) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kvehelp-gen GUIDE.md OUTPUT.HLP\n";
    return kUsage;
  }
  const std::filesystem::path guidePath = argv[1], output = argv[2];
  std::ifstream in(guidePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "kvehelp-gen: " << guidePath.string() << ": cannot read: " << std::strerror(errno) << "\n";
    return kFailed;
  }
  std::string file;
  try {
    file = kve::help::buildHelpFile(kve::help::parseGuide(text.str()), {buildDate()});
  } catch (const std::exception& e) {
    std::cerr << "kvehelp-gen: " << guidePath.string() << ": " << e.what() << "\n";
    return kFailed;
  }
  // Written beside the target and renamed over it: never half a file.
  std::filesystem::path temporary = output;
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  std::error_code error;
  if (!out || (std::filesystem::rename(temporary, output, error), error)) {
    std::cerr << "kvehelp-gen: " << output.string() << ": cannot write"
              << (error ? ": " + error.message() : std::string()) << "\n";
    std::filesystem::remove(temporary, error);
    return kFailed;
  }
  return 0;
}
