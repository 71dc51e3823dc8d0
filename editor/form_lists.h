// The form's lists, filled when first needed. A new form window gives each
// list only the entry that shows the item's value; a list takes all its
// entries the first time anything needs more than that entry: the focus (a
// click or Tab), a key or the mouse wheel sent to it, a screen reader asking
// for it, or any question or change of its entries, its selection or its
// opened width. The player opens one or two lists of an item, and the
// fourteen hold 547 entries.
//
// Before and after it is filled, a list shows the same: the field's text is
// the entry of the value (or the entry of its own that names a value no entry
// carries), and what reaches the list from outside finds it whole. While the
// form opens (a file named on the command line is shown then), Refresh
// changes a waiting list's one entry when another entry is to show; once the
// form is open, a Refresh that must show another entry fills the list, so
// that going from item to item costs what it costs a filled list.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "form_fields.h"
#include "item_record.h"
#include "tool_lists.h"

namespace kve {

class FormLists {
 public:
  FormLists() = default;
  ~FormLists();
  FormLists(const FormLists&) = delete;
  FormLists& operator=(const FormLists&) = delete;

  // A new form window, opening: each of its lists shows `item`'s value by
  // that one entry, and is filled when first needed.
  void start(HWND form, const ItemRecord& item);
  // The form has opened.
  void opened() { opening_ = false; }
  // Shows `item`'s value in the list of the row `f`, by Refresh's rules: the
  // entry is selected, or an entry of its own names the value, only when the
  // list does not show it already.
  void show(const FormField& f, const ItemRecord& item);
  // Each filled list opens as wide as its longest entry in its font; an
  // unfilled one is measured when it fills.
  void fitWidths();

 private:
  struct List {
    FormLists* owner = nullptr;
    HWND box = nullptr;
    const ItemList* list = nullptr;
    std::uint32_t value = 0;  // the stored value the list shows
    bool full = false;
    ListedWidth width;  // of the list's own entries, once filled
    WNDPROC original = nullptr;  // the list's own window procedure, while the watch stands in front
    bool wide = false;           // whether that procedure takes wide texts
  };
  static constexpr std::size_t kCount = [] {
    std::size_t n = 0;
    for (const FormField& f : kFormFields) n += f.kind == FormField::List;
    return n;
  }();

  static LRESULT CALLBACK watch(HWND box, UINT msg, WPARAM wParam, LPARAM lParam);
  static bool needsEntries(UINT msg);
  static void unwatch(List& l);
  void fill(List& l);
  void showAlone(List& l);

  static std::vector<List*> watched_;
  std::array<List, kCount> lists_{};
  bool opening_ = false;
  bool touching_ = false;  // the form is changing an unfilled list's one entry
};

}  // namespace kve
