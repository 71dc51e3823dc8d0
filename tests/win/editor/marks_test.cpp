// The marks beside the form's fields: each finding of the item check shows
// the mark of its field, with the finding's sentence as the mark's tooltip;
// the mark follows every change at once (typing, a list choice, Refresh,
// Undo) and goes when the field is mended.
#include "editor_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "item_check.h"
#include "item_lists.h"
#include "real_input.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

// shownMarks reports ids in this order, so an expected vector of several ids must follow it. The
// last test expects every one of these to be shown at once.
constexpr int kMarks[] = {
    IDC_IDENTIFIED_NAME_MARK, IDC_UNIDENTIFIED_NAME_MARK, IDC_QUALITY_MARK,         IDC_PLACE_MARK,
    IDC_DISPLAY_MARK,         IDC_IDENTIFIED_MARK,        IDC_PREFIX_MARK,          IDC_SUFFIX_MARK,
    IDC_MIN_DAMAGE_MARK,      IDC_CURRENT_CHARGES_MARK,   IDC_CURRENT_DURABILITY_MARK, IDC_MIN_FIRE_DAMAGE_MARK,
    IDC_MIN_LIGHTNING_DAMAGE_MARK, IDC_GRAPHIC_MARK,      IDC_SPELL_MARK,           IDC_MAGIC_TYPE_MARK,
    IDC_UNIQUE_ITEM_MARK,     IDC_ABILITY_FLAGS0_MARK,    IDC_ABILITY_FLAGS1_MARK,  IDC_ABILITY_FLAGS2_MARK,
    IDC_ABILITY_FLAGS3_MARK,
};

// An item with nothing amiss; each case puts one thing amiss into it.
kve::ItemRecord sound() {
  // Every pair the check compares is in order here: durability is 30 of 40 and damage 2 to 10.
  // Charges, fire and lightning keep what a new record holds. Each case then pushes one side past
  // the other, for example durability 50 against 40.
  kve::ItemRecord r;
  r.setName(Field::identifiedName, "Long Sword");
  r.setName(Field::unidentifiedName, "Sword");
  r.setValue(Field::prefix, 0xFF);
  r.setValue(Field::suffix, 0xFF);
  r.setValue(Field::graphic, 0x3C);
  r.setSignedValue(Field::minDamage, 2);
  r.setSignedValue(Field::maxDamage, 10);
  r.setSignedValue(Field::currentDurability, 30);
  r.setSignedValue(Field::maxDurability, 40);
  return r;
}

// The using-declarations make pick, setText and type public. A case's mend reaches them through a
// Marks& parameter rather than through the test's own this, and protected access would not be
// granted that way.
class Marks : public EditorTest {
 public:
  // What a case's mend does, as the player does it.
  using EditorTest::pick;
  using EditorTest::setText;
  using EditorTest::type;

 protected:
  // Reads the WS_VISIBLE bit of the mark's own style rather than calling IsWindowVisible, which
  // also needs every parent to be visible. The answer therefore holds whether or not the form
  // itself is on screen.
  bool isShown(int mark) const { return (GetWindowLongW(control(mark), GWL_STYLE) & WS_VISIBLE) != 0; }

  // The marks shown, by id.
  std::vector<int> shownMarks() const {
    // An empty vector means no mark is visible.
    std::vector<int> out;
    for (int mark : kMarks)
      if (isShown(mark)) out.push_back(mark);
    return out;
  }

  // The form's tooltip window, if it has one.
  HWND tooltipWindow() const {
    // Tooltip windows are top-level, so every child of the desktop is walked and matched by class
    // name and by having the form as owner. The last match is kept; nullptr means none was found.
    HWND tips = nullptr;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[64] = {};
      GetClassNameA(w, cls, sizeof cls);
      if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == form()) tips = w;
    }
    return tips;
  }

  // The text of the mark's tooltip, read from the form's tooltip window.
  std::string tooltipOf(int mark) const {
    HWND tips = tooltipWindow();
    // Without a tooltip window the result is a text that no expected sentence equals, so the
    // comparison fails and prints the reason.
    if (!tips) return "(the form has no tooltip)";
    wchar_t text[1024] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = form();
    // The tool is looked up by the form and by the mark's window handle as its id. A mark without
    // a tool leaves text zeroed, and the result is empty.
    ti.uId = reinterpret_cast<UINT_PTR>(control(mark));
    ti.lpszText = text;
    // wParam gives the size of the buffer in characters.
    SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    return utf8(text);
  }
};

