/*
 * Reads classic and extended dialog templates into their font and control rectangles, and measures
 * fonts and system metrics at a given screen scale. parseDialogTemplate records where the face
 * name lies, which is what lets withFace rewrite the template for another face. dialogFaceAt
 * chooses that face, and createDialogFont, dialogBaseUnits and dialogUnitsToPixels turn an item's
 * dialog units into pixels. Per-monitor user32 functions are looked up by name once each, and the
 * system-wide calls stand in where they are missing.
 */
#include "dialog_scale.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace ui {
namespace {

// Reads the little-endian words of a template, never past its end.
class TemplateReader {
 public:
  TemplateReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  std::size_t offset() const { return at_; }
  // A read past the end moves nothing and marks the reader failed; every later read then fails
  // too, and word gives 0.
  void skip(std::size_t n) { need(n) ? void(at_ += n) : void(); }
  void alignTo4() { skip((4 - at_ % 4) % 4); }
  std::uint16_t word() {
    if (!need(2)) return 0;
    // The bytes are combined by hand, so the value is little-endian whatever the alignment of the
    // data.
    const std::uint16_t w = static_cast<std::uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return w;
  }
  std::uint32_t dword() {
    const std::uint32_t low = word();
    return low | static_cast<std::uint32_t>(word()) << 16;
  }
  short coordinate() { return static_cast<short>(word()); }
  std::wstring string() {
    std::wstring s;
    // The terminating zero is consumed but not stored; running off the end stops the loop with ok
    // false.
    for (std::uint16_t w = word(); ok_ && w != 0; w = word()) s.push_back(static_cast<wchar_t>(w));
    return s;
  }
  // A name or a number (menu, class, title): 0 for none, 0xFFFF and a
  // number, or a string. Gives the number, or 0.
  std::uint16_t nameOrNumber() {
    const std::uint16_t first = word();
    if (first == 0xFFFF) return word();
    if (first != 0) {
      // The word just read is the string's first character, so it is put back before the whole
      // string is read and discarded.
      at_ -= 2;
      string();
    }
    return 0;
  }

