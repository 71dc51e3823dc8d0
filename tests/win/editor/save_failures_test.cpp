// The four saving commands with each step of a save failing in turn, through
// the file-system unit's replaceable system calls: the player's file is
// always the whole old one or the whole new one (or, when its old copy is
// gone and the new one cannot be moved in, the message says where the new
// content is), nothing but the documented temporary file is ever left, and
// the message carries the system's reason. A read that fails part way says
// why as well, and changes nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "item_file.h"
#include "registry.h"
#include "resource.h"
#include "save.h"
#include "windows_calls.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The calls a test has replaced, put back when it ends.
class ReplacedCalls {
 public:
  explicit ReplacedCalls(const std::function<void(kve::WindowsFileCalls&)>& replace)
      : saved_(kve::windowsFileCalls()) {
    replace(kve::windowsFileCalls());
  }
  ~ReplacedCalls() { kve::windowsFileCalls() = saved_; }
  ReplacedCalls(const ReplacedCalls&) = delete;
  ReplacedCalls& operator=(const ReplacedCalls&) = delete;

 private:
  kve::WindowsFileCalls saved_;
};

// How often the rename has been asked for, in the fault that counts it.
int movesAsked = 0;

BOOL WINAPI failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

HANDLE WINAPI createTempFails(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD how,
                              DWORD flags, HANDLE tmpl) {
  if (how == CREATE_NEW) {
    SetLastError(ERROR_DISK_FULL);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(name, access, share, sa, how, flags, tmpl);
}
BOOL WINAPI writeFails(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) { return failWith(ERROR_DISK_FULL); }
BOOL WINAPI flushFails(HANDLE) { return failWith(ERROR_IO_DEVICE); }
BOOL WINAPI closeFails(HANDLE h) {
  CloseHandle(h);
  return failWith(ERROR_IO_DEVICE);
}
DWORD WINAPI securityRefused(HANDLE, SE_OBJECT_TYPE, SECURITY_INFORMATION, PSID*, PSID*, PACL*, PACL*,
                             PSECURITY_DESCRIPTOR*) {
  return ERROR_ACCESS_DENIED;
}
BOOL WINAPI renameRefused(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD) {
  return failWith(ERROR_SHARING_VIOLATION);
}
// The name a rename through a handle goes to.
std::wstring renamedTo(LPVOID info) {
  const auto* rename = static_cast<const FILE_RENAME_INFO*>(info);
  return std::wstring(rename->FileName, rename->FileNameLength / sizeof(wchar_t));
}
// The old file is removed, then the rename of the new one fails, once.
BOOL WINAPI renameDropsOldOnce(HANDLE h, FILE_INFO_BY_HANDLE_CLASS what, LPVOID info, DWORD size) {
  if (movesAsked++ == 0) {
    DeleteFileW(renamedTo(info).c_str());
    return failWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
  }
  return SetFileInformationByHandle(h, what, info, size);
}
// The old file is removed and no rename succeeds afterwards.
BOOL WINAPI renameDropsOldForGood(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID info, DWORD) {
  if (movesAsked++ == 0) DeleteFileW(renamedTo(info).c_str());
  return failWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
}
// The rename is done but reported as failed.
BOOL WINAPI renameDoneButFails(HANDLE h, FILE_INFO_BY_HANDLE_CLASS what, LPVOID info, DWORD size) {
  SetFileInformationByHandle(h, what, info, size);
  return failWith(ERROR_IO_DEVICE);
}
BOOL WINAPI deleteFails(LPCWSTR) { return failWith(ERROR_ACCESS_DENIED); }
BOOL WINAPI readFails(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) { return failWith(ERROR_CRC); }

enum class Target { Old, New, KeptElsewhere };

struct Fault {
  const char* name;
  std::function<void(kve::WindowsFileCalls&)> replace;
  Target target;
  const char* message;  // the first line, %s for the path; nullptr: none
  DWORD reason;         // the system's error the second line gives
  bool tempLeft;        // a documented temporary file may stay
};

const std::vector<Fault>& faults() {
  static const std::vector<Fault> all = {
      {"temporary file refused", [](auto& c) { c.createFile = createTempFails; }, Target::Old,
       "Error Opening %s!", ERROR_DISK_FULL, false},
      {"write fails", [](auto& c) { c.writeFile = writeFails; }, Target::Old, "Unable to write to file %s!",
       ERROR_DISK_FULL, false},
      {"flush fails", [](auto& c) { c.flushFileBuffers = flushFails; }, Target::Old,
       "Unable to write to file %s!", ERROR_IO_DEVICE, false},
      // The file is renamed through its handle, written and flushed before:
      // a close that fails afterwards changes nothing on the disk.
      {"close fails", [](auto& c) { c.closeHandle = closeFails; }, Target::New, nullptr, 0, false},
      {"access list refused", [](auto& c) { c.getSecurityInfo = securityRefused; }, Target::Old,
       "Unable to write to file %s!", ERROR_ACCESS_DENIED, false},
      {"rename refused", [](auto& c) { c.setFileInformationByHandle = renameRefused; }, Target::Old,
       "Unable to write to file %s!", ERROR_SHARING_VIOLATION, false},
      {"rename refused, temporary file cannot go",
       [](auto& c) {
         c.setFileInformationByHandle = renameRefused;
         c.deleteFile = deleteFails;
       },
       Target::Old, "Unable to write to file %s!", ERROR_SHARING_VIOLATION, true},
      {"write fails, temporary file cannot go",
       [](auto& c) {
         c.writeFile = writeFails;
         c.deleteFile = deleteFails;
       },
       Target::Old, "Unable to write to file %s!", ERROR_DISK_FULL, true},
      {"old file gone, new one moved in next", [](auto& c) { c.setFileInformationByHandle = renameDropsOldOnce; },
       Target::New, nullptr, 0, false},
      {"old file gone, new one cannot move", [](auto& c) { c.setFileInformationByHandle = renameDropsOldForGood; },
       Target::KeptElsewhere, "Unable to write to file %s!", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true},
      {"rename done but reported failed", [](auto& c) { c.setFileInformationByHandle = renameDoneButFails; },
       Target::New, nullptr, 0, false},
  };
  return all;
}

std::string withPath(const char* format, const std::string& path) {
  std::string text = format;
  text.replace(text.find("%s"), 2, path);
  return text;
}

// Every name in a folder.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(pathOf(folder))) out.push_back(utf8Of(e.path().filename()));
  return out;
}

