// The bench's floor: an empty modal dialog of the main form's size and font,
// with the same common-controls manifest, and nothing else. What it costs to
// start is what any dialog program costs on this machine.
#include <windows.h>

namespace {

constexpr int kBaselineDialog = 100;

INT_PTR CALLBACK proc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      EndDialog(hwnd, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  DialogBoxParamA(instance, MAKEINTRESOURCEA(kBaselineDialog), nullptr, proc, 0);
  return 0;
}
