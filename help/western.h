// The help file's texts are bytes of the Western Windows code page; the guide
// is UTF-8. One conversion between them, refusing what the code page lacks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kve::help {

// `utf8` as Western code page bytes; nothing when it is not UTF-8 or holds a
// character the code page cannot show. `bad` then names the offending
// character (U+XXXX) or says the bytes are not UTF-8.
std::optional<std::string> westernFromUtf8(std::string_view utf8, std::string* bad = nullptr);

}  // namespace kve::help