 private:
  bool need(std::size_t n) {
    // Comparing against size_ - at_ cannot overflow, because at_ never passes size_.
    if (!ok_ || size_ - at_ < n) ok_ = false;
    return ok_;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

template <class F>
F user32Function(const char* name) {
  // Resolved at run time, so the program still starts where user32 lacks the function; the result
  // is nullptr then.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

UINT systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A failed query gives 96, the default scale.
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

struct FamilyWanted {
  const wchar_t* family;
  bool scalableOnly;
};

int CALLBACK noteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM wanted) {
  const auto* w = reinterpret_cast<const FamilyWanted*>(wanted);
  // Face names compare without regard to case; with scalableOnly, only TrueType fonts match.
  const bool found = (!w->scalableOnly || (type & TRUETYPE_FONTTYPE)) && _wcsicmp(font->lfFaceName, w->family) == 0;
  return found ? 0 : 1;
}

LOGFONTW dialogLogFont(const std::wstring& face, int points, UINT dpi) {
  LOGFONTW font{};
  // A negative height asks for the character height in pixels rather than the cell: 8 points is
  // -11 at 96 dpi and -16 at 144 dpi.
  font.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  // At most 31 characters are copied, and the zeroed LOGFONT keeps the name terminated.
  wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return font;
}

}  // namespace

bool fontFamilyInstalled(const wchar_t* family, bool scalableOnly) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  FamilyWanted w{family, scalableOnly};
  HDC screen = GetDC(nullptr);
  // The callback stops the enumeration (returns 0) at the family.
  const int last = EnumFontFamiliesExW(screen, &wanted, &noteFamily, reinterpret_cast<LPARAM>(&w), 0);
  ReleaseDC(nullptr, screen);
  return last == 0;
}

UINT windowDpi(HWND hwnd) {
  static const auto forWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (hwnd && forWindow) {
    const UINT dpi = forWindow(hwnd);
    // GetDpiForWindow gives 0 for an invalid window, which falls back to the system scale.
    if (dpi) return dpi;
  }
  return systemDpi();
}

bool parseDialogTemplate(const void* data, std::size_t size, DialogTemplate& out) {
  out = {};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  TemplateReader in(bytes, size);
  out.extended = size >= 4 && bytes[2] == 0xFF && bytes[3] == 0xFF;
  DWORD style = 0;
  std::uint16_t count = 0;
  if (out.extended) {
    in.skip(4 + 4 + 4);  // version and signature, help id, extended style
    style = in.dword();
  } else {
    style = in.dword();
    in.skip(4);  // extended style
  }
  count = in.word();
  in.skip(4);  // x, y
  out.size.cx = in.coordinate();
  out.size.cy = in.coordinate();
  in.nameOrNumber();  // menu
  in.nameOrNumber();  // class
  in.string();        // title
  // Only with DS_SETFONT does a template carry a size and face; otherwise points stays 0 and
  // withFace returns the bytes unchanged.
  if (style & DS_SETFONT) {
    out.points = in.word();
    if (out.extended) in.skip(2 + 1 + 1);  // weight, italic, character set
    // faceOffset and faceEnd bracket the face name including its terminating zero, for withFace to
    // replace.
    out.faceOffset = in.offset();
    out.face = in.string();
    out.faceEnd = in.offset();
  }
  // Stops at the first item that runs past the end, and the function then returns false.
  for (std::uint16_t i = 0; i < count && in.ok(); ++i) {
    // Each item begins on a 4-byte boundary counted from the template's start.
    in.alignTo4();
    if (out.extended) in.skip(4 + 4 + 4);  // help id, extended style, style
    else in.skip(4 + 4);                   // style, extended style
    const short x = in.coordinate(), y = in.coordinate();
    const short cx = in.coordinate(), cy = in.coordinate();
    // A classic id is a 16-bit word read as signed, so 0xFFFF becomes -1; an extended id is a full
    // dword.
    const int id = out.extended ? static_cast<int>(in.dword()) : static_cast<short>(in.word());
    in.nameOrNumber();  // class
    const int resource = in.nameOrNumber();
    in.skip(in.word());  // creation data
    // The rectangle is stored as edges: x 10, y 20, cx 50, cy 14 gives {10, 20, 60, 34}.
    out.items.push_back({{x, y, x + cx, y + cy}, id, resource});
  }
  if (!in.ok()) return false;
  // The template is copied, so out owns its bytes.
  out.bytes.assign(bytes, bytes + size);
  return true;
}

bool loadDialogTemplate(HINSTANCE instance, int id, DialogTemplate& out) {
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
  if (!found) return false;
  HGLOBAL loaded = LoadResource(instance, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data && parseDialogTemplate(data, SizeofResource(instance, found), out);
}

std::vector<std::uint8_t> withFace(const DialogTemplate& dialog, const std::wstring& face) {
  // A template without a font has no face to replace.
  if (dialog.points == 0) return dialog.bytes;
  // For example, a 13-character face at offset 40 ends at 68; writing "Tahoma" ends at 54 and pads
  // to 56, then the controls are copied from 68 on, so the template shrinks by 12 bytes.
  std::vector<std::uint8_t> out(dialog.bytes.begin(), dialog.bytes.begin() + static_cast<std::ptrdiff_t>(dialog.faceOffset));
  for (wchar_t c : face) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8 & 0xFF));
  }
  out.push_back(0);
  out.push_back(0);
  // The controls start on a 4-byte boundary, in the old bytes as in the new.
  while (out.size() % 4) out.push_back(0);
  // faceEnd rounded up is where the first control begins in the old bytes.
  std::size_t items = dialog.faceEnd;
  while (items % 4) ++items;
  // A template whose face ends at its last byte has no controls to copy.
  if (items < dialog.bytes.size()) {
    out.insert(out.end(), dialog.bytes.begin() + static_cast<std::ptrdiff_t>(items), dialog.bytes.end());
  }
  return out;
}

