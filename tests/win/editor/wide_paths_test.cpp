// Every file command and the command-line start with names and folders in
// scripts outside the Western code page, and with blanks: the path the user
// chose is the file that is read or written, and a message shows it whole.
#include <windows.h>

#include "character.h"
#include "editor_fixture.h"
#include "files.h"
#include "item_file.h"
#include "resource.h"
#include "startup.h"

namespace test {
namespace {

using kve::Field;

struct WideCase {
  const char* folder;     // made inside the test's folder; may hold a blank or a '\'
  const char* item;       // an item file name; its extension says KVE or ITM
  const char* character;  // a character file name
};

const WideCase kWideCases[] = {
    {"Пётр", "Меч Пётра.KVE", "Пётр.KVC"},
    {"Ωmega", "Ωmega.KVE", "Ωmega.KVC"},
    {"ゲーム", "剣.ITM", "勇者.KVC"},
    {"My Items\\with blanks", "a b.ITM", "hero one.KVC"},
    {"Пётр\\Ωmega\\ゲーム", "Ωmega ゲーム.KVE", "Пётр ゲーム.KVC"},
};

// A record with a plain name, so that only the paths differ between cases.
kve::ItemRecord namedRecord(int seed) {
  kve::ItemRecord r = patternRecord(seed);
  r.setName(Field::identifiedName, "Plain");
  r.setName(Field::unidentifiedName, "Blade");
  r.setSignedValue(Field::armor, 100 + seed);
  return r;
}

bool isKve(const std::string& name) { return name.ends_with(".KVE"); }

Bytes itemFileOf(const std::string& name, const kve::ItemRecord& r, std::uint32_t slot = 0) {
  return isKve(name) ? kveFile(r, slot) : itmFile(r);
}

// A saved character whose first slot holds `r`.
Bytes characterWith(const kve::ItemRecord& r) {
  Bytes b(kve::kCharacterImageSize, 0);
  std::copy(kve::kCharacterMagic.begin(), kve::kCharacterMagic.end(), b.begin());
  putSlot(b, 0, r);
  return b;
}

TEST_F(EditorTest, EveryFileCommandWorksInFoldersAndNamesOfAnyScript) {
  int seed = 20;
  bool first = true;
  for (const auto& c : kWideCases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = dir_ + "\\" + c.folder;
    std::filesystem::create_directories(pathOf(folder));
    const std::string item = folder + "\\" + c.item;
    const kve::ItemRecord opened = namedRecord(seed++);
    writeBytes(item, itemFileOf(c.item, opened));

    // Open, then Save without a question into the same file.
    auto seen = commandAnswered(ID_FILE_OPEN, {{item}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(state_.item, opened);
    EXPECT_EQ(state_.rememberedPath, pathOf(item));
    setText(IDC_ARMOR, "777");
    kve::ItemRecord edited = opened;
    edited.setSignedValue(Field::armor, 777);
    {
      DialogAnswerer none;
      command(ID_FILE_SAVE);
      EXPECT_TRUE(none.seen().empty());
    }
    EXPECT_EQ(readBytes(item), itemFileOf(c.item, edited));

    // Save As into a new name in the same folder, which Save then uses.
    const std::string copy = folder + "\\copy of " + c.item;
    seen = commandAnswered(ID_FILE_SAVE_AS, {{copy}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(readBytes(copy), itemFileOf(c.item, edited));
    EXPECT_EQ(state_.rememberedPath, pathOf(copy));

    // A file that is too short is named whole in the message.
    const std::string cut = folder + "\\cut " + c.item;
    writeBytes(cut, Bytes(10, 'Q'));
    seen = commandAnswered(ID_FILE_OPEN, {{cut}, {}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Orv's Quorvale Item Editor");
    const bool itm = cut.ends_with(".ITM");
    EXPECT_EQ(seen[1].text, "Unable to read from file " + cut + "!\nThe file is 10 bytes long; an item file of this kind "
                            "holds at least " + (itm ? "400." : "396."));
    EXPECT_EQ(state_.item, edited);

    // Open Character, Import Item into its first slot, Export Item, Save Character.
    const std::string hero = folder + "\\" + c.character;
    const kve::ItemRecord worn = namedRecord(seed++);
    writeBytes(hero, characterWith(worn));
    // From the second folder on, the item opened above went into the saved
    // character of the folder before: Open Character asks about it first.
    std::vector<Answer> answers{{hero}};
    if (!first) answers.insert(answers.begin(), {"", IDNO});
    first = false;
    seen = commandAnswered(ID_CHARACTER_OPEN, answers);
    ASSERT_EQ(seen.size(), answers.size());
    EXPECT_EQ(state_.item, worn);
    EXPECT_EQ(state_.character.currentSlot, 0);

    seen = commandAnswered(ID_CHARACTER_IMPORT_ITEM, {{item}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(state_.item, edited);
    EXPECT_TRUE(std::equal(edited.bytes().begin(), edited.bytes().end(),
                           state_.character.image.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(0))));

    const std::string exported = folder + "\\exported " + c.item;
    seen = commandAnswered(ID_CHARACTER_EXPORT_ITEM, {{exported}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(readBytes(exported), itemFileOf(c.item, edited));

    const std::string saved = folder + "\\saved " + c.character;
    seen = commandAnswered(ID_CHARACTER_SAVE, {{saved}});
    ASSERT_EQ(seen.size(), 1u);
    const Bytes written = readBytes(saved);
    ASSERT_EQ(written.size(), kve::kCharacterSaveSize);
    EXPECT_TRUE(std::equal(edited.bytes().begin(), edited.bytes().end(),
                           written.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(0))));

    EXPECT_TRUE(saveLeftovers(folder).empty());
  }
}

// A save that cannot be made names the whole path too.
TEST_F(EditorTest, AFailedSaveNamesTheWholePath) {
  for (const auto& c : kWideCases) {
    SCOPED_TRACE(c.folder);
    const std::string path = dir_ + "\\" + c.folder + "\\gone\\" + c.item;
    state_.rememberedPath = pathOf(path);
    const auto seen = commandAnswered(ID_FILE_SAVE, {{}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Error Opening " + path + "!" + reasonLine(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(fileExists(path));
  }
}

// However long: a path of more than a thousand characters is named whole.
TEST_F(EditorTest, AFailedSaveNamesAVeryLongPathWhole) {
  std::string path = dir_ + "\\gone";
  for (char c : {'a', 'b', 'c', 'd', 'e'}) path += "\\" + std::string(230, c);
  path += "\\sword.KVE";
  ASSERT_GT(path.size(), 1200u);
  state_.rememberedPath = pathOf(path);
  const auto seen = commandAnswered(ID_FILE_SAVE, {{}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Error Opening " + path + "!" + reasonLine(ERROR_PATH_NOT_FOUND));
}

// The host's name of a path, where Wine can say it; empty elsewhere.
std::string hostNameOf(const std::string& path) {
  using HostName = char*(CDECL*)(LPCWSTR);
  const auto hostName = reinterpret_cast<HostName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!hostName) return {};
  char* name = hostName(wide(path).c_str());
  if (!name) return {};
  std::string out(name);
  HeapFree(GetProcessHeap(), 0, name);
  return out;
}

// Runs a shell command line of the host (Wine starts host programs too) and
// waits up to five seconds for the file `done` that it makes; Wine cannot
// wait for a host program itself.
bool runOnHost(const std::wstring& command, const std::string& done) {
  std::wstring commandLine = L"sh -c \"" + command + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info))
    return false;
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  for (int tries = 0; tries < 50 && !fileExists(done); ++tries) Sleep(100);
  return fileExists(done);
}

// A file that is a symbolic link of the host: Save replaces the file the link
// points to and the link stays a link.
TEST_F(EditorTest, SaveWritesThroughALinkAndLeavesItALink) {
  const std::string hostFolder = hostNameOf(dir_);
  if (hostFolder.empty()) GTEST_SKIP() << "no host links to meet outside Wine";
  const std::wstring host = wide(hostFolder);
  writeBytes(dir_ + "\\real.KVE", kveFile(namedRecord(1)));
  ASSERT_TRUE(runOnHost(L"cd '" + host + L"' && ln -s real.KVE link.KVE && touch made", dir_ + "\\made"));
  ASSERT_EQ(readBytes(dir_ + "\\link.KVE"), kveFile(namedRecord(1)));

  state_.rememberedPath = pathOf(dir_ + "\\link.KVE");
  state_.item = namedRecord(2);
  {
    DialogAnswerer none;
    command(ID_FILE_SAVE);
    EXPECT_TRUE(none.seen().empty());
  }
  EXPECT_EQ(readBytes(dir_ + "\\real.KVE"), kveFile(namedRecord(2)));
  EXPECT_TRUE(runOnHost(L"cd '" + host + L"' && test -L link.KVE && touch still-a-link", dir_ + "\\still-a-link"))
      << "the link was replaced by a file";
  EXPECT_TRUE(saveLeftovers(dir_).empty());
  // The link goes the host's way: Wine cannot remove a host link itself.
  EXPECT_TRUE(runOnHost(L"cd '" + host + L"' && rm link.KVE && touch unlinked", dir_ + "\\unlinked"));
}

// Runs the form's opening with `file` as the command line named it.
std::vector<SeenDialog> startWith(kve::EditorState& state, const std::filesystem::path& file, std::size_t messages) {
  DialogAnswerer answerer{std::vector<Answer>(messages)};
  kve::CItemEditorDialog form(state, kve::startupWork(file));
  form.create(nullptr);
  EXPECT_EQ(answerer.unused(), 0u);
  return answerer.seen();
}

class WideStartupTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = freshFolder(); }
  std::string dir_;
};

TEST_F(WideStartupTest, TheCommandLineOpensFilesInFoldersOfAnyScript) {
  int seed = 40;
  for (const auto& c : kWideCases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = dir_ + "\\" + c.folder;
    std::filesystem::create_directories(pathOf(folder));

    // The command line as the shell hands it over: quoted, wide.
    const std::string item = folder + "\\" + c.item;
    const kve::ItemRecord r = namedRecord(seed++);
    writeBytes(item, itemFileOf(c.item, r));
    const std::wstring line = L"kve.exe \"" + wide(item) + L"\"";
    const std::filesystem::path named = kve::commandLineFile(line.c_str());
    EXPECT_EQ(named, pathOf(item));
    kve::EditorState state;
    EXPECT_TRUE(startWith(state, named, 0).empty());
    EXPECT_EQ(state.item, r);
    EXPECT_EQ(state.rememberedPath, isKve(c.item) ? pathOf(item) : std::filesystem::path());

    const std::string hero = folder + "\\" + c.character;
    const kve::ItemRecord worn = namedRecord(seed++);
    writeBytes(hero, characterWith(worn));
    kve::EditorState withCharacter;
    EXPECT_TRUE(startWith(withCharacter, pathOf(hero), 0).empty());
    EXPECT_EQ(withCharacter.item, worn);

    const std::string missing = folder + "\\missing " + c.item;
    kve::EditorState untouched;
    const auto seen = startWith(untouched, pathOf(missing), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Could not open file " + missing + "!" + reasonLine(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(untouched.item, kve::ItemRecord{});
  }
}

// The registered commands quote the program's path whole, whatever its letters.
TEST(WideRegistration, TheCommandsQuoteAWideProgramPath) {
  const std::filesystem::path program = pathOf("C:\\Пётр Ωmega\\ゲーム\\kve.exe");
  const kve::FileTypeValue& open = kve::kFileTypeValues[4];
  const kve::FileTypeValue& icon = kve::kFileTypeValues[3];
  ASSERT_EQ(open.data, kve::FileTypeValue::Data::OpenCommand);
  ASSERT_EQ(icon.data, kve::FileTypeValue::Data::Icon);
  EXPECT_EQ(kve::fileTypeData(open, program), L"\"C:\\Пётр Ωmega\\ゲーム\\kve.exe\" \"%1\"");
  EXPECT_EQ(kve::fileTypeData(icon, program), L"C:\\Пётр Ωmega\\ゲーム\\kve.exe,1");

  kve::registerFileTypes(program);
  for (const auto& v : kve::kFileTypeValues) {
    SCOPED_TRACE(v.key);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, wide(v.key).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t data[512] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const std::wstring name = v.name ? wide(v.name) : std::wstring();
    const LONG r = RegQueryValueExW(key, v.name ? name.c_str() : nullptr, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    ASSERT_EQ(r, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), kve::fileTypeData(v, program));
  }
}

}  // namespace
}  // namespace test
