// Field names, values given as text, list entries and name texts.
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "tool.h"

namespace kvetool {

// ---- texts ---------------------------------------------------------------

namespace {

// Bytes 0x80..0x9F of the Western Windows code page; the five it leaves
// undefined stand for the control characters of the same number.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes. That covers every value given here, since Latin-1 bytes and the table
// entries are all below 0x10000.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The code points of a UTF-8 text; nullopt when it is not UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // extra is how many continuation bytes the lead byte announces: 0 for ASCII, 1 for 110xxxxx, 2
    // for 1110xxxx, 3 for 11110xxx. A stray continuation byte or any longer lead gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // Refuses a bad lead byte, and a sequence cut off by the end of the text.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    // 0x3F >> extra keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For C3 A9, c starts at
    // 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (n & 0x3F);
    }
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 80 for 0, so that each code point has only one spelling.
    if (c < smallest[extra]) return std::nullopt;
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

// Reads each byte as a Windows code-page byte. Bytes 0x80..0x9F go through kHighControls, and
// every other byte becomes the code point of the same number. So 0x80 gives U+20AC (E2 82 AC) and
// 0xE9 gives U+00E9 (C3 A9).
std::string nameToUtf8(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
  }
  return out;
}

std::optional<std::string> nameFromUtf8(std::string_view text) {
  const auto points = decodeUtf8(text);
  // A text that is not UTF-8 is taken as the name's bytes, unchanged.
  if (!points) return std::string(text);
  std::string out;
  for (char32_t c : *points) {
    // Code points below 0x80, and 0xA0..0xFF, are their own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      continue;
    }
    // The rest must be in the table, and its position gives the byte: U+20AC becomes 0x80 and
    // U+0081 becomes 0x81. Anything else, such as U+0100 and up, or U+0082, gives nullopt.
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), c);
    if (it == kHighControls.end()) return std::nullopt;
    out += char(0x80 + (it - kHighControls.begin()));
  }
  return out;
}

