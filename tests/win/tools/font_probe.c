/* Tells by its exit code which of the font families that kve's windows and
   the help viewer draw with a newly started process finds: 1 "MS Sans
   Serif", 2 "Tahoma", 4 "Marlett". */
#include <windows.h>
#include <wchar.h>

static int CALLBACK noteFamily(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD type, LPARAM found) {
  (void)font;
  (void)metric;
  (void)type;
  *(int*)found = 1;
  return 0;
}

static int has(const wchar_t* family) {
  LOGFONTW wanted = {0};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  int found = 0;
  HDC screen = GetDC(NULL);
  EnumFontFamiliesExW(screen, &wanted, noteFamily, (LPARAM)&found, 0);
  ReleaseDC(NULL, screen);
  return found;
}

int main(void) { return has(L"MS Sans Serif") * 1 + has(L"Tahoma") * 2 + has(L"Marlett") * 4; }
