// The JSON that from-json reads: checked before anything is built from it,
// then taken key by key.
#include "json_input.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "failure.h"
#include "formats.h"
#include "text.h"
#include "values.h"

namespace kvetool {

// ---- parsing -----------------------------------------------------------------

namespace {

// "fields.armor", "reserved[2].bytes": where in the JSON something is.
struct PathStep {
  bool array = false;
  // Inside an array, the index of the element now being read, since value() counts each one only
  // once it is complete.
  std::size_t index = 0;
  // The latest key of an object; cleared on a repeated key, so that the message's place names the
  // object and not the key twice.
  std::string key;
  std::set<std::string> keys;  // the keys of an object seen so far
};

// Keys are joined by dots and indexes appended in brackets, so steps {object "reserved"}, {array
// 2}, {object "bytes"} give "reserved[2].bytes"; a step with no key yet adds nothing.
std::string pathText(const std::vector<PathStep>& path) {
  std::string out;
  for (const auto& step : path) {
    if (step.array) {
      out.append("[").append(std::to_string(step.index)).append("]");
    } else if (!step.key.empty()) {
      if (!out.empty()) out += '.';
      out += printable(step.key);  // a key is the user's text: one line whatever it holds
    }
  }
  return out;
}

// Walks the text once without building anything: refuses nesting deeper than
// show --json writes, repeated keys and numbers out of range, and says where.
class Checker : public nlohmann::json_sax<InJson> {
 public:
  std::string problem;  // empty while all is well

  // Every scalar goes through value(), which only advances the index of an enclosing array.
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  // Each object keeps its own set of keys, so the same key in two objects is allowed; returning
  // false stops the parse at the first repeat.
  bool key(string_t& k) override {
    auto& step = path_.back();
    if (!step.keys.insert(k).second) {
      step.key.clear();
      problem = where() + "the key " + echo(k) + " appears twice (a key may appear once)";
      return false;
    }
    step.key = k;
    return true;
  }
  // For any other error `problem` stays empty and only the byte position is kept, so
  // parseJsonInput reports a line and column instead.
  bool parse_error(std::size_t position, const std::string& token, const InJson::exception& e) override {
    // Id 406: a number too large for a double.
    if (e.id == 406) problem = where() + "the number " + echo(token) + " is out of range";
    else position_ = position;
    return false;
  }

  std::size_t errorPosition() const { return position_; }
  std::string at() const { return pathText(path_); }

 private:
  bool value() {
    if (!path_.empty() && path_.back().array) ++path_.back().index;
    return true;
  }
  bool open(bool array) {
    // The depth is checked before pushing, with path_.size() the number of containers already
    // open, so opening one more than kJsonDepthLimit levels fails.
    if (static_cast<int>(path_.size()) >= kJsonDepthLimit) {
      problem = where() + "nested deeper than the " + std::to_string(kJsonDepthLimit) +
                " levels that show --json writes";
      return false;
    }
    path_.push_back(PathStep{array, 0, {}, {}});
    return true;
  }
  bool close() {
    // A closed container is popped and then counted as one value of its parent, moving the parent
    // array to its next index.
    path_.pop_back();
    return value();
  }
  std::string where() const {
    const auto p = pathText(path_);
    return p.empty() ? "" : p + ": ";
  }

  std::vector<PathStep> path_;
  std::size_t position_ = 0;
};

}  // namespace

// The text is walked twice: first by the Checker, so that a failure can name a key path or a line
// and column, then by a full parse that builds the value; every failure is kExitRead.
InJson parseJsonInput(std::string_view text, std::string_view name) {
  // Text of only spaces, tabs and line breaks is refused before parsing.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) failFile(kExitRead, name, "is empty, not JSON");
  // Where the JSON went wrong, as a line and a column.
  auto place = [&](std::size_t position) {
    const auto upTo = text.substr(0, std::min(position, text.size()));
    const auto line = std::count(upTo.begin(), upTo.end(), '\n') + 1;
    const auto lineStart = upTo.rfind('\n');
    const auto column = upTo.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  };
  // The parser would take a NUL byte for the end of the text.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos)
    failFile(kExitRead, name, "not valid JSON: a NUL byte at " + place(nul + 1));
  Checker checker;
  bool ok = false;
  // An exception thrown during the checking walk counts as invalid JSON, like a false return.
  try {
    ok = InJson::sax_parse(text.begin(), text.end(), &checker);
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    // The Checker's own message is preferred; otherwise the position is given with the path open
    // at that point, if any.
    if (!checker.problem.empty()) failFile(kExitRead, name, checker.problem);
    const auto at = checker.at();
    failFile(kExitRead, name, "not valid JSON at " + place(checker.errorPosition()) + (at.empty() ? "" : " (in " + at + ")"));
  }
  try {
    return InJson::parse(text.begin(), text.end());
  } catch (...) {
    // Reached only if the building parse fails where the checking walk did not.
    failFile(kExitRead, name, "not valid JSON");
  }
}

// ---- the item ------------------------------------------------------------------

namespace {

// Reads the parsed JSON into an item; `name` is the input named in each message, and every failure
// is kExitRead.
struct JsonReader {
  std::string_view name;

