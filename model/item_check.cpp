/*
 * Checks one item record field by field, in the order of kFields, and collects a Finding for each
 * value that breaks a rule of the record's own lists and bounds. checkItem picks one check per
 * field by its kind: a name, the picture, a whole-field list or the four ability bytes. It then
 * runs each bound whose first member is that field, so a bound's finding comes right after the
 * field's own finding. Every check appends to the same vector, which stays empty for an all-zero
 * record.
 */
#include "item_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "item_tools_data.h"

namespace kve {
namespace {

// The library holds one picture for each entry of the Graphic list.
static_assert(kGraphicCount == std::size(list_data::kGraphicTextsData));

// A value as the lists number their entries: at least two upper-case
// hexadecimal digits.
std::string hex(std::uint32_t value) {
  char text[12] = {};
  // %02X pads to two digits but never cuts: 0x0C gives "0C" and 0x12C gives "12C". The 12-byte
  // buffer holds the eight digits of any 32-bit value and the terminating zero.
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

// A field that may not be above another: a current value and its maximum, a
// minimum and its maximum.
struct Bound {
  Field field;
  Field maximum;
};
// Only a field listed first in a pair is checked against a maximum. A field in the second column
// is never reported for being too low.
constexpr Bound kBounds[] = {
    {Field::minDamage, Field::maxDamage},
    {Field::currentCharges, Field::maxCharges},
    {Field::currentDurability, Field::maxDurability},
    {Field::minFireDamage, Field::maxFireDamage},
    {Field::minLightningDamage, Field::maxLightningDamage},
};

// Indexed in step with check_texts::kAbilityOrdinals: list i writes byte i of abilityFlags, and
// its finding names the i-th ordinal.
constexpr std::array<const ItemList*, 4> kAbilityLists{&lists::ability1, &lists::ability2, &lists::ability3,
                                                       &lists::ability4};

bool isAllZero(const ItemRecord& item) {
  // An all-zero record gets no findings even where a zero breaks a rule; the suffix list, for one,
  // has no entry that carries 0.
  return std::all_of(item.bytes().begin(), item.bytes().end(), [](std::uint8_t b) { return b == 0; });
}

void checkName(const ItemRecord& item, const FieldInfo& info, std::vector<Finding>& out) {
  const auto bytes = item.bytesOf(info.field);
  // Any zero byte within the name's bytes ends the name. Only a name with no zero byte is
  // reported, and its value is the full length kNameSize.
  if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) return;
  out.push_back({info.field, nullptr, info.label, static_cast<std::uint32_t>(kNameSize),
                 std::to_string(kNameSize) + std::string(check_texts::kCharacters),
                 std::string(check_texts::kNoTerminatingZero)});
}

void checkPicture(const ItemRecord& item, std::vector<Finding>& out) {
  const std::uint32_t graphic = item.value(Field::graphic);
  // The picture is tested against the library count and not as a list. Picture 300 gives shown
  // "12C (300)" and a reason that names kGraphicCount pictures up to hex(kGraphicCount - 1).
  if (graphic < kGraphicCount) return;
  const std::uint32_t last = kGraphicCount - 1;
  out.push_back({Field::graphic, &lists::graphic, lists::graphic.label(), graphic,
                 hex(graphic) + " (" + std::to_string(graphic) + ")",
                 std::string(check_texts::kPastLibrary) + std::to_string(kGraphicCount) +
                     std::string(check_texts::kPictures) + hex(last) + " (0 to " + std::to_string(last) + ")"});
}

// `ordinal` names which of several lists of one label (the ability bytes).
void checkList(const ItemRecord& item, Field field, const ItemList& list, std::string_view ordinal,
               std::vector<Finding>& out) {
  const std::uint32_t value = storedValue(item, list);
  // Both Unlisted outcomes of entryForValue lead here: a value past the end of an index-coded
  // list, or a code that no entry of a code-mapped list carries.
  if (entryForValue(list, value).kind == EntryShown::Entry) return;
  std::string reason(check_texts::kNoEntryOf);
  // An empty ordinal, as for every whole-field list, leaves just "... of the list"; "second" gives
  // "... of the second list".
  if (!ordinal.empty()) reason += std::string(ordinal) + " ";
  reason += check_texts::kList;
  out.push_back({field, &list, list.label(), value, hex(value), std::move(reason)});
}

void checkBound(const ItemRecord& item, const Bound& bound, std::vector<Finding>& out) {
  // Both reads are signed, so a maximum stored as a negative number counts as below zero, and
  // equal values pass. A minimum damage of 12 against a maximum damage of 8 gives "is above "
  // followed by the maximum's label and 8.
  const std::int32_t value = item.signedValue(bound.field);
  const std::int32_t maximum = item.signedValue(bound.maximum);
  if (value <= maximum) return;
  const FieldInfo& info = fieldInfo(bound.field);
  // The signed value is converted into the unsigned value member, while shown keeps its signed
  // decimal text.
  out.push_back({bound.field, nullptr, info.label, static_cast<std::uint32_t>(value), std::to_string(value),
                 std::string(check_texts::kAbove) + std::string(fieldInfo(bound.maximum).label) + " " +
                     std::to_string(maximum)});
}

}  // namespace

// Joins the three parts with single spaces and ends them with a full stop.
std::string Finding::sentence() const { return std::string(label) + " " + shown + " " + reason + "."; }

std::vector<Finding> checkItem(const ItemRecord& item) {
  std::vector<Finding> out;
  if (isAllZero(item)) return out;
  for (const FieldInfo& info : kFields) {
    if (info.kind == FieldKind::Name) {
      checkName(item, info, out);
    } else if (info.field == Field::graphic) {
      checkPicture(item, out);
    } else if (const ItemList* list = listForField(info.field)) {
      checkList(item, info.field, *list, {}, out);
    } else if (info.field == Field::abilityFlags) {
      for (std::size_t i = 0; i < kAbilityLists.size(); ++i)
        checkList(item, info.field, *kAbilityLists[i], check_texts::kAbilityOrdinals[i], out);
    }
    for (const Bound& bound : kBounds)
      if (bound.field == info.field) checkBound(item, bound, out);
  }
  return out;
}

}  // namespace kve
