// What the file dialogs of the item and character commands take besides
// their filters (the filters are texts of the string table).
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace kve::dialogs {

inline constexpr const char* kOpenExtensions = "KVE|ITM|TIE|WIF|KVI";
inline constexpr const char* kSaveExtensions = "KVE|ITM";

inline constexpr const char* kCharacterExtension = "KVC";
inline constexpr const char* kCharacterInitialName = "*.KVC";

inline constexpr DWORD kOpenFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
inline constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;

}  // namespace kve::dialogs
