// The common open and save dialogs, in their wide forms: the chosen file
// comes back as a path with every letter of its name and folders.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>

namespace ui {

struct FileDialogOptions {
  // The id of the filter's text in the string table: "Label (*.X)|*.X|...||",
  // bars between label and pattern and between entries; the first entry is
  // preselected. 0 for none.
  UINT filter = 0;
  // Handed to the dialog as it is; the dialog appends its first three
  // characters to a typed name without extension.
  const char* defaultExtension = nullptr;
  // Shown in the name field when the dialog opens (a form text, system code
  // page); nullptr or "" for none.
  const char* initialName = nullptr;
  DWORD flags = 0;  // OFN_...
  // A file to offer, wide: the dialog opens in its folder with its name in
  // the name field (in place of initialName).
  std::filesystem::path initialFile{};
};

// Shows the dialog owned by `owner`; the chosen file's full path, or nothing
// when cancelled.
std::optional<std::filesystem::path> openFileDialog(HWND owner, const FileDialogOptions& options);
std::optional<std::filesystem::path> saveFileDialog(HWND owner, const FileDialogOptions& options);

}  // namespace ui
