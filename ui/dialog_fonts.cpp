#include "dialog_fonts.h"

#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <string>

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

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool familyInstalled(const wchar_t* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &noteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// Wine tells its programs where its data lives ("\??\Z:\usr\share\wine");
// the fonts are in its "fonts" folder.
std::filesystem::path wineFontFolder() {
  wchar_t buffer[1024];
  const DWORD n = GetEnvironmentVariableW(L"WINEDATADIR", buffer, 1024);
  if (n == 0 || n >= 1024) return {};
  std::wstring dir(buffer, n);
  if (dir.rfind(L"\\??\\", 0) == 0) dir.erase(0, 4);
  return std::filesystem::path(dir) / L"fonts";
}

}  // namespace

bool runningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

void ensureDialogFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!runningUnderWine()) return;
  const std::filesystem::path folder = wineFontFolder();
  if (folder.empty()) return;
  for (const WineFont& font : kDialogFonts) {
    if (familyInstalled(font.family)) continue;
    for (const wchar_t* file : font.files) {
      if (file) AddFontResourceExW((folder / file).c_str(), FR_PRIVATE, nullptr);
    }
  }
}

}  // namespace ui
