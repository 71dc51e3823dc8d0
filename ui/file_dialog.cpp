#include "file_dialog.h"

#include <commdlg.h>

#include <string>

namespace ui {
namespace {

// "A|*.A|B|*.B||" -> "A\0*.A\0B\0*.B\0\0"
std::string platformFilter(const char* filter) {
  std::string s(filter ? filter : "");
  for (char& c : s) {
    if (c == '|') c = '\0';
  }
  s.push_back('\0');
  s.push_back('\0');
  return s;
}

std::optional<FileChoice> run(HWND owner, const FileDialogOptions& options, bool save) {
  std::string filter = platformFilter(options.filter);
  char file[MAX_PATH] = {};
  if (options.initialName) lstrcpynA(file, options.initialName, MAX_PATH);

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = options.defaultExtension;
  ofn.Flags = options.flags | OFN_EXPLORER;
  BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!ok) return std::nullopt;

  FileChoice choice;
  choice.path = file;
  // The extension text is what follows the last dot of the name itself.
  std::string::size_type slash = choice.path.find_last_of("\\/");
  std::string::size_type dot = choice.path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    choice.extension = choice.path.substr(dot + 1);
  }
  return choice;
}

}  // namespace

std::optional<FileChoice> openFileDialog(HWND owner, const FileDialogOptions& options) {
  return run(owner, options, false);
}

std::optional<FileChoice> saveFileDialog(HWND owner, const FileDialogOptions& options) {
  return run(owner, options, true);
}

}  // namespace ui
