// What the file dialogs of the item and character commands show.
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace kve::dialogs {

inline constexpr const char* kOpenExtensions = "KVE|ITM|TIE|WIF|KVI";
inline constexpr const char* kSaveExtensions = "KVE|ITM";

inline constexpr const char* kOpenFilter =
    "Brask's Quorvale Items (*.KVE)|*.KVE|Trader Item Files (*.ITM)|*.ITM|"
    "Tarsel Item Extractor Items (*.TIE)|*.TIE|Welk's Item File (*.WIF)|*.WIF|"
    "Orv's Quorvale Items (*.KVI)|*.KVI||";
inline constexpr const char* kSaveFilter =
    "Brask's Quorvale Items (*.KVE)|*.KVE|Trader Item Files (*.ITM)|*.ITM||";
inline constexpr const char* kSlotFilter =
    "Quorvale Item Files (*.KVE)|*.KVE|Trader Item Files (*.ITM)|*.ITM||";
inline constexpr const char* kCharacterFilter = "Quorvale Character Files (*.KVC)|*.KVC||";
inline constexpr const char* kCharacterExtension = "KVC";
inline constexpr const char* kCharacterInitialName = "*.KVC";

inline constexpr DWORD kOpenFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
inline constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;

}  // namespace kve::dialogs