  [[noreturn]] void bad(const std::string& where, const std::string& why) const {
    failFile(kExitRead, name, (where.empty() ? "" : where + ": ") + why);
  }

  // Only the keys that show --json writes at this place.
  void onlyKeys(const InJson& object, const std::string& where, std::initializer_list<std::string_view> known) const {
    // The first key not in `known` fails, and the message lists every key allowed at that place.
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string all;
      for (auto k : known) all += (all.empty() ? "" : ", ") + std::string(k);
      bad(where, "unknown key " + echo(key) + " (the keys here are " + all + ")");
    }
  }

  std::vector<std::uint8_t> hexBytes(const InJson& v, const std::string& where, std::size_t length,
                                     bool anyLength = false) const {
    if (!v.is_string()) bad(where, "must be a text of hex digits");
    const auto& text = v.get_ref<const std::string&>();
    // The text-length cap allows two hex digits for each of the kKeepAfterLimit bytes and is
    // checked before decoding; otherwise the decoded size must be exactly `length`.
    if (anyLength && text.size() > 2 * kKeepAfterLimit)
      bad(where, "holds more than the " + std::to_string(kKeepAfterLimit) + " bytes kvetool keeps");
    auto bytes = fromHex(text);
    if (!bytes) bad(where, "is not hex digits");
    if (!anyLength && bytes->size() != length)
      bad(where, "must hold " + std::to_string(length) + " bytes, it holds " + std::to_string(bytes->size()));
    return *bytes;
  }

  // A value as the user gave it: a whole number or a text.
  ValueInput valueOf(const InJson& v, const std::string& where) const {
    // Unsigned numbers above 0xFFFFFFFF are refused here; the ranges of the fields themselves are
    // left to resolve.
    if (v.is_number_unsigned()) {
      const auto n = v.get<std::uint64_t>();
      if (n > 0xFFFFFFFFull) bad(where, "out of range: " + std::to_string(n));
      return {static_cast<std::int64_t>(n), {}};
    }
    if (v.is_number_integer()) return {v.get<std::int64_t>(), {}};
    if (v.is_number_float()) {
      const double d = v.get<double>();
      // 4e1 is 40; 40.5 is no value of any field.
      if (std::trunc(d) != d) bad(where, "must be a whole number");
      // Above 2^53 a double no longer holds every whole number, so such a value could not be taken
      // as what the user wrote.
      if (std::fabs(d) > 9007199254740992.0) bad(where, "the number " + InJson(d).dump() + " is out of range");
      return {static_cast<std::int64_t>(d), {}};
    }
    // A text is passed on for resolve to interpret against the field.
    if (v.is_string()) return {std::nullopt, v.get<std::string>()};
    bad(where, "must be a whole number or a text");
  }

  Change resolveAt(const Target& target, const ValueInput& value, bool raw, const std::string& where) const {
    try {
      // The failure from resolve is reported again with `where` in front, so its message names the
      // place in the JSON.
      return resolve(target, value, raw, kExitRead);
    } catch (const Failure& e) {
      bad(where, e.message);
    }
  }

  // The bytes are copied in first, at the field's width; a text beside them is only compared with
  // the name those bytes now hold, and a text alone is resolved as a name with raw false.
  void nameField(kve::ItemRecord& r, const Target& t, const InJson& v, const std::string& where) const {
    const auto f = t.field->field;
    onlyKeys(v, where, {"label", "offset", "width", "text", "bytes"});
    if (v.contains("bytes")) {
      const auto bytes = hexBytes(v["bytes"], where + ".bytes", t.width);
      std::ranges::copy(bytes, r.bytesOf(f).begin());
    }
    if (!v.contains("text")) return;
    if (!v["text"].is_string()) bad(where + ".text", "must be a text");
    const auto& text = v["text"].get_ref<const std::string&>();
    if (v.contains("bytes")) {
      // Both say the name; nobody can tell which of them was edited.
      const auto fromBytes = nameToUtf8(r.name(f));
      if (text != fromBytes)
        bad(where, "\"text\" " + echo(text) + " and \"bytes\" (" + echo(fromBytes) +
                       ") say different names; change one of them and delete the other");
      return;
    }
    apply(r, resolveAt(t, {std::nullopt, text}, false, where + ".text"));
  }

