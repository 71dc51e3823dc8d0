#include "form_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tool_lists.h"

namespace kve {
namespace {

// The entry a list shows for a stored value, as its text: the list's own
// entry, or the one that names a value no entry carries.
std::string entryText(const ItemList& list, std::uint32_t value) {
  const EntryShown shown = entryForValue(list, value);
  return shown.kind == EntryShown::Entry ? std::string(list.texts[shown.position]) : unlistedEntryText(value);
}

// Whether two stored values are shown by the same entry.
bool sameEntry(const ItemList& list, std::uint32_t a, std::uint32_t b) {
  const EntryShown x = entryForValue(list, a);
  return x == entryForValue(list, b) && (x.kind == EntryShown::Entry || a == b);
}

}  // namespace

// The lists whose window procedure is the watch, of every form of the
// thread: a list's own procedure is replaced while it waits, and the list
// looked up here. A window subclassed through the common controls, or given
// a property, would cost Wine a call to its server for every message the
// window gets, each paint included.
std::vector<FormLists::List*> FormLists::watched_;

FormLists::~FormLists() {
  for (List& l : lists_) unwatch(l);
  std::erase_if(watched_, [this](const List* l) { return l->owner == this; });
}

void FormLists::start(HWND form, const ItemRecord& item) {
  opening_ = true;
  std::size_t k = 0;
  for (const FormField& f : kFormFields) {
    if (f.kind != FormField::List) continue;
    List& l = lists_[k++];
    unwatch(l);
    l = List{this, GetDlgItem(form, f.controlId), f.list, storedValue(item, *f.list), false, {}};
    showAlone(l);
    l.wide = IsWindowUnicode(l.box) != FALSE;
    const auto watcher = reinterpret_cast<LONG_PTR>(watch);
    l.original = reinterpret_cast<WNDPROC>(l.wide ? SetWindowLongPtrW(l.box, GWLP_WNDPROC, watcher)
                                                  : SetWindowLongPtrA(l.box, GWLP_WNDPROC, watcher));
    if (l.original) {
      watched_.push_back(&l);
    } else {
      l.full = true;
      fill(l);
    }
  }
}

void FormLists::show(const FormField& f, const ItemRecord& item) {
  for (List& l : lists_) {
    if (l.list != f.list || !l.box) continue;
    const std::uint32_t value = storedValue(item, *l.list);
    const bool changed = !sameEntry(*l.list, value, l.value);
    l.value = value;
    if (l.full) {
      showValue(ui::ComboBox(l.box), *l.list, value, &l.width);
    } else if (changed && opening_) {
      showAlone(l);
    } else if (changed) {
      l.full = true;
      unwatch(l);
      fill(l);
    }
    return;
  }
}

void FormLists::fitWidths() {
  // Called when the lists' font may have changed: each is measured anew.
  for (List& l : lists_) {
    l.width = {};
    if (l.box && l.full) fitListWidth(ui::ComboBox(l.box), *l.list, &l.width);
  }
}

// The one entry of a list not yet filled: the text of the entry that shows
// its value, selected. What that entry carries is asked for only once the
// list is whole.
void FormLists::showAlone(List& l) {
  touching_ = true;
  const ui::ComboBox box(l.box);
  box.reset();
  box.add(entryText(*l.list, l.value));
  box.select(0);
  touching_ = false;
}

void FormLists::fill(List& l) {
  const ui::ComboBox box(l.box);
  const ItemList& list = *l.list;
  addEntries(box, list);
  fitListWidth(box, list, &l.width, {});  // its own entries; an extra one is measured as it comes
  showValue(box, list, l.value, &l.width);
}

// Gives the list its own window procedure back, unless another has been put
// in front of the watch since: the watch then stays and passes every
// message on.
void FormLists::unwatch(List& l) {
  const auto at = std::find(watched_.begin(), watched_.end(), &l);
  if (at == watched_.end()) return;
  const LONG_PTR now = l.wide ? GetWindowLongPtrW(l.box, GWLP_WNDPROC) : GetWindowLongPtrA(l.box, GWLP_WNDPROC);
  if (reinterpret_cast<WNDPROC>(now) != watch) return;
  const auto own = reinterpret_cast<LONG_PTR>(l.original);
  l.wide ? SetWindowLongPtrW(l.box, GWLP_WNDPROC, own) : SetWindowLongPtrA(l.box, GWLP_WNDPROC, own);
  watched_.erase(at);
}

// What a list must hold all its entries for: the player reaching it, a
// screen reader asking for it, and every question or change of its entries
// (but where its parts are, which says nothing of them).
bool FormLists::needsEntries(UINT msg) {
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_GETOBJECT:
      return true;
    default:
      return msg >= CB_GETEDITSEL && msg < CB_MSGMAX && msg != CB_GETCOMBOBOXINFO;
  }
}

LRESULT CALLBACK FormLists::watch(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto at = std::find_if(watched_.begin(), watched_.end(), [box](const List* l) { return l->box == box; });
  if (at == watched_.end()) return DefWindowProcW(box, msg, wParam, lParam);
  List& l = **at;
  const WNDPROC own = l.original;
  const bool wide = l.wide;
  if (msg == WM_NCDESTROY) {
    unwatch(l);
    std::erase(watched_, &l);
    l.box = nullptr;
  } else if (!l.full && !l.owner->touching_ && needsEntries(msg)) {
    l.full = true;
    unwatch(l);
    l.owner->fill(l);
  }
  return wide ? CallWindowProcW(own, box, msg, wParam, lParam) : CallWindowProcA(own, box, msg, wParam, lParam);
}

}  // namespace kve
