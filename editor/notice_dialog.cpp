/*
 * Builds the new users' notice from dialog resource IDD_NOTICE and gives it its small icon when it
 * opens.
 */
#include "notice_dialog.h"

#include "resource.h"

namespace kve {

CNoticeDialog::CNoticeDialog() : Dialog(IDD_NOTICE) {}

BOOL CNoticeDialog::onInitDialog() {
  // The icon is loaded at the system's small-icon size.
  HICON icon = static_cast<HICON>(LoadImageA(instance(), MAKEINTRESOURCEA(IDI_NOTICE), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  setIcon(icon, false);
  return TRUE;
}

}  // namespace kve
