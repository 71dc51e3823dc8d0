#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kvetool {

namespace fs = std::filesystem;

namespace {

std::string hexCode(std::uint32_t v, int digits = 2) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

std::string_view labelOf(const kve::FieldInfo& info) { return info.label.empty() ? info.name : info.label; }

// A name for the terminal: UTF-8, in quotes, control characters escaped.
std::string quotedName(std::string_view bytes) {
  std::string out = "\"";
  for (char c : nameToUtf8(bytes)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x" + hexCode(b).substr(2);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

struct Row {
  std::string label, value, detail;
};

void printRow(std::ostream& out, const Row& r) {
  std::string line = r.label;
  line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
  line += r.value;
  if (!r.detail.empty()) {
    line.resize(std::max<std::size_t>(line.size() + 2, 36), ' ');
    line += r.detail;
  }
  out << line << '\n';
}

bool isCodeMapped(const kve::ItemList* list) { return list && list->kind == kve::ListKind::CodeMapped; }

std::string listValueText(const kve::ItemList& list, std::uint32_t v) {
  return isCodeMapped(&list) ? hexCode(v) : std::to_string(v);
}

std::vector<Row> itemRows(const kve::ItemRecord& r) {
  std::vector<Row> rows;
  for (const auto& info : kve::kFields) {
    Row row{std::string(labelOf(info)), {}, {}};
    const auto* list = kve::listForField(info.field);
    if (info.kind == kve::FieldKind::Name) {
      row.value = quotedName(r.name(info.field));
    } else if (kve::isScaledBonus(info.field)) {
      row.value = std::to_string(kve::shownBonus(r.signedValue(info.field)));
      row.detail = "(stored " + std::to_string(r.signedValue(info.field)) + ")";
    } else if (list) {
      const auto v = r.value(info.field);
      row.value = listValueText(*list, v);
      row.detail = describeEntry(*list, v).text;
    } else if (info.field == kve::Field::abilityFlags) {
      row.value = hexCode(r.value(info.field), 8);
      rows.push_back(row);
      for (const auto* l : abilityLists()) {
        const auto b = r.u8(l->offset);
        rows.push_back({"  byte " + std::to_string(l->offset), hexCode(b), describeEntry(*l, b).text});
      }
      continue;
    } else if (info.kind == kve::FieldKind::Signed32) {
      row.value = std::to_string(r.signedValue(info.field));
    } else {
      row.value = std::to_string(r.value(info.field));
    }
    rows.push_back(row);
  }
  return rows;
}

std::span<const std::uint8_t> rangeOf(const kve::ItemRecord& r, std::size_t offset, std::size_t length) {
  return std::span(r.bytes()).subspan(offset, length);
}

std::int32_t le32(std::span<const std::uint8_t> b) {
  return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                   std::uint32_t{b[3]} << 24);
}

}  // namespace

void showItemText(std::ostream& out, const fs::path& path, const ItemFile& file) {
  const auto& info = kve::formatInfo(file.format);
  const auto size = file.header.size() + kve::kItemRecordSize + file.trailer.size();
  out << path.string() << ": " << info.extension << " item file, " << size << " bytes\n";

  std::string header = "none";
  if (!file.header.empty()) {
    header = std::to_string(file.header.size()) + " bytes";
    if (!info.headerText.empty())
      header += kve::headerTextPresent(file.format, file.header)
                    ? ", \"" + std::string(info.headerText) + "\" present"
                    : ", \"" + std::string(info.headerText) + "\" missing (the editor refuses it at start-up)";
  }
  printRow(out, {"Header", header, {}});
  std::string trailer = "none";
  if (file.format == kve::ItemFileFormat::Kve && file.trailer.size() == 4)
    trailer = "4 bytes, slot number " + std::to_string(le32(file.trailer));
  else if (!file.trailer.empty())
    trailer = std::to_string(file.trailer.size()) + " bytes after the record (never read)";
  printRow(out, {"Trailer", trailer, {}});
  out << '\n';

  for (const auto& row : itemRows(file.record)) printRow(out, row);
  out << '\n';
  for (const auto& range : kve::kReservedRanges) {
    const std::string where = std::to_string(range.offset) + (range.length > 1 ? ".." + std::to_string(range.offset + range.length - 1) : "");
    printRow(out, {"Reserved " + where, toHex(rangeOf(file.record, range.offset, range.length)), {}});
  }
}

Json itemJson(const ItemFile& file) {
  const auto& info = kve::formatInfo(file.format);
  const auto& r = file.record;
  Json j;
  j["kind"] = "item";
  j["format"] = info.extension;
  j["header"] = toHex(file.header);
  if (!info.headerText.empty()) j["headerTextPresent"] = kve::headerTextPresent(file.format, file.header);

  Json fields = Json::object();
  for (const auto& f : kve::kFields) {
    Json field;
    field["label"] = labelOf(f);
    field["offset"] = f.offset;
    field["width"] = f.width;
    const auto* list = kve::listForField(f.field);
    if (f.kind == kve::FieldKind::Name) {
      field["text"] = nameToUtf8(r.name(f.field));
      field["bytes"] = toHex(rangeOf(r, f.offset, f.width));
    } else if (kve::isScaledBonus(f.field)) {
      field["value"] = r.signedValue(f.field);
      field["shown"] = kve::shownBonus(r.signedValue(f.field));
    } else if (f.kind == kve::FieldKind::Signed32) {
      field["value"] = r.signedValue(f.field);
    } else {
      field["value"] = r.value(f.field);
    }
    auto describe = [](Json& into, const kve::ItemList& l, std::uint32_t v) {
      const auto e = describeEntry(l, v);
      into["entry"] = e.hasEntry ? Json(e.text) : Json(nullptr);
      if (!e.hasEntry) into["note"] = e.text;
    };
    if (list) describe(field, *list, r.value(f.field));
    if (f.field == kve::Field::abilityFlags) {
      Json bytes = Json::array();
      for (const auto* l : abilityLists()) {
        Json b;
        b["offset"] = l->offset;
        b["value"] = r.u8(l->offset);
        describe(b, *l, r.u8(l->offset));
        bytes.push_back(b);
      }
      field["lists"] = bytes;
    }
    fields[std::string(f.name)] = field;
  }
  j["fields"] = fields;

  Json reserved = Json::array();
  for (const auto& range : kve::kReservedRanges)
    reserved.push_back({{"offset", range.offset}, {"length", range.length},
                        {"bytes", toHex(rangeOf(r, range.offset, range.length))}});
  j["reserved"] = reserved;
  j["trailer"] = toHex(file.trailer);
  return j;
}

// ---- characters ------------------------------------------------------------

namespace {

bool slotIsEmpty(const CharacterFile& file, int slot) {
  const auto first = file.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot));
  return std::all_of(first, first + kve::kSlotSize, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

void showCharacterText(std::ostream& out, const fs::path& path, const CharacterFile& file) {
  out << path.string() << ": " << characterExtension(path) << " character file, " << file.bytes.size()
      << " bytes, magic " << (file.hasMagic() ? "present" : "missing") << "\n\n";
  out << "Slot  Label         Item\n";
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    char lead[32];
    std::snprintf(lead, sizeof lead, "%4d  %-13s ", slot, kve::slotLabel(slot).c_str());
    out << lead;
    if (slotIsEmpty(file, slot)) {
      out << "empty\n";
      continue;
    }
    const auto item = file.slotItem(slot);
    const auto q = item.value(kve::Field::quality);
    const auto e = describeEntry(kve::lists::quality, q);
    out << quotedName(item.name(kve::Field::identifiedName)) << "  quality " << q << " ("
        << (e.hasEntry ? e.text : "no entry") << ")  baseItem " << item.signedValue(kve::Field::baseItem) << '\n';
  }
}

Json characterJson(const fs::path& path, const CharacterFile& file) {
  Json j;
  j["kind"] = "character";
  j["format"] = characterExtension(path);
  j["size"] = file.bytes.size();
  j["magic"] = file.hasMagic();
  Json slots = Json::array();
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    Json s;
    s["slot"] = slot;
    s["label"] = kve::slotLabel(slot);
    s["offset"] = kve::slotOffset(slot);
    s["empty"] = slotIsEmpty(file, slot);
    if (!slotIsEmpty(file, slot)) {
      const auto item = file.slotItem(slot);
      s["identifiedName"] = nameToUtf8(item.name(kve::Field::identifiedName));
      const auto q = item.value(kve::Field::quality);
      const auto e = describeEntry(kve::lists::quality, q);
      s["quality"] = {{"value", q}, {"entry", e.hasEntry ? Json(e.text) : Json(nullptr)}};
      s["baseItem"] = item.signedValue(kve::Field::baseItem);
    }
    slots.push_back(s);
  }
  j["slots"] = slots;
  return j;
}

