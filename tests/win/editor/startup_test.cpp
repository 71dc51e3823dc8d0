// Start-up: the command line, the command-line file in each format with its
// messages, and the registration read back from the registry.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "editor_fixture.h"
#include "item_file.h"
#include "module_path.h"
#include "registry.h"
#include "resource.h"
#include "startup.h"

namespace test {
namespace {

using kve::Field;

TEST(CommandLine, TheFirstArgumentThatIsNoSwitchIsTheFile) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"kve.exe", L""},
      {L"kve.exe sword.KVE", L"sword.KVE"},
      {L"kve.exe \"C:\\My Items\\a b.KVE\" second.ITM", L"C:\\My Items\\a b.KVE"},
      {L"kve.exe /s -x hero.KVC", L"hero.KVC"},
      {L"\"C:\\Program Files\\kve.exe\" C:\\a b.KVE", L"C:\\a"},
      {L"kve.exe -only /switches", L""},
      // Every letter of a name reaches the program as it was typed.
      {L"kve.exe \"C:\\Пётр\\Ωmega.KVE\"", L"C:\\Пётр\\Ωmega.KVE"},
      {L"\"C:\\ゲーム\\kve.exe\" C:\\ゲーム\\剣.ITM", L"C:\\ゲーム\\剣.ITM"},
  };
  for (const auto& [line, file] : cases) EXPECT_EQ(kve::commandLineFile(line).wstring(), file);
}

std::string narrow(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, s.data(), n, nullptr, nullptr);
  s.resize(std::strlen(s.c_str()));
  return s;
}

// The program splits its command line itself; the platform's own splitter is
// the judge: the file is the first argument after the program name that
// CommandLineToArgvW gives and that is no switch.
TEST(CommandLine, SplitsAsThePlatformDoes) {
  const wchar_t* lines[] = {
      L"kve.exe a\\\\\"b c\" d",                // two backslashes, then a quote that opens
      L"kve.exe a\\\\\\\"b c",                  // three backslashes: one, and a literal quote
      L"kve.exe C:\\a\\\\b\\ c",                // backslashes before no quote stay
      L"kve.exe \"a\"\"b c\" d",                // two quotes inside quotes
      L"kve.exe \"\"\"a b\" c",
      L"kve.exe \"\"\"\"a b\" c",
      L"kve.exe a\"\"b c",
      L"kve.exe \"\" x",                        // an empty argument
      L"kve.exe \"a b\"c\" d e\" f",
      L"\"C:\\My Programs\\kve.exe\"next.KVE other",
      L"\"C:\\dir\\kve.exe",                    // a program name without its closing quote
      L"kve.exe\tfile.KVE",
      L"kve.exe \"unterminated file",
      L"kve.exe  -s  \"/x\"   \"C:\\a b\\c.KVC\"  ",
      L"kve.exe \\\\server\\share\\x.KVE",
  };
  for (const wchar_t* line : lines) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(line, &count);
    ASSERT_NE(args, nullptr);
    std::string want;
    for (int i = 1; i < count; ++i) {
      if (args[i][0] == L'-' || args[i][0] == L'/') continue;
      want = narrow(args[i]);
      break;
    }
    LocalFree(args);
    EXPECT_EQ(kve::commandLineFile(line), want) << narrow(line);
  }
}

// Runs the form's opening with a command-line file and answers its messages.
struct Started {
  std::vector<SeenDialog> seen;
  BOOL opening = FALSE;
};

Started start(kve::EditorState& state, const std::string& file, std::size_t messages) {
  Started s;
  std::vector<Answer> answers(messages);
  DialogAnswerer answerer(answers);
  kve::CItemEditorDialog form(state, [&](kve::CItemEditorDialog& f) {
    s.opening = kve::startupWork(pathOf(file))(f);
    return s.opening;
  });
  form.create(nullptr);
  EXPECT_EQ(answerer.unused(), 0u) << file;
  s.seen = answerer.seen();
  return s;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = freshFolder(); }
  std::string dir_;
};

struct StartCase {
  const char* name;
  Bytes bytes;
  bool create;
  const char* message;  // nullptr: none; %s stands for the path
  bool loaded;          // the item came in
  bool remembered;
};

