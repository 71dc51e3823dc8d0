// The last files a player opened or saved, newest first, kept for the user
// (under HKEY_CURRENT_USER) so that they are there at the next start, and
// shown as entries of a menu.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kve {

class RecentFiles {
 public:
  static constexpr int kCount = 8;

  // `settingsKey`: the user's settings key; `list`: the subkey of this list.
  // `firstCommand`: the command id of the first entry (the others follow).
  RecentFiles(std::string settingsKey, const char* list, int firstCommand);

  // Reads the list the user had.
  void load();
  // Puts `file` first (once), drops the oldest beyond eight, and keeps the list.
  void add(const std::filesystem::path& file);
  // Takes `file` off the list and keeps the list.
  void remove(const std::filesystem::path& file);
  const std::vector<std::filesystem::path>& files() const { return files_; }

  // The file of an entry's command; empty for a command that is none of ours.
  std::filesystem::path fileOf(int command) const;

  // Shows the list in `menu`, before the entry with the command `before` (at
  // the end when there is none): "&1 sword.KVE" ... and a separator, nothing
  // when the list is empty. What it showed before goes first.
  void show(HMENU menu, int before) const;

 private:
  void save() const;
  std::string key() const;

  std::string settingsKey_;
  const char* list_;
  int firstCommand_;
  std::vector<std::filesystem::path> files_;
};

// An entry's text: its number as the mnemonic, then the file's name; the
// folder too when two entries have the same name. "&" in a name stays a "&".
std::wstring recentEntryText(int index, const std::vector<std::filesystem::path>& files);

}  // namespace kve
