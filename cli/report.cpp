// What show, diff and lists print.
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "failure.h"
#include "little_endian.h"
#include "text.h"
#include "values.h"

namespace kvetool {

namespace {

// Falls back to the field's name when the form gives it no label.
std::string_view labelOf(const kve::FieldInfo& info) { return info.label.empty() ? info.name : info.label; }

// One printed line: a label column, the value, and an optional note beside it.
struct Row {
  std::string label, value, detail;
};

// The value starts at column 22 and the detail at column 36, each pushed right when what comes
// before is too long. A label of 6 characters gets 16 blanks. A value ending at column 42 puts the
// detail at 44, after two blanks.
void appendRow(std::string& out, const Row& r) {
  std::string line = r.label;
  line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
  line += r.value;
  if (!r.detail.empty()) {
    line.resize(std::max<std::size_t>(line.size() + 2, 36), ' ');
    line += r.detail;
  }
  out += line;
  out += '\n';
}


// A field's value as show prints it, and beside it what the form makes of it.
Row fieldRow(const kve::ItemRecord& r, const kve::FieldInfo& info) {
  // The branches are tried in order, so a name or a scaled bonus never reaches the list branch,
  // whatever listForField returns for it.
  Row row{std::string(labelOf(info)), {}, {}};
  const auto* list = kve::listForField(info.field);
  if (info.kind == kve::FieldKind::Name) {
    row.value = quotedName(r.name(info.field));
  } else if (kve::isScaledBonus(info.field)) {
    // The form's units first, with the stored number as the detail.
    row.value = std::to_string(kve::shownBonus(r.signedValue(info.field)));
    row.detail = "(stored " + std::to_string(r.signedValue(info.field)) + ")";
  } else if (list) {
    // Every list shows its codes in hex, and set takes them so.
    const auto v = r.value(info.field);
    // hexCode's two digits are a minimum, so a four-byte code just prints longer, as in 0x1F4.
    row.value = hexCode(v);
    row.detail = describeEntry(*list, v).text;
  } else if (info.field == kve::Field::abilityFlags) {
    // Eight digits for the whole flag word; appendRecord lists its four bytes one by one right
    // after it.
    row.value = hexCode(r.value(info.field), 8);
  } else if (info.kind == kve::FieldKind::Signed32) {
    row.value = std::to_string(r.signedValue(info.field));
  } else {
    row.value = std::to_string(r.value(info.field));
  }
  return row;
}

// Reads only the one byte at the list's offset; the two-blank indent sets the row under
// abilityFlags.
Row abilityRow(const kve::ItemRecord& r, const kve::ItemList& l) {
  const auto b = r.u8(l.offset());
  return {"  " + abilityName(l), hexCode(b), describeEntry(l, b).text};
}

// A four-byte range at 300 gives "Reserved 300..303"; a single byte gives "Reserved 300".
std::string rangeLabel(const kve::ByteRange& range) {
  return "Reserved " + std::to_string(range.offset) +
         (range.length > 1 ? ".." + std::to_string(range.offset + range.length - 1) : "");
}

// Fields in kFields order, each ability byte right after abilityFlags, then a blank line and the
// reserved ranges in hex.
void appendRecord(std::string& out, const kve::ItemRecord& r) {
  for (const auto& info : kve::kFields) {
    appendRow(out, fieldRow(r, info));
    if (info.field == kve::Field::abilityFlags)
      for (const auto* l : abilityLists()) appendRow(out, abilityRow(r, *l));
  }
  out += '\n';
  for (const auto& range : kve::kReservedRanges)
    appendRow(out, {rangeLabel(range), toHex(r.bytesOf(range)), {}});
}

// When the size is unknown, after.size is one more than could be counted. So before 400 and
// after.size 10 give "more than 409 bytes".
std::string sizeText(const kve::Remainder& after, std::uint64_t before) {
  return after.sizeKnown ? std::to_string(before + after.size) + " bytes"
                         : "more than " + std::to_string(before + after.size - 1) + " bytes";
}

std::string afterText(const ItemFile& file) {
  const auto& after = file.after;
  // Nothing follows the record.
  if (after.size == 0) return "none";
  const std::string count = after.sizeKnown ? std::to_string(after.size) : "more than " + std::to_string(after.size - 1);
  // A KVE file's trailer holds a slot number.
  const std::size_t trailer = kve::formatInfo(file.format).trailerLength;
  // The slot number is read only when a whole trailer was kept; a format with trailerLength 0
  // skips to the plain count.
  if (trailer > 0 && after.kept.size() >= trailer) {
    // The cast to a signed 32-bit value makes a stored 0xFFFFFFFF print as -1.
    const auto slot =
        std::to_string(static_cast<std::int32_t>(kve::loadLittleEndian(std::span(after.kept).first(trailer))));
    const std::string length = std::to_string(trailer);
    // The bytes are called the trailer alone only when exactly that many follow and all were kept.
    // Otherwise the count of everything after the record leads the line.
    if (after.allKept() && after.size == trailer) return length + " bytes, slot number " + slot;
    return count + " bytes after the record; the first " + length + " give slot number " + slot;
  }
  // Also reached when fewer bytes were kept than a trailer needs.
  return count + " bytes after the record (never read)";
}

}  // namespace

// The size on the first line is header plus record plus whatever follows. The header line tells
// whether the format's header text is there.
std::string itemText(std::string_view name, const ItemFile& file) {
  const auto& info = kve::formatInfo(file.format);
  std::string out = printable(name) + ": " + std::string(info.extension) + " item file, " +
                    sizeText(file.after, file.header.size() + kve::kItemRecordSize) + "\n";
  std::string header = "none";
  // An empty header prints "none" and skips the header-text check.
  if (!file.header.empty()) {
    header = std::to_string(file.header.size()) + " bytes";
    if (!info.headerText.empty())
      header += kve::headerTextPresent(file.format, file.header)
                    ? ", \"" + std::string(info.headerText) + "\" present"
                    : ", \"" + std::string(info.headerText) + "\" missing (the editor refuses it at start-up)";
  }
  appendRow(out, {"Header", header, {}});
  appendRow(out, {"Trailer", afterText(file), {}});
  out += '\n';
  appendRecord(out, file.record);
  return out;
}

std::string slotText(std::string_view name, const CharacterFile& file, int slot) {
  std::string out = printable(name) + ": slot " + std::to_string(slot) + " (" + kve::slotLabel(slot) + ") of a " +
                    file.extension + " character file, offset " + std::to_string(kve::slotOffset(slot)) + "\n";
  // Shown both as eight hex digits and as an unsigned decimal.
  const auto trailer = file.slotTrailer(slot);
  appendRow(out, {"Slot trailer", hexCode(trailer, 8) + " (" + std::to_string(trailer) + ")", {}});
  out += '\n';
  appendRecord(out, file.slotItem(slot));
  return out;
}

std::string characterText(std::string_view name, const CharacterFile& file) {
  std::string out = printable(name) + ": " + file.extension + " character file, " +
                    sizeText(file.contents.after, file.contents.image.size()) + ", magic " +
                    (file.hasMagic() ? "present" : "missing") + "\n\n";
  out += "Slot  Label         Item\n";
  // Every slot gets a row, filled or not, so the table always has kSlotCount lines.
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    char lead[32];
    // The label is padded to 13 characters; a longer one pushes the Item column right.
    std::snprintf(lead, sizeof lead, "%4d  %-13s ", slot, kve::slotLabel(slot).c_str());
    out += lead;
    if (file.slotItemIsEmpty(slot)) {
      out += "empty\n";
      continue;
    }
    const auto item = file.slotItem(slot);
    const auto q = item.value(kve::Field::quality);
    // Quality is the one list value the table resolves, printing "no entry" where describeEntry
    // finds none.
    const auto e = describeEntry(kve::lists::quality, q);
    out += quotedName(item.name(kve::Field::identifiedName)) + "  quality " + std::to_string(q) + " (" +
           (e.hasEntry ? e.text : "no entry") + ")  baseItem " +
           std::to_string(item.signedValue(kve::Field::baseItem)) + "\n";
  }
  return out;
}

