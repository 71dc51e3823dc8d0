// What the help tests share: a file's bytes, and a guide refused with its
// line and reason.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "guide.h"

namespace help_test {

// The bytes of a file; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A guide that must be refused, on `line`, with a message holding `says`.
struct Refusal {
  const char* markdown;
  int line;
  const char* says;
};

// Runs `make`, which must refuse its guide on `line` saying `says`.
template <typename Make>
void expectGuideError(Make make, int line, const std::string& says) {
  try {
    make();
    ADD_FAILURE() << "taken";
  } catch (const kve::help::GuideError& e) {
    EXPECT_EQ(e.line(), line);
    EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
  }
}

}  // namespace help_test
