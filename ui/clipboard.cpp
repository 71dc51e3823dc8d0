#include "clipboard.h"

#include <cstring>
#include <string>

namespace ui {
namespace {

// Another program may hold the clipboard for a moment (a clipboard viewer
// reading what we just put there): a few tries before giving up.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

// A movable global block holding `size` bytes from `data`; nullptr when the
// memory could not be had.
HGLOBAL globalCopy(const void* data, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  void* at = GlobalLock(block);
  if (!at) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(at, data, size);
  GlobalUnlock(block);
  return block;
}

// Hands `block` to the open clipboard as `format`; the clipboard owns it
// from then on, and we free it when it was refused.
bool give(UINT format, HGLOBAL block) {
  if (block && SetClipboardData(format, block)) return true;
  if (block) GlobalFree(block);
  return false;
}

}  // namespace

UINT clipboardFormat(const wchar_t* name) { return RegisterClipboardFormatW(name); }

bool clipboardHas(UINT format) { return format != 0 && IsClipboardFormatAvailable(format); }

bool putOnClipboard(HWND owner, UINT format, std::span<const std::uint8_t> bytes, std::wstring_view text) {
  if (format == 0 || !openClipboard(owner)) return false;
  bool done = EmptyClipboard() && give(format, globalCopy(bytes.data(), bytes.size()));
  if (done && !text.empty()) {
    std::wstring line(text);  // with its terminating NUL
    done = give(CF_UNICODETEXT, globalCopy(line.c_str(), (line.size() + 1) * sizeof(wchar_t)));
  }
  CloseClipboard();
  return done;
}

std::optional<std::vector<std::uint8_t>> clipboardBytes(HWND owner, UINT format) {
  if (!clipboardHas(format) || !openClipboard(owner)) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> out;
  if (HANDLE data = GetClipboardData(format)) {
    if (const void* at = GlobalLock(data)) {
      const auto* first = static_cast<const std::uint8_t*>(at);
      out.emplace(first, first + GlobalSize(data));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return out;
}

}  // namespace ui