// ---- ls ----------------------------------------------------------------------

namespace {

// An entry's text, or the value in hex where the list has no entry for it.
std::string entryOrValue(const kve::ItemList& list, std::uint32_t value) {
  const auto e = describeEntry(list, value);
  // The width sets the digits: 5 prints as 0x05 in a one-byte list and as 0x00000005 in a
  // four-byte list.
  return e.hasEntry ? e.text : hexCode(value, list.width() * 2) + " (no entry)";
}

// Tabs separate the columns so other tools can split them; `name` arrives already printable.
std::string briefLine(const std::string& name, std::string_view format, const kve::ItemRecord& item) {
  return name + "\t" + std::string(format) + "\t" + quotedName(item.name(kve::Field::identifiedName)) + "\t" +
         entryOrValue(kve::lists::place, item.value(kve::Field::place)) + "\t" +
         entryOrValue(kve::lists::graphic, item.value(kve::Field::graphic)) + "\n";
}

}  // namespace

std::string briefText(std::string_view name, const ItemFile& file) {
  return briefLine(printable(name), kve::formatInfo(file.format).extension, file.record);
}

std::string briefText(std::string_view name, const CharacterFile& file) {
  std::string out;
  for (int slot = 0; slot < kve::kSlotCount; ++slot)
    if (!file.slotItemIsEmpty(slot))
      out += briefLine(printable(name) + ":" + kve::slotLabel(slot), file.extension, file.slotItem(slot));
  // A character with no filled slot still gets its one line.
  if (out.empty()) out = printable(name) + "\t" + file.extension + "\t(no items)\n";
  return out;
}

