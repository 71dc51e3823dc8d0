/*
 * Checks a project's Markdown documents for relative links that lead nowhere. projectDocuments
 * gathers README.md and the .md files under docs. checkDocuments reads each one and takes its
 * links from linksIn. It skips targets with a scheme or a leading "//", and reports targets
 * outside the root, missing files, and fragments that match no anchor from anchorsIn. linksIn and
 * anchorsIn both use codeBlockLines, so brackets and #s inside code blocks count for nothing.
 * linksIn also blanks code spans through withoutCode, which keeps the newlines so that lineAt
 * still gives the right line. The anchors of each target file are worked out once per check and
 * cached by path.
 */
#include "link_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace docs {
namespace {

// Splits on '\n' only, so a '\r' stays in its line. A trailing newline gives a final empty line
// ("a\n" gives {"a", ""}), and an empty text gives one empty line, so withoutCode rebuilds exactly
// as many newlines as there were.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool isBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

// A tab counts as four columns wherever it stands, so "\t x" counts 5.
std::size_t leadingSpaces(std::string_view line) {
  std::size_t n = 0;
  for (char c : line) {
    if (c == ' ') ++n;
    else if (c == '\t') n += 4;
    else break;
  }
  return n;
}

// The run of ``` or ~~~ that opens or closes a fence at the start of a line
// (after at most three blanks), or "" when the line is no fence.
std::string fenceOf(std::string_view line) {
  // Only spaces count as indentation here; a tab before the backticks makes the line no fence.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos || first > 3) return {};
  const char c = line[first];
  if (c != '`' && c != '~') return {};
  std::size_t n = 0;
  while (first + n < line.size() && line[first + n] == c) ++n;
  return n >= 3 ? std::string(n, c) : std::string{};
}

// Marks the lines that belong to a fenced or an indented code block.
std::vector<bool> codeBlockLines(const std::vector<std::string>& lines) {
  std::vector<bool> code(lines.size(), false);
  std::string openFence;
  // Indented code must follow a blank line or other code. This starts true so that a document
  // opening with four spaces begins with code.
  bool previousBlankOrCode = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!openFence.empty()) {
      code[i] = true;
      const std::string fence = fenceOf(line);
      // A closing fence must use the opening's character, be at least as long, and have only
      // blanks after it. "````" closes "```", but "```js" does not close it.
      if (!fence.empty() && fence[0] == openFence[0] && fence.size() >= openFence.size() &&
          isBlank(std::string_view(line).substr(line.find(fence) + fence.size())))
        openFence.clear();
      previousBlankOrCode = true;
      continue;
    }
    if (const std::string fence = fenceOf(line); !fence.empty()) {
      openFence = fence;
      code[i] = true;
      previousBlankOrCode = true;
      continue;
    }
    if (isBlank(line)) {
      previousBlankOrCode = true;
      continue;
    }
    // An indented line right after a paragraph line continues the paragraph, since
    // previousBlankOrCode is then false.
    code[i] = previousBlankOrCode && leadingSpaces(line) >= 4;
    previousBlankOrCode = code[i];
  }
  return code;
}

// The document with every code block and every `code span` turned into
// blanks; line breaks stay where they were, so positions keep their lines.
std::string withoutCode(std::string_view markdown) {
  const auto lines = splitLines(markdown);
  const auto code = codeBlockLines(lines);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Code lines become spaces of the same length, so every character keeps its position and its
    // line.
    text += code[i] ? std::string(lines[i].size(), ' ') : lines[i];
    if (i + 1 < lines.size()) text += '\n';
  }
  // A run of n backticks opens a span that the next run of exactly n closes,
  // within the paragraph; an unmatched run is plain text.
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '`') {
      ++i;
      continue;
    }
    std::size_t n = 0;
    while (i + n < text.size() && text[i + n] == '`') ++n;
    // The closing run is looked for only up to the first "\n\n" after the opening; a line of
    // spaces between them does not end the search.
    const std::size_t paragraphEnd = std::min(text.find("\n\n", i), text.size());
    std::size_t j = i + n;
    std::size_t close = std::string::npos;
    while (j < paragraphEnd) {
      if (text[j] != '`') {
        ++j;
        continue;
      }
      std::size_t m = 0;
      while (j + m < text.size() && text[j + m] == '`') ++m;
      // Runs of any other length are skipped whole. In "``a`b``" the two-backtick run opens, the
      // single one is passed over, and the final pair closes.
      if (m == n) {
        close = j;
        break;
      }
      j += m;
    }
    if (close == std::string::npos) {
      i += n;
      continue;
    }
    // Newlines inside a span stay, so later line numbers stay right.
    for (std::size_t k = i; k < close + n; ++k)
      if (text[k] != '\n') text[k] = ' ';
    i = close + n;
  }
  return text;
}

