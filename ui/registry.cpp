/*
 * Wraps the wide registry calls while taking narrow key and value names. Each function opens the
 * key, does one read, write or delete, and closes it before returning. Writes go through openKey,
 * which creates missing keys. Reads and deletes go through openExistingKey, so a missing key reads
 * as nothing and deletes as already done. A null or empty value name selects the key's default
 * value.
 */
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

// Opens an existing key for reading; nullptr when it is not there.
HKEY openExistingKey(HKEY root, const char* subkey, REGSAM access) {
  HKEY key = nullptr;
  return RegOpenKeyExW(root, wideFromAnsi(subkey).c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr;
}

std::wstring valueNameOf(const char* valueName) {
  // An empty name becomes nullptr through orDefault, which the registry calls take as the default
  // value.
  return (valueName && *valueName) ? wideFromAnsi(valueName) : std::wstring();
}

const wchar_t* orDefault(const std::wstring& name) { return name.empty() ? nullptr : name.c_str(); }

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
  const std::wstring name = valueNameOf(valueName);
  const std::wstring s(data);
  LONG r = RegSetValueExW(key, orDefault(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()),
                          static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

std::optional<std::wstring> readRegistryString(HKEY root, const char* subkey, const char* valueName) {
  HKEY key = openExistingKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  const std::wstring name = valueNameOf(valueName);
  std::optional<std::wstring> result;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, orDefault(name), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ) {
    // The first query gives only the size. One spare character keeps the text NUL-ended even when
    // the stored value has no terminator: 6 bytes give 4 characters, an 8-byte buffer.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, orDefault(name), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
      // When the second read reports 6 bytes, the text becomes 3 characters and the trailing NUL
      // is stripped, leaving "ab".
      text.resize(size / sizeof(wchar_t));
      while (!text.empty() && text.back() == L'\0') text.pop_back();
      result = std::move(text);
    }
  }
  RegCloseKey(key);
  return result;
}

bool setRegistryDword(HKEY root, const char* subkey, const char* valueName, std::uint32_t data) {
  HKEY key = openKey(root, subkey);
  if (!key) return false;
  const std::wstring name = valueNameOf(valueName);
  const DWORD value = data;
  const LONG r = RegSetValueExW(key, orDefault(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

std::optional<std::uint32_t> readRegistryDword(HKEY root, const char* subkey, const char* valueName) {
  HKEY key = openExistingKey(root, subkey, KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  const std::wstring name = valueNameOf(valueName);
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG r = RegQueryValueExW(key, orDefault(name), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // Any other type, or a value of another byte length, reads as nothing.
  if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

bool deleteRegistryValue(HKEY root, const char* subkey, const char* valueName) {
  HKEY key = openExistingKey(root, subkey, KEY_SET_VALUE);
  // A missing key means the value is already gone.
  if (!key) return true;
  const std::wstring name = valueNameOf(valueName);
  const LONG r = RegDeleteValueW(key, orDefault(name));
  RegCloseKey(key);
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

bool deleteRegistryTree(HKEY root, const char* subkey) {
  const LONG r = RegDeleteTreeW(root, wideFromAnsi(subkey).c_str());
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

std::vector<std::wstring> registrySubkeys(HKEY root, const wchar_t* subkey) {
  std::vector<std::wstring> names;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, subkey, 0, KEY_ENUMERATE_SUB_KEYS, &opened) != ERROR_SUCCESS) return names;
  // Registry key names are at most 255 characters, so 256 holds any of them with its NUL.
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = 256;
    // Stops at the first failure, ERROR_NO_MORE_ITEMS included; size is in characters without the
    // NUL.
    if (RegEnumKeyExW(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  RegCloseKey(opened);
  return names;
}

}  // namespace ui
