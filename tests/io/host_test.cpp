// Saves of kve under Wine, as they meet the host around them: a replaced
// file keeps its mode bits on the Linux host; kvetool at work in the same
// folder during a save, or after one that kept its new content aside, takes
// nothing of kve's; and a rename that reports a failure after the temporary
// file vanished is not taken for a save.
//
// The host is reached the way a player's own shell would reach it: through
// /bin/sh, which Wine starts as a process of the host. On Windows itself
// there is no host, and these tests are skipped.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "host_mode.h"
#include "save.h"
#include "save_calls.h"
#include "test_files.h"
#include "windows_calls.h"

namespace kve {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// ---- the host ----------------------------------------------------------------

using UnixNameFn = char*(__cdecl*)(const wchar_t*);

// The host's name for a Windows path; empty when there is no host.
std::string hostPath(const fs::path& path) {
  const auto fn = reinterpret_cast<UnixNameFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!fn) return {};
  char* name = fn(fs::absolute(path).c_str());
  if (!name) return {};
  std::string out = name;
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

bool hasHost() { return !hostPath(fs::temp_directory_path()).empty() && hostModesKept(); }

// Runs `script` with the host's /bin/sh and waits for it, at most `seconds`;
// its exit status, or -1 when it did not finish in time. What it prints goes
// to `output` when given.
int runOnHost(const test::TempDir& dir, const std::string& script, std::string* output = nullptr,
              int seconds = 20) {
  static int runs = 0;
  const std::string n = std::to_string(++runs);
  const fs::path scriptFile = dir / ("host-" + n + ".sh");
  const fs::path done = dir / ("host-" + n + ".done");
  const fs::path out = dir / ("host-" + n + ".out");
  {
    std::ofstream s(scriptFile, std::ios::binary);
    s << "( " << script << " ) > '" << hostPath(out) << "' 2>&1\n"
      << "echo $? > '" << hostPath(done) << ".part' && mv '" << hostPath(done) << ".part' '" << hostPath(done)
      << "'\n";
  }
  std::wstring command = L"Z:\\bin\\sh \"" + fs::path(hostPath(scriptFile)).wstring() + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  // A host process started from Wine cannot be waited for through its handle.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!fs::exists(done)) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string status;
  std::ifstream(done) >> status;
  if (output) {
    std::ifstream o(out);
    output->assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
  }
  fs::remove(scriptFile);
  fs::remove(done);
  fs::remove(out);
  return status.empty() ? -1 : std::stoi(status);
}

// The file's mode bits on the host, in octal as the host writes them ("644").
std::string hostModeText(const test::TempDir& dir, const fs::path& file) {
  std::string out;
  if (runOnHost(dir, "stat -c %a '" + hostPath(file) + "'", &out) != 0) return "?";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool setHostMode(const test::TempDir& dir, const fs::path& file, const std::string& mode) {
  return runOnHost(dir, "chmod " + mode + " '" + hostPath(file) + "'") == 0;
}

SaveResult save(const fs::path& target, const Bytes& bytes) {
  const std::span<const std::uint8_t> parts[] = {bytes};
  return writeFileAtomically(target, parts);
}

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!hasHost()) GTEST_SKIP() << "no Linux host under this system";
  }
  test::TempDir dir;
  const Bytes oldBytes = test::pattern(1000, 3);
  const Bytes newBytes = test::pattern(1200, 9);
};

// ---- modes ---------------------------------------------------------------------

