/*
 * Under Wine only, loads Wine's own dialog font files into this process privately when their
 * families are missing, and records each file that loaded. FontsLentToNewProcesses enters those
 * recorded files into the machine's list of installed fonts for its lifetime. When it is
 * destroyed, it removes its own entries and any Wine font-cache families that appeared in the
 * meantime. Its constructor runs ensureDialogFonts first, so the shared list of loaded files is
 * filled before the object reads it.
 */
#include "dialog_fonts.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dialog_scale.h"
#include "registry.h"

namespace ui {
namespace {

// A font family the dialogs ask for and the files of Wine's font folder that
// hold it.
struct WineFont {
  const wchar_t* family;
  const wchar_t* files[2];
};
constexpr WineFont kDialogFonts[] = {
    {L"MS Sans Serif", {L"sserife.fon", nullptr}},
    {L"Tahoma", {L"tahoma.ttf", L"tahomabd.ttf"}},
    // The symbols of the caption buttons.
    {L"Marlett", {L"marlett.ttf", nullptr}},
};

// Wine tells its programs where its data lives ("\??\Z:\usr\share\wine");
// the fonts are in its "fonts" folder.
std::filesystem::path wineFontFolder() {
  wchar_t buffer[1024];
  const DWORD n = GetEnvironmentVariableW(L"WINEDATADIR", buffer, 1024);
  // A result of 0 means the variable is unset; 1024 or more is the buffer size the value would
  // need, so a longer path counts as absent.
  if (n == 0 || n >= 1024) return {};
  std::wstring dir(buffer, n);
  if (dir.rfind(L"\\??\\", 0) == 0) dir.erase(0, 4);
  return std::filesystem::path(dir) / L"fonts";
}

// The font files ensureDialogFonts() added for this process, by full path.
std::vector<std::wstring>& addedFontFiles() {
  static std::vector<std::wstring> files;
  return files;
}

}  // namespace

bool runningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Only Wine's ntdll exports this function.
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

void ensureDialogFonts() {
  static bool done = false;
  if (done) return;
  // The flag is set before the Wine check, so later calls return at once on Windows too.
  done = true;
  if (!runningUnderWine()) return;
  const std::filesystem::path folder = wineFontFolder();
  if (folder.empty()) return;
  for (const WineFont& font : kDialogFonts) {
    // Any installed face of the family counts, bitmap or scalable; a family already present loads
    // none of its files.
    if (fontFamilyInstalled(font.family, false)) continue;
    for (const wchar_t* file : font.files) {
      if (!file) continue;
      const std::wstring path = (folder / file).wstring();
      // FR_PRIVATE keeps the font to this process; only files that actually loaded are recorded.
      if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0) addedFontFiles().push_back(path);
    }
  }
}

FontsLentToNewProcesses::FontsLentToNewProcesses() {
  ensureDialogFonts();
  if (addedFontFiles().empty()) return;
  // The cache's families are listed before any entry is made, so the destructor removes only those
  // that appear later.
  cachedBefore_ = registrySubkeys(HKEY_CURRENT_USER, kWineFontCacheKey);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstalledFontsKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (const std::wstring& path : addedFontFiles()) {
    const std::wstring name = L"kve: " + std::filesystem::path(path).filename().wstring();
    // A value of that name already present belongs to someone else and is neither overwritten nor
    // later removed.
    if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) continue;
    // The size counts the terminating null: a 30-character path gives 62 bytes.
    const auto bytes = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), bytes) ==
        ERROR_SUCCESS) {
      entered_.push_back(name);
    }
  }
  RegCloseKey(key);
}

FontsLentToNewProcesses::~FontsLentToNewProcesses() {
  // With nothing entered, the cache is left alone as well, even if it changed.
  if (entered_.empty()) return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstalledFontsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  for (const std::wstring& name : entered_) RegDeleteValueW(key, name.c_str());
  RegCloseKey(key);
  HKEY cache = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kWineFontCacheKey, 0, KEY_ALL_ACCESS, &cache) != ERROR_SUCCESS) return;
  for (const std::wstring& family : registrySubkeys(HKEY_CURRENT_USER, kWineFontCacheKey)) {
    if (std::find(cachedBefore_.begin(), cachedBefore_.end(), family) == cachedBefore_.end()) {
      RegDeleteTreeW(cache, family.c_str());
    }
  }
  RegCloseKey(cache);
}

}  // namespace ui
