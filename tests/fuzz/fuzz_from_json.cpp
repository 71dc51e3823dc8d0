// Any text as the JSON of from-json: refused with a Failure or taken; what is
// taken, shown again and taken again, gives the same file.
#include <cstdlib>
#include <string>

#include "json_input.h"
#include "report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kvetool::JsonItem item;
  std::vector<std::uint8_t> bytes;
  try {
    item = kvetool::itemFromJson(kvetool::parseJsonInput(text, "fuzz.json"), "fuzz.json", kve::ItemFileFormat::Kve);
    bytes = kvetool::itemBytes("fuzz.json", item.file);
  } catch (const kvetool::Failure& f) {
    if (f.code != kvetool::kExitRead || f.message.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  try {
    const auto again = kvetool::dumpJson(kvetool::itemJson("fuzz.item", item.file));
    const auto back = kvetool::itemFromJson(kvetool::parseJsonInput(again, "again.json"), "again.json", item.file.format);
    if (kvetool::itemBytes("again.json", back.file) != bytes) std::abort();
  } catch (const kvetool::Failure&) {
    std::abort();
  }
  return 0;
}
