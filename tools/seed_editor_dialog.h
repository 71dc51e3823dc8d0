// "Item Seed Editor": the three numbers of the current item that the main
// form does not show (seed, createInfo, baseItem), as signed numbers.
#pragma once

#include "dialog.h"
#include "item_record.h"

namespace kve {

class CSeedEditorDialog : public ui::Dialog {
 public:
  explicit CSeedEditorDialog(ItemRecord& item);

 protected:
  bool onHelp(const HELPINFO& info) override;  // F1: the tool's own topic
  BOOL onInitDialog() override;
  void onOK() override;

 private:
  ItemRecord& item_;
};

}  // namespace kve
