// kve.exe: Orv's Quorvale Item Editor.
#include <windows.h>
#include <commctrl.h>

#include "dialog_fonts.h"
#include "editor_state.h"
#include "item_editor_dialog.h"
#include "startup.h"
#include "startup_trace.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kve::startup_trace::begin();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ui::ensureDialogFonts();
  kve::startup_trace::mark("common controls");

  static kve::EditorState state;
  kve::CItemEditorDialog form(state, kve::startupWork(kve::commandLineFile(GetCommandLineW())));
  kve::startup_trace::mark("form object made");
  form.doModal(nullptr);
  kve::startup_trace::finish();
  return 0;
}
