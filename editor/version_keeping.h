// The versions the editor keeps: before Save, Save As, Export Item or Save
// Character replaces a file, what the file held goes into the user's store
// of versions (io/versions.h), so an item lost to a save can be taken back.
// The settings live under HKEY_CURRENT_USER\<user settings key>\Versions:
//   "Keep"       DWORD, 0 turns the keeping off (default 1)
//   "Per File"   DWORD, versions kept of one file (default 100)
//   "Megabytes"  DWORD, the store's bound in megabytes (default 50)
//   "Store"      string, the store's folder (default: the user's local
//                application data folder and kve\versions)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files.h"

namespace kve {

// The store the settings name, kept to or not: the "Store" setting, or the
// user's local application data folder and kve\versions; nothing when the
// system does not say where that is.
std::optional<std::filesystem::path> versionStoreFor(const std::string& userSettingsKey);

// The keeping as the settings say; nothing when it is turned off or the
// system names no folder for the store.
std::optional<VersionKeeping> versionKeepingFor(const std::string& userSettingsKey);

// The keeping a save is handed: none when the settings turn it off.
inline VersionKeeping* keepingOf(std::optional<VersionKeeping>& keeping) { return keeping ? &*keeping : nullptr; }

// After a save of `path` that worked: where the save replaced content that
// no version holds, says so and why. Nothing otherwise, or without keeping.
void reportVersionNotKept(const std::optional<VersionKeeping>& keeping, const std::filesystem::path& path);

}  // namespace kve
