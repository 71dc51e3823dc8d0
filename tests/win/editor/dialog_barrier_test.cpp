// A handler that throws ends its message at the dialog procedure: the user is
// told, and the program and its dialog go on.
#include <new>
#include <stdexcept>

#include "dialog.h"
#include "editor_fixture.h"
#include "message.h"
#include "resource.h"

namespace test {
namespace {

class ThrowingDialog : public ui::Dialog {
 public:
  explicit ThrowingDialog(bool outOfMemory) : Dialog(IDD_ABOUTBOX), outOfMemory_(outOfMemory) {}

 protected:
  BOOL onInitDialog() override {
    if (outOfMemory_) throw std::bad_alloc();
    throw std::runtime_error("broken");
  }

 private:
  bool outOfMemory_;
};

TEST(DialogBarrier, AThrowingHandlerIsReportedAndTheDialogGoesOn) {
  struct Case { bool outOfMemory; const char* message; };
  for (const Case& c : {Case{true, "The command stopped: there is not enough memory."},
                        Case{false, "The command stopped: an unexpected error."}}) {
    DialogAnswerer answers({{}, {"", IDCANCEL}});
    ThrowingDialog dialog(c.outOfMemory);
    EXPECT_EQ(dialog.doModal(nullptr), IDCANCEL);
    ASSERT_EQ(answers.seen().size(), 2u);
    EXPECT_EQ(answers.seen()[0].text, c.message);
    EXPECT_EQ(answers.seen()[0].title, "Orv's Quorvale Item Editor");
  }
}

}  // namespace
}  // namespace test
