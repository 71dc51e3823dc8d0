// kve.exe: Orv's Quorvale Item Editor.
#include <windows.h>
#include <commctrl.h>

#include "dialog_fonts.h"
#include "editor_state.h"
#include "item_editor_dialog.h"
#include "startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The common control classes, including the up-down class, are registered before any dialog is
  // created.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ui::ensureDialogFonts();

  static kve::EditorState state;
  // The start-up work (opening the command-line file, registering file types) runs once the form
  // opens.
  kve::CItemEditorDialog form(state, kve::startupWork(kve::commandLineFile(GetCommandLineW())));
  form.doModal(nullptr);
  return 0;
}
