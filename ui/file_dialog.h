// The common open and save dialogs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui {

struct FileDialogOptions {
  // "Label (*.X)|*.X|...||": bars between label and pattern and between
  // entries; the first entry is preselected.
  const char* filter = "";
  // Handed to the dialog as it is; the dialog appends its first three
  // characters to a typed name without extension.
  const char* defaultExtension = nullptr;
  // Shown in the name field when the dialog opens; nullptr or "" for none.
  const char* initialName = nullptr;
  DWORD flags = 0;  // OFN_...
};

struct FileChoice {
  std::string path;       // full path, system code page
  std::string extension;  // the characters after the last dot, without it
};

// Shows the dialog owned by `owner`; nothing when cancelled.
std::optional<FileChoice> openFileDialog(HWND owner, const FileDialogOptions& options);
std::optional<FileChoice> saveFileDialog(HWND owner, const FileDialogOptions& options);

}  // namespace ui
