/*
 * Parses the guide's Markdown into a Guide of topics, each holding keywords and blocks of inline
 * spans, and throws GuideError with a line number at the first fault. parseGuide hands the text to
 * a Reader, which feeds it to take one line at a time. take sorts each line into a topic heading,
 * a keywords comment, a heading, a list item or paragraph text. A block stays open in open_ and
 * pending_ while later lines are appended to it. endBlock converts the gathered text to the help's
 * code page and splits it into spans, so it runs before every new block, topic, comment or blank
 * line. After the last line, check rejects a guide with no topic, ids that differ only in letter
 * case, and links to topics that do not exist.
 */
#include "guide.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "western.h"
#include "western_text.h"

namespace kve::help {

namespace {

// keywords() skips exactly this prefix's length to reach the semicolon-separated list.
constexpr std::string_view kKeywordsComment = "<!-- keywords:";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// westernFromUtf8 fills bad with the character the code page lacks, and the error names it.
std::string western(std::string_view utf8, int line) {
  std::string bad;
  auto out = westernFromUtf8(utf8, &bad);
  if (!out) throw GuideError(line, "the help's code page has no " + bad);
  return *out;
}

// Inline markup of one paragraph: **bold**, [text](#id), `code`, \escape.
std::vector<Span> spansOf(std::string_view text, int line) {
  // current gathers plain characters until a bold toggle or a link calls flush, which makes them a
  // text or bold span; "a **b** c" gives text "a ", bold "b", text " c".
  std::vector<Span> spans;
  std::string current;
  bool bold = false;
  auto flush = [&] {
    if (!current.empty()) spans.push_back({bold ? Span::Kind::bold : Span::Kind::text, current, {}});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash takes the next character literally; a backslash at the very end is kept as
    // itself.
    if (c == '\\' && i + 1 < text.size()) {
      current += text[++i];
    } else if (c == '*' && text.substr(i, 2) == "**") {
      flush();
      bold = !bold;
      ++i;
    } else if (c == '`') {
      const auto end = text.find('`', i + 1);
      if (end == std::string_view::npos) throw GuideError(line, "a ` without its closing `");
      current.append(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '[') {
      const auto close = text.find("](", i);
      const auto end = close == std::string_view::npos ? close : text.find(')', close);
      if (end == std::string_view::npos) throw GuideError(line, "a [ that starts no link [text](#id)");
      const std::string_view label = text.substr(i + 1, close - i - 1);
      const std::string_view target = text.substr(close + 2, end - close - 2);
      if (bold) throw GuideError(line, "a link inside bold text");
      if (label.empty() || label.find_first_of("[*`") != std::string_view::npos) {
        throw GuideError(line, "a link's text must be plain: [text](#id)");
      }
      // Only the form of the target is checked here; check() later confirms that a topic has this
      // id.
      if (!startsWith(target, "#") || !isContextId(target.substr(1))) {
        throw GuideError(line, "a link leads only to a topic of the guide: [text](#id), not (" + std::string(target) + ")");
      }
      flush();
      spans.push_back({Span::Kind::jump, std::string(label), std::string(target.substr(1))});
      i = end;
    } else {
      current += c;
    }
  }
  if (bold) throw GuideError(line, "** without its closing **");
  flush();
  return spans;
}

// A list item's marker: "- " or "12. "; the length of the marker, or 0.
std::size_t listMarker(std::string_view line, int* number) {
  // A bullet leaves *number untouched, so the caller's 0 marks the item as a bullet.
  if (startsWith(line, "- ")) return 2;
  std::size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  // One to three digits followed by ". " are needed: "12. Save" gives 12 and a marker length of 4,
  // while "1234. " is not a list item.
  if (digits > 0 && digits < 4 && line.substr(digits, 2) == ". ") {
    *number = std::stoi(std::string(line.substr(0, digits)));
    return digits + 2;
  }
  return 0;
}

class Reader {
 public:
  // Lines are numbered from 1 for the error messages, and a trailing '\r' is dropped so CRLF files
  // read the same.
  Guide read(std::string_view markdown) {
    int number = 0;
    while (!markdown.empty()) {
      const auto end = markdown.find('\n');
      std::string_view line = markdown.substr(0, end);
      markdown = end == std::string_view::npos ? std::string_view{} : markdown.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      take(line, ++number);
    }
    endBlock();
    if (inComment_) throw GuideError(commentLine_, "<!-- without its closing -->");
    check();
    return std::move(guide_);
  }

 private:
  // The order of the tests matters: comment state comes first, and the keywords form is tested
  // before the plain "<!--" form, which it also matches.
  void take(std::string_view line, int number) {
    if (inComment_) {
      if (line.find("-->") != std::string_view::npos) inComment_ = false;
      return;
    }
    const std::string_view text = trimmed(line);
    if (text.empty()) return endBlock();
    if (startsWith(text, kKeywordsComment)) return keywords(text, number);
    // A comment line ends the open block; without "-->" on the same line, the lines that follow
    // are skipped until one holds it.
    if (startsWith(text, "<!--")) {
      endBlock();
      inComment_ = text.find("-->") == std::string_view::npos;
      commentLine_ = number;
      return;
    }
    if (startsWith(line, "# ")) return topic(line.substr(2), number);
    if (startsWith(line, "## ")) {
      endBlock();
      return add(Block::Kind::heading, line.substr(3), number);
    }
    if (startsWith(line, "#") || startsWith(line, "|") || startsWith(line, "```") || startsWith(line, ">") ||
        startsWith(line, "* ") || startsWith(line, "    ")) {
      throw GuideError(number, "not part of the guide's Markdown (docs/help-format.md): " + std::string(text));
    }
    if (guide_.topics.empty()) throw GuideError(number, "text before the first topic heading");
    int item = 0;
    if (const std::size_t marker = listMarker(line, &item)) {
      endBlock();
      return add(item ? Block::Kind::numbered : Block::Kind::bullet, line.substr(marker), number, item);
    }
    // A line with no marker starts a paragraph only when no block is open; otherwise it joins the
    // open block after a space, so a list item's following lines stay part of that item.
    if (!open_) return add(Block::Kind::paragraph, text, number);
    pending_ += ' ';
    pending_ += text;
  }

  // "# Save files {#save.files}" gives id "save.files" and title "Save files"; rfind picks the
  // last "{#" in the heading.
  void topic(std::string_view heading, int number) {
    endBlock();
    heading = trimmed(heading);
    const auto open = heading.rfind("{#");
    if (open == std::string_view::npos || heading.back() != '}') {
      throw GuideError(number, "a topic heading needs its context id: # Title {#id}");
    }
    // The length drops the two characters of "{#" and the closing "}".
    const std::string_view id = heading.substr(open + 2, heading.size() - open - 3);
    if (!isContextId(id)) {
      throw GuideError(number, "context id \"" + std::string(id) + "\" may hold only letters, digits, '_' and '.'");
    }
    const std::string_view title = trimmed(heading.substr(0, open));
    if (title.empty()) throw GuideError(number, "a topic heading without a title");
    Topic t;
    t.id = std::string(id);
    t.title = western(title, number);
    t.line = number;
    guide_.topics.push_back(std::move(t));
  }

  // "<!-- keywords: open; save -->" adds "open" and "save" to the latest topic; a trailing ';'
  // leaves an empty word and throws.
  void keywords(std::string_view comment, int number) {
    endBlock();
    if (guide_.topics.empty()) throw GuideError(number, "keywords before the first topic heading");
    const auto close = comment.find("-->");
    if (close == std::string_view::npos) throw GuideError(number, "a keywords comment ends on its own line: -->");
    std::string_view list = comment.substr(kKeywordsComment.size(), close - kKeywordsComment.size());
    while (!list.empty()) {
      const auto semicolon = list.find(';');
      const std::string_view word = trimmed(list.substr(0, semicolon));
      if (word.empty()) throw GuideError(number, "an empty keyword");
      guide_.topics.back().keywords.push_back(western(word, number));
      list = semicolon == std::string_view::npos ? std::string_view{} : list.substr(semicolon + 1);
    }
  }

  // A heading is closed at once, so the next line cannot be appended to it.
  void add(Block::Kind kind, std::string_view text, int number, int item = 0) {
    open_ = Block{kind, {}, item};
    pending_ = std::string(trimmed(text));
    pendingLine_ = number;
    if (kind == Block::Kind::heading) endBlock();
  }

  void endBlock() {
    if (!open_) return;
    // Text is converted to the code page before its markup is read, and any error is reported at
    // the block's first line.
    open_->spans = spansOf(western(pending_, pendingLine_), pendingLine_);
    guide_.topics.back().blocks.push_back(std::move(*open_));
    open_.reset();
  }

  void check() const {
    if (guide_.topics.empty()) throw GuideError(1, "the guide has no topic: # Title {#id}");
    std::map<std::string, int> ids;  // the hash of a context id ignores letter case
    for (const Topic& t : guide_.topics) {
      const auto [it, added] = ids.emplace(lowered(t.id), t.line);
      if (!added) {
        throw GuideError(t.line, "context id \"" + t.id + "\" is already taken on line " + std::to_string(it->second));
      }
    }
    // Link targets must match a topic id exactly, letter case included.
    for (const Topic& t : guide_.topics) {
      for (const Block& b : t.blocks) {
        for (const Span& s : b.spans) {
          if (s.kind == Span::Kind::jump && !std::any_of(guide_.topics.begin(), guide_.topics.end(),
                                                         [&](const Topic& o) { return o.id == s.target; })) {
            throw GuideError(t.line, "topic \"" + t.id + "\" links to \"" + s.target + "\", which no topic has");
          }
        }
      }
    }
  }

  Guide guide_;
  // The block still gathering lines; pending_ holds its text so far and pendingLine_ the line it
  // began on.
  std::optional<Block> open_;
  std::string pending_;
  int pendingLine_ = 0;
  bool inComment_ = false;
  int commentLine_ = 0;
};

}  // namespace

bool isContextId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  });
}

// Each call uses a fresh Reader, so no state carries over from one guide to the next.
Guide parseGuide(std::string_view markdown) { return Reader().read(markdown); }

}  // namespace kve::help