// ---- JSON --------------------------------------------------------------------

namespace {

void describeInto(Json& into, const kve::ItemList& l, std::uint32_t v) {
  const auto e = describeEntry(l, v);
  // A value without an entry gets null, and the reason goes in "note".
  into["entry"] = e.hasEntry ? Json(e.text) : Json(nullptr);
  if (!e.hasEntry) into["note"] = e.text;
}

// "fields" and "reserved" of a record.
void recordInto(Json& j, const kve::ItemRecord& r) {
  // Keys follow kFields order because Json is ordered_json.
  Json fields = Json::object();
  for (const auto& f : kve::kFields) {
    Json field;
    field["label"] = labelOf(f);
    field["offset"] = f.offset;
    field["width"] = f.width;
    const auto* list = kve::listForField(f.field);
    // The bytes go in beside the text, since a name's text ends at the NUL and says nothing of the
    // bytes behind it.
    if (f.kind == kve::FieldKind::Name) {
      field["text"] = nameToUtf8(r.name(f.field));
      field["bytes"] = toHex(r.bytesOf(f.field));
    } else if (kve::isScaledBonus(f.field)) {
      field["value"] = r.signedValue(f.field);
      field["shown"] = kve::shownBonus(r.signedValue(f.field));
    } else if (f.kind == kve::FieldKind::Signed32) {
      field["value"] = r.signedValue(f.field);
    } else {
      field["value"] = r.value(f.field);
    }
    // This runs after whichever value branch was taken, so a list field keeps its number in
    // "value" and adds "entry".
    if (list) describeInto(field, *list, r.value(f.field));
    // The four ability bytes are nested under abilityFlags as "lists", each with its own offset
    // and entry.
    if (f.field == kve::Field::abilityFlags) {
      Json bytes = Json::array();
      for (const auto* l : abilityLists()) {
        Json b;
        b["offset"] = l->offset();
        b["value"] = r.u8(l->offset());
        describeInto(b, *l, r.u8(l->offset()));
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
                        {"bytes", toHex(r.bytesOf(range))}});
  j["reserved"] = reserved;
}

// j comes by value, so the keys the caller set stay first. slotJson passes file and format;
// characterJson passes an empty object.
Json slotInto(Json j, const CharacterFile& file, int slot) {
  j["slot"] = slot;
  j["label"] = kve::slotLabel(slot);
  j["offset"] = kve::slotOffset(slot);
  j["empty"] = file.slotItemIsEmpty(slot);
  // The trailer bytes sit right after the slot's record and are copied straight from the image as
  // hex. Text output instead shows the number from slotTrailer.
  const auto at = file.contents.image.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot) + kve::kItemRecordSize);
  j["slotTrailer"] = toHex(std::vector<std::uint8_t>(at, at + kve::kSlotTrailerSize));
  recordInto(j, file.slotItem(slot));
  return j;
}

}  // namespace

Json itemJson(std::string_view name, const ItemFile& file) {
  const auto& info = kve::formatInfo(file.format);
  Json j;
  j["kind"] = "item";
  j["file"] = std::string(name);
  j["format"] = info.extension;
  j["header"] = toHex(file.header);
  // Only formats that define a header text get this key.
  if (!info.headerText.empty()) j["headerTextPresent"] = kve::headerTextPresent(file.format, file.header);
  recordInto(j, file.record);
  if (file.after.allKept()) {
    j["trailer"] = toHex(file.after.kept);
  } else {
    // Too much follows the record to carry it: say how much instead.
    j["trailer"] = nullptr;
    // The count uses the same rule as the text output: "more than" one less than after.size when
    // the size is unknown.
    j["trailerNote"] = (file.after.sizeKnown ? std::to_string(file.after.size)
                                             : "more than " + std::to_string(file.after.size - 1)) +
                       " bytes follow the record; kvetool keeps at most " + std::to_string(kKeepAfterLimit);
  }
  return j;
}

Json slotJson(std::string_view name, const CharacterFile& file, int slot) {
  Json j;
  j["kind"] = "slot";
  j["file"] = std::string(name);
  j["format"] = file.extension;
  return slotInto(j, file, slot);
}

Json characterJson(std::string_view name, const CharacterFile& file) {
  Json j;
  j["kind"] = "character";
  j["file"] = std::string(name);
  j["format"] = file.extension;
  const auto& after = file.contents.after;
  // When the size is unknown, this is one less than contents.size() and sizeExact is false, so the
  // number is the bound the file exceeds.
  j["size"] = after.sizeKnown ? file.contents.size() : file.contents.size() - 1;
  j["sizeExact"] = after.sizeKnown;
  j["magic"] = file.hasMagic();
  Json slots = Json::array();
  for (int slot = 0; slot < kve::kSlotCount; ++slot) slots.push_back(slotInto(Json::object(), file, slot));
  j["slots"] = slots;
  return j;
}