// ---- from JSON -------------------------------------------------------------

namespace {

struct JsonReader {
  const fs::path& path;

  [[noreturn]] void bad(const std::string& why) const { failFile(kExitRead, path, why); }

  std::vector<std::uint8_t> hexBytes(const Json& v, const std::string& what, std::size_t length,
                                     bool anyLength = false) const {
    if (!v.is_string()) bad(what + " must be a text of hex digits");
    auto bytes = fromHex(v.get<std::string>());
    if (!bytes) bad(what + " is not hex digits");
    if (!anyLength && bytes->size() != length)
      bad(what + " must hold " + std::to_string(length) + " bytes, it holds " + std::to_string(bytes->size()));
    return *bytes;
  }

  // A field's value as `set` would take it: a JSON number or a text.
  std::string valueText(const Json& v, const std::string& what) const {
    if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                                              : std::to_string(v.get<std::int64_t>());
    if (v.is_string()) return v.get<std::string>();
    bad(what + " must be a whole number or a text");
  }

  void assignOrBad(kve::ItemRecord& r, kve::Field f, const std::string& value, bool raw) const {
    try {
      assign(r, f, value, raw, kExitRead);
    } catch (const Failure& e) {
      bad(e.message);
    }
  }

  void field(kve::ItemRecord& r, kve::Field f, const Json& v) const {
    const auto& info = kve::fieldInfo(f);
    const std::string what = "fields." + std::string(info.name);
    if (!v.is_object()) {
      // A bare value stands for "value" (or "text" for a name).
      field(r, f, Json{{info.kind == kve::FieldKind::Name ? "text" : "value", v}});
      return;
    }
    if (info.kind == kve::FieldKind::Name) {
      if (v.contains("bytes")) {
        const auto bytes = hexBytes(v["bytes"], what + ".bytes", info.width);
        std::copy(bytes.begin(), bytes.end(), r.bytes().begin() + info.offset);
      }
      if (v.contains("text")) {
        if (!v["text"].is_string()) bad(what + ".text must be a text");
        // The text wins only where it says something else than the bytes.
        if (v["text"].get<std::string>() != nameToUtf8(r.name(f)))
          assignOrBad(r, f, v["text"].get<std::string>(), false);
      }
      return;
    }
    const bool hasValue = v.contains("value");
    if (hasValue) assignOrBad(r, f, valueText(v["value"], what + ".value"), true);
    // "shown" and the ability bytes of "lists" say again what "value" says.
    // Alone they count; beside "value" they must agree with it, for nobody
    // can tell which of the two was edited.
    if (kve::isScaledBonus(f) && v.contains("shown")) {
      kve::ItemRecord byShown = r;
      assignOrBad(byShown, f, valueText(v["shown"], what + ".shown"), false);
      const auto shown = kve::shownBonus(byShown.signedValue(f));
      if (!hasValue) r = byShown;
      else if (shown != kve::shownBonus(r.signedValue(f)))
        bad(what + ": \"value\" " + std::to_string(r.signedValue(f)) + " shows as " +
            std::to_string(kve::shownBonus(r.signedValue(f))) + ", not as \"shown\" " + std::to_string(shown) +
            "; change one of them and delete the other");
    }
    if (f == kve::Field::abilityFlags && v.contains("lists")) abilityBytes(r, v["lists"], what, hasValue);
  }

