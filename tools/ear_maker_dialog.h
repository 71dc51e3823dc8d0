// "Orv's Ear Maker": turns the current item into the ear of a character.
#pragma once

#include "dialog.h"
#include "item_record.h"

namespace kve {

class CEarMakerDialog : public ui::Dialog {
 public:
  explicit CEarMakerDialog(ItemRecord& item);

 protected:
  bool onHelp(const HELPINFO& info) override;  // F1: the tool's own topic
  BOOL onInitDialog() override;
  void onOK() override;

 private:
  ItemRecord& item_;
};

}  // namespace kve
