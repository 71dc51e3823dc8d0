// What a bounded read of a file gives, made in memory: the fuzzers hand the
// model's readers the bytes of a file without writing one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "item_file.h"

namespace kve::fuzz {

// A file of `body` followed by `zerosAfter` zero bytes, read with `limit`:
// its first bytes, whether more follow, and its size when it is a regular
// file (`sizeKnown`; a pipe or a device does not say). `first` is reused, so
// that a run allocates nothing once the buffer has grown.
inline void readInMemory(std::span<const std::uint8_t> body, std::uint64_t zerosAfter, std::size_t limit,
                         bool sizeKnown, FirstBytes& first) {
  const std::uint64_t total = body.size() + zerosAfter;
  const std::size_t carried = static_cast<std::size_t>(std::min<std::uint64_t>(total, limit));
  first.status = ReadStatus::Ok;
  first.error = 0;
  first.bytes.resize(carried);
  const std::size_t fromBody = std::min(carried, body.size());
  std::copy_n(body.begin(), fromBody, first.bytes.begin());
  std::fill(first.bytes.begin() + static_cast<std::ptrdiff_t>(fromBody), first.bytes.end(), 0);
  first.more = total > limit;
  first.size.reset();
  if (first.more && sizeKnown) first.size = total;
}

// True for about one input in `share`, the same each time the input is run.
// Taken from a hash of every byte of the input rather than from one byte or
// a sample of them, so that the corpus, which keeps what the slow road
// covered, cannot make the slow road the rule: any mutation draws anew.
// (A hash of every eighth byte let the inputs on the slow road breed there:
// most mutations kept the hash, and the item reader spent 60% of its time
// on a road meant for one input in 256.) `salt` draws a second share apart
// from the first. Not traced for coverage: the loop has nothing to find.
__attribute__((no_sanitize("coverage")))
inline bool oneIn(std::uint32_t share, const std::uint8_t* data, std::size_t size, std::uint32_t salt = 0) {
  std::uint64_t h = 14695981039346656037ull ^ salt;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  h = (h ^ size) * 1099511628211ull;
  return (h >> 29) % share == 0;
}

}  // namespace kve::fuzz
