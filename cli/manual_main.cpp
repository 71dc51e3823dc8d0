// Writes kvetool.1 and the bash completion kvetool.bash into the folder given.
#include <cstdio>
#include <fstream>
#include <string>

#include "manual.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvetool_manual FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];
  // Both texts are built before the loop opens either file; each name begins with a slash, so a
  // FOLDER of "out" gives "out/kvetool.1".
  for (const auto& [name, text] : {std::pair{"/kvetool.1", kvetool::manualPage()},
                                   std::pair{"/kvetool.bash", kvetool::bashCompletion()}}) {
    std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
    out << text;
    // flush returns the stream, whose state also records a failed open or write; the first failure
    // ends the run with 1, and a file already written stays.
    if (!out.flush()) {
      std::fprintf(stderr, "kvetool_manual: %s%s could not be written\n", folder.c_str(), name);
      return 1;
    }
  }
  return 0;
}
