/*
 * Compares two contents of one file and puts what differs into the sentences that the versions
 * window and kvetool show. For a character, compareCharacters lists each slot whose item-record
 * bytes differ and notes whether any byte outside the records, or the length, differs. For an item
 * file, compareItemFiles parses both contents, and changedFieldLabels names the fields that
 * differ. changeText chooses between the two by the content's kind and falls back to "other bytes"
 * when that kind is unknown or either side cannot be read. versionCardText builds a card from one
 * version's record and the current one.
 */
#include "version_change.h"

#include <algorithm>

#include "character.h"
#include "slot_card.h"

namespace kve {
namespace {

// Puts ", " only once out already holds text, so {"Belt 1", "Belt 2"} gives "Belt 1, Belt 2", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Compares the n bytes at offset at in both spans; nothing here checks that both spans hold at + n
// bytes, so the caller must ensure it.
bool sameRange(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
  return std::equal(a.begin() + static_cast<std::ptrdiff_t>(at), a.begin() + static_cast<std::ptrdiff_t>(at + n),
                    b.begin() + static_cast<std::ptrdiff_t>(at));
}

// "no slot changed" or "2 slots changed: ..." and what else did.
std::string withOtherBytes(std::string text, bool nothingNamed, bool otherBytes) {
  // With nothingNamed, the clause stands alone ("no slot changed; other bytes did"); otherwise it
  // adds to the names ("...; other bytes too").
  if (!otherBytes) return text;
  return text + (nothingNamed ? "; other bytes did" : "; other bytes too");
}

// The form's label of a field without its colon, or the record's name of a
// field that no control edits.
std::string fieldLabel(const FieldInfo& info) {
  // Falls back to the record's name when the form gives no label, then strips trailing colons and
  // spaces, so "Armor: " becomes "Armor".
  std::string label(info.label.empty() ? info.name : info.label);
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  return label;
}

// Hands the whole content over as the first bytes and its size as the file's size, so
// parseItemFile sees everything at once; any failure gives false.
bool splitWhole(ItemFileFormat format, std::span<const std::uint8_t> bytes, ItemFileContents& into) {
  FirstBytes first;
  first.bytes.assign(bytes.begin(), bytes.end());
  return parseItemFile(format, first, bytes.size(), into).ok();
}

// The lines of a slot's card below its label.
std::string cardBelowLabel(const ItemRecord& item) {
  // Drops the card's first line and keeps the rest; a card without a newline gives an empty
  // string.
  const std::string card = slotCardText(0, item);
  const auto lineEnd = card.find('\n');
  return lineEnd == std::string::npos ? std::string() : card.substr(lineEnd + 1);
}

}  // namespace

std::optional<CharacterChange> compareCharacters(std::span<const std::uint8_t> older,
                                                 std::span<const std::uint8_t> newer) {
  // Slot ranges are read from both contents, so either content being shorter than a save gives
  // nothing.
  if (older.size() < kCharacterSaveSize || newer.size() < kCharacterSaveSize) return std::nullopt;
  CharacterChange change;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!sameRange(older, newer, slotOffset(slot), kItemRecordSize)) change.slots.push_back(slot);
  // A difference in length alone counts as other bytes, and it makes the scan below stop at once.
  change.otherBytes = older.size() != newer.size();
  const std::size_t common = std::min(older.size(), newer.size());
  // Walks the common bytes once, with slot as the first record whose end is not yet passed; this
  // relies on slot offsets rising with the slot number. A differing byte past a record's 368 bytes
  // but before the next slot's offset counts as other, and the first such byte ends the walk.
  for (std::size_t at = 0, slot = 0; !change.otherBytes && at < common; ++at) {
    while (slot < kSlotCount && at >= slotOffset(static_cast<int>(slot)) + kItemRecordSize) ++slot;
    const bool inRecord = slot < kSlotCount && at >= slotOffset(static_cast<int>(slot));
    if (!inRecord && older[at] != newer[at]) change.otherBytes = true;
  }
  return change;
}

std::vector<std::string> changedFieldLabels(const ItemRecord& a, const ItemRecord& b) {
  std::vector<std::string> out;
  for (const FieldInfo& info : kFields) {
    // Fields are visited in kFields' order, so the labels come out in the record's order.
    if (!std::ranges::equal(a.bytesOf(info.field), b.bytesOf(info.field))) out.push_back(fieldLabel(info));
  }
  for (const ByteRange& range : kReservedRanges) {
    // Any number of differing reserved ranges adds "reserved bytes" just once, because of the
    // break.
    if (!std::ranges::equal(a.bytesOf(range), b.bytesOf(range))) {
      out.emplace_back("reserved bytes");
      break;
    }
  }
  return out;
}

std::optional<ItemChange> compareItemFiles(ItemFileFormat format, std::span<const std::uint8_t> older,
                                           std::span<const std::uint8_t> newer) {
  ItemFileContents a, b;
  if (!splitWhole(format, older, a) || !splitWhole(format, newer, b)) return std::nullopt;
  // The record's own differences go to fields; otherBytes covers only the header and the kept
  // bytes after the record.
  return ItemChange{changedFieldLabels(a.record, b.record), a.header != b.header || a.after.kept != b.after.kept};
}

std::string changeSentence(const CharacterChange& change) {
  std::vector<std::string> labels;
  for (const int slot : change.slots) labels.push_back(slotLabel(slot));
  const std::size_t n = labels.size();
  const std::string text =
      n == 0 ? "no slot changed" : std::to_string(n) + (n == 1 ? " slot" : " slots") + " changed: " + joined(labels);
  return withOtherBytes(text, n == 0, change.otherBytes);
}

std::string changeSentence(const ItemChange& change) {
  const bool none = change.fields.empty();
  return withOtherBytes(none ? "no field changed" : joined(change.fields) + " changed", none, change.otherBytes);
}

std::string changeText(const std::optional<ContentKind>& kind, std::span<const std::uint8_t> older,
                       std::span<const std::uint8_t> newer) {
  // Equal bytes are reported before any parsing, so even unreadable contents compare as "the same
  // bytes".
  if (std::ranges::equal(older, newer)) return "the same bytes";
  // A character kind never falls through to item parsing; a failed comparison of either kind, or a
  // missing kind, ends at "other bytes".
  if (kind && kind->character) {
    if (const auto change = compareCharacters(older, newer)) return changeSentence(*change);
  } else if (kind) {
    if (const auto change = compareItemFiles(kind->item, older, newer)) return changeSentence(*change);
  }
  return "other bytes";
}

std::string versionCardText(std::string_view heading, const ItemRecord& then, const ItemRecord& now) {
  std::string out(heading);
  out += '\n';
  out += cardBelowLabel(then);
  out += "\nNow: ";
  // Equal whole records end the card at "the same".
  if (then == now) return out + "the same";
  // An empty current item shows the empty slot's text and no field list.
  if (isEmptyItem(now)) return out + kEmptySlotText;
  out += shownName(now);
  // When the version's slot was empty, only the current name follows, since there is no item to
  // compare fields against.
  if (isEmptyItem(then)) return out;
  const std::vector<std::string> fields = changedFieldLabels(then, now);
  // One field reads "(Armor differs)"; more read "(Armor, Prefix differ)".
  return out + " (" + joined(fields) + (fields.size() == 1 ? " differs)" : " differ)");
}

}  // namespace kve