TEST_F(StartupTest, CommandLineFilesInEachFormat) {
  const kve::ItemRecord r = patternRecord(21);
  Bytes character = characterFile(kve::kCharacterImageSize);
  putSlot(character, 0, r);
  Bytes lowerHeader = kveFile(r);
  lowerHeader[0] = 'q';
  Bytes shortRecord = kveFile(r);
  shortRecord.resize(300);
  Bytes headerOnly = kveFile(r);
  headerOnly.resize(20);
  Bytes itm = itmFile(r);
  Bytes badItm = itm;
  badItm[3] = '2';
  Bytes shortCharacter = characterFile(21000);
  Bytes noMagic = characterFile(kve::kCharacterImageSize, false);
  Bytes magicLater = noMagic;
  const std::string magic(kve::kCharacterMagic);
  std::copy(magic.begin(), magic.end(), magicLater.begin() + 5);
  putSlot(magicLater, 0, r);

  const StartCase cases[] = {
      {"plain.KVE", kveFile(r), true, nullptr, true, true},
      {"lower.kve", kveFile(r), true, nullptr, true, true},
      {"item.ITM", itm, true, nullptr, true, false},
      {"hero.KVC", character, true, nullptr, true, false},
      {"hero.CHA", character, true, nullptr, true, false},
      {"later.kvc", magicLater, true, nullptr, true, false},
      {"other.TIE", kveFile(r), true, nullptr, false, false},
      {"case.KVE", lowerHeader, true, "Invalid File Format!", false, false},
      {"bad.ITM", badItm, true, "Invalid File Format!", false, false},
      {"short.KVE", shortRecord, true,
       "Could not read from file %s!\nThe file is 300 bytes long; an item file of this kind holds at least 396.", false,
       false},
      // A header cut short after its text passes the test; the record is missing.
      {"header.KVE", headerOnly, true,
       "Could not read from file %s!\nThe file is 20 bytes long; an item file of this kind holds at least 396.", false,
       false},
      {"missing.KVE", {}, false, "Could not open file %s!", false, false},
      {"short.KVC", shortCharacter, true,
       "Could not read from file %s!\nThe file is 21000 bytes long; a character file holds at least 21243.", false,
       false},
      {"nomagic.KVC", noMagic, true, "Invalid File Format!", false, false},
  };
  for (const auto& c : cases) {
    const std::string path = dir_ + "\\" + c.name;
    if (c.create) writeBytes(path, c.bytes);
    kve::EditorState state;
    const Started s = start(state, path, c.message ? 1 : 0);
    if (c.message) {
      ASSERT_EQ(s.seen.size(), 1u) << c.name;
      std::string want = c.message;
      if (auto at = want.find("%s"); at != std::string::npos) want.replace(at, 2, path);
      if (!c.create) want += reasonLine(ERROR_FILE_NOT_FOUND);  // the system's reason below
      EXPECT_EQ(s.seen[0].text, want) << c.name;
      EXPECT_EQ(s.seen[0].title, "Orv's Quorvale Item Editor");
      EXPECT_FALSE(s.opening) << c.name;
      EXPECT_EQ(state.item, kve::ItemRecord{}) << c.name << ": a failed read changes nothing";
    } else {
      EXPECT_TRUE(s.seen.empty()) << c.name;
      EXPECT_TRUE(s.opening) << c.name;
    }
    EXPECT_EQ(state.item, c.loaded ? r : kve::ItemRecord{}) << c.name;
    EXPECT_EQ(state.rememberedPath, pathOf(c.remembered ? path : "")) << c.name;
  }
}

TEST_F(StartupTest, ShiftedKveHeaderPassesTheTest) {
  // Two bytes in front of the header text still pass; the record then starts
  // 28 bytes in, so the item is the file's bytes 28 to 395.
  Bytes file(2, 'x');
  const Bytes body = kveFile(patternRecord(1));
  file.insert(file.end(), body.begin(), body.end());
  const std::string path = dir_ + "\\shifted.KVE";
  writeBytes(path, file);
  kve::EditorState state;
  const Started s = start(state, path, 0);
  EXPECT_TRUE(s.seen.empty());
  EXPECT_TRUE(std::equal(file.begin() + 28, file.begin() + 396, state.item.bytes().begin()));
}

