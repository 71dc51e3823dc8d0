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

}  // namespace ui
