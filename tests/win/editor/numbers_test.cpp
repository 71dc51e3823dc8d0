// Every number edit of the form is read by one rule, the same on Windows and
// under Wine, whatever was read before: blanks skipped, an optional minus,
// digits; no number, or one outside the signed 32-bit range, reads as 0.
#include <climits>
#include <string>

#include "editor_fixture.h"
#include "resource.h"
#include "number.h"

namespace test {
namespace {

using kve::Field;

struct NumberText {
  const char* text;
  std::int32_t value;
};

constexpr NumberText kNumberTexts[] = {
    {"2147483647", INT_MAX},
    {"-2147483647", -INT_MAX},
    {"-2147483648", INT_MIN},
    {"2147483648", 0},
    {"-2147483649", 0},
    {"99999999999", 0},
    {"00000000002147483647", INT_MAX},
    {"007", 7},
    {"  12", 12},
    {"\t12", 12},
    {"12abc", 12},
    {"12 34", 12},
    {"-0", 0},
    {"", 0},
    {"-", 0},
    {"abc", 0},
    {"+5", 0},
    {"- 5", 0},
};

TEST(EditNumber, ReadsTheDocumentedRule) {
  for (const auto& c : kNumberTexts) EXPECT_EQ(ui::editNumberOrZero(c.text), c.value) << '"' << c.text << '"';
  EXPECT_FALSE(ui::editNumber("2147483648").has_value());
  EXPECT_FALSE(ui::editNumber("").has_value());
  EXPECT_EQ(ui::editNumber("0"), 0);
}

// Each text goes into "Dexterity Bonus:" once on its own and once right after
// an out-of-range number went into "Armor Bonus(%):".
TEST_F(EditorTest, NumberEditsReadTheSameAfterAnOverflowElsewhere) {
  for (const char* before : {static_cast<const char*>(nullptr), "99999999999", "-99999999999"}) {
    for (const auto& c : kNumberTexts) {
      command(ID_FILE_NEW);
      if (before) {
        setText(IDC_ARMOR_BONUS, before);
        EXPECT_EQ(state_.item.signedValue(Field::armorBonus), 0) << before;
      }
      setText(IDC_DEXTERITY_BONUS, c.text);
      EXPECT_EQ(state_.item.signedValue(Field::dexterityBonus), c.value)
          << '"' << c.text << "\" after " << (before ? before : "nothing");
    }
  }
}

// Typed key by key, the field follows the text; a number that grows out of
// range reads as 0, and the next edit starts afresh.
TEST_F(EditorTest, TypingPastTheRangeStoresZeroAndLeavesOtherEditsAlone) {
  type(IDC_ARMOR_BONUS, "99999999999");
  EXPECT_EQ(state_.item.signedValue(Field::armorBonus), 0);
  type(IDC_DEXTERITY_BONUS, "2147483647");
  EXPECT_EQ(state_.item.signedValue(Field::dexterityBonus), INT_MAX);
  type(IDC_RESIST_MAGIC, "-2147483648");
  EXPECT_EQ(state_.item.signedValue(Field::resistMagic), INT_MIN);
}

}  // namespace
}  // namespace test
