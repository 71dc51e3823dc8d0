// The bench's floor: an empty modal dialog of the main form's size and font,
// with the same common-controls manifest, and nothing else. What it costs to
// start is what any dialog program costs on this machine.
//
// Built a second time with KVE_BENCH_COMMON_CONTROLS, it also loads the
// common controls as kve does, which the empty dialog never needs: the
// difference is what the platform charges for them.
#include <windows.h>
#ifdef KVE_BENCH_COMMON_CONTROLS
#include <commctrl.h>
#endif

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
#ifdef KVE_BENCH_COMMON_CONTROLS
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
#endif
  DialogBoxParamA(instance, MAKEINTRESOURCEA(kBaselineDialog), nullptr, proc, 0);
  return 0;
}
