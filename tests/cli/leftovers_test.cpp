// kvetool beside what other saves left in a folder: kve's temporary files
// are never touched, kvetool's own only once they are proved dead.
#include <sys/file.h>

#include "kvetool_runner.h"

namespace {

using namespace kvetool_test;

// A process number that no process has: a child's, after it has ended.
pid_t deadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

std::string hex(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(pid));
  return text;
}

// kve under Wine names its temporary files after Windows process numbers,
// which say nothing about the processes of Linux: what it left (a file that
// a message of kve may have named as the only copy of new content, or a
// folder) stays through every write of kvetool in that folder.
TEST_F(Kvetool, KvesTemporaryFilesSurviveKvetool) {
  write("hero.KVE", kveFile(sampleRecord(), 0));
  write("b.kve", kveFile(sampleRecord(), 1));
  write(".kve-save-100-0456d24912bdd371", text("the new content, kept"));
  const std::string kvesFolder = ".kve-save-" + hex(deadProcess()) + "-1";
  fs::create_directory(at(kvesFolder));
  write(kvesFolder + "/inside", text("kept too"));
  const auto before = snapshot();

  auto r = run({"convert", "hero.KVE", "-o", "copy.itm"});
  ASSERT_EQ(r.code, 0) << r.how();
  r = run({"set", "hero.KVE", "b.kve", "armor=7"});  // a batch
  ASSERT_EQ(r.code, 0) << r.how();

  auto after = snapshot();
  EXPECT_EQ(after["copy.itm"], itmFile(sampleRecord()));
  for (const char* written : {"copy.itm", "hero.KVE", "b.kve"}) after.erase(written);
  auto kept = before;
  for (const char* written : {"hero.KVE", "b.kve"}) kept.erase(written);
  EXPECT_EQ(after, kept);
}

// kvetool's own leftover (a temporary file, a staging folder with a staged
// file) whose process is gone stays while anything holds its lock, and goes
// with the next write there once the lock is free.
TEST_F(Kvetool, ItsOwnLeftoverGoesOnlyOnceNothingHoldsItsLock) {
  write("a.tie", sampleRecord());
  const std::string dead = hex(deadProcess());
  const std::string file = ".kvetool-save-" + dead + "-0456d24912bdd371";
  const std::string folder = ".kvetool-save-" + dead + "-1";
  write(file, text("a killed save's part"));
  fs::create_directory(at(folder));
  write(folder + "/.kvetool-save-" + dead + "-2", text("a staged file"));

  std::vector<int> locks;
  for (const std::string& name : {file, folder}) {
    locks.push_back(open(at(name).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(locks.back(), LOCK_EX | LOCK_NB), 0) << name;
  }
  auto r = run({"convert", "a.tie", "-o", "one.kve"});
  ASSERT_EQ(r.code, 0) << r.how();
  EXPECT_TRUE(fs::exists(at(file)));
  EXPECT_TRUE(fs::exists(at(folder + "/.kvetool-save-" + dead + "-2")));

  for (int fd : locks) close(fd);
  r = run({"convert", "a.tie", "-o", "two.kve"});
  ASSERT_EQ(r.code, 0) << r.how();
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.tie", "one.kve", "two.kve"}));
}

}  // namespace