class SaveFailureTest : public EditorTest {
 protected:
  // The save alone: a version kept first would go through the same failing
  // calls and move each fault to another step. What a failure to keep a
  // version does is tested on its own (versions_kept_test.cpp).
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(ui::setRegistryDword(HKEY_CURRENT_USER, (state_.userSettingsKey + "\\Versions").c_str(), "Keep", 0));
  }

  // What one command does: the dialogs it answers and the bytes a fault-free
  // run of it would have written, from the state it leaves.
  struct Command {
    const char* name;
    int id;
    bool asks;  // shows a save dialog and the overwrite prompt
    const char* file;
    std::function<Bytes(const kve::EditorState&)> written;
  };

  void runEveryFault(const Command& cmd) {
    for (const Fault& f : faults()) {
      SCOPED_TRACE(std::string(cmd.name) + ": " + f.name);
      const std::string folder = dir_ + "\\" + std::to_string(++round_);
      ASSERT_TRUE(CreateDirectoryW(pathOf(folder).c_str(), nullptr));
      const std::string path = folder + "\\" + cmd.file;
      const Bytes old(cmd.written(state_).size() + 7, 0x5A);  // a length no save writes
      writeBytes(path, old);
      state_.rememberedPath = pathOf(path);
      movesAsked = 0;

      std::vector<Answer> answers;
      if (cmd.asks) answers = {{path}, {"", IDYES}};
      if (f.message) answers.push_back({});
      std::vector<SeenDialog> seen;
      {
        ReplacedCalls replaced(f.replace);
        seen = commandAnswered(cmd.id, answers);
      }
      const Bytes expected = cmd.written(state_);
      ASSERT_EQ(seen.size(), answers.size());

      const std::vector<std::string> temps = saveLeftovers(folder);
      switch (f.target) {
        case Target::Old:
          EXPECT_EQ(readBytes(path), old);
          // A temporary file that stays is the one the message names.
          if (f.tempLeft) {
            EXPECT_EQ(temps.size(), 1u);
          }
          break;
        case Target::New:
          EXPECT_EQ(readBytes(path), expected);
          break;
        case Target::KeptElsewhere:
          EXPECT_FALSE(fileExists(path));
          ASSERT_EQ(temps.size(), 1u);
          EXPECT_EQ(readBytes(folder + "\\" + temps[0]), expected);
          break;
      }
      if (!f.tempLeft) {
        EXPECT_TRUE(temps.empty());
      }
      // Nothing but the target and the documented temporary file.
      for (const std::string& name : namesIn(folder)) {
        EXPECT_TRUE(name == cmd.file || name.starts_with(kve::kSaveTempPrefix)) << name;
      }
      if (f.message) {
        std::string want = withPath(f.message, path) + reasonLine(f.reason);
        if (f.target == Target::KeptElsewhere && !temps.empty())
          want += "\nThe old file is gone; the new content is kept in " + folder + "\\" + temps[0];
        if (f.target == Target::Old && !temps.empty())
          want += "\nThe file is as it was, but a temporary file was left at " + folder + "\\" + temps[0];
        EXPECT_EQ(seen.back().text, want);
      }
      for (const std::string& t : temps) DeleteFileW(pathOf(folder + "\\" + t).c_str());
    }
  }

  int round_ = 0;
};

