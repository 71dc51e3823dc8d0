#include "bounded_read.h"

#include <algorithm>

namespace kve {

// What follows `contentLength` bytes: the part of it kept (at most
// `keepAfter` bytes) and how long it is.
Remainder remainderAfter(const FirstBytes& first, std::size_t contentLength, std::size_t keepAfter) {
  Remainder r;
  const std::size_t keptEnd = std::min(first.bytes.size(), contentLength + keepAfter);
  r.kept.assign(first.bytes.begin() + static_cast<std::ptrdiff_t>(contentLength),
                first.bytes.begin() + static_cast<std::ptrdiff_t>(keptEnd));
  r.size = first.bytes.size() - contentLength;
  if (first.more) {
    // A stated size is believed only when it covers what arrived.
    r.sizeKnown = first.size.has_value() && *first.size > first.bytes.size();
    r.size = r.sizeKnown ? *first.size - contentLength : r.size + 1;
  }
  return r;
}

ReadResult readResultOf(const FirstBytes& first, std::size_t needed) {
  ReadResult result{first.status, first.error, first.bytes.size(), needed};
  if (result.ok() && first.bytes.size() < needed) result.status = ReadStatus::TooShort;
  return result;
}

std::string tooShortSentence(ShortFile kind, std::uint64_t length, std::uint64_t needed) {
  const char* file = kind == ShortFile::Item ? "an item file of this kind" : "a character file";
  return "The file is " + std::to_string(length) + " bytes long; " + file + " holds at least " +
         std::to_string(needed) + ".";
}

}  // namespace kve