// The registry values, read back (wide) with the registry API, as UTF-8.
std::string readValue(HKEY root, const char* key, const char* name, bool* present) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  HKEY h = nullptr;
  *present = false;
  if (RegOpenKeyExW(root, wide(key).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return {};
  LONG r = RegQueryValueExW(h, name ? wide(name).c_str() : nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data),
                            &size);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS || type != REG_SZ) return {};
  *present = true;
  EXPECT_EQ(size, (lstrlenW(data) + 1u) * sizeof(wchar_t)) << key << ": stored with its NUL";
  return utf8(data);
}

void forgetRegistration() {
  for (const char* key : {".KVE", ".ITM", ".KVC", "QuorVale.Item.KVE", "QuorVale.Item.ITM", "QuorVale.Char"}) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
  }
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel");
}

bool programKeyExists() {
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kve::kProgramKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

TEST_F(StartupTest, AFailedCommandLineFileSkipsTheRegistration) {
  forgetRegistration();
  kve::EditorState state;
  start(state, dir_ + "\\nothing-here.KVE", 1);
  for (const auto& v : kve::kFileTypeValues) {
    bool present = true;
    readValue(HKEY_CLASSES_ROOT, v.key, v.name, &present);
    EXPECT_FALSE(present) << v.key;
  }
  EXPECT_FALSE(programKeyExists());
}

// The fifteen values every start writes, for the program at `module`.
std::vector<std::pair<const char*, std::string>> expectedRegistration(const std::string& module) {
  return {
      {".KVE", "QuorVale.Item.KVE"},
      {".KVE", "QuorVale/Item"},
      {"QuorVale.Item.KVE", "QuorVale Item"},
      {"QuorVale.Item.KVE\\DefaultIcon", module + ",1"},
      {"QuorVale.Item.KVE\\Shell\\Open\\Command", "\"" + module + "\" \"%1\""},
      {".ITM", "QuorVale.Item.ITM"},
      {".ITM", "QuorVale/Item"},
      {"QuorVale.Item.ITM", "QuorVale Item"},
      {"QuorVale.Item.ITM\\DefaultIcon", module + ",2"},
      {"QuorVale.Item.ITM\\Shell\\Open\\Command", "\"" + module + "\" \"%1\""},
      {".KVC", "QuorVale.Char"},
      {".KVC", "QuorVale/Character"},
      {"QuorVale.Char", "QuorVale Character"},
      {"QuorVale.Char\\DefaultIcon", module + ",4"},
      {"QuorVale.Char\\Shell\\Open\\Command", "\"" + module + "\" \"%1\""},
  };
}

TEST_F(StartupTest, EveryStartRegistersTheFileTypes) {
  forgetRegistration();
  kve::EditorState state;
  const Started s = start(state, "", 0);
  EXPECT_TRUE(s.opening);
  EXPECT_TRUE(programKeyExists());
  const std::string module = utf8Of(ui::modulePath());
  ASSERT_FALSE(module.empty());
  const auto expected = expectedRegistration(module);
  ASSERT_EQ(expected.size(), kve::kFileTypeValues.size());
  for (std::size_t i = 0; i < kve::kFileTypeValues.size(); ++i) {
    const auto& v = kve::kFileTypeValues[i];
    ASSERT_STREQ(v.key, expected[i].first);
    bool present = false;
    EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, v.key, v.name, &present), expected[i].second) << v.key;
    EXPECT_TRUE(present) << v.key;
  }
  bool present = false;
  EXPECT_EQ(readValue(HKEY_CLASSES_ROOT, ".KVE", "Content Type", &present), "QuorVale/Item");
}

// ---- A user without the rights to the machine's file types -----------------

// The registry as a user without administrator rights finds it: every write
// under HKEY_CLASSES_ROOT whose key is in `refusedKeys` (all of them when the
// list is empty) is refused; the others reach the real registry.
std::vector<std::string> gRefusedKeys;
std::vector<std::string> gRefusedWrites;

bool refusingWriter(HKEY root, const char* subkey, const char* valueName, std::wstring_view data) {
  if (root == HKEY_CLASSES_ROOT &&
      (gRefusedKeys.empty() || std::find(gRefusedKeys.begin(), gRefusedKeys.end(), subkey) != gRefusedKeys.end())) {
    gRefusedWrites.push_back(subkey);
    return false;
  }
  return ui::setRegistryString(root, subkey, valueName, data);
}

