// kvetool's texts: what messages echo, names between the code page and
// UTF-8, and hex.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvetool {

// A user's text inside a message: in double quotes, with quotes, backslashes,
// control characters and bytes that are not UTF-8 escaped, so that a message
// stays one line whatever it echoes.
std::string echo(std::string_view text);
// A file name for a message: as given, control characters and bytes that are
// not UTF-8 escaped.
std::string printable(std::string_view text);

// Names are 8-bit text in the Western Windows code page; the terminal and
// JSON speak UTF-8. The five bytes the code page leaves undefined stand for
// the control characters of the same number.
std::string nameToUtf8(std::string_view bytes);
// UTF-8 to 8-bit text; nullopt when a character has no 8-bit code. Text that
// is not UTF-8 at all is taken as 8-bit text already.
std::optional<std::string> nameFromUtf8(std::string_view text);
// A name for the terminal: in double quotes, the code page's control bytes
// (below 0x20, 0x7F and the five undefined ones) as \xNN, quotes and
// backslashes escaped.
std::string quotedName(std::string_view bytes);

std::string toHex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex);
std::string hexCode(std::uint32_t v, int digits = 2);

}  // namespace kvetool
