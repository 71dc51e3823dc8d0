#include "number.h"

#include <cstdint>

namespace ui {

std::optional<std::int32_t> editNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t firstDigit = i;
  // The magnitude is gathered in 64 bits and checked after every digit, so
  // no length of text can overflow it.
  constexpr std::int64_t kMaxMagnitude = 2147483648;  // of -2147483648
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kMaxMagnitude) return std::nullopt;
  }
  if (i == firstDigit) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace ui