int lineAt(std::string_view text, std::size_t position) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// The position of the ']' that closes the '[' at `open`, within its paragraph.
std::size_t closingBracket(std::string_view text, std::size_t open) {
  // The '[' at `open` brings depth to 1, so "[a [b] c]" closes at the outer ']'. A backslash skips
  // the next character, so "\]" closes nothing; a blank line or the end of the text gives npos.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\n') {
      return std::string_view::npos;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The target of an inline link whose '(' is at `open`: <angle> form, or up
// to a blank or the ')' that balances it. Sets `at` to where it starts.
std::optional<std::string> inlineTarget(std::string_view text, std::size_t open, std::size_t& at) {
  // Spaces and newlines after '(' are skipped. `at` ends on the target's first character, or one
  // past '<'.
  std::size_t i = open + 1;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
  at = i;
  if (i < text.size() && text[i] == '<') {
    const std::size_t end = text.find('>', i);
    if (end == std::string_view::npos) return std::nullopt;
    ++at;
    return std::string(text.substr(i + 1, end - i - 1));
  }
  int depth = 0;
  std::size_t end = i;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (std::isspace(static_cast<unsigned char>(c))) break;
    if (c == '(') ++depth;
    // Nested parentheses stay in the target: for "(x(y))" the target is "x(y)". A target that runs
    // to the end of the text is no link, and "()" gives an empty target.
    if (c == ')' && depth-- == 0) break;
  }
  if (end == text.size()) return std::nullopt;
  return std::string(text.substr(i, end - i));
}

// Allows at most three spaces before the '[', as a reference definition needs.
bool atLineStart(std::string_view text, std::size_t position) {
  std::size_t i = position;
  int blanks = 0;
  while (i > 0 && text[i - 1] == ' ') {
    --i;
    ++blanks;
  }
  return blanks <= 3 && (i == 0 || text[i - 1] == '\n');
}

std::string percentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      // Two hex digits become one byte, so "%20" gives ' '; a '%' without two hex digits after it
      // is kept as it stands.
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Gives nullopt when the file cannot be opened; binary mode keeps the bytes unchanged.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The path relative to the project root, with forward slashes, for messages.
std::string shown(const std::filesystem::path& file, const std::filesystem::path& root) {
  return file.lexically_relative(root).generic_string();
}

}  // namespace

std::vector<Link> linksIn(std::string_view markdown) {
  const std::string text = withoutCode(markdown);
  std::vector<Link> links;
  // A backslash skips the next character, so "\[" starts no link.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] != '[') continue;
    const std::size_t close = closingBracket(text, i);
    // A ']' at the very end cannot be followed by '(' or ':'.
    if (close == std::string_view::npos || close + 1 >= text.size()) continue;
    if (text[close + 1] == '(') {
      std::size_t at = 0;
      if (auto target = inlineTarget(text, close + 1, at)) links.push_back({lineAt(text, at), *target});
    } else if (text[close + 1] == ':' && atLineStart(text, i)) {
      std::size_t at = close + 2;
      while (at < text.size() && text[at] == ' ') ++at;
      std::size_t end = at;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      if (end > at) {
        std::string target = text.substr(at, end - at);
        if (target.size() >= 2 && target.front() == '<' && target.back() == '>')
          target = target.substr(1, target.size() - 2);
        links.push_back({lineAt(text, at), target});
      }
    }
  }
  return links;
}

// Lowercases ASCII letters and digits, keeps '-', '_' and every byte from 0x80 up, turns each
// space into '-', and drops all else. "Saves & Loads" gives "saves--loads".
std::string anchorOf(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || c == '-' || c == '_') anchor += c;
    else if (std::isalnum(byte)) anchor += static_cast<char>(std::tolower(byte));
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

