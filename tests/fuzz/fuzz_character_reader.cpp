// Any bytes as a character file, read in memory through the model's byte
// interface: the split, the editor's take of the same bytes and a slot put
// back, which must change that slot only; for about one input in 8 one slot
// in full as text, and for one in 64 the slot list and the slot as JSON.
// (The text of a slot is the text of an item, which the item reader shows
// too; shown for every input, it took 40% of the time.)
//
// The input is tiled to a length around that of a character (the first byte
// picks it), so that short ones, whole ones and longer ones all occur; the
// second byte picks the slot, the third what is kept after the character,
// whether the file says its size and a run of zero bytes after it (for
// trailers longer than kvetool keeps); the fourth is spare.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "first_bytes.h"
#include "report.h"

namespace {

kve::FirstBytes first, editorFirst;
std::vector<std::uint8_t> file;
kve::CharacterImage image;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const std::size_t length = kve::kCharacterSaveSize - 64 + std::size_t{data[0]} * 2;
  const int slot = data[1] % kve::kSlotCount;
  const bool showSlot = kve::fuzz::oneIn(8, data, size, 1);
  const bool showAll = kve::fuzz::oneIn(64, data, size);
  const std::size_t keep = data[2] & 1 ? kvetool::kKeepAfterLimit : 0;
  const bool sizeKnown = (data[2] & 2) == 0;
  const std::uint64_t zeros = (data[2] >> 2) * std::uint64_t{4096};
  const std::uint8_t* body = data + 4;
  const std::size_t bodySize = size - 4;
  file.resize(length);
  // Whole copies, not a loop over bytes: a compare per byte costs a run dear.
  for (std::size_t at = 0; at < length; at += bodySize)
    std::memcpy(file.data() + at, body, std::min(bodySize, length - at));
  const std::uint64_t total = length + zeros;

  kve::fuzz::readInMemory(file, zeros, kve::characterReadLimit(keep), sizeKnown, first);
  kvetool::CharacterFile c{"KVC", {}};
  const auto r = kve::parseCharacterFile(first, keep, c.contents);

  // The editor's read takes the same image, or nothing.
  kve::fuzz::readInMemory(file, zeros, kve::characterReadLimit(0), sizeKnown, editorFirst);
  image.bytes.fill(0);
  const auto t = kve::takeCharacterImage(editorFirst, image);
  if (t.status != r.status) std::abort();

  if (!r.ok()) {
    if (r.status != kve::ReadStatus::TooShort || total >= kve::kCharacterSaveSize) std::abort();
    return 0;
  }
  if (!std::equal(c.contents.image.begin(), c.contents.image.end(), image.bytes.begin())) std::abort();
  if (c.contents.after.sizeKnown ? c.contents.size() != total : c.contents.size() > total) std::abort();
  if (c.contents.after.kept.size() > keep) std::abort();
  if (showSlot) (void)kvetool::slotText("fuzz.kvc", c, slot);
  if (showAll) {
    (void)kvetool::characterText("fuzz.kvc", c);
    (void)kvetool::dumpJson(kvetool::slotJson("fuzz.kvc", c, slot));
  }
  if (!c.contents.after.allKept()) return 0;

  auto item = c.slotItem(slot);
  item.bytes()[0] ^= 0xFF;
  c.setSlotItem(slot, item);
  auto after = kvetool::characterBytes("fuzz.kvc", c);
  if (after.size() != total) std::abort();
  // Only that one byte changed: flipped back, the file is as it was.
  const std::size_t at = kve::slotOffset(slot);
  if (after[at] == (at < length ? file[at] : 0)) std::abort();
  after[at] ^= 0xFF;
  if (std::memcmp(after.data(), file.data(), std::min<std::size_t>(length, total)) != 0) std::abort();
  if (total > length && std::any_of(after.begin() + static_cast<std::ptrdiff_t>(length), after.end(),
                                    [](std::uint8_t b) { return b != 0; }))
    std::abort();
  return 0;
}
