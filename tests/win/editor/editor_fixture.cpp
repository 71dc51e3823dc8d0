/*
 * Builds the byte images of item and character files that the editor tests feed the program, moves
 * them between UTF-8 test paths and disk, and runs the per-test fixture. SetUp makes a fresh temp
 * folder, a fresh settings key under HKEY_CURRENT_USER and a separate version store, then creates
 * the live main form over the state. TearDown removes all of these once the form is gone. The
 * fixture's helpers drive the form only through window messages, so each one reaches the form's
 * own handlers the way a user action would.
 */
#include "editor_fixture.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "character.h"
#include "registry.h"
#include "files.h"
#include "form_fields.h"
#include "item_file.h"

namespace test {

// Byte i is (i*7 + seed) % 251 + 1, so every byte lies in 1..251 and neighbours differ by 7 mod
// 251; with seed 3, bytes 0 and 1 are 4 and 11. Seeds that differ mod 251 give different records.
kve::ItemRecord patternRecord(int seed) {
  kve::ItemRecord r;
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) {
    r.bytes()[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) % 251 + 1);
  }
  return r;
}

// Returns the first row whose list pointer is this very object; lists are matched by address, not
// by contents.
int listControl(const kve::ItemList& list) {
  for (const kve::FormField& f : kve::kFormFields)
    if (f.list == &list) return f.controlId;
  return 0;
}

Bytes recordBytes(const kve::ItemRecord& r) { return Bytes(r.bytes().begin(), r.bytes().end()); }

Bytes headerThen(std::size_t headerLength, std::uint8_t fill, const kve::ItemRecord& r) {
  Bytes b(headerLength + kve::kItemRecordSize, fill);
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) b[headerLength + i] = r.bytes()[i];
  return b;
}

// A 400-byte image: header text from byte 0, zero padding, the record from byte 28, and trailer as
// little-endian bytes 396..399, so 0x11223344 becomes 44 33 22 11.
Bytes kveFile(const kve::ItemRecord& r, std::uint32_t trailer) {
  Bytes b(400, 0);
  for (std::size_t i = 0; i < kve::kKveHeaderText.size(); ++i) b[i] = static_cast<std::uint8_t>(kve::kKveHeaderText[i]);
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) b[28 + i] = r.bytes()[i];
  for (std::size_t i = 0; i < 4; ++i) b[396 + i] = static_cast<std::uint8_t>(trailer >> (8 * i));
  return b;
}

// Same 400 bytes as a KVE image, but the record starts at byte 32 and there is no trailer.
Bytes itmFile(const kve::ItemRecord& r) {
  Bytes b(400, 0);
  for (std::size_t i = 0; i < kve::kItmHeaderText.size(); ++i) b[i] = static_cast<std::uint8_t>(kve::kItmHeaderText[i]);
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) b[32 + i] = r.bytes()[i];
  return b;
}

// Filler byte i is i % 239 + 1, never zero. The magic and the zero at byte 22 are written only
// when at least 23 bytes exist; shorter images stay pure filler.
Bytes characterFile(std::size_t length, bool withMagic) {
  Bytes b(length);
  for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<std::uint8_t>(i % 239 + 1);
  if (withMagic && length >= 23) {
    std::copy(kve::kCharacterMagic.begin(), kve::kCharacterMagic.end(), b.begin());
    b[22] = 0;
  }
  return b;
}

// The image must already be long enough to hold the given slot.
void putSlot(Bytes& character, int slot, const kve::ItemRecord& r) {
  std::copy(r.bytes().begin(), r.bytes().end(), character.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot)));
}

std::filesystem::path pathOf(const std::string& utf8) { return std::filesystem::path(wide(utf8)); }

std::string utf8Of(const std::filesystem::path& path) { return utf8(path.wstring()); }

