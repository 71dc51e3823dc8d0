// What kve finds amiss in an item record: only what follows from the
// record's own definitions and lists, never a guess about the game.
//
//   - a list's value that none of its entries carries (each list by its
//     label; the four ability bytes each by their own list);
//   - a picture number past the picture library (pictures 0 to 226);
//   - a current value above its maximum (charges, durability);
//   - a minimum above its maximum (damage, fire damage, lightning damage);
//   - a name with no terminating zero in its 64 bytes.
//
// An all-zero record is no item at all (an empty slot, File > New) and has
// no findings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "item_lists.h"
#include "item_record.h"

namespace kve {

struct Finding {
  // The field it is about: the one whose control the form marks. A finding
  // about a list names the list too (for an ability byte, which of the four).
  Field field;
  const ItemList* list = nullptr;
  std::string_view label;  // the form's label of the field: "Current Durability:"
  std::uint32_t value = 0;  // as stored; for a name, the length kve reads (64)
  std::string shown;        // the value as the sentence gives it: "50", "0C", "12C (300)"
  std::string reason;       // "is above Maximum Durability: 40"

  // Label, value and reason in one sentence:
  // "Current Durability: 50 is above Maximum Durability: 40."
  std::string sentence() const;
};

// The findings of a record, in the order of its fields (the ability bytes
// from the first to the fourth); none for a record without anything amiss.
std::vector<Finding> checkItem(const ItemRecord& item);

namespace check_texts {
// "is carried by no entry of the list"; for the ability bytes "... of the
// second list".
inline constexpr std::string_view kNoEntryOf = "is carried by no entry of the ";
inline constexpr std::string_view kList = "list";
inline constexpr std::string_view kAbilityOrdinals[] = {"first", "second", "third", "fourth"};
// "is past the picture library, whose 227 pictures are 00 to E2 (0 to 226)"
inline constexpr std::string_view kPastLibrary = "is past the picture library, whose ";
inline constexpr std::string_view kPictures = " pictures are 00 to ";
inline constexpr std::string_view kAbove = "is above ";
inline constexpr std::string_view kCharacters = " characters";
inline constexpr std::string_view kNoTerminatingZero = "fill its 64 bytes, with no terminating zero";
}  // namespace check_texts

}  // namespace kve
