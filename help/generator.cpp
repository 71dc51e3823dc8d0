// kvehelp-gen GUIDE OUTPUT.HLP [OUTPUT.html]: writes the help file made from
// the user guide and, when asked, the same guide as one HTML page. A fault
// in the guide is reported with its line and nothing is written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "guide.h"
#include "hlp_writer.h"
#include "html_writer.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The time written into the file: SOURCE_DATE_EPOCH when the build sets it,
// so that the same guide always gives the same bytes.
std::uint32_t buildDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  return epoch ? static_cast<std::uint32_t>(std::strtoul(epoch, nullptr, 10)) : 0;
}

// Written beside the target and renamed over it: never half a file.
bool writeWhole(const std::filesystem::path& output, const std::string& bytes) {
  std::filesystem::path temporary = output;
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code error;
  if (!out || (std::filesystem::rename(temporary, output, error), error)) {
    std::cerr << "kvehelp-gen: " << output.string() << ": cannot write"
              << (error ? ": " + error.message() : std::string()) << "\n";
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: kvehelp-gen GUIDE.md OUTPUT.HLP [OUTPUT.html]\n";
    return kUsage;
  }
  const std::filesystem::path guidePath = argv[1];
  std::ifstream in(guidePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "kvehelp-gen: " << guidePath.string() << ": cannot read: " << std::strerror(errno) << "\n";
    return kFailed;
  }
  // Both files are made before either is written.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  try {
    const kve::help::Guide guide = kve::help::parseGuide(text.str());
    files.emplace_back(argv[2], kve::help::buildHelpFile(guide, {buildDate()}));
    if (argc == 4) files.emplace_back(argv[3], kve::help::buildHtmlPage(guide));
  } catch (const std::exception& e) {
    std::cerr << "kvehelp-gen: " << guidePath.string() << ": " << e.what() << "\n";
    return kFailed;
  }
  for (const auto& [output, bytes] : files) {
    if (!writeWhole(output, bytes)) return kFailed;
  }
  return 0;
}
