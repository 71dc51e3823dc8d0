// Refresh does only the work it needs: every edit is set at most once, every
// list selected at most once, and a control that already shows its field is
// left alone. Counted on the messages that reach the form's windows.
#include <map>

#include "editor_fixture.h"
#include "item_lists.h"
#include "resource.h"

namespace test {
namespace {

using kve::Field;

constexpr int kEdits[] = {
    IDC_IDENTIFIED_NAME, IDC_UNIDENTIFIED_NAME, IDC_UNIDENTIFIED_PRICE, IDC_IDENTIFIED_PRICE,
    IDC_MIN_DAMAGE, IDC_MAX_DAMAGE, IDC_ARMOR, IDC_DAMAGE_BONUS, IDC_TO_HIT_BONUS, IDC_ARMOR_BONUS,
    IDC_CURRENT_CHARGES, IDC_MAX_CHARGES, IDC_CURRENT_DURABILITY, IDC_MAX_DURABILITY,
    IDC_STRENGTH_BONUS, IDC_MAGIC_BONUS, IDC_DEXTERITY_BONUS, IDC_VITALITY_BONUS,
    IDC_RESIST_FIRE, IDC_RESIST_LIGHTNING, IDC_RESIST_MAGIC, IDC_MANA_BONUS, IDC_LIFE_BONUS,
    IDC_EXTRA_DAMAGE, IDC_SPELL_BONUS, IDC_LIGHT_BONUS, IDC_MIN_FIRE_DAMAGE, IDC_MAX_FIRE_DAMAGE,
    IDC_MIN_LIGHTNING_DAMAGE, IDC_MAX_LIGHTNING_DAMAGE,
};

// Counts WM_SETTEXT and CB_SETCURSEL by the window they reach, while it lives.
class ChangeCounter {
 public:
  ChangeCounter() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, onSent, nullptr, GetCurrentThreadId());
  }
  ~ChangeCounter() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  ChangeCounter(const ChangeCounter&) = delete;
  ChangeCounter& operator=(const ChangeCounter&) = delete;

  int texts(HWND h) const { return count(texts_, h); }
  int selections(HWND h) const { return count(selections_, h); }

 private:
  static int count(const std::map<HWND, int>& m, HWND h) {
    const auto at = m.find(h);
    return at == m.end() ? 0 : at->second;
  }
  static LRESULT CALLBACK onSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) {
      const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
      if (m->message == WM_SETTEXT) ++current_->texts_[m->hwnd];
      if (m->message == CB_SETCURSEL) ++current_->selections_[m->hwnd];
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline ChangeCounter* current_ = nullptr;
  HHOOK hook_ = nullptr;
  std::map<HWND, int> texts_, selections_;
};

class RefreshTest : public EditorTest {
 protected:
  // An item in which every field the form shows differs from the zero item
  // and from the first list entries. Names are plain words.
  static kve::ItemRecord everyFieldSet() {
    kve::ItemRecord r = patternRecord(7);
    r.setName(Field::identifiedName, "Heart of the bench");
    r.setName(Field::unidentifiedName, "Plain ring");
    for (const kve::ItemList* list : kve::kItemLists) kve::chooseEntry(r, *list, 1);
    return r;
  }

  // What one Refresh changed: how many texts went to each edit and to the
  // form's caption, how many selections to each list.
  struct Changes {
    std::map<int, int> texts, selections;
    int captions = 0;
  };
  Changes refresh() {
    ChangeCounter counter;
    command(ID_FILE_REFRESH);
    Changes c;
    for (int id : kEdits) c.texts[id] = counter.texts(control(id));
    for (const kve::ItemList* list : kve::kItemLists)
      c.selections[listControl(*list)] = counter.selections(control(listControl(*list)));
    c.captions = counter.texts(form());
    return c;
  }
};

TEST_F(RefreshTest, ANewItemSetsEveryControlOnceAndTheSameItemSetsNothing) {
  state_.item = everyFieldSet();
  const Changes first = refresh();
  for (int id : kEdits) EXPECT_EQ(first.texts.at(id), 1) << "edit " << id;
  for (const kve::ItemList* list : kve::kItemLists)
    EXPECT_EQ(first.selections.at(listControl(*list)), 1) << list->label() << " " << listControl(*list);
  EXPECT_EQ(first.captions, 1);
  EXPECT_EQ(title(), "Orv's Quorvale Item Editor - *Heart of the bench");
  EXPECT_EQ(shown(IDC_GRAPHIC), kve::lists::graphic.texts[1]);

  const Changes again = refresh();
  for (int id : kEdits) EXPECT_EQ(again.texts.at(id), 0) << "edit " << id;
  for (const kve::ItemList* list : kve::kItemLists) EXPECT_EQ(again.selections.at(listControl(*list)), 0) << list->label();
  EXPECT_EQ(again.captions, 0);
  EXPECT_EQ(state_.item, everyFieldSet()) << "showing never changes the item";
}

