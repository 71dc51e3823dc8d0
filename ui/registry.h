// Registry writes.
#pragma once

#include <windows.h>

#include <string_view>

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

}  // namespace ui
