// A reader of help files written for the tests: it takes a .HLP apart the
// way the system's help viewer does (directory, |SYSTEM, |TOPIC, |CONTEXT,
// |CTXOMAP, |FONT, |KWBTREE/|KWDATA) and checks every structure on the way. It shares
// no code with the writer, so a fault in one is not hidden by the other.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hlp {

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The hash of a context id, computed from the format's own table.
std::int32_t hashOf(const std::string& id);

// A B+ tree as stored: its header and every leaf entry in order.
struct BTree {
  std::uint16_t flags = 0, pageSize = 0, levels = 0, pages = 0, root = 0;
  std::string structure;
  std::uint32_t entries = 0;
  std::vector<std::pair<std::string, std::string>> leaves;  // key, value
  std::vector<std::uint16_t> leafPages;                      // in the order of the leaf chain
};

enum class KeyKind { string, int32 };

// Reads the tree at the start of `data`; keys are NUL-terminated strings or
// 4-byte numbers, values `valueSize` bytes. Walks the leaf chain from the
// leftmost leaf (reached through the index pages) and checks that the pages'
// back links, counts and free-space fields agree, and that keys ascend.
BTree readBTree(const std::string& data, KeyKind keys, std::size_t valueSize);

// Looks `key` up by descending from the root, as the viewer does.
std::optional<std::string> findInBTree(const std::string& data, KeyKind keys, std::size_t valueSize,
                                       const std::string& key);

struct Jump {
  std::int32_t hash;
  std::string label;
};

struct Paragraph {
  std::string text;  // the strings, with '\n' where a paragraph ends
  std::vector<Jump> jumps;
  std::vector<std::uint16_t> fonts;  // every font switched to
  std::uint16_t attributes = 0;
  std::vector<int> values;  // the spacing values the attributes announce
};

struct Topic {
  std::string title;
  std::uint32_t offset = 0;    // what |CONTEXT and |KWDATA point at
  std::uint32_t position = 0;  // of its header record
  std::uint32_t number = 0;
  std::vector<Paragraph> paragraphs;
};

struct Font {
  std::uint8_t attributes, halfPoints, family;
  std::string face;
};

class HelpFile {
 public:
  explicit HelpFile(std::string bytes);  // throws ReadError

  std::vector<std::string> directory;  // internal file names, in directory order
  BTree directoryTree;
  std::string title;
  std::uint16_t minor = 0, flags = 0;
  std::optional<std::uint32_t> contents;  // |SYSTEM's contents topic offset
  std::map<std::string, std::string> windowCaptions;  // |SYSTEM's windows: name, caption
  std::vector<Font> fonts;
  std::vector<Topic> topics;
  BTree contextTree;
  std::map<std::int32_t, std::uint32_t> contexts;
  // |CTXOMAP: context number to topic offset, when the file has one.
  std::optional<std::map<std::int32_t, std::uint32_t>> contextMap;
  std::map<std::string, std::vector<std::uint32_t>> keywords;

  std::string internalFile(const std::string& name) const;  // its data; throws when missing
  const Topic* topicAtOffset(std::uint32_t offset) const;
  // The topic a jump to `hash` shows: |CONTEXT searched from its root.
  const Topic* jumpTarget(std::int32_t hash) const;

 private:
  void readSystem();
  void readFonts();
  void readTopics();
  void readContexts();
  void readContextMap();
  void readKeywords();

  std::string bytes_;
};

}  // namespace hlp
