// "Custom Unique Item": makes the current item a unique of the user's choice,
// created as one of ten item kinds.
#pragma once

#include "dialog.h"
#include "item_record.h"

namespace kve {

class CCustomUniqueDialog : public ui::Dialog {
 public:
  explicit CCustomUniqueDialog(ItemRecord& item);

  void OnSelChangeUnique();

 protected:
  bool onHelp(const HELPINFO& info) override;  // F1: the tool's own topic
  BOOL onInitDialog() override;
  bool onCommand(UINT code, int id) override;
  void onOK() override;

 private:
  void enableOk();

  ItemRecord& item_;
};

}  // namespace kve
