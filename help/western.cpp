/*
 * Wraps the model's conversions with undefined bytes read as the replacement character, and turns
 * a failed conversion into a readable reason.
 */
#include "western.h"

#include <cstdio>

#include "western_text.h"

namespace kve::help {

std::optional<std::string> westernFromUtf8(std::string_view utf8, std::string* bad) {
  WesternText text = kve::westernFromUtf8(utf8, UndefinedBytes::Replacement);
  if (!text.bytes && bad) {
    char name[16];
    // The missing code point is printed with at least four hex digits; for example, 0x3A9 gives
    // U+03A9.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(text.missing));
    *bad = text.notUtf8 ? "bytes that are not UTF-8" : name;
  }
  return std::move(text.bytes);
}

std::string utf8FromWestern(std::string_view western) {
  return kve::utf8FromWestern(western, UndefinedBytes::Replacement);
}

}  // namespace kve::help
