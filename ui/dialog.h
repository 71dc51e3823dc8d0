// A thin dialog class over a Win32 dialog window.
//
// A dialog is made from its template id, runs modally (doModal) or modeless
// (create), and sends the commands of its controls and menu through a
// declarative table: each row names a notification code, a control or
// command id and the member function that handles it.
//
//   // my_dialog.h
//   class CMyDialog : public ui::Dialog {
//    public:
//     CMyDialog() : Dialog(IDD_MY) {}
//     void OnChangeName();
//     void OnHome();
//    protected:
//     BOOL onInitDialog() override;
//     bool onCommand(UINT code, int id) override;
//   };
//
//   // my_dialog.cpp
//   namespace {
//   constexpr ui::Command<CMyDialog> kCommands[] = {
//       {EN_CHANGE, IDC_NAME, &CMyDialog::OnChangeName},
//       {ui::kCommand, IDC_HOME, &CMyDialog::OnHome},
//   };
//   }
//   bool CMyDialog::onCommand(UINT code, int id) {
//     return ui::dispatch(*this, kCommands, code, id);
//   }
//
// Every dialog follows the screen scale of its monitor: the dialog holds a
// ScaledLayout (scaled_layout.h), which lays it out from its template at
// each scale.
//
// OK (id 1) and Cancel (id 2) end the dialog with IDOK / IDCANCEL unless the
// table handles them or onOK / onCancel are overridden.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

#include "controls.h"
#include "scaled_layout.h"

namespace ui {

// Notification codes of WM_COMMAND that the tables use most.
// A menu command and a click on a button arrive with the same code (0, which
// is BN_CLICKED): one name for both.
inline constexpr UINT kCommand = 0;
static_assert(kCommand == BN_CLICKED);
// A command sent by a key of an accelerator table.
inline constexpr UINT kAccelerator = 1;

// One row of a command table: (notification, id) -> handler.
template <class D>
struct Command {
  UINT code;
  int id;
  void (D::*handler)();
};

// Runs the handler of the first row that matches; false when none does.
template <class D, std::size_t N>
bool dispatch(D& self, const Command<D> (&table)[N], UINT code, int id) {
  for (const auto& row : table) {
    if (row.code == code && row.id == id) {
      (self.*row.handler)();
      return true;
    }
  }
  return false;
}

class Dialog {
 public:
  explicit Dialog(int templateId, HINSTANCE instance = nullptr);
  // A dialog whose window is made with the wide functions, so that its title
  // and texts keep letters of every script; the others take the texts of
  // the system code page.
  struct WideText {};
  Dialog(int templateId, WideText, HINSTANCE instance = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally; returns the value given to endDialog (or -1
  // when the template could not be made into a window).
  INT_PTR doModal(HWND parent = nullptr);
  // Creates the dialog modeless and shows it; nullptr on failure.
  HWND create(HWND parent = nullptr);
  // Destroys a modeless dialog.
  void destroy();
  // Ends a modal dialog with `result`.
  void endDialog(INT_PTR result);

  HWND hwnd() const { return hwnd_; }
  HWND item(int id) const { return GetDlgItem(hwnd_, id); }

  // Edit and static texts (8-bit, system code page).
  std::string itemText(int id, std::size_t maxChars = 4095) const;
  void setItemText(int id, std::string_view text);
  // The signed number an edit holds, by editNumber's rule (blanks skipped,
  // optional minus, digits); no number, or one out of 32-bit range, gives 0.
  int itemInt(int id) const;
  void setItemInt(int id, int value);

  ComboBox combo(int id) const { return ComboBox(item(id)); }

  std::string title() const;
  void setTitle(std::string_view text);
  // Sets the big and the small icon of the window.
  void setIcons(HICON icon);
  void setIcon(HICON icon, bool big);

 protected:
  // Called for WM_INITDIALOG; return TRUE to let the system set the focus.
  virtual BOOL onInitDialog() { return TRUE; }
  // WM_COMMAND: return true when handled.
  virtual bool onCommand(UINT /*code*/, int /*id*/) { return false; }
  // Any other message: return true when handled, with the dialog result.
  virtual bool onMessage(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, INT_PTR& /*result*/) {
    return false;
  }
  // F1 (WM_HELP): return true when the dialog showed help of its own;
  // otherwise the request goes on as any other message.
  virtual bool onHelp(const HELPINFO& /*info*/) { return false; }
  // The default OK and Cancel commands (Enter, Esc, buttons 1 and 2).
  virtual void onOK() { endDialog(IDOK); }
  virtual void onCancel() { endDialog(IDCANCEL); }

  HINSTANCE instance() const { return instance_; }

  // The window's size at the scale `dpi`, which the system asks for before
  // a move to a monitor of that scale; false when the dialog cannot say. By
  // default the template's size at that scale: a dialog that lays out
  // controls of its own says its own.
  virtual bool windowSizeAt(UINT dpi, SIZE& size) const { return layout_.windowSizeAt(hwnd_, dpi, size); }
  // The dialog's font as the dialog is made with it at the scale `dpi`;
  // the caller deletes it. nullptr when the template names no font.
  HFONT createFontAt(UINT dpi) const { return layout_.createFontAt(dpi); }

 private:
  static INT_PTR CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: the table's handler, or OK and Cancel.
  bool command(UINT code, int id);
  // WM_GETDPISCALEDSIZE and WM_DPICHANGED: a move to a monitor of another
  // scale.
  INT_PTR scaleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  int templateId_;
  HINSTANCE instance_;
  bool wide_ = false;  // made with the wide functions
  HWND hwnd_ = nullptr;
  bool modal_ = false;
  ScaledLayout layout_;
};

}  // namespace ui