std::set<std::string> anchorsIn(std::string_view markdown) {
  const auto lines = splitLines(markdown);
  const auto code = codeBlockLines(lines);
  std::set<std::string> anchors;
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (code[i]) continue;
    std::string_view line = lines[i];
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || first > 3) continue;
    line.remove_prefix(first);
    std::size_t level = 0;
    while (level < line.size() && line[level] == '#') ++level;
    // A heading is 1 to 6 #s followed by a space, a tab or the line's end, so "#tag" is no heading
    // and a lone "#" is a heading with an empty title.
    if (level == 0 || level > 6 || (level < line.size() && line[level] != ' ' && line[level] != '\t')) continue;
    std::string_view title = line.substr(level);
    // A closing run of #s and the blanks around the title are not part of it.
    while (!title.empty() && std::isspace(static_cast<unsigned char>(title.back()))) title.remove_suffix(1);
    // A closing run of #s is cut only after a space. "# Saves ##" gives "Saves", but "# C#" keeps
    // "C#".
    const std::size_t hashes = title.find_last_not_of('#');
    if (hashes != std::string_view::npos && hashes + 1 < title.size() && title[hashes] == ' ')
      title = title.substr(0, hashes);
    while (!title.empty() && std::isspace(static_cast<unsigned char>(title.front()))) title.remove_prefix(1);
    while (!title.empty() && std::isspace(static_cast<unsigned char>(title.back()))) title.remove_suffix(1);
    // A heading that names its anchor ("# Saves {#saves}", as the user guide
    // does for its topics) is reached by that name.
    if (title.ends_with('}')) {
      const std::size_t open = title.rfind("{#");
      if (open != std::string_view::npos) {
        // The name between "{#" and "}" is used as given; it does not count toward the numbering
        // in `seen`.
        anchors.insert(std::string(title.substr(open + 2, title.size() - open - 3)));
        continue;
      }
    }
    const std::string anchor = anchorOf(title);
    // Repeated anchors get -1, -2 and so on: three "Setup" headings give setup, setup-1 and
    // setup-2.
    const int n = seen[anchor]++;
    anchors.insert(n == 0 ? anchor : anchor + "-" + std::to_string(n));
  }
  return anchors;
}

bool isExternal(std::string_view target) {
  // A scheme is a letter followed by letters, digits, '+', '.' or '-', at least two characters
  // before the colon. A drive such as "C:" is therefore no scheme, while "//host" counts as
  // external.
  if (target.starts_with("//")) return true;
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
  return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
  });
}

std::vector<Problem> checkDocuments(const std::filesystem::path& root,
                                    const std::vector<std::filesystem::path>& documents) {
  namespace fs = std::filesystem;
  // Root and document are both made weakly canonical so that lexically_relative compares them in
  // the same form.
  const fs::path base = fs::weakly_canonical(root);
  std::vector<Problem> problems;
  std::map<fs::path, std::set<std::string>> anchorCache;
  // try_emplace computes each file's anchors once; a file that cannot be read has no anchors.
  auto anchorsOfFile = [&](const fs::path& file) -> const std::set<std::string>& {
    auto [at, added] = anchorCache.try_emplace(file);
    if (added) at->second = anchorsIn(readFile(file).value_or(""));
    return at->second;
  };
  for (const fs::path& document : documents) {
    const fs::path doc = fs::weakly_canonical(document);
    const auto text = readFile(doc);
    if (!text) {
      problems.push_back({doc, 0, "the document cannot be read"});
      continue;
    }
    for (const Link& link : linksIn(*text)) {
      if (isExternal(link.target)) continue;
      const std::size_t hash = link.target.find('#');
      const std::string pathPart = percentDecoded(std::string_view(link.target).substr(0, hash));
      const std::string fragment =
          hash == std::string::npos ? std::string{} : percentDecoded(std::string_view(link.target).substr(hash + 1));
      // An empty path part, as in "#setup", means the document itself.
      const fs::path file = pathPart.empty() ? doc : (doc.parent_path() / pathPart).lexically_normal();
      auto report = [&](const std::string& what) { problems.push_back({doc, link.line, link.target + ": " + what}); };
      const fs::path inside = file.lexically_relative(base);
      // An empty relative path means a different root, and a leading ".." means the target lies
      // above it.
      if (inside.empty() || *inside.begin() == "..") {
        report("leads outside the project");
        continue;
      }
      std::error_code error;
      // The error_code form is used, so an error while checking counts as a missing file.
      if (!fs::exists(file, error)) {
        report("no such file: " + shown(file, base));
        continue;
      }
      // Fragments are checked only in regular .md files; a fragment on any other file or on a
      // folder passes.
      if (fragment.empty() || file.extension() != ".md" || !fs::is_regular_file(file, error)) continue;
      if (!anchorsOfFile(file).contains(fragment))
        report("no heading with the anchor #" + fragment + " in " + shown(file, base));
    }
  }
  return problems;
}

std::vector<std::filesystem::path> projectDocuments(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> documents;
  std::error_code error;
  // README.md comes first, then the docs files in sorted order, so reports come out in the same
  // order on every run.
  if (fs::is_regular_file(root / "README.md", error)) documents.push_back(root / "README.md");
  std::vector<fs::path> inDocs;
  if (fs::is_directory(root / "docs", error)) {
    // An error while walking the folder ends the walk without throwing, leaving the documents
    // found so far.
    for (const auto& entry : fs::recursive_directory_iterator(root / "docs", error))
      if (entry.is_regular_file() && entry.path().extension() == ".md") inDocs.push_back(entry.path());
  }
  std::sort(inDocs.begin(), inDocs.end());
  documents.insert(documents.end(), inDocs.begin(), inDocs.end());
  return documents;
}

}  // namespace docs
