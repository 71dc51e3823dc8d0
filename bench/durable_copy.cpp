// The floor of a durable batch of copies, for `make bench` to set kvetool's
// batches against: what any program must do to put many files into a folder
// so that each is whole or absent after a crash and all of them last, with
// nothing else. It reads each input, writes it to a new file in a staging
// folder of its own, flushes the file system once, renames each file over
// its name in the target folder and flushes that folder.
//
//   durable_copy DIR FILE...
//
// Native (POSIX); no checks beyond what a failure would falsify, no names
// but the inputs' own, no locks, no clean-up of earlier runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: durable_copy DIR FILE...\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string staging = folder + "/.durable-copy-staging";
  if (mkdir(staging.c_str(), 0700) != 0) {
    std::perror(staging.c_str());
    return 1;
  }
  const int target = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  const int staged = open(staging.c_str(), O_RDONLY | O_DIRECTORY);
  if (target < 0 || staged < 0) {
    std::perror(folder.c_str());
    return 1;
  }
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(argc - 2));
  char buffer[65536];
  for (int i = 2; i < argc; ++i) {
    const int in = open(argv[i], O_RDONLY);
    if (in < 0) {
      std::perror(argv[i]);
      return 1;
    }
    ssize_t size = 0;
    for (ssize_t n; (n = read(in, buffer + size, sizeof buffer - static_cast<std::size_t>(size))) > 0;) size += n;
    close(in);
    const char* slash = std::strrchr(argv[i], '/');
    names.emplace_back(slash ? slash + 1 : argv[i]);
    const int out = openat(staged, names.back().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (out < 0 || write(out, buffer, static_cast<std::size_t>(size)) != size || close(out) != 0) {
      std::perror(names.back().c_str());
      return 1;
    }
  }
  if (syncfs(target) != 0) {
    std::perror("syncfs");
    return 1;
  }
  for (const std::string& name : names) {
    if (renameat(staged, name.c_str(), target, name.c_str()) != 0) {
      std::perror(name.c_str());
      return 1;
    }
  }
  if (rmdir(staging.c_str()) != 0 || fsync(target) != 0) {
    std::perror(folder.c_str());
    return 1;
  }
  return 0;
}