  void field(kve::ItemRecord& r, const Target& t, const InJson& v, const std::string& where) const {
    // Bare values are wrapped into an object and handled by the same path.
    if (!v.is_object()) {
      // A bare value stands for "value" (or "text" for a name).
      const bool isName = t.field->kind == kve::FieldKind::Name;
      field(r, t, InJson{{isName ? "text" : "value", v}}, where);
      return;
    }
    const auto f = t.field->field;
    if (t.field->kind == kve::FieldKind::Name) return nameField(r, t, v, where);
    // The keys allowed depend on the field: "shown" for a scaled bonus, "lists" for abilityFlags,
    // "entry" and "note" for a field with a list; "label", "offset" and "width" are allowed
    // everywhere but not read.
    if (kve::isScaledBonus(f)) onlyKeys(v, where, {"label", "offset", "width", "value", "shown"});
    else if (f == kve::Field::abilityFlags) onlyKeys(v, where, {"label", "offset", "width", "value", "lists"});
    else if (t.list) onlyKeys(v, where, {"label", "offset", "width", "value", "entry", "note"});
    else onlyKeys(v, where, {"label", "offset", "width", "value"});

    const bool hasValue = v.contains("value");
    // "value" goes in first with raw true, so the checks of "shown" and "lists" below compare
    // against a record that already holds it.
    if (hasValue) apply(r, resolveAt(t, valueOf(v["value"], where + ".value"), true, where + ".value"));
    // "shown" and the ability bytes of "lists" say again what "value" says.
    // Alone they count; beside "value" they must agree with it, for nobody
    // can tell which of the two was edited.
    if (kve::isScaledBonus(f) && v.contains("shown")) {
      // "shown" is resolved on a copy with raw false; the two agree when shownBonus gives the same
      // number for both.
      kve::ItemRecord byShown = r;
      apply(byShown, resolveAt(t, valueOf(v["shown"], where + ".shown"), false, where + ".shown"));
      const auto shown = kve::shownBonus(byShown.signedValue(f));
      if (!hasValue) r = byShown;
      else if (shown != kve::shownBonus(r.signedValue(f)))
        bad(where, "\"value\" " + std::to_string(r.signedValue(f)) + " shows as " +
                       std::to_string(kve::shownBonus(r.signedValue(f))) + ", not as \"shown\" " +
                       std::to_string(shown) + "; change one of them and delete the other");
    }
    if (f == kve::Field::abilityFlags && v.contains("lists")) abilityBytes(r, v["lists"], where + ".lists", hasValue);
  }

  // Each entry must name one of the ability lists by its offset, and no offset twice; entries
  // without "value" are skipped. Each value is resolved on a copy through the ability byte's own
  // target; alone, the copies build on one another in r, while beside "value" only that one byte
  // is compared.
  void abilityBytes(kve::ItemRecord& r, const InJson& lists, const std::string& where, bool hasValue) const {
    if (!lists.is_array()) bad(where, "must be a list");
    std::set<int> seen;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const auto& b = lists[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!b.is_object()) bad(at, "must be an object with \"offset\" and \"value\"");
      onlyKeys(b, at, {"offset", "value", "entry", "note"});
      const kve::ItemList* list = nullptr;
      for (const auto* l : abilityLists())
        if (b.contains("offset") && b["offset"].is_number_integer() && b["offset"] == l->offset()) list = l;
      if (!list) bad(at, "needs the \"offset\" of one of 216, 217, 218, 219");
      if (!seen.insert(list->offset()).second) bad(at, "offset " + std::to_string(list->offset()) + " appears twice");
      if (!b.contains("value")) continue;
      const auto target = *targetNamed(abilityName(*list));
      kve::ItemRecord byList = r;
      apply(byList, resolveAt(target, valueOf(b["value"], at + ".value"), true, at + ".value"));
      if (!hasValue) r = byList;
      else if (byList.u8(list->offset()) != r.u8(list->offset()))
        bad(where, "byte " + std::to_string(list->offset()) + " of abilityFlags is " +
                       std::to_string(r.u8(list->offset())) + " in \"value\" but " +
                       std::to_string(byList.u8(list->offset())) +
                       " in \"lists\"; change one of them and delete the other");
    }
  }

