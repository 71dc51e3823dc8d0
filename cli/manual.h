// kvetool's manual page and its bash completion, made from the same tables
// as its --help: the commands, their options, the fields, the lists and the
// slots. A change to a command shows in all three.
#pragma once

#include <string>

namespace kvetool {

// kvetool.1, in the man macros.
std::string manualPage();
// A bash completion script for kvetool: commands, options, field names (for
// set), the entries of a list field after its FIELD= (as set takes them),
// list names (for lists), slots (after --slot, and as the words after CHAR
// of the commands that take them so), formats and files. File names, slots
// and entries with blanks stay one word, however the word was begun.
std::string bashCompletion();

}  // namespace kvetool
