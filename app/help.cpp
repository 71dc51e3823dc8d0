/*
 * Derives the help file and the message-box caption from the program's path, and drives the help
 * engine with them. Both help calls name the same file for the same program path, so the engine
 * can close what it opened.
 */
#include "help.h"

namespace kve {
namespace {

std::size_t fileNameStart(std::string_view path) {
  const auto slash = path.find_last_of("\\/:");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the extension of the file name begins; the end when it has none.
std::size_t extensionStart(std::string_view path) {
  const auto dot = path.find_last_of('.');
  // A dot before the file name is ignored: for "C:\a.b\kve" the dot is at 4 and the name starts at
  // 7, giving "C:\a.b\kve.HLP".
  return dot == std::string_view::npos || dot < fileNameStart(path) ? path.size() : dot;
}

}  // namespace

std::string programPath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  // A full buffer (n == MAX_PATH) may be truncated, so the result is empty instead.
  return std::string(buffer, n < MAX_PATH ? n : 0);
}

std::string helpFileFor(std::string_view path) { return std::string(path.substr(0, extensionStart(path))) + ".HLP"; }

std::string applicationNameFor(std::string_view path) {
  const std::size_t start = fileNameStart(path);
  return std::string(path.substr(start, extensionStart(path) - start));
}

void showHelpContents(HWND owner, HelpEngine engine, const std::string& program) {
  if (!engine(owner, helpFileFor(program).c_str(), HELP_CONTENTS, 0)) {
    MessageBoxA(owner, kHelpFailed, applicationNameFor(program).c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void closeHelp(HWND owner, HelpEngine engine, const std::string& program) {
  engine(owner, helpFileFor(program).c_str(), HELP_QUIT, 0);
}

}  // namespace kve
