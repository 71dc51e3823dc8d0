// Start-up code of the test picture library: leaves a mark in the process
// that loads it, which a resource-only load must never do.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) SetEnvironmentVariableA("KVE_TEST_PICTURES_RAN", "1");
  return TRUE;
}