  // Each entry must name a reserved range by its offset, no offset twice, and must hold exactly
  // that range's length in bytes, which are copied over the record.
  void reserved(kve::ItemRecord& r, const InJson& ranges) const {
    if (!ranges.is_array()) bad("reserved", "must be a list");
    std::set<int> seen;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      const auto& range = ranges[i];
      const std::string at = "reserved[" + std::to_string(i) + "]";
      if (!range.is_object()) bad(at, "must be an object with \"offset\" and \"bytes\"");
      onlyKeys(range, at, {"offset", "length", "bytes"});
      const auto it = std::find_if(kve::kReservedRanges.begin(), kve::kReservedRanges.end(), [&](auto rr) {
        return range.contains("offset") && range["offset"].is_number_integer() && range["offset"] == rr.offset;
      });
      if (it == kve::kReservedRanges.end()) bad(at, "needs the \"offset\" of one of 8, 191, 296, 328, 334, 364");
      if (!seen.insert(it->offset).second) bad(at, "offset " + std::to_string(it->offset) + " appears twice");
      if (!range.contains("bytes")) bad(at, "has no \"bytes\"");
      const auto bytes = hexBytes(range["bytes"], at + ".bytes", it->length);
      std::ranges::copy(bytes, r.bytesOf(*it).begin());
    }
  }

  void fields(kve::ItemRecord& r, const InJson& fields) const {
    if (!fields.is_object()) bad("fields", "must be an object of field names");
    for (const auto& [key, value] : fields.items()) {
      // An unknown key lets targetOrFail write the message, which is then reported under "fields".
      const auto t = targetNamed(key);
      if (!t) {
        try {
          targetOrFail(key, kExitRead);
        } catch (const Failure& e) {
          bad("fields", e.message);
        }
      }
      // The ability bytes have their place under abilityFlags.lists.
      if (!t->field) bad("fields", "unknown field " + echo(key) + " (the ability bytes go under abilityFlags.lists)");
      // A name that reaches a field whose own name differs is refused, so only the field's own
      // name is taken here.
      if (t->field->name != key)
        bad("fields", "unknown field " + echo(key) + " (the field is named \"" + std::string(t->field->name) + "\")");
      field(r, *t, value, "fields." + key);
    }
  }
};

}  // namespace

// `kind` defaults to "item"; each kind allows its own top-level keys, of which several are allowed
// but not read. Only an item may name its format (formatGiven), otherwise `fallback` is used; the
// header, reserved ranges and fields are then read in that order.
JsonItem itemFromJson(const InJson& j, std::string_view name, kve::ItemFileFormat fallback) {
  const JsonReader in{name};
  if (j.is_array()) in.bad("", "holds a list of files; from-json takes the JSON of one item");
  if (!j.is_object()) in.bad("", "not an item: the JSON must be an object as show --json writes it");
  std::string kind = "item";
  if (j.contains("kind")) {
    if (j["kind"] == "character")
      in.bad("kind", "describes a character; from-json rebuilds one item (show FILE --slot S --json gives a slot's)");
    if (j["kind"] != "item" && j["kind"] != "slot") in.bad("kind", "must be \"item\" or \"slot\"");
    kind = j["kind"].get<std::string>();
  }

  JsonItem item;
  item.file.format = fallback;
  if (kind == "slot") {
    in.onlyKeys(j, "", {"kind", "file", "format", "slot", "label", "offset", "empty", "slotTrailer", "fields", "reserved"});
    if (j.contains("slot")) {
      const auto& s = j["slot"];
      // The slot must be an integer from 0 to kSlotCount minus 1.
      if (!s.is_number_integer() || s.get<std::int64_t>() < 0 || s.get<std::int64_t>() >= kve::kSlotCount)
        in.bad("slot", "must be a slot number 0 to 54");
      item.slot = s.get<int>();
    }
  } else {
    in.onlyKeys(j, "", {"kind", "file", "format", "header", "headerTextPresent", "fields", "reserved", "trailer",
                        "trailerNote"});
    if (j.contains("format")) {
      const auto& f = j["format"];
      const auto format = f.is_string() ? kve::formatFromExtension(f.get<std::string>()) : std::nullopt;
      if (!format) in.bad("format", "must be one of " + formatNames(Formats::Item, "", ", ", ", "));
      item.file.format = *format;
      item.formatGiven = true;
    }
  }
  const auto& info = kve::formatInfo(item.file.format);

  // A header must be exactly the format's headerLength; without one, the format's default header
  // is used.
  item.file.header = j.contains("header") ? in.hexBytes(j["header"], "header", info.headerLength)
                                          : kve::defaultHeader(item.file.format);
  if (j.contains("reserved")) in.reserved(item.file.record, j["reserved"]);
  if (j.contains("fields")) in.fields(item.file.record, j["fields"]);

  if (j.contains("trailer")) {
    // A null trailer is refused, not read as empty, since it stands for bytes that were not kept.
    if (j["trailer"].is_null())
      in.bad("trailer", "the bytes after the record were not kept (see \"trailerNote\"); delete \"trailer\" "
                        "to write the item without them");
    item.file.after.kept = in.hexBytes(j["trailer"], "trailer", 0, true);
  } else {
    // A slot, which cannot carry a "trailer" key, and an item without one both get the format's
    // trailerLength zero bytes.
    item.file.after.kept.assign(info.trailerLength, 0);
  }
  // The size after the record is always that of the bytes kept.
  item.file.after.size = item.file.after.kept.size();
  return item;
}

}  // namespace kvetool
