// Any bytes as a character file: the bounded read, the slot list, one slot in
// full as text and JSON, and a slot put back, which must change that slot only.
#include <cstdlib>
#include <sstream>
#include <string>

#include "report.h"
#include "tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The input is tiled to a length around that of a character, so that short
  // ones, whole ones and longer ones all occur.
  const std::size_t length = kve::kCharacterSaveSize - 64 + std::size_t{data[0]} * 2;
  const int slot = data[1] % kve::kSlotCount;
  const std::size_t keep = data[2] % 2 ? kvetool::kKeepAfterLimit : 0;
  const std::uint8_t* body = data + 3;
  const std::size_t bodySize = size - 3;
  std::string file(length, '\0');
  if (bodySize > 0)
    for (std::size_t i = 0; i < length; ++i) file[i] = static_cast<char>(body[i % bodySize]);

  std::istringstream in(file, std::ios::binary);
  kvetool::CharacterFile c{"KVC", {}};
  const auto r = kve::readCharacterContents(in, keep, c.contents);
  if (r.status != kve::ReadStatus::Ok) {
    if (r.status != kve::ReadStatus::TooShort || length >= kve::kCharacterSaveSize) std::abort();
    return 0;
  }
  // A stream says how long it is only when it was read to its end.
  if (c.contents.after.sizeKnown ? c.contents.size() != length : c.contents.size() > length) std::abort();
  (void)kvetool::characterText("fuzz.kvc", c);
  (void)kvetool::slotText("fuzz.kvc", c, slot);
  (void)kvetool::dumpJson(kvetool::slotJson("fuzz.kvc", c, slot));
  if (!c.contents.after.allKept()) return 0;

  auto item = c.slotItem(slot);
  item.bytes()[0] ^= 0xFF;
  c.setSlotItem(slot, item);
  const auto after = kvetool::characterBytes("fuzz.kvc", c);
  if (after.size() != length) std::abort();
  for (std::size_t i = 0; i < length; ++i)
    if ((after[i] != static_cast<std::uint8_t>(file[i])) != (i == kve::slotOffset(slot))) std::abort();
  return 0;
}
