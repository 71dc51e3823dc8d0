// show --json then from-json gives every file back byte for byte: random
// files of every format, names full of quotes, backslashes, control bytes
// and the code page's undefined bytes, run in-process through the very
// functions the two commands use. KVE_ROUNDTRIP_RECORDS sets how many files
// of each format (500 when not set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "json_input.h"
#include "report.h"
#include "values.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t recordsPerFormat() {
  if (const char* n = std::getenv("KVE_ROUNDTRIP_RECORDS")) return std::strtoul(n, nullptr, 10);
  return 500;
}

class RandomFiles {
 public:
  explicit RandomFiles(std::uint32_t seed) : rng_(seed) {}

  kvetool::ItemFile file(kve::ItemFileFormat format) {
    const auto& info = kve::formatInfo(format);
    kvetool::ItemFile f;
    f.format = format;
    f.header = bytes(info.headerLength);
    if (!info.headerText.empty() && chance(50)) std::copy(info.headerText.begin(), info.headerText.end(), f.header.begin());
    const auto r = bytes(kve::kItemRecordSize);
    std::copy(r.begin(), r.end(), f.record.bytes().begin());
    for (auto field : {kve::Field::unidentifiedName, kve::Field::identifiedName})
      if (chance(90)) name(f.record, field);
    // Bytes after the record: a KVE file's trailer, or something else.
    const std::size_t after = format == kve::ItemFileFormat::Kve && chance(80) ? 4 : chance(70) ? 0 : upTo(12);
    f.after.kept = bytes(after);
    f.after.size = after;
    return f;
  }

 private:
  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
  std::size_t upTo(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng_); }
  std::uint8_t byte() { return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng_)); }
  Bytes bytes(std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = byte();
    return b;
  }

  // A name's text from the bytes that are hardest to carry, then a NUL and
  // whatever lies behind it (or no NUL at all).
  void name(kve::ItemRecord& r, kve::Field field) {
    static constexpr std::uint8_t kHard[] = {'"', '\\', 0x01, 0x08, 0x09, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F,
                                             0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x80, 0x9F, 0xA0, 0xE9, 0xFF};
    const std::size_t length = chance(10) ? 64 : upTo(63);
    Bytes text;
    for (std::size_t i = 0; i < length; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 2)(rng_);
      std::uint8_t b = kind == 0 ? kHard[upTo(std::size(kHard) - 1)] : kind == 1 ? std::uint8_t(0x20 + upTo(0x5E)) : byte();
      text.push_back(b == 0 ? '0' : b);
    }
    if (length >= 2 && chance(20)) text.front() = text.back() = '"';  // "Heart", quotes and all
    const auto offset = kve::fieldInfo(field).offset;
    std::copy(text.begin(), text.end(), r.bytes().begin() + offset);
    if (length < 64) r.bytes()[offset + length] = 0;
  }

  std::mt19937 rng_;
};

Bytes fileBytes(const kvetool::ItemFile& f) { return kvetool::itemBytes("random", f); }

kvetool::ItemFile fromJson(const kvetool::Json& json, kve::ItemFileFormat format) {
  const std::string text = kvetool::dumpJson(json);
  return kvetool::itemFromJson(kvetool::parseJsonInput(text, "random.json"), "random.json", format).file;
}

constexpr kve::Field kNames[] = {kve::Field::unidentifiedName, kve::Field::identifiedName};

TEST(RoundTripProperty, ShowJsonThenFromJsonGivesEveryRandomFileBack) {
  const std::size_t count = recordsPerFormat();
  RandomFiles random(20240611);
  for (const auto& info : kve::kItemFormats) {
    SCOPED_TRACE(std::string(info.extension));
    const std::string name = "random." + std::string(info.extension);
    for (std::size_t i = 0; i < count; ++i) {
      const auto original = random.file(info.format);
      const auto shown = kvetool::itemJson(name, original);
      try {
        // As shown.
        ASSERT_EQ(fileBytes(fromJson(shown, info.format)), fileBytes(original)) << "file " << i << "\n" << shown.dump(2);

        // A name by its bytes alone.
        auto bytesOnly = shown;
        for (auto f : kNames) bytesOnly["fields"][std::string(kve::fieldInfo(f).name)].erase("text");
        ASSERT_EQ(fileBytes(fromJson(bytesOnly, info.format)), fileBytes(original)) << "file " << i;

        // A name by its text alone: the text itself, then zeros.
        bool fits = true;
        for (auto f : kNames) fits = fits && original.record.name(f).size() <= kve::kNameMaxLength;
        if (!fits) continue;
        auto textOnly = shown;
        auto expected = original;
        for (auto f : kNames) {
          textOnly["fields"][std::string(kve::fieldInfo(f).name)].erase("bytes");
          const auto n = original.record.name(f);
          auto at = expected.record.bytes().begin() + kve::fieldInfo(f).offset;
          std::fill_n(at, kve::kNameSize, 0);
          std::copy(n.begin(), n.end(), at);
        }
        ASSERT_EQ(fileBytes(fromJson(textOnly, info.format)), fileBytes(expected)) << "file " << i << "\n" << shown.dump(2);
      } catch (const kvetool::Failure& f) {
        FAIL() << "file " << i << " refused: " << f.message << "\n" << shown.dump(2);
      }
    }
  }
}

}  // namespace
