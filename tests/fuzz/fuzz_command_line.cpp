// Any words as kvetool's command line (split at NUL bytes), and any text as
// a slot, an assignment or a value of any field: refused with one line, or taken.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "args.h"
#include "failure.h"
#include "values.h"

namespace {

void oneLine(const kvetool::Failure& f) {
  if (f.message.empty() || f.message.find('\n') != std::string::npos || f.code != kvetool::kExitUsage) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= all.size();) {
    const auto end = std::min(all.find('\0', at), all.size());
    words.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  std::string version;
  try {
    (void)kvetool::parseArgs(words, version);
  } catch (const kvetool::Failure& f) {
    oneLine(f);
  }
  // Each word also as a slot and as an assignment, for the first few words:
  // a refusal is a thrown exception, which under the address sanitizer costs
  // a system call, and a word-per-word loop over inputs full of NUL bytes
  // spent half of the time there without finding more.
  for (std::size_t i = 0; i < std::min<std::size_t>(words.size(), 3); ++i) {
    const auto& w = words[i];
    try {
      (void)kvetool::parseSlot(w);
    } catch (const kvetool::Failure& f) {
      oneLine(f);
    }
    try {
      if (kvetool::looksLikeAssignment(w)) (void)kvetool::parseAssignment(w, w.size() % 2);
    } catch (const kvetool::Failure& f) {
      oneLine(f);
    }
  }
  // The whole text as the value of one field, or of one ability byte.
  kve::ItemRecord record;
  const auto names = kve::kFields.size() + 4;
  const auto pick = size ? data[0] % names : 0;
  const auto target = pick < kve::kFields.size() ? kvetool::targetNamed(kve::kFields[pick].name)
                                                 : kvetool::targetNamed("abilityFlags." + std::to_string(216 + pick - kve::kFields.size()));
  try {
    kvetool::apply(record, kvetool::resolve(*target, {std::nullopt, all.substr(size ? 1 : 0)}, size % 3 == 0, kvetool::kExitUsage));
  } catch (const kvetool::Failure& e) {
    oneLine(e);
  }
  return 0;
}
