// Field names, values given as text or JSON numbers, list entries, and slots.
#include "values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "character.h"
#include "failure.h"
#include "text.h"
#include "western_text.h"

namespace kvetool {

// ---- list entries --------------------------------------------------------

EntryDescription describeEntry(const kve::ItemList& list, std::uint32_t value) {
  // Only an Entry result has a position into the list's texts, so only then is hasEntry true;
  // every other kind gets the explanation instead.
  const auto shown = kve::entryForValue(list, value);
  if (shown.kind == kve::EntryShown::Entry) return {true, std::string(list.texts[shown.position])};
  // The form shows such a value as an entry of its own after the list's.
  return {false, "no entry carries " + hexCode(value) + ": the list shows \"" + kve::unlistedEntryText(value) + "\""};
}

// The array is built once and lives for the whole program, so the returned span never dangles.
std::span<const kve::ItemList* const> abilityLists() {
  static constexpr std::array<const kve::ItemList*, 4> kLists{
      &kve::lists::ability1, &kve::lists::ability2, &kve::lists::ability3, &kve::lists::ability4};
  return kLists;
}

// Built from the list's byte offset, e.g. a list at offset 216 is named "abilityFlags.216", the
// same text that targetNamed accepts back.
std::string abilityName(const kve::ItemList& list) { return "abilityFlags." + std::to_string(list.offset()); }

// Ability lists are checked first so they get their "abilityFlags.N" name; then any field edited
// by this list lends its name; the list's own label is the fallback.
std::string listName(const kve::ItemList& list) {
  for (const auto* l : abilityLists())
    if (l == &list) return abilityName(list);
  for (const auto& f : kve::kFields)
    if (kve::listForField(f.field) == &list) return std::string(f.name);
  return std::string(list.label());
}

// ---- targets ---------------------------------------------------------------

std::optional<Target> targetNamed(std::string_view name) {
  // Fields are searched before the ability bytes, and the returned name is spelled as the field
  // defines it, not as it was typed.
  for (const auto& f : kve::kFields)
    if (kve::sameLetters(f.name, name))
      return Target{std::string(f.name), &f, kve::listForField(f.field), f.offset, f.width};
  for (const auto* l : abilityLists())
    if (kve::sameLetters(abilityName(*l), name)) return Target{abilityName(*l), nullptr, l, l->offset(), 1};
  return std::nullopt;
}

Target targetOrFail(std::string_view name, int code) {
  if (auto t = targetNamed(name)) return *t;
  std::string all;
  // The separator goes only between names, never before the first.
  for (const auto& f : kve::kFields) all += (all.empty() ? "" : ", ") + std::string(f.name);
  fail(code, "unknown field " + echo(name) + "; the fields are: " + all +
                 ", and the ability bytes abilityFlags.216 to abilityFlags.219");
}

// Only the part before the first '=' is checked: it must start with a letter and hold only
// letters, digits, '.' and '_'. So "armor=40" and "abilityFlags.216=0x01" qualify, while "=5" or
// "./a=b" do not; the value side is never looked at.
bool looksLikeAssignment(std::string_view text) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  const auto name = text.substr(0, eq);
  if (!((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}

// ---- values ----------------------------------------------------------------

namespace {

using kve::trimmed;

// Whether the number was written as 0x matters for list fields, which take a bare decimal only
// from 0 to 9.
struct Number {
  std::int64_t value;
  bool hex;
};

// Decimal with an optional sign, or 0x followed by one to eight hex digits.
std::optional<Number> parseNumber(std::string_view s) {
  s = trimmed(s);
  // "0x" on its own (two characters) does not take this path; it then fails the decimal parse
  // below.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    // Eight hex digits always fit the uint32_t; from_chars also takes no sign here, so "0x-1" is
    // rejected.
    if (s.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return Number{v, true};
  }
  // from_chars does not accept a leading '+', so it is dropped; a '-' stays, since signed
  // from_chars reads it.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  // At most 18 digits, so that every number read fits and out-of-range ones
  // are told as such.
  std::string_view digits = s.substr(!s.empty() && s[0] == '-' ? 1 : 0);
  // 18 digits always fit int64_t. A longer run of digits saturates instead of failing, so
  // "-1234567890123456789" gives the int64_t minimum and the caller reports it as out of range
  // rather than as not a number.
  if (digits.empty() || digits.size() > 18) {
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return Number{s[0] == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max(),
                    false};
    return std::nullopt;
  }
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // The whole text must be consumed: "12abc" is not a number.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return Number{v, false};
}

// The position of the entry a text names: its whole text or its name, in any
// letter case, blanks around it ignored. `why` says why none was found.
std::optional<std::size_t> entryNamed(const kve::ItemList& list, std::string_view text, std::string& why) {
  // A match on an entry's whole text wins outright; the shorter names are only tried when no whole
  // text matches.
  text = trimmed(text);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (kve::sameLetters(trimmed(list.texts[i]), text)) return i;
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (kve::sameLetters(trimmed(kve::entryName(list.texts[i])), text)) found.push_back(i);
  if (found.empty()) {
    why = "neither a 0x code nor an entry of the " + std::string(list.label()) + " list (kvetool lists " +
          listName(list) + " shows them)";
    return std::nullopt;
  }
  // Several entries may share a name when they all carry the same value; otherwise the first one
  // and the first that differs are quoted so the user can pick.
  for (auto i : found) {
    if (list.entryValue(i) == list.entryValue(found.front())) continue;
    why = "more than one entry reads so: give the whole text, e.g. \"" + std::string(list.texts[found[0]]) +
          "\" or \"" + std::string(list.texts[i]) + "\"";
    return std::nullopt;
  }
  return found.front();
}

// The quoted entry text, or "no entry", for use inside the hints that resolve writes.
std::string entryOrNone(const kve::ItemList& list, std::uint32_t value) {
  const auto e = describeEntry(list, value);
  return e.hasEntry ? "\"" + e.text + "\"" : "no entry";
}

// Empty when a list entry shows the value; the value is stored either way, the note only tells the
// user.
std::string noteIfNoEntry(const kve::ItemList& list, std::uint32_t value, std::string_view target) {
  const auto e = describeEntry(list, value);
  if (e.hasEntry) return {};
  return std::string(target) + " " + hexCode(value) + " is stored, but " + e.text;
}

}  // namespace

Change resolve(const Target& target, const ValueInput& value, bool raw, int code) {
  const std::string_view v = value.text;
  // The failing value is shown as the user gave it: a JSON number in decimal, text through echo.
  auto bad = [&](const std::string& why) -> void {
    const std::string shown = value.number ? std::to_string(*value.number) : echo(v);
    fail(code, "bad value for " + target.name + ": " + shown + " (" + why + ")");
  };
  // abilityByte gets the target's offset only for an ability byte (no field); for a field it stays
  // 0 and apply goes by the field.
  Change change{target.name, target.field, target.field ? std::uint16_t{0} : target.offset, {}, 0, {}};

  // A name must be text: it is converted from UTF-8 into the names' 8-bit text and refused when a
  // character has no byte there, when it holds a NUL, or when it is longer than kNameMaxLength.
  if (target.field && target.field->kind == kve::FieldKind::Name) {
    if (value.number) bad("a name is a text");
    const auto text = nameFromUtf8(v);
    if (!text) bad("a character that names cannot hold");
    if (text->find('\0') != std::string::npos) bad("a name cannot hold a NUL byte");
    if (text->size() > kve::kNameMaxLength)
      bad("a name holds at most 63 characters, this one has " + std::to_string(text->size()));
    change.name = *text;  // the bytes behind its NUL stay as they are
    return change;
  }

  const kve::ItemList* list = target.list;
  std::optional<Number> number;
  // A JSON number counts as decimal, but the check below that limits bare decimals on list fields
  // is skipped for it, since JSON has no hex.
  if (value.number) number = Number{*value.number, false};
  else number = parseNumber(v);

  if (list) {
    std::uint32_t stored = 0;
    // Text that does not parse as a number is looked up as an entry's text or name.
    if (!number) {
      std::string why;
      const auto position = entryNamed(*list, v, why);
      if (!position) bad(why);
      stored = list->entryValue(*position);
    } else {
      // The largest code the target's width holds: 0xFF for one byte, 0xFFFFFFFF otherwise.
      const std::int64_t hi = target.width == 1 ? 0xFF : 0xFFFFFFFF;
      const std::int64_t n = number->value;
      // Every list shows its codes in hex: a bare decimal number is taken
      // only where it reads the same either way.
      if (!value.number && !number->hex && (n < 0 || n > 9)) {
        std::string why = "a list field takes a 0x code or an entry's text";
        // For 10 up to the width's limit both readings are offered, e.g. "40" reads as 0x28 in
        // decimal or 0x40 in hex, each with the entry it would select.
        if (n >= 10 && n <= hi) {
          why += "; as a decimal number this is " + hexCode(static_cast<std::uint32_t>(n)) + ", " +
                 entryOrNone(*list, static_cast<std::uint32_t>(n));
          std::uint32_t asHex = 0;
          const auto digits = trimmed(v);
          // The same digits are read again in base 16, skipping a '+' through the 0 or 1 the
          // comparison yields; a '-' cannot reach here because n is at least 10.
          const auto [end, ec] = std::from_chars(digits.data() + (digits[0] == '+'), digits.data() + digits.size(), asHex, 16);
          if (ec == std::errc{} && end == digits.data() + digits.size() && asHex <= hi)
            why += ", and as hex 0x" + std::string(digits.substr(digits[0] == '+')) + ", " + entryOrNone(*list, asHex);
          why += ": write which you mean";
        }
        bad(why);
      }
      // Hex codes and JSON numbers still have to fit the width, shown with width * 2 digits, e.g.
      // 0xFF or 0xFFFFFFFF.
      if (n < 0 || n > hi) bad("out of range: 0x00 to " + hexCode(static_cast<std::uint32_t>(hi), target.width * 2));
      stored = static_cast<std::uint32_t>(n);
    }
    change.value = stored;
    // A value no entry shows is still accepted; only a note goes with it.
    change.note = noteIfNoEntry(*list, stored, target.name);
    return change;
  }

  if (!number) bad("not a number: give it in decimal or as 0x hex");
  const std::int64_t n = number->value;
  const auto field = target.field->field;
  if (kve::isScaledBonus(field) && !raw) {
    // The form's units: the record holds 64 times the number.
    constexpr std::int64_t kLimit = std::int64_t{1} << 25;
    if (n < -kLimit || n >= kLimit)
      bad("out of range: -33554432 to 33554431 in the form's units; --raw takes the stored value");
    change.value = static_cast<std::uint32_t>(kve::storedBonus(static_cast<std::int32_t>(n)));
    return change;
  }

  // One byte takes 0 to 255; a Signed32 field written in decimal takes the int32_t range; hex, and
  // every other field, takes 0 to 0xFFFFFFFF as the stored bits.
  std::int64_t lo = 0, hi = 0;
  if (target.width == 1) {
    hi = 0xFF;
  } else if (target.field->kind == kve::FieldKind::Signed32 && !number->hex) {
    lo = std::numeric_limits<std::int32_t>::min();
    hi = std::numeric_limits<std::int32_t>::max();
  } else {
    hi = 0xFFFFFFFF;
  }
  if (n < lo || n > hi)
    bad("out of range: " + std::to_string(lo) + " to " + std::to_string(hi) +
        (target.field->kind == kve::FieldKind::Signed32 ? ", or 0x0 to 0xFFFFFFFF" : ""));
  // A negative Signed32 value is kept as its 32-bit pattern, e.g. -1 becomes 0xFFFFFFFF.
  change.value = static_cast<std::uint32_t>(n);
  // Setting the whole abilityFlags field checks each of its bytes against its own list, shifting
  // by 8 times the list's offset minus the field's; e.g. the list at 218 with the field at 216
  // reads bits 16 to 23. Only the first note is kept.
  if (field == kve::Field::abilityFlags) {
    for (const auto* l : abilityLists()) {
      const auto byte = static_cast<std::uint8_t>(change.value >> (8 * (l->offset() - target.offset)));
      auto note = noteIfNoEntry(*l, byte, abilityName(*l));
      if (!note.empty()) {
        change.note = note;
        break;
      }
    }
  }
  return change;
}

// A name goes through setName and a field through setValue; an ability byte takes the low 8 bits
// of the value at its offset.
void apply(kve::ItemRecord& record, const Change& change) {
  if (change.name) record.setName(change.field->field, *change.name);
  else if (change.field) record.setValue(change.field->field, change.value);
  else record.setU8(change.abilityByte, static_cast<std::uint8_t>(change.value));
}

// The text is split at the first '=', so any later '=' belongs to the value.
Change parseAssignment(std::string_view text, bool raw) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0)
    fail(kExitUsage, echo(text) + " is not FIELD=VALUE (for example armor=40)");
  const auto target = targetOrFail(text.substr(0, eq), kExitUsage);
  return resolve(target, ValueInput{std::nullopt, std::string(text.substr(eq + 1))}, raw, kExitUsage);
}

// ---- slots ---------------------------------------------------------------

namespace {

// Spaces, tabs and underscores are dropped and ASCII capitals lowered, so "Inventory 14",
// "inventory_14" and "INV14" give "inventory14" and "inv14".
std::string lowerNoBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  return out;
}

// A number of at most nine digits, or -1.
int smallNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// The key is split at its first digit into a word and a number, e.g. "Inventory 14" into
// "inventory" and 14; "inv1a" gets number -1.
int parseSlot(std::string_view text) {
  const auto quoted = echo(text);
  const auto key = lowerNoBlanks(text);
  // find_first_of gives npos when there is no digit, so the minimum makes the word the whole key
  // and leaves no digits after it.
  const auto digitsAt = std::min(key.find_first_of("0123456789"), key.size());
  const std::string word = key.substr(0, digitsAt);
  const int number = smallNumber(std::string_view(key).substr(digitsAt));

  // A word of "-" with a number, as in "-3", is reported as out of range, not as no slot.
  if ((word.empty() || word == "-") && number >= 0) {
    if (!word.empty() || !kve::isValidSlot(number))
      fail(kExitUsage, "slot out of range: " + quoted + " (slots are 0 to 54)");
    return number;
  }
  struct Alias { std::string_view word; int group; };
  static constexpr Alias kAliases[] = {
      {"equipment", 0}, {"equip", 0}, {"eq", 0}, {"inventory", 1}, {"inv", 1}, {"belt", 2}};
  for (const auto& a : kAliases) {
    if (word != a.word) continue;
    const auto& g = kve::kSlotGroups[static_cast<std::size_t>(a.group)];
    // Labels count from 1, so number -1 (no digits, as in "belt") fails here too, and "inv14" maps
    // to the inventory group's first slot plus 13.
    if (number < 1 || number > g.count)
      fail(kExitUsage, "slot out of range: " + quoted + " (" + std::string(g.name) + " 1 to " +
                           std::string(g.name) + " " + std::to_string(g.count) + ")");
    return g.first + number - 1;
  }
  fail(kExitUsage, "not a slot: " + quoted +
                       " (a number 0 to 54, or a label such as \"Equipment 1\", \"Inventory 14\", \"inv14\", \"belt1\")");
}

}  // namespace kvetool