TEXTMETRICW fontMetrics(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics;
}

bool faceHasSize(const std::wstring& face, int points, UINT dpi) {
  const LOGFONTW wanted = dialogLogFont(face, points, dpi);
  HFONT font = CreateFontIndirectW(&wanted);
  if (!font) return false;
  const TEXTMETRICW metrics = fontMetrics(font);
  DeleteObject(font);
  // The character height without the room above it is the size asked for.
  const int height = metrics.tmHeight - metrics.tmInternalLeading;
  // lfHeight is negative, so the sum is the difference: asking for -11 and getting a 13-pixel cell
  // with 2 of leading passes, while 14 with 1 fails.
  return std::abs(height + wanted.lfHeight) <= 1;
}

std::wstring scalableDialogFace() {
  // The system's own scalable dialog faces, the closest to the templates'
  // face first. Under Wine the first is not there and the second is Wine's.
  static const std::wstring face = [] {
    for (const wchar_t* family : {L"Microsoft Sans Serif", L"Tahoma"}) {
      if (fontFamilyInstalled(family, true)) return std::wstring(family);
    }
    // The fallback when neither family is installed is a name the font mapper resolves to some
    // face.
    return std::wstring(L"MS Shell Dlg");
  }();
  return face;
}

std::wstring dialogFaceAt(const std::wstring& face, int points, UINT dpi) {
  // The template's own face is kept where it has the size; otherwise the scalable face stands in.
  return faceHasSize(face, points, dpi) ? face : scalableDialogFace();
}

HFONT createDialogFont(const std::wstring& face, int points, UINT dpi) {
  const LOGFONTW font = dialogLogFont(face, points, dpi);
  return CreateFontIndirectW(&font);
}

SIZE dialogBaseUnits(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters{};
  GetTextExtentPoint32W(screen, kLetters, 52, &letters);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // The width is the average over the 52 letters, rounded to the nearest pixel: 312 pixels gives
  // (12 + 1) / 2 = 6.
  return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

RECT dialogUnitsToPixels(const RECT& units, SIZE base) {
  // Horizontal units are quarters and vertical units eighths of the base units; MulDiv rounds.
  const int x = MulDiv(units.left, base.cx, 4), y = MulDiv(units.top, base.cy, 8);
  // Width and height are scaled separately from the position: base {6, 13} and units {10, 20, 60,
  // 34} give {15, 33, 90, 56}.
  return {x, y, x + MulDiv(units.right - units.left, base.cx, 4), y + MulDiv(units.bottom - units.top, base.cy, 8)};
}

int systemMetricAt(int index, UINT dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  static const auto forDpi = user32Function<Fn>("GetSystemMetricsForDpi");
  // Without the per-DPI function, the metric is at the system's scale whatever dpi asks for.
  return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
}

NONCLIENTMETRICSW nonClientMetricsAt(UINT dpi) {
  using Fn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  static const auto forDpi = user32Function<Fn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // Falls back to the system-scale values when the per-DPI call is missing or fails.
  if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  }
  return metrics;
}

void adjustWindowRectAt(RECT& rect, HWND window, UINT dpi) {
  using Fn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = user32Function<Fn>("AdjustWindowRectExForDpi");
  // The window's current styles and menu decide the frame added around the client rectangle.
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const BOOL menu = GetMenu(window) != nullptr;
  if (forDpi) {
    forDpi(&rect, style, menu, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, menu, exStyle);
  }
}

void keepScalingOurOwn(HWND dialog) {
  using Fn = BOOL(WINAPI*)(HWND, int, int);
  static const auto setBehaviour = user32Function<Fn>("SetDialogDpiChangeBehavior");
  constexpr int kDisableAll = 1;
  // The mask and the values name the same flag; where the function is missing, nothing changes.
  if (setBehaviour) setBehaviour(dialog, kDisableAll, kDisableAll);
}

}  // namespace ui