  void abilityBytes(kve::ItemRecord& r, const Json& lists, const std::string& what, bool hasValue) const {
    if (!lists.is_array()) bad(what + ".lists must be a list");
    for (const auto& b : lists) {
      const kve::ItemList* list = nullptr;
      for (const auto* l : abilityLists())
        if (b.is_object() && b.contains("offset") && b["offset"] == l->offset) list = l;
      if (!list) bad(what + ".lists: each needs the \"offset\" of one of 216, 217, 218, 219");
      if (!b.contains("value")) continue;
      const std::string byte = "byte " + std::to_string(list->offset) + " of abilityFlags";
      kve::ItemRecord byList = r;
      try {
        assignEntry(byList, *list, valueText(b["value"], what + ".lists.value"), byte, kExitRead);
      } catch (const Failure& e) {
        bad(e.message);
      }
      if (!hasValue) r = byList;
      else if (byList.u8(list->offset) != r.u8(list->offset))
        bad(what + ": " + byte + " is " + std::to_string(r.u8(list->offset)) + " in \"value\" but " +
            std::to_string(byList.u8(list->offset)) + " in \"lists\"; change one of them and delete the other");
    }
  }
};

}  // namespace

ItemFile itemFromJson(const Json& j, const fs::path& jsonPath, kve::ItemFileFormat fallback) {
  const JsonReader in{jsonPath};
  if (!j.is_object()) in.bad("not an item: the JSON must be an object as show --json writes it");
  if (j.contains("kind") && j["kind"] != "item") {
    if (j["kind"] == "character") in.bad("describes a character; from-json rebuilds item files only");
    in.bad("\"kind\" must be \"item\"");
  }

  ItemFile file{fallback, {}, {}, {}};
  if (j.contains("format")) {
    const auto& f = j["format"];
    const auto format = f.is_string() ? kve::formatFromExtension(f.get<std::string>()) : std::nullopt;
    if (!format) in.bad("\"format\" must be one of KVE, ITM, TIE, WIF, KVI, TIF");
    file.format = *format;
  }
  const auto& info = kve::formatInfo(file.format);

  if (j.contains("header")) {
    file.header = in.hexBytes(j["header"], "header", info.headerLength);
  } else {
    file.header.assign(info.headerLength, 0);
    std::copy(info.headerText.begin(), info.headerText.end(), file.header.begin());
  }

  if (j.contains("reserved")) {
    if (!j["reserved"].is_array()) in.bad("\"reserved\" must be a list");
    for (const auto& range : j["reserved"]) {
      const auto it = std::find_if(kve::kReservedRanges.begin(), kve::kReservedRanges.end(), [&](auto r) {
        return range.is_object() && range.contains("offset") && range["offset"] == r.offset;
      });
      if (it == kve::kReservedRanges.end())
        in.bad("each reserved range needs the \"offset\" of one of 8, 191, 296, 328, 334, 364");
      if (!range.contains("bytes")) in.bad("reserved range " + std::to_string(it->offset) + " has no \"bytes\"");
      const auto bytes = in.hexBytes(range["bytes"], "reserved " + std::to_string(it->offset), it->length);
      std::copy(bytes.begin(), bytes.end(), file.record.bytes().begin() + it->offset);
    }
  }

  if (j.contains("fields")) {
    if (!j["fields"].is_object()) in.bad("\"fields\" must be an object of field names");
    for (const auto& [name, value] : j["fields"].items()) {
      kve::Field f{};
      try {
        f = fieldNamed(name, kExitRead);
      } catch (const Failure& e) {
        in.bad(e.message);
      }
      in.field(file.record, f, value);
    }
  }

  if (j.contains("trailer")) {
    file.trailer = in.hexBytes(j["trailer"], "trailer", 0, true);
  } else if (file.format == kve::ItemFileFormat::Kve) {
    file.trailer.assign(4, 0);
  }
  return file;
}

}  // namespace kvetool