const char* const kTypeKeys[] = {".KVE", ".ITM", ".KVC", "QuorVale.Item.KVE", "QuorVale.Item.ITM", "QuorVale.Char"};

void forgetUserRegistration() {
  for (const char* key : kTypeKeys) {
    const std::string user = std::string(kve::kUserClassesKey) + key;
    RegDeleteTreeA(HKEY_CURRENT_USER, user.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, user.c_str());
  }
}

TEST_F(StartupTest, RefusedFileTypesGoToTheUsersOwnClasses) {
  const std::string module = utf8Of(ui::modulePath());
  const auto expected = expectedRegistration(module);
  struct Case {
    const char* what;
    std::vector<std::string> refused;  // empty: every key
  };
  const Case cases[] = {
      {"every machine-wide key refused", {}},
      {"only the .KVC key and an icon refused", {".KVC", "QuorVale.Item.ITM\\DefaultIcon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forgetRegistration();
    forgetUserRegistration();
    gRefusedKeys = c.refused;
    gRefusedWrites.clear();
    kve::registerFileTypes(ui::modulePath(), &refusingWriter);
    EXPECT_TRUE(programKeyExists());
    for (std::size_t i = 0; i < kve::kFileTypeValues.size(); ++i) {
      const auto& v = kve::kFileTypeValues[i];
      const bool refused = c.refused.empty() || std::find(c.refused.begin(), c.refused.end(), v.key) != c.refused.end();
      const std::string userKey = std::string(kve::kUserClassesKey) + v.key;
      bool inUserClasses = false;
      const std::string userValue = readValue(HKEY_CURRENT_USER, userKey.c_str(), v.name, &inUserClasses);
      // Each value is in exactly one place: the user's classes when the
      // machine's refused it.
      EXPECT_EQ(inUserClasses, refused) << v.key;
      if (refused) {
        EXPECT_EQ(userValue, expected[i].second) << v.key;
      } else {
        bool machineWide = false;
        EXPECT_EQ(readValue(HKEY_LOCAL_MACHINE, (std::string("Software\\Classes\\") + v.key).c_str(), v.name,
                            &machineWide),
                  expected[i].second)
            << v.key;
        EXPECT_TRUE(machineWide) << v.key;
      }
    }
    // Every refused value was asked for once and only once.
    std::size_t refusals = 0;
    for (const auto& v : kve::kFileTypeValues) {
      refusals += c.refused.empty() || std::find(c.refused.begin(), c.refused.end(), v.key) != c.refused.end();
    }
    EXPECT_EQ(gRefusedWrites.size(), refusals);
  }
  forgetUserRegistration();
  gRefusedKeys.clear();
}

TEST_F(StartupTest, AcceptedFileTypesLeaveTheUsersClassesAlone) {
  forgetRegistration();
  forgetUserRegistration();
  kve::EditorState state;
  start(state, "", 0);
  for (const auto& v : kve::kFileTypeValues) {
    bool present = true;
    readValue(HKEY_CURRENT_USER, (std::string(kve::kUserClassesKey) + v.key).c_str(), v.name, &present);
    EXPECT_FALSE(present) << v.key;
  }
}

// A character named on the command line is loaded as Open Character loads
// one: the Character menu marks Equipment 1. An item file loads none.
TEST_F(StartupTest, ACommandLineCharacterMarksItsSlot) {
  Bytes character = characterFile(kve::kCharacterImageSize);
  putSlot(character, 0, patternRecord(4));
  writeBytes(dir_ + "\\hero.KVC", character);
  writeBytes(dir_ + "\\ring.KVE", kveFile(patternRecord(5)));
  const std::pair<const char*, bool> cases[] = {{"hero.KVC", true}, {"ring.KVE", false}};
  for (const auto& [name, marked] : cases) {
    kve::EditorState state;
    kve::CItemEditorDialog form(state, kve::startupWork(pathOf(dir_ + "\\" + name)));
    ASSERT_NE(form.create(nullptr), nullptr);
    EXPECT_EQ(state.characterLoaded, marked) << name;
    HMENU bar = GetMenu(form.hwnd());
    EXPECT_EQ((GetMenuState(bar, ID_EQUIPMENT_1, MF_BYCOMMAND) & MF_CHECKED) != 0, marked) << name;
    form.destroy();
  }
}

}  // namespace
}  // namespace test
