// Registry reads and writes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Creates the key (or opens it when it exists) with all access rights and
// closes it again. False when it could not be created or opened.
bool createRegistryKey(HKEY root, const char* subkey);

// Creates or opens the key with all access rights and writes one REG_SZ value
// (wide, so a path in it keeps every letter) with its terminating NUL;
// `valueName` nullptr or "" is the key's default value. False when the key
// could not be had or the write failed.
bool setRegistryString(HKEY root, const char* subkey, const char* valueName, std::wstring_view data);

// Something that writes a string value as setRegistryString does; code that
// writes to the registry takes one, so that a refusal can be played.
using RegistryStringWriter = bool (*)(HKEY root, const char* subkey, const char* valueName, std::wstring_view data);

// Reads one REG_SZ value (wide); nothing when the key or the value is missing
// or holds another type.
std::optional<std::wstring> readRegistryString(HKEY root, const char* subkey, const char* valueName);

// One REG_DWORD value, written and read.
bool setRegistryDword(HKEY root, const char* subkey, const char* valueName, std::uint32_t data);
std::optional<std::uint32_t> readRegistryDword(HKEY root, const char* subkey, const char* valueName);

// Removes one value; true when it is gone (or was never there).
bool deleteRegistryValue(HKEY root, const char* subkey, const char* valueName);

// Removes a key and everything under it; true when it is gone.
bool deleteRegistryTree(HKEY root, const char* subkey);

// The names of the subkeys of a key (wide); none when the key is missing.
std::vector<std::wstring> registrySubkeys(HKEY root, const wchar_t* subkey);

}  // namespace ui
