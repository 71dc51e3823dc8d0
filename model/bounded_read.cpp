#include "bounded_read.h"

#include <algorithm>
#include <cerrno>
#include <istream>

namespace kve {

// Reads up to `limit` bytes and then looks whether one more follows. The
// buffer grows with what arrives, so a small file costs little whatever the
// limit.
FirstBytes readFirstBytes(std::istream& in, std::size_t limit) {
  FirstBytes first;
  while (first.bytes.size() < limit) {
    const std::size_t have = first.bytes.size();
    const std::size_t want = std::min(limit - have, std::max<std::size_t>(have, 4096));
    first.bytes.resize(have + want);
    errno = 0;
    in.read(reinterpret_cast<char*>(first.bytes.data() + have), static_cast<std::streamsize>(want));
    first.bytes.resize(have + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      first.status = ReadStatus::ReadFailed;
      first.error = errno;
      return first;
    }
    if (first.bytes.size() < have + want) return first;  // the end arrived
  }
  if (in) {
    errno = 0;
    const auto next = in.peek();
    if (in.bad()) {
      first.status = ReadStatus::ReadFailed;
      first.error = errno;
    }
    first.more = next != std::istream::traits_type::eof();
  }
  return first;
}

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
