// Numbers in the files are little-endian, whatever the machine: the one
// place that reads and writes them byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kve {

// The number in `bytes` (1 to 4 of them), lowest byte first.
constexpr std::uint32_t loadLittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = v << 8 | bytes[i];
  return v;
}

// `v` into `bytes` (1 to 4 of them), lowest byte first; higher bytes of `v`
// that do not fit are dropped.
constexpr void storeLittleEndian(std::span<std::uint8_t> bytes, std::uint32_t v) {
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// `v` as `width` more bytes at the end of `out`.
inline void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t v, std::size_t width = 4) {
  out.resize(out.size() + width);
  storeLittleEndian(std::span(out).last(width), v);
}

}  // namespace kve
