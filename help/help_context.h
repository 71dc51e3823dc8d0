// How the program asks for one topic of its help, in both forms of the
// guide: the help file maps context numbers to topics (|CTXOMAP), the HTML
// page names its places by anchors. A topic is asked for by its context id,
// a form field by its label, which is a keyword of the guide's index. The
// generator writes these numbers and anchors; the program computes the same
// ones from the same functions, so no table of topics lives in the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kve::help {

// The hash under which the viewer looks a context id up: for each letter,
// digit, '_' or '.', hash = hash * 43 + its value ('1'..'9' 1..9, '0' 10,
// '.' 12, '_' 13, letters of either case 17..42), in 32-bit arithmetic. It is
// also the topic's context number in |CTXOMAP.
constexpr std::int32_t contextHash(std::string_view id) {
  std::uint32_t hash = 0;
  for (const char c : id) {
    std::uint32_t value = 0;
    if (c >= 'A' && c <= 'Z') value = static_cast<std::uint32_t>(c - 'A') + 17;
    if (c >= 'a' && c <= 'z') value = static_cast<std::uint32_t>(c - 'a') + 17;
    if (c >= '1' && c <= '9') value = static_cast<std::uint32_t>(c - '0');
    if (c == '0') value = 10;
    if (c == '.') value = 12;
    if (c == '_') value = 13;
    if (value) hash = hash * 43 + value;
  }
  return static_cast<std::int32_t>(hash);
}

constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A keyword as the index compares it: ASCII letters in lower case, a trailing
// colon and blanks at either end dropped (a form label "Graphic:" is the
// keyword "graphic").
inline std::string keywordKey(std::string_view keyword) {
  while (!keyword.empty() && (keyword.back() == ' ' || keyword.back() == ':')) keyword.remove_suffix(1);
  while (!keyword.empty() && keyword.front() == ' ') keyword.remove_prefix(1);
  std::string key;
  for (const char c : keyword) key += lowerAscii(c);
  return key;
}

// The context number under which the help file maps a keyword of its index
// to the topic that carries it: FNV-1a over the keyword's key, in 32 bits.
// The generator refuses a guide where two numbers meet.
inline std::int32_t keywordContext(std::string_view keyword) {
  std::uint32_t hash = 2166136261u;
  for (const char c : keywordKey(keyword)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

// The anchor of a topic in the HTML page: its context id in lower case.
inline std::string topicAnchor(std::string_view id) {
  std::string anchor;
  for (const char c : id) anchor += lowerAscii(c);
  return anchor;
}

// The anchor of a keyword in the HTML page: "key-" and the keyword's key with
// every run of characters other than ASCII letters and digits made one '-'.
inline std::string keywordAnchor(std::string_view keyword) {
  std::string anchor = "key-";
  bool dash = false;
  for (const char c : keywordKey(keyword)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      if (dash && anchor.size() > 4) anchor += '-';
      anchor += c;
      dash = false;
    } else {
      dash = true;
    }
  }
  return anchor;
}

}  // namespace kve::help
