#include "registry.h"

#include <string>

#include "text.h"

namespace ui {
namespace {

HKEY openKey(HKEY root, const char* subkey) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG r = RegCreateKeyExW(root, wideFromAnsi(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &key, &disposition);
  return r == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

bool createRegistryKey(HKEY root, const char* subkey) {
  HKEY key = openKey(root, subkey);
  if (!key) return false;
  RegCloseKey(key);
  return true;
}

bool setRegistryString(HKEY root, const char* subkey, const char* valueName, std::wstring_view data) {
  HKEY key = openKey(root, subkey);
  if (!key) return false;
  const std::wstring name = (valueName && *valueName) ? wideFromAnsi(valueName) : std::wstring();
  const std::wstring s(data);
  LONG r = RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()),
                          static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

}  // namespace ui
