// Writes the help file (.HLP) that the system's help viewer shows: an
// internal file system whose directory is a B+ tree, and in it the files
// |SYSTEM (title, contents topic), |TOPIC (topics and their paragraphs,
// uncompressed), |CONTEXT (context hash to topic), |CTXOMAP (the program's
// context numbers of topics and keywords to topic), |FONT, and the keyword
// index |KWBTREE/|KWDATA. docs/help-format.md describes every byte.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "guide.h"
#include "help_context.h"

namespace kve::help {

// A help file that cannot be written: a page, paragraph or file too large.
class HelpFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of a B+ tree: its key as stored (a string with its NUL, or a
// little-endian number) and the value stored with it in a leaf page.
struct BTreeEntry {
  std::string key;
  std::string value;
};

struct BTreeLayout {
  std::uint16_t pageSize;
  std::uint16_t flags;
  std::string_view structure;  // up to 16 characters, e.g. "z4"
};

// A B+ tree over `entries`, which must be in key order: its header, then
// leaf pages filled in order and linked, then index pages up to one root.
std::string buildBTree(const BTreeLayout& layout, const std::vector<BTreeEntry>& entries);

// The whole file: the file header, each internal file with its own header,
// and the directory of them, a B+ tree sorted by name.
std::string buildFileSystem(std::vector<std::pair<std::string, std::string>> files);

struct HelpFileOptions {
  std::uint32_t date = 0;  // generation time in |SYSTEM, seconds since 1970
};

// The help file of `guide`: its first topic is the contents page and gives
// the title. Topic titles and texts must already be Western code page bytes.
// A GuideError names the two topics or keywords whose context numbers meet.
std::string buildHelpFile(const Guide& guide, const HelpFileOptions& options = {});

}  // namespace kve::help
