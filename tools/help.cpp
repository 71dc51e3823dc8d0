#include "help.h"

#include "text.h"

namespace kve {

std::filesystem::path helpFileFor(const std::filesystem::path& program) {
  std::filesystem::path file = program;
  return file.replace_extension(L".HLP");
}

std::wstring applicationNameFor(const std::filesystem::path& program) { return program.stem().wstring(); }

void showHelpContents(HWND owner, HelpEngine engine, const std::filesystem::path& program) {
  if (!engine(owner, helpFileFor(program).c_str(), HELP_CONTENTS, 0)) {
    MessageBoxW(owner, ui::wideFromAnsi(kHelpFailed).c_str(), applicationNameFor(program).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
  }
}

void closeHelp(HWND owner, HelpEngine engine, const std::filesystem::path& program) {
  engine(owner, helpFileFor(program).c_str(), HELP_QUIT, 0);
}

}  // namespace kve