// Every mode a player's file may have stays as it was after a save replaces
// the file: nothing becomes executable, nothing private readable by others.
// While the new content is being written, only its owner can read it.
TEST_F(HostTest, AReplacedFileKeepsItsModeOnTheHost) {
  for (const std::string mode : {"600", "644", "664", "640", "400"}) {
    SCOPED_TRACE(mode);
    const fs::path file = dir / "hero.KVC";
    test::writeBytes(file, oldBytes);
    ASSERT_TRUE(setHostMode(dir, file, mode));
    ASSERT_EQ(hostModeText(dir, file), mode);
    static std::string whileWriting;
    static const test::TempDir* in;
    whileWriting.clear();
    in = &dir;
    SaveResult r;
    {
      const test::WatchedTemps watched([](const fs::path& temp) {
        whileWriting = hostModeText(*in, temp);
        return false;
      });
      r = save(file, newBytes);
    }
    if (mode == "400") {
      // A file no one may write is marked read-only and refused.
      EXPECT_EQ(r.result, WriteResult::CannotCreate);
      EXPECT_EQ(test::readBytes(file), oldBytes);
      ASSERT_TRUE(setHostMode(dir, file, "600"));
      continue;
    }
    ASSERT_EQ(r.result, WriteResult::Ok);
    EXPECT_EQ(test::readBytes(file), newBytes);
    EXPECT_EQ(hostModeText(dir, file), mode);
    EXPECT_EQ(whileWriting.size(), 3u);
    EXPECT_EQ(whileWriting.substr(1), "00") << "the new content was open to others while it was written";
  }
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"hero.KVC"});
}

// The user's own security identifier, as text.
std::wstring userSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"?";
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::uint8_t> buffer(size);
  std::wstring out = L"?";
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
      out = text;
      LocalFree(text);
    }
  }
  CloseHandle(token);
  return out;
}

// A private access list set on Windows' side stays the file's access list
// and its mode on the host.
TEST_F(HostTest, APrivateAccessListStaysAndSoDoesTheMode) {
  const fs::path file = dir / "private.KVE";
  test::writeBytes(file, oldBytes);
  PSECURITY_DESCRIPTOR wanted = nullptr;
  const std::wstring ownerOnly = L"D:P(A;;FRFW;;;" + userSid() + L")";
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(ownerOnly.c_str(), SDDL_REVISION_1, &wanted,
                                                                   nullptr));
  ASSERT_TRUE(SetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, wanted));
  LocalFree(wanted);
  const std::string modeBefore = hostModeText(dir, file);
  ASSERT_EQ(modeBefore, "660") << "the access list as the host sees it";
  ASSERT_EQ(save(file, newBytes).result, WriteResult::Ok);
  EXPECT_EQ(hostModeText(dir, file), modeBefore);
  EXPECT_EQ(test::readBytes(file), newBytes);
}

// When the host refuses the mode, the save fails with the reason and the old
// file stays, mode and all.
TEST_F(HostTest, AModeTheHostRefusesFailsTheSaveAndChangesNothing) {
  const fs::path file = dir / "hero.KVC";
  test::writeBytes(file, oldBytes);
  ASSERT_TRUE(setHostMode(dir, file, "640"));
  SaveResult r;
  {
    const test::KeptCalls kept;
    test::fileCalls().host.changeMode = [](int, std::uint32_t) { return 1; };  // EPERM
    r = save(file, newBytes);
  }
  EXPECT_EQ(r.result, WriteResult::PermissionsFailed);
  EXPECT_EQ(r.error, SystemError{ERROR_ACCESS_DENIED});
  EXPECT_EQ(test::readBytes(file), oldBytes);
  EXPECT_EQ(hostModeText(dir, file), "640");
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"hero.KVC"});
}

// ---- kvetool in the same folder -------------------------------------------------

std::string kvetool() { return KVETOOL_PATH; }

// kvetool converting a file in the folder where kve is in the middle of a
// save: kve's temporary file stays, and the save ends with the new content.
TEST_F(HostTest, KvetoolAtWorkInTheFolderDuringASaveTakesNothingOfIt) {
  ItemRecord item;
  item.setName(Field::identifiedName, "Long Sword");
  ASSERT_TRUE(writeItemFile(dir / "sword.KVE", ItemFileFormat::Kve, item, 0).ok());
  const fs::path file = dir / "hero.KVC";
  test::writeBytes(file, oldBytes);
  static int converted;
  static bool tempStayed;
  static const test::TempDir* in;
  converted = -2;
  tempStayed = false;
  in = &dir;
  SaveResult r;
  {
    const test::WatchedTemps watched([](const fs::path& temp) {
      converted = runOnHost(*in, "'" + kvetool() + "' convert '" + hostPath(*in / "sword.KVE") + "' -o '" +
                                     hostPath(*in / "copy.itm") + "'");
      tempStayed = fs::exists(temp);
      return false;
    });
    r = save(file, newBytes);
  }
  ASSERT_EQ(converted, 0) << "kvetool did not run in the folder";
  EXPECT_TRUE(fs::exists(dir / "copy.itm"));
  EXPECT_TRUE(tempStayed) << "kvetool removed kve's temporary file";
  EXPECT_EQ(r.result, WriteResult::Ok);
  EXPECT_EQ(test::readBytes(file), newBytes);
}