std::string dumpJson(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

// ---- diff --------------------------------------------------------------------

namespace {

// The value as show prints it, with the detail after a blank.
std::string valueText(const kve::ItemRecord& r, const kve::FieldInfo& info) {
  const auto row = fieldRow(r, info);
  return row.detail.empty() ? row.value : row.value + " " + row.detail;
}

// Compares raw bytes, so two values that print alike still count as different. The caller keeps
// offset + length within the record.
bool sameBytes(const kve::ItemRecord& a, const kve::ItemRecord& b, std::size_t offset, std::size_t length) {
  return std::equal(a.bytes().begin() + static_cast<std::ptrdiff_t>(offset),
                    a.bytes().begin() + static_cast<std::ptrdiff_t>(offset + length),
                    b.bytes().begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string diffText(const kve::ItemRecord& a, const kve::ItemRecord& b) {
  std::string out;
  // Each changed item prints as "old  ->  new" in the value column; `more` appends a note.
  auto row = [&](std::string label, const std::string& left, const std::string& right, const std::string& more = {}) {
    appendRow(out, {std::move(label), left + "  ->  " + right + more, {}});
  };
  for (const auto& info : kve::kFields) {
    // Comparing a field's bytes catches differences that the printed value hides.
    if (sameBytes(a, b, info.offset, info.width)) continue;
    // abilityFlags is reported per byte, listing only the ability bytes that changed.
    if (info.field == kve::Field::abilityFlags) {
      for (const auto* l : abilityLists()) {
        if (a.u8(l->offset()) == b.u8(l->offset())) continue;
        const auto left = abilityRow(a, *l), right = abilityRow(b, *l);
        row(left.label, left.value + " " + left.detail, right.value + " " + right.detail);
      }
      continue;
    }
    // Equal texts with unequal bytes can only differ behind the NUL, so the row says so instead of
    // showing two identical names.
    const bool sameText = info.kind == kve::FieldKind::Name && a.name(info.field) == b.name(info.field);
    row(std::string(labelOf(info)), valueText(a, info), valueText(b, info),
        sameText ? "  (the bytes behind the NUL differ)" : "");
  }
  // One line per changed reserved byte, labelled with its own offset rather than the range.
  for (const auto& range : kve::kReservedRanges)
    for (std::size_t i = range.offset; i < range.offset + range.length; ++i)
      if (a.u8(i) != b.u8(i)) row("Reserved " + std::to_string(i), hexCode(a.u8(i)), hexCode(b.u8(i)));
  return out;
}

// ---- lists -------------------------------------------------------------------

namespace {

void appendList(std::string& out, const kve::ItemList& list) {
  const auto name = listName(list);
  // The example is the first entry that stores something other than 0.
  std::size_t sample = 0;
  while (sample + 1 < list.size() && list.entryValue(sample) == 0) ++sample;
  // The two examples show the two ways set takes a list value: its hex code or its entry text in
  // quotes.
  out += name + ": the " + std::string(list.label()) + " list, " + (list.width() == 1 ? "1 byte" : "4 bytes") +
         " at offset " + std::to_string(list.offset()) + "; for example " + name + "=" +
         hexCode(list.entryValue(sample)) + " or " + name + "=\"" + std::string(list.texts[sample]) + "\"\n";
  out += "  value  decimal  entry\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-6s %7u  ", hexCode(list.entryValue(i)).c_str(), list.entryValue(i));
    out += line;
    out += list.texts[i];
    out += '\n';
  }
}

}  // namespace

std::string listsText(const std::optional<std::string>& name) {
  std::vector<const kve::ItemList*> chosen;
  if (name) {
    const auto target = targetNamed(*name);
    // A name that is a field without a list fails just like an unknown one, and the message lists
    // every name that has a list.
    if (!target || !target->list) {
      std::string all;
      for (const auto* l : kve::kItemLists) all += (all.empty() ? "" : ", ") + listName(*l);
      fail(kExitUsage, "no list edits " + echo(*name) + "; the lists are: " + all);
    }
    chosen.push_back(target->list);
  } else {
    // Without a name, every list field is shown in kFields order, then the four ability lists.
    for (const auto& f : kve::kFields)
      if (const auto* l = kve::listForField(f.field)) chosen.push_back(l);
    for (const auto* l : abilityLists()) chosen.push_back(l);
  }
  std::string out;
  for (const auto* l : chosen) {
    // A blank line separates lists, with none before the first.
    if (!out.empty()) out += '\n';
    appendList(out, *l);
  }
  return out;
}

}  // namespace kvetool
