#include "version_keeping.h"

#include "message.h"
#include "messages.h"
#include "registry.h"
#include "text.h"

namespace kve {

namespace {

std::string versionsKey(const std::string& userSettingsKey) { return userSettingsKey + "\\Versions"; }

}  // namespace

std::optional<std::filesystem::path> versionStoreFor(const std::string& userSettingsKey) {
  const std::string key = versionsKey(userSettingsKey);
  if (const auto store = ui::readRegistryString(HKEY_CURRENT_USER, key.c_str(), "Store"); store && !store->empty()) {
    return std::filesystem::path(*store);
  }
  return defaultVersionStore();
}

std::optional<VersionKeeping> versionKeepingFor(const std::string& userSettingsKey) {
  const std::string key = versionsKey(userSettingsKey);
  if (ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Keep").value_or(1) == 0) return std::nullopt;
  const auto store = versionStoreFor(userSettingsKey);
  if (!store) return std::nullopt;
  VersionKeeping keeping;
  keeping.store = *store;
  keeping.bounds.maxPerFile = ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Per File").value_or(100);
  keeping.bounds.maxBytes =
      std::uint64_t{ui::readRegistryDword(HKEY_CURRENT_USER, key.c_str(), "Megabytes").value_or(50)} * 1000 * 1000;
  return keeping;
}

namespace {

std::wstring reasonOf(SystemError error) {
  const std::string text = describe(error);
  return text.empty() ? std::wstring{} : L" " + ui::wideFromUtf8(text);
}

// Why no version holds what the save replaced, in one sentence or two.
std::wstring whyNotKept(const ReplacedContent& r) {
  using Outcome = ReplacedContent::Outcome;
  const std::wstring at = r.keep.at.wstring();
  switch (r.outcome) {
    case Outcome::NothingReplaced:
    case Outcome::Kept: break;
    case Outcome::NotRead: return L"The file could not be read before the save." + reasonOf(r.readError);
    case Outcome::TooLarge: return L"The file is larger than the store of versions may hold.";
    case Outcome::NotKept:
      switch (r.keep.failed) {
        case KeepStep::None: break;
        case KeepStep::StoreFolder: return L"The store of versions " + at + L" could not be made." + reasonOf(r.keep.error);
        case KeepStep::FileFolder:
          return L"The folder " + at + L" of the store could not be made or read." + reasonOf(r.keep.error);
        case KeepStep::PathRecord: return L"The file's path could not be recorded in " + at + L"." + reasonOf(r.keep.error);
        case KeepStep::OtherFile: return L"The store's folder for this file belongs to another file: " + at;
        case KeepStep::Version: return L"The version could not be written to " + at + L"." + reasonOf(r.keep.error);
        case KeepStep::TooLarge: return L"The file is larger than the store of versions may hold.";
        case KeepStep::Identity: return L"The file's path could not be made whole.";
      }
      break;
  }
  return {};
}

}  // namespace

void reportVersionNotKept(const std::optional<VersionKeeping>& keeping, const std::filesystem::path& path) {
  if (!keeping || !keeping->result.lost()) return;
  ui::showMessage(MB_ICONEXCLAMATION, messages::kNoVersionKept, path, whyNotKept(keeping->result));
}

}  // namespace kve
