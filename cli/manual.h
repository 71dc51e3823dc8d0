// kvetool's manual page and its bash completion, made from the same tables
// as its --help: the commands, their options, the fields, the lists and the
// slots. A change to a command shows in all three.
#pragma once

#include <string>

namespace kvetool {

// kvetool.1, in the man macros.
std::string manualPage();
// A bash completion script for kvetool: commands, options, field names (for
// set and from a FIELD=), list names (for lists), slots, formats and files.
std::string bashCompletion();

}  // namespace kvetool
