// Names may begin with any byte of the Western code page, also under Wine,
// whose text shaping once crashed the edit controls on a name beginning with
// "˜" (0x98) or on "˜" after a digit or punctuation: shown, typed, kept by
// Refresh, written to the title, offered as the file name (with "_" for the
// characters no file name may hold), saved as they are.
#include <cstdio>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

// An item from no file that differs from an empty one is marked unsaved.
constexpr const char* kTitleWithName = "Orv's Quorvale Item Editor - *";

std::string hex(int b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// Bytes that a keyboard cannot type into an edit: the edit takes them as
// editing keys (backspace, select all, paste, ...).
bool typeable(int b) { return b >= 0x20 && b != 0x7F; }

// What a save dialog offers for a name: characters no file name may hold
// become "_".
std::string offered(std::string name) {
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) c = '_';
  }
  return name;
}

TEST_F(EditorTest, EveryFirstByteOfBothNamesIsShownTypedAndKept) {
  for (int b = 0x01; b <= 0xFF; ++b) {
    const std::string first(1, static_cast<char>(b));
    const std::string identified = first + "eart 1" + first;
    const std::string unidentified = first + "7" + first;

    // Shown by Refresh, which changes nothing.
    state_.item = patternRecord();
    state_.item.setName(Field::identifiedName, identified);
    state_.item.setName(Field::unidentifiedName, unidentified);
    const kve::ItemRecord before = state_.item;
    command(ID_FILE_REFRESH);
    EXPECT_EQ(text(IDC_IDENTIFIED_NAME), identified) << hex(b);
    EXPECT_EQ(text(IDC_UNIDENTIFIED_NAME), unidentified) << hex(b);
    EXPECT_EQ(title(), kTitleWithName + identified) << hex(b);
    EXPECT_EQ(state_.item, before) << hex(b);

    // Typed (or, for the editing keys, pasted) into an empty form.
    command(ID_FILE_NEW);
    const std::string keys = first + "1(" + first;
    if (typeable(b)) {
      type(IDC_IDENTIFIED_NAME, keys);
      type(IDC_UNIDENTIFIED_NAME, keys);
    } else {
      setText(IDC_IDENTIFIED_NAME, keys);
      setText(IDC_UNIDENTIFIED_NAME, keys);
    }
    EXPECT_EQ(state_.item.name(Field::identifiedName), keys) << hex(b);
    EXPECT_EQ(state_.item.name(Field::unidentifiedName), keys) << hex(b);
    EXPECT_EQ(title(), kTitleWithName + keys) << hex(b);
  }
}

// Each save dialog takes a while under Wine: the bytes of the Western code
// page's own range 0x80-0x9F (0x98 among them), the characters no file name
// may hold, and a sample of the rest.
std::vector<int> saveAsFirstBytes() {
  std::vector<int> bytes = {0x01, 0x09, 0x1F, ' ', '"', '*', '/', '0', ':', '<', '>', '?', 'A', '\\', '|', '~',
                            0x7F, 0xA0, 0xA8, 0xAF, 0xB4, 0xB8, 0xE9, 0xFF};
  for (int b = 0x80; b <= 0x9F; ++b) bytes.push_back(b);
  return bytes;
}

TEST_F(EditorTest, SaveAsOffersANameBeginningWithAnyByteAndSavesItAsItIs) {
  for (int b : saveAsFirstBytes()) {
    state_.item = patternRecord();
    const std::string name = std::string(1, static_cast<char>(b)) + "1" + std::string(1, static_cast<char>(b));
    state_.item.setName(Field::identifiedName, name);
    command(ID_FILE_REFRESH);
    const std::string path = dir_ + "\\saved" + std::to_string(b) + ".KVE";
    const auto seen = commandAnswered(ID_FILE_SAVE_AS, {{path, IDOK}});
    ASSERT_EQ(seen.size(), 1u) << hex(b);
    EXPECT_TRUE(seen[0].isFileDialog) << hex(b);
    EXPECT_EQ(seen[0].initialFileName, offered(name)) << hex(b);
    EXPECT_EQ(readBytes(path), kveFile(state_.item)) << hex(b);
  }
}

}  // namespace
}  // namespace test