// Truncates earlier contents; open or write failures are not reported here.
void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty.
Bytes readBytes(const std::string& path) {
  std::ifstream in(pathOf(path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) { return std::filesystem::exists(pathOf(path)); }

std::string reasonLine(DWORD error) {
  std::string line(1, '\n');
  line += kve::describe(kve::SystemError{static_cast<int>(error)});
  return line;
}

std::vector<std::string> saveLeftovers(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(pathOf(folder))) {
    const std::string name = utf8Of(e.path().filename());
    if (name.starts_with(kve::kSaveTempPrefix)) out.push_back(name);
  }
  return out;
}

namespace {

// GetTempPathW's result ends in a backslash, which lets freshFolder append a name directly.
std::wstring tempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return temp;
}

}  // namespace

// The process id keeps parallel test processes apart and the counter keeps calls apart; remove_all
// clears anything left by an earlier process with the same id.
std::string freshFolder() {
  static std::atomic<int> counter{0};
  const std::wstring temp = tempFolder();
  std::string dir = utf8(temp) + "kve-editor-tests-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(counter++);
  // A file dialog may have made a test folder the current one, which keeps it
  // from being removed.
  SetCurrentDirectoryW(temp.c_str());
  std::filesystem::remove_all(pathOf(dir));
  std::filesystem::create_directories(pathOf(dir));
  return dir;
}

std::string freshSettingsKey() {
  static std::atomic<int> counter{0};
  return "Software\\kve-tests\\" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

// The settings key and its Versions\Store value are in place before the form is built over state_.
// A failed create stops the test here.
void EditorTest::SetUp() {
  dir_ = freshFolder();
  // The user's settings of this test alone (recent files), gone afterwards.
  state_.userSettingsKey = freshSettingsKey();
  // The versions its saves keep go to a store of its own, beside its folder.
  store_ = freshFolder();
  ui::setRegistryString(HKEY_CURRENT_USER, (state_.userSettingsKey + "\\Versions").c_str(), "Store",
                        pathOf(store_).wstring());
  form_ = std::make_unique<kve::CItemEditorDialog>(state_);
  ASSERT_NE(form_->create(nullptr), nullptr);
}

// The form goes first so its window is gone before its key and folders are deleted; the error_code
// overload keeps a folder that is still in use from throwing.
void EditorTest::TearDown() {
  form_.reset();
  ui::deleteRegistryTree(HKEY_CURRENT_USER, state_.userSettingsKey.c_str());
  SetCurrentDirectoryW(tempFolder().c_str());
  std::error_code ec;
  std::filesystem::remove_all(pathOf(dir_), ec);
  std::filesystem::remove_all(pathOf(store_), ec);
}

// The cast through unsigned char keeps bytes above 127 from being sign-extended; lParam 1 is a
// repeat count of one.
void EditorTest::type(int id, const std::string& keys) {
  for (char c : keys) SendMessageA(control(id), WM_CHAR, static_cast<unsigned char>(c), 1);
}

void EditorTest::setText(int id, const std::string& text) {
  SendMessageA(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string EditorTest::text(int id) const {
  char buffer[512] = {};
  GetWindowTextA(control(id), buffer, sizeof buffer);
  return buffer;
}

// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's pick would cause is
// sent to the form by hand.
void EditorTest::pick(int id, int position) {
  SendMessageA(control(id), CB_SETCURSEL, position, 0);
  SendMessageA(form(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control(id)));
}

int EditorTest::selection(int id) const {
  return static_cast<int>(SendMessageA(control(id), CB_GETCURSEL, 0, 0));
}

std::string EditorTest::shown(int id) const {
  int sel = selection(id);
  if (sel < 0) return {};
  char buffer[512] = {};
  SendMessageA(control(id), CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

void EditorTest::command(int id) { SendMessageA(form(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// An unused answer or an unexpected dialog is a non-fatal failure, and the seen list is still
// returned for further checks.
std::vector<SeenDialog> EditorTest::commandAnswered(int id, std::vector<Answer> answers) {
  DialogAnswerer answerer(std::move(answers));
  command(id);
  EXPECT_EQ(answerer.unused(), 0u) << "a dialog that the test expected did not appear";
  for (const auto& s : answerer.seen()) EXPECT_TRUE(s.expected) << "unexpected dialog: " << s.title << " " << s.text;
  return answerer.seen();
}

std::string EditorTest::title() const {
  char buffer[512] = {};
  GetWindowTextA(form(), buffer, sizeof buffer);
  return buffer;
}

}  // namespace test
