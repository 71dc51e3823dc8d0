/*
 * Implements ItemRecord's field access over its 368 raw bytes. Each field accessor looks up the
 * field's offset and width with fieldInfo and touches only that subspan: numbers go through the
 * little-endian helpers, and names are read and written as NUL-terminated text.
 */
#include "item_record.h"

#include <algorithm>
#include <cstring>

#include "little_endian.h"

namespace kve {

std::uint32_t ItemRecord::raw(std::size_t offset, std::size_t width) const {
  // Reading a one-byte field gives 0..255 with no sign extension, because loadLittleEndian only
  // shifts bytes into an unsigned value.
  return loadLittleEndian(std::span(bytes_).subspan(offset, width));
}

void ItemRecord::setRaw(std::size_t offset, std::size_t width, std::uint32_t v) {
  storeLittleEndian(std::span(bytes_).subspan(offset, width), v);
}

std::span<const std::uint8_t> ItemRecord::bytesOf(Field f) const {
  const auto& info = fieldInfo(f);
  return std::span(bytes_).subspan(info.offset, info.width);
}

std::span<std::uint8_t> ItemRecord::bytesOf(Field f) {
  const auto& info = fieldInfo(f);
  return std::span(bytes_).subspan(info.offset, info.width);
}

std::uint32_t ItemRecord::value(Field f) const {
  const auto& info = fieldInfo(f);
  return raw(info.offset, info.width);
}

void ItemRecord::setValue(Field f, std::uint32_t v) {
  const auto& info = fieldInfo(f);
  setRaw(info.offset, info.width, v);
}

std::string ItemRecord::name(Field f) const {
  const auto* p = reinterpret_cast<const char*>(bytes_.data() + fieldInfo(f).offset);
  // The search stops at kNameSize, so a name with no NUL comes back as all 64 bytes.
  return std::string(p, std::find(p, p + kNameSize, '\0'));
}

void ItemRecord::setName(Field f, std::string_view text) {
  // The cap of 63 keeps the NUL at p[n] inside the 64-byte name. For example, a 70-character text
  // stores its first 63 characters and puts the NUL at byte 63.
  const std::size_t n = std::min(text.size(), kNameMaxLength);
  auto* p = bytes_.data() + fieldInfo(f).offset;
  std::memcpy(p, text.data(), n);
  p[n] = 0;
}

}  // namespace kve
