// The help file's texts are bytes of the Western Windows code page; the guide
// is UTF-8, and so is the HTML page made from it. The conversions between
// them, the model's (model/western_text.h) as the help file wants them: into
// the code page, refusing what it lacks, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kve::help {

// `utf8` as Western code page bytes; nothing when it is not UTF-8 or holds a
// character the code page cannot show. `bad` then names the offending
// character (U+XXXX) or says the bytes are not UTF-8.
std::optional<std::string> westernFromUtf8(std::string_view utf8, std::string* bad = nullptr);

// Western code page bytes as UTF-8. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which westernFromUtf8 never
// gives, read as U+FFFD.
std::string utf8FromWestern(std::string_view western);

}  // namespace kve::help
