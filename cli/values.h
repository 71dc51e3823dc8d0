// What the user gives as text: the fields and ability bytes an assignment
// names, the values it sets, and slots.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "item_lists.h"
#include "item_record.h"

namespace kvetool {

// ---- slots ---------------------------------------------------------------

// A slot number 0..54 or a menu label: "Inventory 14", "inv14", "belt1",
// "equip3", "equipment 3", in any letter case. Fails with kExitUsage.
int parseSlot(std::string_view text);

// ---- fields and values -----------------------------------------------------

// What an assignment can name: a field of the record, or one of the four
// ability bytes ("abilityFlags.216" .. "abilityFlags.219").
struct Target {
  std::string name;
  const kve::FieldInfo* field = nullptr;  // null for an ability byte
  const kve::ItemList* list = nullptr;    // the list that edits it, if any
  std::uint16_t offset = 0;
  std::uint8_t width = 0;
};
std::optional<Target> targetNamed(std::string_view name);
// Fails with `code` listing the names.
Target targetOrFail(std::string_view name, int code);
// The four ability lists, byte 216 first, and their names.
std::span<const kve::ItemList* const> abilityLists();
std::string abilityName(const kve::ItemList& list);

// A value as the user gave it: text from the command line or a JSON text, or
// a JSON number.
struct ValueInput {
  std::optional<std::int64_t> number;  // a JSON number: the value itself
  std::string text;
};

// One assignment, checked once and then put into any number of records
// through the record's own accessors: a name's text, or a value stored at
// the field's width, or into one ability byte.
struct Change {
  std::string target;
  const kve::FieldInfo* field = nullptr;  // null for an ability byte
  std::uint16_t abilityByte = 0;          // which one, for an ability byte
  std::optional<std::string> name;        // a name's 8-bit text, without its NUL
  std::uint32_t value = 0;                // otherwise the value stored
  std::string note;                       // for stderr: no list entry carries the value
};
// Checks a value for a target: numbers in decimal or 0x hex (list fields take
// 0x codes or entry texts, and a bare decimal only where it reads the same in
// hex), names as text, the mana and life bonuses in the form's units unless
// `raw`. Fails with `code` and the reason.
Change resolve(const Target& target, const ValueInput& value, bool raw, int code);
void apply(kve::ItemRecord& record, const Change& change);
// "FIELD=VALUE" checked; fails with kExitUsage.
Change parseAssignment(std::string_view text, bool raw);
// True for an argument that reads as FIELD=VALUE.
bool looksLikeAssignment(std::string_view text);

// What a list shows for a value: the entry's text, or why it shows none.
struct EntryDescription {
  bool hasEntry;
  std::string text;  // the entry, or the reason there is none
};
EntryDescription describeEntry(const kve::ItemList& list, std::uint32_t value);
// The name of a field that a list edits, or of an ability byte.
std::string listName(const kve::ItemList& list);

}  // namespace kvetool