// Writes two lower-case digits per byte, high nibble first: {0x0A, 0xFF} gives "0aff".
std::string toHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex) {
  // An odd length cannot be whole bytes. An empty text gives an empty vector, and digits of either
  // case are taken.
  if (hex.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

// ---- list entries --------------------------------------------------------

namespace {

std::string hexCode(std::uint32_t v) {
  char buf[16];
  // %02X pads to at least two upper-case digits: 5 gives "0x05" and 0x1234 gives "0x1234".
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

}  // namespace

// Turns the three ways the list can show a value into a flag and a text: the entry's own text, or
// why the list shows nothing or its previous entry.
EntryDescription describeEntry(const kve::ItemList& list, std::uint32_t value) {
  const auto shown = kve::entryForValue(list, value);
  switch (shown.kind) {
    case kve::EntryShown::Entry: return {true, std::string(list.texts[shown.position])};
    case kve::EntryShown::Empty: return {false, "no entry has this number: the list shows nothing"};
    case kve::EntryShown::KeepPrevious: break;
  }
  return {false, "no entry carries " + hexCode(value) + ": the list keeps showing its previous entry"};
}

std::span<const kve::ItemList* const> abilityLists() {
  static constexpr std::array<const kve::ItemList*, 4> kLists{
      &kve::lists::ability1, &kve::lists::ability2, &kve::lists::ability3, &kve::lists::ability4};
  // The pointers live in one static array, so the returned span stays valid for the whole run.
  return kLists;
}

// ---- fields --------------------------------------------------------------

kve::Field fieldNamed(std::string_view name, int code) {
  if (const auto f = kve::fieldByName(name)) return *f;
  // The sameLetters loop runs only when the exact lookup found nothing.
  for (const auto& f : kve::kFields)
    if (kve::sameLetters(f.name, name)) return f.field;
  std::string all;
  // With no match, the failure lists every field name, separated by commas.
  for (const auto& f : kve::kFields) all += (all.empty() ? "" : ", ") + std::string(f.name);
  fail(code, "unknown field '" + std::string(name) + "'; the fields are: " + all);
}

Assignment parseAssignment(std::string_view text) {
  // Splits at the first '=', so the value may itself hold '='. "armor=" gives an empty value,
  // while "=40" has no field name and is refused.
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0)
    fail(kExitUsage, "'" + std::string(text) + "' is not FIELD=VALUE (for example armor=40)");
  return {fieldNamed(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct Number {
  std::int64_t value;
  bool hex;
};

// Decimal with an optional sign, or 0x followed by at most 8 hex digits.
std::optional<Number> parseNumber(std::string_view s) {
  s = trimmed(s);
  // Needs at least one digit after 0x. A bare "0x" falls through to the decimal parse, which stops
  // after the 0 and refuses it.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    // Eight hex digits always fit a uint32. from_chars takes no sign or prefix here, so "0x-1"
    // fails.
    if (s.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return Number{v, true};
  }
  // from_chars accepts a leading '-' but not '+', so '+' is dropped first. A value outside int64
  // comes back as an error and fails.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // s.empty() catches "" and a lone "+". end must reach the end, so trailing text such as "40a" is
  // refused.
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return Number{v, false};
}

// The text of an entry without its code: what follows " - ", or the first blank.
std::string_view entryName(std::string_view text) {
  // "0x05 - Fire" gives "Fire" and "12 Fire" gives "Fire"; a text with no blank is its own name.
  const auto dash = text.find(" - ");
  if (dash != std::string_view::npos) return text.substr(dash + 3);
  const auto blank = text.find(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// The position of the entry a text names: its whole text or its name, in any
// letter case, blanks around it ignored. `why` says why none was found.
std::optional<std::size_t> entryNamed(const kve::ItemList& list, std::string_view text, std::string& why) {
  text = trimmed(text);
  // A match on an entry's whole text wins outright, before any name is compared.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (kve::sameLetters(trimmed(list.texts[i]), text)) return i;
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (kve::sameLetters(trimmed(entryName(list.texts[i])), text)) found.push_back(i);
  if (found.empty()) {
    why = "neither a number nor an entry of the " + std::string(list.label) + " list";
    return std::nullopt;
  }
  // Entries that read alike count as one only when all carry the first one's value. Otherwise the
  // message quotes the first entry and the first one that differs.
  for (auto i : found) {
    if (list.entryValue(i) == list.entryValue(found.front())) continue;
    why = "more than one entry reads so: give the whole text, e.g. \"" + std::string(list.texts[found[0]]) +
          "\" or \"" + std::string(list.texts[i]) + "\"";
    return std::nullopt;
  }
  return found.front();
}

std::string noteIfNoEntry(const kve::ItemList& list, std::uint32_t value, std::string_view field) {
  const auto e = describeEntry(list, value);
  if (e.hasEntry) return {};
  // Code-mapped lists show the value in hex, other lists in decimal.
  const auto shown = list.kind == kve::ListKind::CodeMapped ? hexCode(value) : std::to_string(value);
  return std::string(field) + " " + shown + " is stored, but " + e.text;
}

}  // namespace

std::string assign(kve::ItemRecord& record, kve::Field field, std::string_view value, bool raw, int code) {
  const auto& info = kve::fieldInfo(field);
  std::string_view v = value;
  // Removes one pair of surrounding quotes; the error messages quote what is left.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  auto bad = [&](const std::string& why) {
    fail(code, "bad value for " + std::string(info.name) + ": '" + std::string(v) + "' (" + why + ")");
  };

  if (info.kind == kve::FieldKind::Name) {
    // The checks run on the converted bytes, so the length counts one byte per character.
    const auto text = nameFromUtf8(v);
    if (!text) bad("a character that names cannot hold");
    if (text->find('\0') != std::string::npos) bad("a name cannot hold a NUL byte");
    if (text->size() > kve::kNameMaxLength)
      bad("a name holds at most 63 characters, this one has " + std::to_string(text->size()));
    record.setName(field, *text);
    return {};
  }

  const kve::ItemList* list = kve::listForField(field);
  const auto number = parseNumber(v);
  if (!number) {
    // A text that is not a number is read as an entry name, which only fields with a list have.
    if (!list) bad("not a number: give it in decimal or as 0x hex");
    std::string why;
    const auto position = entryNamed(*list, v, why);
    if (!position) bad(why);
    kve::chooseEntry(record, *list, *position);
    return {};
  }

  const std::int64_t n = number->value;
  if (kve::isScaledBonus(field) && !raw) {
    // The form's units: the record holds 64 times the number.
    constexpr std::int64_t kLimit = std::int64_t{1} << 25;
    if (n < -kLimit || n >= kLimit)
      bad("out of range: -33554432 to 33554431 in the form's units; --raw takes the stored value");
    record.setSignedValue(field, kve::storedBonus(static_cast<std::int32_t>(n)));
    return {};
  }

  // One-byte fields take 0..255, and a signed field given in decimal takes the int32 range.
  // Anything else, including a signed field in hex, takes 0..0xFFFFFFFF as the bit pattern, so
  // 0xFFFFFFFF stores what -1 does.
  std::int64_t lo = 0, hi = 0;
  if (info.width == 1) {
    hi = 0xFF;
  } else if (info.kind == kve::FieldKind::Signed32 && !number->hex) {
    lo = std::numeric_limits<std::int32_t>::min();
    hi = std::numeric_limits<std::int32_t>::max();
  } else {
    hi = 0xFFFFFFFF;
  }
  if (n < lo || n > hi)
    bad("out of range: " + std::to_string(lo) + " to " + std::to_string(hi) +
        (info.kind == kve::FieldKind::Signed32 ? ", or 0x0 to 0xFFFFFFFF" : ""));
  // A negative n wraps modulo 2^32 here: -1 becomes 0xFFFFFFFF.
  record.setValue(field, static_cast<std::uint32_t>(n));

  // The value is stored even when no entry matches it; the returned note only tells what the list
  // will show.
  if (list) return noteIfNoEntry(*list, static_cast<std::uint32_t>(n), info.name);
  if (field == kve::Field::abilityFlags) {
    // Checks one byte per ability list, at that list's offset, and reports only the first one with
    // no entry.
    for (const auto* l : abilityLists()) {
      auto note = noteIfNoEntry(*l, record.u8(l->offset), "byte " + std::to_string(l->offset) + " of abilityFlags");
      if (!note.empty()) return note;
    }
  }
  return {};
}

std::string assignEntry(kve::ItemRecord& record, const kve::ItemList& list, std::string_view value,
                        std::string_view what, int code) {
  // Trims before looking for quotes, so blanks around a quoted text do not hide the quotes.
  std::string_view v = trimmed(value);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  auto bad = [&](const std::string& why) {
    fail(code, "bad value for " + std::string(what) + ": '" + std::string(v) + "' (" + why + ")");
  };
  const auto number = parseNumber(v);
  if (!number) {
    std::string why;
    const auto position = entryNamed(list, v, why);
    if (!position) bad(why);
    kve::chooseEntry(record, list, *position);
    return {};
  }
  // Values here are unsigned and never scaled, so any negative number is out of range.
  const std::int64_t hi = list.width == 1 ? 0xFF : 0xFFFFFFFF;
  if (number->value < 0 || number->value > hi) bad("out of range: 0 to " + std::to_string(hi));
  // Writes straight into the list's bytes, at its offset and width, without choosing an entry.
  record.setRaw(list.offset, list.width, static_cast<std::uint32_t>(number->value));
  return noteIfNoEntry(list, static_cast<std::uint32_t>(number->value), what);
}

}  // namespace kvetool
