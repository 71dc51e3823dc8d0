#include "item_record.h"

#include <algorithm>
#include <cstring>

namespace kve {

std::optional<Field> fieldByName(std::string_view name) {
  for (const auto& f : kFields)
    if (f.name == name) return f.field;
  return std::nullopt;
}

std::uint32_t ItemRecord::u32(std::size_t offset) const {
  return std::uint32_t{bytes_[offset]} | std::uint32_t{bytes_[offset + 1]} << 8 |
         std::uint32_t{bytes_[offset + 2]} << 16 | std::uint32_t{bytes_[offset + 3]} << 24;
}

void ItemRecord::setU32(std::size_t offset, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t ItemRecord::raw(std::size_t offset, std::size_t width) const {
  return width == 1 ? u8(offset) : u32(offset);
}

void ItemRecord::setRaw(std::size_t offset, std::size_t width, std::uint32_t v) {
  if (width == 1)
    setU8(offset, static_cast<std::uint8_t>(v));
  else
    setU32(offset, v);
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
  return std::string(p, std::find(p, p + kNameSize, '\0'));
}

void ItemRecord::setName(Field f, std::string_view text) {
  const std::size_t n = std::min(text.size(), kNameMaxLength);
  auto* p = bytes_.data() + fieldInfo(f).offset;
  std::memcpy(p, text.data(), n);
  p[n] = 0;
}

}  // namespace kve
