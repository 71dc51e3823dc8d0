/*
 * Asks the save-changes question modally: Yes maps to Save, No to Don't Save, and anything else,
 * such as Cancel or closing, to Cancel. At init it formats the question from a resource with the
 * document's name. It then grows the text to fit, moves the three buttons down by that growth, and
 * enlarges the window.
 */
#include "save_changes_dialog.h"

#include "resource.h"
#include "text.h"

namespace kve {
namespace {

constexpr int kQuestionText = 0xFFFF;  // the static text, as in a message box

}  // namespace

CSaveChangesDialog::CSaveChangesDialog(std::wstring document)
    : Dialog(IDD_SAVE_CHANGES), document_(std::move(document)) {}

SaveAnswer CSaveChangesDialog::ask(HWND owner) {
  switch (doModal(owner)) {
    case IDYES:
      return SaveAnswer::Save;
    case IDNO:
      return SaveAnswer::DontSave;
    default:
      return SaveAnswer::Cancel;
  }
}

BOOL CSaveChangesDialog::onInitDialog() {
  SendDlgItemMessageW(hwnd(), IDC_SAVE_CHANGES_ICON, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(32515))), 0);  // IDI_WARNING
  HWND text = item(kQuestionText);
  const std::wstring question = ui::formatText(IDS_SAVE_CHANGES, document_);
  SetWindowTextW(text, question.c_str());
  fitText(text);
  MessageBeep(MB_ICONWARNING);
  return TRUE;
}

void CSaveChangesDialog::fitText(HWND text) {
  RECT shown{};
  GetWindowRect(text, &shown);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&shown), 2);
  const int length = GetWindowTextLengthW(text);
  // Reads the text back with room for the terminator, then trims that terminator off.
  std::wstring question(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(text, question.data(), length + 1);
  question.resize(static_cast<std::size_t>(length));
  HDC dc = GetDC(text);
  // Measures with the control's own font, so the height matches what the static control will draw.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
  RECT needed{0, 0, shown.right - shown.left, 0};
  // DT_CALCRECT only computes needed.bottom at the control's fixed width, wrapping words as an
  // edit control does.
  DrawTextW(dc, question.c_str(), length, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  const int grow = needed.bottom - (shown.bottom - shown.top);
  // The text is never shrunk.
  if (grow <= 0) return;
  SetWindowPos(text, nullptr, 0, 0, shown.right - shown.left, needed.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int id : {IDYES, IDNO, IDCANCEL}) {
    RECT r{};
    GetWindowRect(item(id), &r);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(item(id), nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT window{};
  GetWindowRect(hwnd(), &window);
  // Moving the top up by half the growth keeps the window centred: a growth of 20 moves it up 10
  // and makes it 20 taller.
  SetWindowPos(hwnd(), nullptr, window.left, window.top - grow / 2, window.right - window.left,
               window.bottom - window.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CSaveChangesDialog::onCommand(UINT code, int id) {
  // Only Yes and No end the dialog here; any other command goes to the base dialog because false
  // is returned.
  if (code == BN_CLICKED && (id == IDYES || id == IDNO)) {
    endDialog(id);
    return true;
  }
  return false;
}

}  // namespace kve