Bytes kveOfCurrentItem(const kve::EditorState& s) { return kveFile(s.item, static_cast<std::uint32_t>(s.character.currentSlot)); }

Bytes savedCharacter(const kve::EditorState& s) {
  return Bytes(s.character.image.bytes.begin(), s.character.image.bytes.begin() + kve::kCharacterSaveSize);
}

TEST_F(SaveFailureTest, SaveKeepsTheFileWholeAtEveryFailingStep) {
  state_.item = patternRecord(21);
  state_.character.currentSlot = 3;
  command(ID_FILE_REFRESH);
  runEveryFault({"Save", ID_FILE_SAVE, false, "hero.KVE", kveOfCurrentItem});
}

TEST_F(SaveFailureTest, SaveAsOntoAnExistingFileKeepsItWholeAtEveryFailingStep) {
  state_.item = patternRecord(22);
  command(ID_FILE_REFRESH);
  runEveryFault({"Save As", ID_FILE_SAVE_AS, true, "hero.KVE", kveOfCurrentItem});
}

TEST_F(SaveFailureTest, ExportItemKeepsTheFileWholeAtEveryFailingStep) {
  state_.item = patternRecord(23);
  state_.character.currentSlot = 9;
  command(ID_FILE_REFRESH);
  runEveryFault({"Export Item", ID_CHARACTER_EXPORT_ITEM, true, "sword.KVE", kveOfCurrentItem});
}

TEST_F(SaveFailureTest, SaveCharacterKeepsTheFileWholeAtEveryFailingStep) {
  state_.item = patternRecord(24);
  command(ID_FILE_REFRESH);
  runEveryFault({"Save Character", ID_CHARACTER_SAVE, true, "hero.KVC", savedCharacter});
}

TEST_F(EditorTest, AReadThatFailsPartWaySaysWhyAndChangesNothing) {
  const std::string item = dir_ + "\\sword.KVE";
  writeBytes(item, kveFile(patternRecord(31)));
  const std::string hero = dir_ + "\\hero.KVC";
  writeBytes(hero, characterFile(kve::kCharacterImageSize));
  state_.item = patternRecord(32);
  command(ID_FILE_REFRESH);
  const kve::ItemRecord before = state_.item;
  const std::string reason = reasonLine(ERROR_CRC);
  struct Case { int command; std::string path; };
  for (const Case& c : {Case{ID_FILE_OPEN, item}, Case{ID_CHARACTER_IMPORT_ITEM, item}, Case{ID_CHARACTER_OPEN, hero}}) {
    SCOPED_TRACE(c.command);
    std::vector<SeenDialog> seen;
    {
      ReplacedCalls replaced([](auto& calls) { calls.readFile = readFails; });
      seen = commandAnswered(c.command, {{c.path}, {}});
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Unable to read from file " + c.path + "!" + reason);
    EXPECT_EQ(state_.item, before);
    EXPECT_EQ(state_.character.image.bytes, kve::CharacterImage{}.bytes);
  }
}

}  // namespace
}  // namespace test
