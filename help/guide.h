// The user guide (docs/guide.md) read as topics: the one source of both the
// guide and the help file. The Markdown it accepts is described in
// docs/help-format.md; anything else is refused with the line it is on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kve::help {

// A piece of a paragraph. Texts are bytes of the Western code page.
struct Span {
  enum class Kind { text, bold, jump };
  Kind kind = Kind::text;
  std::string text;
  std::string target;  // jump: the context id of the topic it leads to
};

struct Block {
  enum class Kind { paragraph, heading, bullet, numbered };
  Kind kind = Kind::paragraph;
  std::vector<Span> spans;
  int number = 0;  // numbered: the item's number
};

struct Topic {
  std::string id;     // context id: letters, digits, '_' and '.'
  std::string title;  // Western code page
  std::vector<std::string> keywords;
  std::vector<Block> blocks;
  int line = 0;  // of its heading in the guide
};

// The topics in the guide's order; the first is the contents page.
struct Guide {
  std::vector<Topic> topics;
};

// A fault in the guide, with the number of the line it is on (from 1).
class GuideError : public std::runtime_error {
 public:
  GuideError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads the guide's UTF-8 Markdown. Checks that it has topics, that every id
// is well formed and used once, and that every jump names a topic.
Guide parseGuide(std::string_view markdown);

// Whether `id` is usable as a context id.
bool isContextId(std::string_view id);

}  // namespace kve::help