// The rename is played by a stand-in, which runs the test's own step first.
std::function<void()> gBeforeRename;
int gRenames = 0;

class ReplacedRename {
 public:
  explicit ReplacedRename(decltype(&::SetFileInformationByHandle) rename) : saved_(windowsFileCalls()) {
    windowsFileCalls().setFileInformationByHandle = rename;
    gRenames = 0;
  }
  ~ReplacedRename() {
    windowsFileCalls() = saved_;
    gBeforeRename = nullptr;
  }

 private:
  WindowsFileCalls saved_;
};

// A save whose old file was removed and whose new content could not be
// moved in keeps that content under its temporary name and says where; a
// kvetool command in that folder afterwards leaves it there.
TEST_F(HostTest, NewContentKeptAsideSurvivesKvetoolInTheFolder) {
  ItemRecord item;
  ASSERT_TRUE(writeItemFile(dir / "sword.KVE", ItemFileFormat::Kve, item, 0).ok());
  const fs::path file = dir / "hero.KVC";
  test::writeBytes(file, oldBytes);
  ReplacedRename replaced([](HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD) -> BOOL {
    // The first rename finds the old file gone (another program removed it
    // just then); the second, without replacing, is refused as well.
    if (++gRenames == 1 && gBeforeRename) gBeforeRename();
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  });
  gBeforeRename = [&] { fs::remove(file); };
  const SaveResult r = save(file, newBytes);
  ASSERT_EQ(r.result, WriteResult::WriteFailed);
  ASSERT_FALSE(r.keptAt.empty());
  ASSERT_EQ(test::readBytes(r.keptAt), newBytes);
  ASSERT_EQ(runOnHost(dir, "'" + kvetool() + "' convert '" + hostPath(dir / "sword.KVE") + "' -o '" +
                               hostPath(dir / "copy.itm") + "'"),
            0);
  EXPECT_EQ(test::readBytes(r.keptAt), newBytes) << "kvetool removed the only copy of the new content";
}

// A rename that reports a failure when the temporary file is gone: the save
// is taken as done only when the target holds the new bytes.
TEST_F(HostTest, ARenameReportingFailureAfterTheTemporaryFileVanishedIsProvedByTheTarget) {
  struct Case {
    const char* what;
    bool renamed;  // the rename happened before the failure was reported
    WriteResult result;
  } const cases[] = {
      {"renamed, then reported as failed", true, WriteResult::Ok},
      {"removed by another program", false, WriteResult::WriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "hero.KVC";
    test::writeBytes(file, oldBytes);
    const test::WatchedTemps watched;
    static bool renamed;
    renamed = c.renamed;
    ReplacedRename replaced([](HANDLE h, FILE_INFO_BY_HANDLE_CLASS k, LPVOID info, DWORD size) -> BOOL {
      if (renamed) SetFileInformationByHandle(h, k, info, size);
      else if (gBeforeRename) gBeforeRename();
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    });
    gBeforeRename = [&] {
      ASSERT_EQ(test::WatchedTemps::temps().size(), 1u);
      ASSERT_EQ(runOnHost(dir, "rm '" + hostPath(test::WatchedTemps::temps()[0]) + "'"), 0);
    };
    const SaveResult r = save(file, newBytes);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(test::readBytes(file), c.renamed ? newBytes : oldBytes);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"hero.KVC"});
  }
}

}  // namespace
}  // namespace kve
