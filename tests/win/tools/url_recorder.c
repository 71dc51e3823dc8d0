/* Stands in for a web browser: writes the address it was given (its second
   argument) to the file named by its first, in UTF-8. */
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
  (void)instance;
  (void)previous;
  (void)line;
  (void)show;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 2;
  char utf8[4096];
  const int n = WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, utf8, sizeof utf8, NULL, NULL);
  if (n <= 0) return 3;
  HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (out == INVALID_HANDLE_VALUE) return 4;
  DWORD written = 0;
  const BOOL ok = WriteFile(out, utf8, (DWORD)(n - 1), &written, NULL);
  CloseHandle(out);
  return ok && written == (DWORD)(n - 1) ? 0 : 5;
}
