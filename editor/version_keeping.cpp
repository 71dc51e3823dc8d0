/*
 * Turns the registry settings under the user settings key's Versions subkey into the
 * VersionKeeping a save is given. After a save it turns the save's ReplacedContent into a warning
 * when the replaced content went into no version. versionKeepingFor finds its store through
 * versionStoreFor, so both name the same folder. whyNotKept picks its text by outcome and, for
 * NotKept, by the step that failed. Where an error is recorded, it adds the system's description
 * of that error.
 */
#include "version_keeping.h"

#include "message.h"
#include "registry.h"
#include "resource.h"
#include "text.h"

namespace kve {

namespace {

std::string versionsKey(const std::string& userSettingsKey) { return userSettingsKey + "\\Versions"; }

}  // namespace

std::optional<std::filesystem::path> versionStoreFor(const std::string& userSettingsKey) {
  const std::string key = versionsKey(userSettingsKey);
  // An empty Store string counts as unset, so the default store is used.
  if (const auto store = ui::readRegistryString(HKEY_CURRENT_USER, key.c_str(), "Store"); store && !store->empty()) {
    return std::filesystem::path(*store);
  }
  return defaultVersionStore();
}

std::optional<VersionKeeping> versionKeepingFor(const std::string& userSettingsKey) {
  const std::string key = versionsKey(userSettingsKey);
  // Keeping stays on unless Keep is present and 0; a missing value reads as 1.
  if (ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Keep").value_or(1) == 0) return std::nullopt;
  const auto store = versionStoreFor(userSettingsKey);
  if (!store) return std::nullopt;
  VersionKeeping keeping;
  keeping.store = *store;
  keeping.bounds.maxPerFile = ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Per File").value_or(100);
  // A megabyte here is 1,000,000 bytes, so the default 50 gives 50,000,000. Widening to 64 bits
  // before multiplying keeps a setting such as 5000 from overflowing 32 bits.
  keeping.bounds.maxBytes =
      std::uint64_t{ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Megabytes").value_or(50)} * 1000 * 1000;
  return keeping;
}

namespace {

std::wstring reasonOf(SystemError error) {
  const std::string text = describe(error);
  // The leading space lets the reason follow the sentence it is appended to; with no description
  // nothing is added.
  return text.empty() ? std::wstring{} : L" " + ui::wideFromUtf8(text);
}

// Why no version holds what the save replaced, in one sentence or two.
std::wstring whyNotKept(const ReplacedContent& r) {
  using Outcome = ReplacedContent::Outcome;
  const std::wstring at = r.keep.at.wstring();
  switch (r.outcome) {
    // These outcomes lost nothing, so they fall through to the empty text.
    case Outcome::NothingReplaced:
    case Outcome::Kept: break;
    case Outcome::NotRead: return ui::loadText(IDS_VERSION_NOT_READ) + reasonOf(r.readError);
    case Outcome::TooLarge: return ui::loadText(IDS_VERSION_TOO_LARGE);
    case Outcome::NotKept:
      switch (r.keep.failed) {
        case KeepStep::None: break;
        case KeepStep::StoreFolder: return ui::formatText(IDS_VERSION_STORE_FOLDER, at) + reasonOf(r.keep.error);
        case KeepStep::FileFolder: return ui::formatText(IDS_VERSION_FILE_FOLDER, at) + reasonOf(r.keep.error);
        case KeepStep::PathRecord: return ui::formatText(IDS_VERSION_PATH_RECORD, at) + reasonOf(r.keep.error);
        // This step has no system error to add.
        case KeepStep::OtherFile: return ui::formatText(IDS_VERSION_OTHER_FILE, at);
        case KeepStep::Version: return ui::formatText(IDS_VERSION_NOT_WRITTEN, at) + reasonOf(r.keep.error);
        case KeepStep::TooLarge: return ui::loadText(IDS_VERSION_TOO_LARGE);
        case KeepStep::Identity: return ui::loadText(IDS_VERSION_NO_IDENTITY);
      }
      break;
  }
  return {};
}

}  // namespace

void reportVersionNotKept(const std::optional<VersionKeeping>& keeping, const std::filesystem::path& path) {
  // Nothing is shown while keeping is off or when the save's result lost nothing.
  if (!keeping || !keeping->result.lost()) return;
  ui::showMessage(MB_ICONEXCLAMATION, IDS_NO_VERSION_KEPT, path, whyNotKept(keeping->result));
}

}  // namespace kve
