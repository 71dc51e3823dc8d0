// The main form, made modeless on a fresh state of its own, for running the
// tool commands as the menu does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_state.h"
#include "item_editor_dialog.h"
#include "modal_driver.h"

namespace test {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<kve::CItemEditorDialog>(state_);
    ASSERT_NE(form_->create(nullptr), nullptr);
  }
  void TearDown() override { form_->destroy(); }

  // Runs a menu command of the form and hands the dialog it opens to `script`.
  Seen runCommand(int id, const std::function<void(HWND)>& script) {
    return driveModal([&] { SendMessageA(form_->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }, script);
  }
  std::string formText(int id) const { return text(form_->hwnd(), id); }
  std::string formTitle() const { return form_->title(); }

  kve::EditorState state_;
  std::unique_ptr<kve::CItemEditorDialog> form_;
};

// A record whose every byte differs from its neighbours, so a write to the
// wrong place shows. Life and mana bonuses are multiples of 64 so that the
// form's Refresh has nothing to round.
inline kve::ItemRecord patternedRecord() {
  kve::ItemRecord r;
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) r.bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  r.setSignedValue(kve::Field::lifeBonus, 64 * 3);
  r.setSignedValue(kve::Field::manaBonus, -64 * 5);
  return r;
}

// The offsets where two records differ, for readable failures.
inline std::string differences(const kve::ItemRecord& a, const kve::ItemRecord& b) {
  std::string out;
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i) {
    if (a.bytes()[i] != b.bytes()[i]) out += std::to_string(i) + " ";
  }
  return out;
}

}  // namespace test
