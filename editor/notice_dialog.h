// The notice for new users (dialog 141): three paragraphs, closed from its
// title bar or with Enter or Esc.
#pragma once

#include "dialog.h"

namespace kve {

class CNoticeDialog : public ui::Dialog {
 public:
  CNoticeDialog();

 protected:
  BOOL onInitDialog() override;
};

}  // namespace kve
