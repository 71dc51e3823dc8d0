// The question asked before unsaved work would be dropped: "Save changes to
// hero.KVC?" with Save, Don't Save and Cancel.
#pragma once

#include <windows.h>

#include <string>

#include "dialog.h"

namespace kve {

enum class SaveAnswer { Save, DontSave, Cancel };

class CSaveChangesDialog : public ui::Dialog {
 public:
  // `document`: the name the question gives (a file name, wide, any script).
  explicit CSaveChangesDialog(std::wstring document);

  // Asks, owned by `owner`; closing the question is Cancel.
  SaveAnswer ask(HWND owner);

 protected:
  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;

 private:
  // Makes the question's text as tall as it needs and moves the buttons below it.
  void fitText(HWND text);

  std::wstring document_;
};

}  // namespace kve
