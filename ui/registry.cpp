#include "registry.h"

#include <string>

namespace ui {
namespace {

HKEY openKey(HKEY root, const char* subkey) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG r = RegCreateKeyExA(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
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

bool setRegistryString(HKEY root, const char* subkey, const char* valueName, std::string_view data) {
  HKEY key = openKey(root, subkey);
  if (!key) return false;
  std::string s(data);
  LONG r = RegSetValueExA(key, (valueName && *valueName) ? valueName : nullptr, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(s.c_str()), static_cast<DWORD>(s.size() + 1));
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

}  // namespace ui
