/*
 * Wraps MessageBoxW so every message carries the program title and a string-table text, optionally
 * filled with a path and extra lines.
 */
#include "message.h"

#include <new>

#include "text.h"
#include "ui_resource.h"

namespace ui {
namespace {

int show(UINT flags, const std::wstring& text) {
  return MessageBoxW(nullptr, text.c_str(), loadText(UI_IDS_PROGRAM_TITLE).c_str(), flags);
}

}  // namespace

int showMessage(UINT flags, UINT textId) { return show(flags, loadText(textId)); }

int showMessage(UINT flags, UINT formatId, const std::filesystem::path& path) {
  return showMessage(flags, formatId, path, std::wstring());
}

int showMessage(UINT flags, UINT formatId, const std::filesystem::path& path, const std::wstring& more) {
  std::wstring text = formatText(formatId, path.wstring());
  if (!more.empty()) text += L"\n" + more;
  return show(flags, text);
}

void showCommandStopped() {
  try {
    // Rethrows the exception being handled so the clauses below sort it; outside a catch block
    // this calls std::terminate.
    throw;
  } catch (const std::bad_alloc&) {
    showMessage(MB_ICONHAND, UI_IDS_OUT_OF_MEMORY);
  } catch (...) {
    showMessage(MB_ICONHAND, UI_IDS_UNEXPECTED_ERROR);
  }
}

}  // namespace ui
