#include "message.h"

#include <cstdarg>

#include "text.h"

namespace ui {
namespace {

int show(UINT flags, const wchar_t* text) {
  return MessageBoxW(nullptr, text, wideFromAnsi(kProgramTitle).c_str(), flags);
}

void formatInto(wchar_t* buffer, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  wvsprintfW(buffer, format, args);
  va_end(args);
}

}  // namespace

int showMessage(UINT flags, const char* text) { return show(flags, wideFromAnsi(text).c_str()); }

int showMessage(UINT flags, const char* format, const std::filesystem::path& path) {
  return showMessage(flags, format, path, std::wstring());
}

int showMessage(UINT flags, const char* format, const std::filesystem::path& path, const std::wstring& more) {
  wchar_t buffer[1025] = {};
  formatInto(buffer, wideFromAnsi(format).c_str(), path.c_str());
  std::wstring text = buffer;
  if (!more.empty()) text += L"\n" + more;
  return show(flags, text.c_str());
}

}  // namespace ui
