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

std::wstring systemReason(DWORD error) {
  if (error == 0) return {};
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = n && text ? std::wstring(text, n) : L"System error " + std::to_wstring(error) + L".";
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
    reason.pop_back();
  return reason;
}

}  // namespace ui