struct OneChange {
  const char* what;
  void (*change)(kve::ItemRecord&);
  int edit;    // the one edit that must be set, 0 for none
  int list;    // the one list that must be selected, 0 for none
  bool caption;
  const char* shownAfter;  // what the changed control shows then
};

TEST_F(RefreshTest, OnlyTheControlsWhoseTextOrEntryChangesAreTouched) {
  const OneChange cases[] = {
      {"a number", [](kve::ItemRecord& r) { r.setSignedValue(Field::armor, 41); }, IDC_ARMOR, 0, false, "41"},
      {"a bonus in whole units", [](kve::ItemRecord& r) { r.setSignedValue(Field::lifeBonus, 3 * 64); },
       IDC_LIFE_BONUS, 0, false, "3"},
      {"the unidentified name", [](kve::ItemRecord& r) { r.setName(Field::unidentifiedName, "Dull ring"); },
       IDC_UNIDENTIFIED_NAME, 0, false, "Dull ring"},
      {"the identified name, which is the caption",
       [](kve::ItemRecord& r) { r.setName(Field::identifiedName, "Heart of the lead"); }, IDC_IDENTIFIED_NAME, 0,
       true, "Heart of the lead"},
      {"a list entry", [](kve::ItemRecord& r) { kve::chooseEntry(r, kve::lists::quality, 2); }, 0, IDC_QUALITY,
       false, "02 - Unique"},
      {"a picture no entry carries: the list names it by an entry of its own",
       [](kve::ItemRecord& r) { r.setSignedValue(Field::graphic, 300); }, 0, IDC_GRAPHIC, false,
       "12C - (not in this list)"},
      {"a prefix no entry carries: the list names it too",
       [](kve::ItemRecord& r) { r.setSignedValue(Field::prefix, 0x0C); }, 0, IDC_PREFIX, false,
       "0C - (not in this list)"},
      // Nothing to do: the form shows the same as before.
      {"a bonus that shows the same number", [](kve::ItemRecord& r) { r.setSignedValue(Field::manaBonus, 64 + 5); },
       0, 0, false, nullptr},
  };
  kve::ItemRecord base = everyFieldSet();
  base.setSignedValue(Field::manaBonus, 64);
  for (const auto& c : cases) {
    state_.item = base;
    command(ID_FILE_REFRESH);
    c.change(state_.item);
    const Changes changes = refresh();
    for (int id : kEdits) EXPECT_EQ(changes.texts.at(id), id == c.edit ? 1 : 0) << c.what << ": edit " << id;
    for (const kve::ItemList* list : kve::kItemLists)
      EXPECT_EQ(changes.selections.at(listControl(*list)), listControl(*list) == c.list ? 1 : 0)
          << c.what << ": " << list->label() << " " << listControl(*list);
    EXPECT_EQ(changes.captions, c.caption ? 1 : 0) << c.what;
    if (c.edit) {
      EXPECT_EQ(text(c.edit), c.shownAfter) << c.what;
    }
    if (c.list) {
      EXPECT_EQ(shown(c.list), c.shownAfter) << c.what;
    }
  }
}

TEST_F(RefreshTest, AnEditIsComparedByItsTextNotByTheNumberItReads) {
  // "007" reads as 7, the value the item holds, yet Refresh shows the item as
  // the form writes it.
  command(ID_FILE_REFRESH);
  setText(IDC_MIN_DAMAGE, "007");
  ASSERT_EQ(state_.item.signedValue(Field::minDamage), 7);
  const Changes changes = refresh();
  EXPECT_EQ(changes.texts.at(IDC_MIN_DAMAGE), 1);
  EXPECT_EQ(text(IDC_MIN_DAMAGE), "7");
  EXPECT_EQ(changes.texts.at(IDC_MAX_DAMAGE), 0);
}

}  // namespace
}  // namespace test
