// Any bytes as an item file of any format: the bounded read, show as text and
// as JSON, and the way back through from-json, which must give the same file.
#include <cstdlib>
#include <sstream>
#include <string>

#include "report.h"
#include "tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto format = kve::kItemFormats[data[0] % std::size(kve::kItemFormats)].format;
  static constexpr std::size_t kKeeps[] = {0, 4, 16, kvetool::kKeepAfterLimit};
  const std::size_t keep = kKeeps[data[1] % 4];
  const std::string file(reinterpret_cast<const char*>(data + 2), size - 2);

  std::istringstream in(file, std::ios::binary);
  kvetool::ItemFile item;
  const auto r = kve::readItemContents(in, format, keep, item);
  if (r.status != kve::ReadStatus::Ok) {
    if (r.status != kve::ReadStatus::TooShort || r.bytesRead != file.size()) std::abort();
    return 0;
  }
  if (item.after.kept.size() > keep) std::abort();

  const auto text = kvetool::itemText("fuzz.item", item);
  const auto json = kvetool::dumpJson(kvetool::itemJson("fuzz.item", item));
  if (!item.after.allKept()) return 0;
  try {
    const auto back = kvetool::itemFromJson(kvetool::parseJsonInput(json, "fuzz.json"), "fuzz.json", format);
    const auto before = kvetool::itemBytes("fuzz.item", item);
    if (kvetool::itemBytes("fuzz.json", back.file) != before) std::abort();
    if (std::string(before.begin(), before.end()) != file.substr(0, before.size())) std::abort();
  } catch (const kvetool::Failure&) {
    std::abort();  // what show --json wrote, from-json must take
  }
  return 0;
}
