/*
 * Shows the common open or save dialog and returns the chosen path. run turns the string-table
 * filter into the NUL-separated form the dialog reads, fills a wide name buffer from initialFile
 * or initialName, and passes both through an OPENFILENAMEW. The two public functions differ only
 * in which dialog they ask for.
 */
#include "file_dialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "text.h"

namespace ui {
namespace {

// "A|*.A|B|*.B||" -> "A\0*.A\0B\0*.B\0\0"
std::wstring platformFilter(UINT filter) {
  // Each bar becomes a NUL and two more NULs are appended; filter 0 yields only that terminating
  // pair.
  std::wstring s = filter ? loadText(filter) : std::wstring();
  for (wchar_t& c : s) {
    if (c == L'|') c = L'\0';
  }
  s.push_back(L'\0');
  s.push_back(L'\0');
  return s;
}

std::optional<std::filesystem::path> run(HWND owner, const FileDialogOptions& options, bool save) {
  const std::wstring filter = platformFilter(options.filter);
  const std::wstring defaultExtension = wideFromAnsi(options.defaultExtension ? options.defaultExtension : "");
  // Room for the longest path the system knows, not only MAX_PATH.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring folder = options.initialFile.parent_path().wstring();
  if (!options.initialFile.empty()) {
    // initialFile takes precedence over initialName; lstrcpynW stops one short of the buffer, so
    // the copy always ends in a NUL.
    lstrcpynW(file.data(), options.initialFile.filename().c_str(), static_cast<int>(file.size()));
  } else if (options.initialName) {
    const std::wstring initial = wideFromAnsi(options.initialName);
    lstrcpynW(file.data(), initial.c_str(), static_cast<int>(file.size()));
  }

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = options.defaultExtension ? defaultExtension.c_str() : nullptr;
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = options.flags | OFN_EXPLORER;
  const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  // Cancel and failure both give nothing; on success the dialog has written the full path into
  // file.
  if (!ok) return std::nullopt;
  return std::filesystem::path(file.data());
}

}  // namespace

std::optional<std::filesystem::path> openFileDialog(HWND owner, const FileDialogOptions& options) {
  return run(owner, options, false);
}

std::optional<std::filesystem::path> saveFileDialog(HWND owner, const FileDialogOptions& options) {
  return run(owner, options, true);
}

}  // namespace ui
