// The versions the editor keeps: each command that replaces a file first
// puts what the file held into the store, a save of the same bytes keeps
// nothing, the store stays within its bound, a version that cannot be kept
// never stops the save and is reported after it, and the keeping can be
// turned off.
#include <windows.h>

#include <string>
#include <vector>

#include "character.h"
#include "editor_fixture.h"
#include "files.h"
#include "item_file.h"
#include "registry.h"
#include "resource.h"
#include "versions.h"

namespace test {
namespace {

using kve::Field;

class VersionsKeptTest : public EditorTest {
 protected:
  std::string versionsKey() const { return state_.userSettingsKey + "\\Versions"; }
  std::vector<kve::KeptVersion> versionsOf(const std::string& file) const {
    const kve::VersionList list = kve::listVersions(pathOf(store_), pathOf(file));
    EXPECT_TRUE(list.ok);
    return list.versions;
  }
  Bytes versionBytes(const kve::KeptVersion& v) const { return readBytes(utf8Of(v.path)); }
};

// Save, Save As onto a file, Export Item and Save Character each keep what
// the file held before, whole; the file then holds the new bytes.
TEST_F(VersionsKeptTest, EachCommandThatReplacesAFileKeepsWhatItHeld) {
  const std::string sword = dir_ + "\\sword.KVE", shield = dir_ + "\\shield.KVE", export_ = dir_ + "\\out.KVE",
                    hero = dir_ + "\\hero.KVC";
  const Bytes swordBefore = kveFile(patternRecord(1));
  writeBytes(sword, swordBefore);
  commandAnswered(ID_FILE_OPEN, {{sword}});
  setText(IDC_ARMOR, "77");
  command(ID_FILE_SAVE);
  auto kept = versionsOf(sword);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(versionBytes(kept[0]), swordBefore);
  EXPECT_NE(readBytes(sword), swordBefore);

  const Bytes shieldBefore = kveFile(patternRecord(2));
  writeBytes(shield, shieldBefore);
  commandAnswered(ID_FILE_SAVE_AS, {{shield}, {"", IDYES}});
  kept = versionsOf(shield);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(versionBytes(kept[0]), shieldBefore);

  Bytes heroBefore = characterFile(kve::kCharacterImageSize);
  putSlot(heroBefore, 0, patternRecord(3));
  writeBytes(hero, heroBefore);
  commandAnswered(ID_CHARACTER_OPEN, {{hero}});
  const Bytes exportBefore = kveFile(patternRecord(4));
  writeBytes(export_, exportBefore);
  commandAnswered(ID_CHARACTER_EXPORT_ITEM, {{export_}, {"", IDYES}});
  kept = versionsOf(export_);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(versionBytes(kept[0]), exportBefore);

  setText(IDC_ARMOR, "5");
  commandAnswered(ID_CHARACTER_SAVE, {{hero}, {"", IDYES}});
  kept = versionsOf(hero);
  ASSERT_EQ(kept.size(), 1u);
  const Bytes heroKept = versionBytes(kept[0]);
  EXPECT_EQ(heroKept, Bytes(heroBefore.begin(), heroBefore.begin() + static_cast<long>(heroKept.size())));
  EXPECT_NE(readBytes(hero), heroKept);
}

// A save that writes the bytes the file holds already replaces nothing and
// keeps nothing; ten different saves with a bound of three keep the three
// newest.
TEST_F(VersionsKeptTest, SameBytesKeepNothingAndTheBoundHolds) {
  ASSERT_TRUE(ui::setRegistryDword(HKEY_CURRENT_USER, versionsKey().c_str(), "Per File", 3));
  const std::string sword = dir_ + "\\sword.KVE";
  writeBytes(sword, kveFile(patternRecord(1)));
  commandAnswered(ID_FILE_OPEN, {{sword}});
  command(ID_FILE_SAVE);
  EXPECT_TRUE(versionsOf(sword).empty());
  std::vector<Bytes> written;
  for (int i = 0; i < 10; ++i) {
    written.push_back(readBytes(sword));
    setText(IDC_ARMOR, std::to_string(200 + i));
    command(ID_FILE_SAVE);
  }
  const auto kept = versionsOf(sword);
  ASSERT_EQ(kept.size(), 3u);
  for (std::size_t n = 0; n < kept.size(); ++n) EXPECT_EQ(versionBytes(kept[n]), written[written.size() - 1 - n]) << n;
}

// A store that cannot be made (a file stands where its folder would be):
// the save still replaces the file, and a message after it says that no
// version was kept and why. With the keeping off, no store is touched.
TEST_F(VersionsKeptTest, AVersionThatCannotBeKeptIsReportedAfterTheSaveAndKeepingCanBeTurnedOff) {
  const std::string blocked = dir_ + "\\not-a-folder";
  writeBytes(blocked, Bytes{1, 2, 3});
  ASSERT_TRUE(ui::setRegistryString(HKEY_CURRENT_USER, versionsKey().c_str(), "Store", pathOf(blocked).wstring()));
  const std::string sword = dir_ + "\\sword.KVE";
  writeBytes(sword, kveFile(patternRecord(1)));
  commandAnswered(ID_FILE_OPEN, {{sword}});
  setText(IDC_ARMOR, "66");
  const auto seen = commandAnswered(ID_FILE_SAVE, {{"", IDOK}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text.rfind(utf8Of(pathOf(sword)) + " was saved, but no version of what it held before was kept.", 0),
            0u)
      << seen[0].text;
  EXPECT_NE(seen[0].text.find("could not be made"), std::string::npos) << seen[0].text;
  kve::ItemRecord saved;
  ASSERT_TRUE(kve::readItemFile(pathOf(sword), kve::ItemFileFormat::Kve, saved).ok());
  EXPECT_EQ(saved.signedValue(Field::armor), 66);

  ASSERT_TRUE(ui::setRegistryString(HKEY_CURRENT_USER, versionsKey().c_str(), "Store", pathOf(store_).wstring()));
  ASSERT_TRUE(ui::setRegistryDword(HKEY_CURRENT_USER, versionsKey().c_str(), "Keep", 0));
  setText(IDC_ARMOR, "67");
  EXPECT_TRUE(commandAnswered(ID_FILE_SAVE, {}).empty());
  EXPECT_TRUE(versionsOf(sword).empty());
}

}  // namespace
}  // namespace test
