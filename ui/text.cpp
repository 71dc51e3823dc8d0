#include "text.h"

#include <windows.h>

namespace ui {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

}  // namespace

std::wstring wideFromAnsi(std::string_view text) { return wideFrom(CP_ACP, text); }
std::wstring wideFromWestern(std::string_view text) { return wideFrom(1252, text); }
std::wstring wideFromUtf8(std::string_view text) { return wideFrom(CP_UTF8, text); }

std::wstring loadText(unsigned id) {
  // With no buffer the system hands out the text where the resource holds
  // it, and its length (it is not ended by a zero there).
  const wchar_t* text = nullptr;
  const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 && text ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

std::wstring formatText(unsigned id, const std::wstring& argument) {
  std::wstring text = loadText(id);
  const std::size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, argument);
  return text;
}

}  // namespace ui
