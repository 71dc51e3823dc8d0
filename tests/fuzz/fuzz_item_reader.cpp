// Any bytes as an item file of any format, read in memory through the model's
// byte interface: the split into header, record and what follows (up to
// trailers far beyond what kvetool keeps), the editor's take of the same
// bytes and the file given back byte for byte; for about one input in 8
// show as text, and for one in 256 (one in 8192 with more than 4 KiB after
// the record) the way through show --json and from-json, which must give the
// same file (that road costs as much as a hundred runs without it); and the
// item check of the record.
//
// The first byte picks the format; the second what is kept after the record
// and whether the file says its size (a regular file) or not (a pipe); the
// third and fourth a run of zero bytes after the input (up to 255 KiB), for
// trailers longer than any input.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "first_bytes.h"
#include "item_check.h"
#include "json_input.h"
#include "report.h"

namespace {

kve::FirstBytes first, editorFirst;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const auto format = kve::kItemFormats[data[0] % std::size(kve::kItemFormats)].format;
  static constexpr std::size_t kKeeps[] = {0, 4, 16, kvetool::kKeepAfterLimit};
  const std::size_t keep = kKeeps[data[1] & 3];
  const bool sizeKnown = (data[1] & 4) == 0;
  const bool asText = kve::fuzz::oneIn(8, data, size, 1);
  // Long trailers cost a read of 64 KiB each: one input in 256 asks for one.
  const std::uint64_t zeros = data[2] == 0xFF ? std::uint64_t{data[3]} * 1024 + 1 : 0;
  const std::span<const std::uint8_t> body(data + 4, size - 4);
  const std::uint64_t total = body.size() + zeros;

  kve::fuzz::readInMemory(body, zeros, kve::itemReadLimit(format, keep), sizeKnown, first);
  kvetool::ItemFile item;
  const auto r = kve::parseItemFile(format, first, keep, item);
  const std::size_t content = kve::itemContentLength(format);

  // The editor's read of the same file takes the same record, or none.
  kve::fuzz::readInMemory(body, zeros, kve::itemReadLimit(format, 0), sizeKnown, editorFirst);
  kve::ItemRecord taken;
  const auto t = kve::takeItemFile(format, editorFirst, taken);
  if (t.status != r.status) std::abort();

  if (!r.ok()) {
    if (r.status != kve::ReadStatus::TooShort || total >= content || r.bytesRead != total || r.bytesNeeded != content)
      std::abort();
    return 0;
  }
  if (taken.bytes() != item.record.bytes()) std::abort();
  // The item check of any record: each finding one sentence of printable
  // text that starts with the label of its field.
  for (const kve::Finding& f : kve::checkItem(item.record)) {
    const std::string sentence = f.sentence();
    if (f.label.empty() || sentence.rfind(f.label, 0) != 0 || sentence.back() != '.') std::abort();
    for (const char c : sentence)
      if (c < 0x20 || c > 0x7E) std::abort();
  }
  if (item.header.size() + kve::kItemRecordSize != content) std::abort();
  if (item.after.kept.size() > keep || item.after.kept.size() > item.after.size) std::abort();
  if (item.after.sizeKnown && item.after.size != total - content) std::abort();
  if (!item.after.sizeKnown && (sizeKnown || item.after.size > total - content)) std::abort();

  if (asText) (void)kvetool::itemText("fuzz.item", item);
  if (!item.after.allKept()) return 0;
  const auto bytes = kvetool::itemBytes("fuzz.item", item);
  if (bytes.size() != total) std::abort();
  const std::size_t fromBody = std::min<std::size_t>(bytes.size(), body.size());
  if (std::memcmp(bytes.data(), body.data(), fromBody) != 0) std::abort();
  if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(fromBody), bytes.end(), [](std::uint8_t b) { return b != 0; }))
    std::abort();
  // JSON carries what follows the record as hex: a long trailer makes the
  // road longer still, so it is taken for one such input in 8192.
  if (!kve::fuzz::oneIn(item.after.kept.size() > 4096 ? 8192 : 256, data, size)) return 0;

  const auto json = kvetool::dumpJson(kvetool::itemJson("fuzz.item", item));
  try {
    const auto back = kvetool::itemFromJson(kvetool::parseJsonInput(json, "fuzz.json"), "fuzz.json", format);
    if (kvetool::itemBytes("fuzz.json", back.file) != bytes) std::abort();
  } catch (const kvetool::Failure&) {
    std::abort();  // what show --json wrote, from-json must take
  }
  return 0;
}
