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

}  // namespace kve::fuzz