// One finding: how sound() is put amiss, the mark that must then be the only one shown, and the
// exact sentence expected both from markText and from the tooltip. The mend is the player's action
// that clears it.
struct MarkCase {
  const char* what;
  std::function<void(kve::ItemRecord&)> amiss;  // before the item is shown
  int mark;
  std::string sentence;
  std::function<void(Marks&)> mend;  // what the player does
};

TEST_F(Marks, EachFindingIsMarkedBesideItsFieldAndTheMarkGoesWhenItIsMended) {
  // Each amiss value is measured against sound(). A minimum over its maximum is mended either by
  // raising the maximum (damage to 12, fire to 9) or by lowering the minimum (charges and
  // lightning to 0). The list cases pick an entry that does carry a value.
  const std::vector<MarkCase> cases = {
      {"current durability above its maximum, mended by typing a new maximum",
       [](kve::ItemRecord& r) { r.setSignedValue(Field::currentDurability, 50); }, IDC_CURRENT_DURABILITY_MARK,
       "Current Durability: 50 is above Maximum Durability: 40.",
       [](Marks& t) {
         // Emptying the field first keeps the typed keys from joining the 40 already shown. The
         // value then passes through 0 and 6 before it reaches 60, which is no longer below 50.
         t.setText(IDC_MAX_DURABILITY, "");
         t.type(IDC_MAX_DURABILITY, "60");
       }},
      {"current charges above their maximum, mended by typing fewer",
       [](kve::ItemRecord& r) { r.setSignedValue(Field::currentCharges, 3); }, IDC_CURRENT_CHARGES_MARK,
       "Current Charges: 3 is above Maximum Charges: 0.", [](Marks& t) { t.setText(IDC_CURRENT_CHARGES, "0"); }},
      {"a minimum damage above its maximum", [](kve::ItemRecord& r) { r.setSignedValue(Field::minDamage, 12); },
       IDC_MIN_DAMAGE_MARK, "Minimum Damage: 12 is above Maximum Damage: 10.",
       [](Marks& t) { t.setText(IDC_MAX_DAMAGE, "12"); }},
      {"fire damage", [](kve::ItemRecord& r) { r.setSignedValue(Field::minFireDamage, 4); },
       IDC_MIN_FIRE_DAMAGE_MARK, "Min.Fire Damage: 4 is above Max. Fire Damage: 0.",
       [](Marks& t) { t.setText(IDC_MAX_FIRE_DAMAGE, "9"); }},
      {"lightning damage", [](kve::ItemRecord& r) { r.setSignedValue(Field::minLightningDamage, 4); },
       IDC_MIN_LIGHTNING_DAMAGE_MARK, "Min. Lit. Damage: 4 is above Max. Lit. Damage: 0.",
       [](Marks& t) { t.setText(IDC_MIN_LIGHTNING_DAMAGE, "0"); }},
      {"an identified name without its zero, mended by typing a name",
       [](kve::ItemRecord& r) { std::fill_n(r.bytesOf(Field::identifiedName).begin(), 64, 'W'); },
       IDC_IDENTIFIED_NAME_MARK, "Identified Name: 64 characters fill its 64 bytes, with no terminating zero.",
       [](Marks& t) { t.setText(IDC_IDENTIFIED_NAME, "Long Sword"); }},
      {"an unidentified name without its zero",
       [](kve::ItemRecord& r) { std::fill_n(r.bytesOf(Field::unidentifiedName).begin(), 64, 'u'); },
       IDC_UNIDENTIFIED_NAME_MARK, "Unidentified Name: 64 characters fill its 64 bytes, with no terminating zero.",
       [](Marks& t) { t.setText(IDC_UNIDENTIFIED_NAME, "Sword"); }},
      {"a suffix no entry carries, mended by choosing one",
       [](kve::ItemRecord& r) { r.setValue(Field::suffix, 0x0C); }, IDC_SUFFIX_MARK,
       "Suffix: 0C is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_SUFFIX, 4); }},
      {"a prefix", [](kve::ItemRecord& r) { r.setValue(Field::prefix, 0x11); }, IDC_PREFIX_MARK,
       "Prefix: 11 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_PREFIX, 20); }},
      {"a colour", [](kve::ItemRecord& r) { r.setValue(Field::quality, 7); }, IDC_QUALITY_MARK,
       "Display Color: 07 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_QUALITY, 1); }},
      {"a place", [](kve::ItemRecord& r) { r.setValue(Field::place, 9); }, IDC_PLACE_MARK,
       "Item Place: 09 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_PLACE, 1); }},
      {"a display", [](kve::ItemRecord& r) { r.setValue(Field::display, 6); }, IDC_DISPLAY_MARK,
       "Item Display: 06 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_DISPLAY, 1); }},
      {"identified", [](kve::ItemRecord& r) { r.setValue(Field::identified, 2); }, IDC_IDENTIFIED_MARK,
       "Identified: 02 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_IDENTIFIED, 1); }},
      {"a picture past the library", [](kve::ItemRecord& r) { r.setValue(Field::graphic, 300); }, IDC_GRAPHIC_MARK,
       "Graphic: 12C (300) is past the picture library, whose 227 pictures are 00 to E2 (0 to 226).",
       [](Marks& t) { t.pick(IDC_GRAPHIC, 0x3C); }},
      {"a spell", [](kve::ItemRecord& r) { r.setValue(Field::spell, 0x34); }, IDC_SPELL_MARK,
       "Spell: 34 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_SPELL, 2); }},
      {"a magic type", [](kve::ItemRecord& r) { r.setValue(Field::magicType, 0x29); }, IDC_MAGIC_TYPE_MARK,
       "Magic Type: 29 is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_MAGIC_TYPE, 0); }},
      {"a unique", [](kve::ItemRecord& r) { r.setValue(Field::uniqueItem, 110); }, IDC_UNIQUE_ITEM_MARK,
       "Unique Item: 6E is carried by no entry of the list.", [](Marks& t) { t.pick(IDC_UNIQUE_ITEM, 109); }},
      {"the first ability byte", [](kve::ItemRecord& r) { r.setU8(216, 0x03); }, IDC_ABILITY_FLAGS0_MARK,
       "Abilities: 03 is carried by no entry of the first list.", [](Marks& t) { t.pick(IDC_ABILITY_FLAGS0, 0); }},
      {"the second", [](kve::ItemRecord& r) { r.setU8(217, 0x03); }, IDC_ABILITY_FLAGS1_MARK,
       "Abilities: 03 is carried by no entry of the second list.", [](Marks& t) { t.pick(IDC_ABILITY_FLAGS1, 1); }},
      {"the third", [](kve::ItemRecord& r) { r.setU8(218, 0x03); }, IDC_ABILITY_FLAGS2_MARK,
       "Abilities: 03 is carried by no entry of the third list.", [](Marks& t) { t.pick(IDC_ABILITY_FLAGS2, 2); }},
      {"the fourth", [](kve::ItemRecord& r) { r.setU8(219, 0x03); }, IDC_ABILITY_FLAGS3_MARK,
       "Abilities: 03 is carried by no entry of the fourth list.", [](Marks& t) { t.pick(IDC_ABILITY_FLAGS3, 8); }},
  };
  // Each case starts from sound() and a Refresh. The ASSERT stops the whole test if a mark is
  // already shown, because every later expectation would then test nothing.
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    state_.item = sound();
    command(ID_FILE_REFRESH);
    ASSERT_EQ(shownMarks(), std::vector<int>{}) << "a sound item has no mark";
    // The record is changed behind the form, so only the next Refresh brings the finding onto the
    // screen.
    c.amiss(state_.item);
    command(ID_FILE_REFRESH);
    EXPECT_EQ(shownMarks(), std::vector<int>{c.mark});
    EXPECT_EQ(form_->markText(c.mark), c.sentence);
    EXPECT_EQ(tooltipOf(c.mark), c.sentence);
    // Copied before the mend: the copy proves that the mend changed the item, and it is the state
    // that Undo must return to.
    const kve::ItemRecord amiss = state_.item;
    c.mend(*this);
    EXPECT_NE(state_.item, amiss) << "the mend changed nothing";
    EXPECT_EQ(shownMarks(), std::vector<int>{}) << "mended";
    EXPECT_EQ(form_->markText(c.mark), "");
    // Undo brings the finding back, and its mark.
    while (state_.item != amiss && state_.history.canUndo()) command(ID_EDIT_UNDO);
    EXPECT_EQ(state_.item, amiss);
    EXPECT_EQ(shownMarks(), std::vector<int>{c.mark}) << "after Undo";
  }
}

// A mark follows each key: its sentence says the value now typed.
TEST_F(Marks, AMarkFollowsEveryKey) {
  // Current durability is typed against the maximum of 40 from sound(). "4" gives no mark; "41"
  // and "415" give a mark whose sentence names each value in turn. Two backspaces bring the text
  // back to "4", and the mark goes.
  state_.item = sound();
  command(ID_FILE_REFRESH);
  setText(IDC_CURRENT_DURABILITY, "");
  type(IDC_CURRENT_DURABILITY, "4");
  EXPECT_EQ(shownMarks(), std::vector<int>{});
  type(IDC_CURRENT_DURABILITY, "1");
  EXPECT_EQ(form_->markText(IDC_CURRENT_DURABILITY_MARK), "Current Durability: 41 is above Maximum Durability: 40.");
  type(IDC_CURRENT_DURABILITY, "5");
  EXPECT_EQ(form_->markText(IDC_CURRENT_DURABILITY_MARK), "Current Durability: 415 is above Maximum Durability: 40.");
  EXPECT_EQ(tooltipOf(IDC_CURRENT_DURABILITY_MARK), "Current Durability: 415 is above Maximum Durability: 40.");
  type(IDC_CURRENT_DURABILITY, "\b\b");
  EXPECT_EQ(shownMarks(), std::vector<int>{});
}

// A mark's sentence appears where a player looks for it: under the real
// mouse resting on the mark, and goes when the mouse leaves.
TEST_F(Marks, TheSentenceShowsWhileTheMouseRestsOnTheMark) {
  state_.item = sound();
  // Durability 50 against 40 makes one mark for the mouse to rest on.
  state_.item.setSignedValue(Field::currentDurability, 50);
  command(ID_FILE_REFRESH);
  ASSERT_TRUE(isShown(IDC_CURRENT_DURABILITY_MARK));
  HWND tips = tooltipWindow();
  ASSERT_NE(tips, nullptr);
  // The form is shown and brought forward so that the real mouse reaches its windows and the
  // tooltip can appear.
  ShowWindow(form(), SW_SHOW);
  SetForegroundWindow(form());
  pump(100);
  RECT away{};
  GetWindowRect(control(IDC_IDENTIFIED_NAME), &away);
  // The mouse first rests on another field, so the move onto the mark is a fresh arrival. The 4000
  // ms leaves room for the tooltip's delay.
  mouseTo({away.left + 2, away.top + 2});
  pump(100);
  mouseTo(centreOf(control(IDC_CURRENT_DURABILITY_MARK)));
  EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(tips) != FALSE; }, 4000)) << "no tooltip under the mouse";
  mouseTo({away.left + 2, away.top + 2});
  EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(tips) == FALSE; }, 4000)) << "the tooltip stays";
}

// Every mark stands to the right of its own field, on its row, and only
// while there is something to say; a new item (New) has none.
TEST_F(Marks, EveryMarkStandsBesideItsFieldAndNewClearsThemAll) {
  kve::ItemRecord r;
  // Besides the lists and names, each minimum set to 5 over a maximum of 1 adds a finding to one
  // of the five compared pairs. Every field in kMarks then has a finding.
  r.bytes().fill(0xEE);  // every list off its entries, names without a zero
  r.setSignedValue(Field::minDamage, 5);
  r.setSignedValue(Field::currentCharges, 5);
  r.setSignedValue(Field::currentDurability, 5);
  r.setSignedValue(Field::minFireDamage, 5);
  r.setSignedValue(Field::minLightningDamage, 5);
  for (Field f : {Field::maxDamage, Field::maxCharges, Field::maxDurability, Field::maxFireDamage,
                  Field::maxLightningDamage})
    r.setSignedValue(f, 1);
  state_.item = r;
  command(ID_FILE_REFRESH);
  EXPECT_EQ(shownMarks().size(), std::size(kMarks)) << "every field that can have a finding has one";
  // Fields with markId 0 have no mark. For the rest, measured in screen pixels, the mark begins at
  // or after the field's right edge and less than 10 pixels past it. The two rectangles overlap
  // vertically, which keeps the mark on the field's row.
  for (const kve::FormField& f : kve::kFormFields) {
    if (!f.markId) continue;
    SCOPED_TRACE(f.markId);
    RECT field{}, mark{};
    GetWindowRect(control(f.controlId), &field);
    GetWindowRect(control(f.markId), &mark);
    EXPECT_GE(mark.left, field.right) << "right of its field";
    EXPECT_LT(mark.left - field.right, 10) << "close beside it";
    EXPECT_GT(mark.bottom, field.top);
    EXPECT_LT(mark.top, field.bottom);
    // Eight bytes hold a lone "!", while any longer text, even cut to seven characters, still
    // differs from it.
    char text[8] = {};
    GetWindowTextA(control(f.markId), text, sizeof text);
    EXPECT_STREQ(text, "!");
  }
  // New must hide every mark shown above, not only the one changed last.
  command(ID_FILE_NEW);
  EXPECT_EQ(shownMarks(), std::vector<int>{}) << "a new item is empty: nothing to find";
}

}  // namespace
}  // namespace test
