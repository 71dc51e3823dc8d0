/*
 * Keeps a newest-first list of at most eight paths in the user's registry values File1 to File8
 * under the settings key's list subkey, and shows it as menu entries. load reads the values; add
 * and remove edit the vector and then rewrite every value through save. fileOf maps a clicked
 * command back to its path. show removes the previous entries by their command ids before
 * inserting the current ones. Paths are compared ordinally with case ignored.
 */
#include "recent_files.h"

#include <algorithm>

#include "registry.h"

namespace kve {
namespace {

namespace fs = std::filesystem;

// The separator in front of the entries carries a command id of its own, one
// past the last entry's, so that it can be found and taken away again.
constexpr int kSeparatorOffset = RecentFiles::kCount;

// Compares whole paths without normalising them, so a relative path and an absolute path to one
// file count as different.
bool sameFile(const fs::path& a, const fs::path& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Doubles each ampersand so that the menu shows it as a character rather than a mnemonic: "A&B"
// becomes "A&&B".
std::wstring escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'&') out += L'&';
    out += c;
  }
  return out;
}

// Index 0 is the value File1 and index 7 is File8.
std::string valueName(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

RecentFiles::RecentFiles(std::string settingsKey, const char* list, int firstCommand)
    : settingsKey_(std::move(settingsKey)), list_(list), firstCommand_(firstCommand) {}

std::string RecentFiles::key() const { return settingsKey_ + "\\" + list_; }

void RecentFiles::load() {
  files_.clear();
  for (int i = 0; i < kCount; ++i) {
    const auto file = ui::readRegistryString(HKEY_CURRENT_USER, key().c_str(), valueName(i).c_str());
    // A missing or empty value is skipped, and a path already read is not added again, so gaps and
    // duplicates in the registry collapse.
    if (!file || file->empty()) continue;
    const fs::path path(*file);
    if (std::none_of(files_.begin(), files_.end(), [&](const fs::path& f) { return sameFile(f, path); }))
      files_.push_back(path);
  }
}

void RecentFiles::add(const fs::path& file) {
  std::error_code ec;
  fs::path full = fs::absolute(file, ec);
  // When the absolute path cannot be formed, the path is kept as it was given.
  if (ec) full = file;
  std::erase_if(files_, [&](const fs::path& f) { return sameFile(f, full); });
  files_.insert(files_.begin(), full);
  // Adding a ninth distinct path drops the oldest one.
  if (files_.size() > static_cast<std::size_t>(kCount)) files_.resize(kCount);
  save();
}

void RecentFiles::remove(const fs::path& file) {
  std::erase_if(files_, [&](const fs::path& f) { return sameFile(f, file); });
  save();
}

void RecentFiles::save() const {
  for (int i = 0; i < kCount; ++i) {
    if (static_cast<std::size_t>(i) < files_.size()) {
      ui::setRegistryString(HKEY_CURRENT_USER, key().c_str(), valueName(i).c_str(), files_[i].wstring());
    } else {
      // Values beyond the list's end are deleted, so a list that shrank leaves no stale File
      // values behind.
      ui::deleteRegistryValue(HKEY_CURRENT_USER, key().c_str(), valueName(i).c_str());
    }
  }
}

fs::path RecentFiles::fileOf(int command) const {
  const int index = command - firstCommand_;
  // With firstCommand 100, command 103 is index 3; it yields an empty path when fewer than four
  // files are listed.
  if (index < 0 || index >= kCount || static_cast<std::size_t>(index) >= files_.size()) return {};
  return files_[static_cast<std::size_t>(index)];
}

void RecentFiles::show(HMENU menu, int before) const {
  if (!menu) return;
  // Deletes all eight entry ids and the separator's id, whether or not they are present.
  for (int id = firstCommand_; id <= firstCommand_ + kSeparatorOffset; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
  if (files_.empty()) return;
  // GetMenuState returns -1 when `before` is not in the menu; the entries are then appended.
  const bool atEnd = GetMenuState(menu, static_cast<UINT>(before), MF_BYCOMMAND) == static_cast<UINT>(-1);
  auto insert = [&](MENUITEMINFOW& info) {
    if (atEnd) {
      InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    } else {
      // Each insert goes in front of `before`, so the entries keep their order.
      InsertMenuItemW(menu, static_cast<UINT>(before), FALSE, &info);
    }
  };
  auto separator = [&] {
    MENUITEMINFOW line{};
    line.cbSize = sizeof line;
    line.fMask = MIIM_FTYPE | MIIM_ID;
    line.fType = MFT_SEPARATOR;
    line.wID = static_cast<UINT>(firstCommand_ + kSeparatorOffset);
    insert(line);
  };
  // At the end of a menu the entries follow a separator; in front of an
  // entry a separator follows them.
  if (atEnd) separator();
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::wstring text = recentEntryText(static_cast<int>(i), files_);
    MENUITEMINFOW entry{};
    entry.cbSize = sizeof entry;
    entry.fMask = MIIM_STRING | MIIM_ID;
    entry.wID = static_cast<UINT>(firstCommand_ + static_cast<int>(i));
    entry.dwTypeData = text.data();
    insert(entry);
  }
  if (!atEnd) separator();
}

std::wstring recentEntryText(int index, const std::vector<fs::path>& files) {
  const fs::path& file = files[static_cast<std::size_t>(index)];
  const std::wstring name = file.filename().wstring();
  // The count includes the entry itself, so a result above 1 means another entry has the same
  // name. For example, with C:\a\sword.KVE and D:\sword.KVE both listed, index 0 gives "&1
  // C:\a\sword.KVE".
  const bool twice = std::count_if(files.begin(), files.end(), [&](const fs::path& f) {
                       return CompareStringOrdinal(f.filename().c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
                     }) > 1;
  return L"&" + std::to_wstring(index + 1) + L" " + escaped(twice ? file.wstring() : name);
}

}  // namespace kve
