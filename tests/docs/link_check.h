// Checks the links between the project's Markdown documents: every relative
// link must lead to a file or folder that exists, and every "#anchor" to a
// heading of the document it names. Links to the web ("https:", "mailto:")
// and anything inside code (fenced or indented blocks, `code spans`) are not
// links and are left alone.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace docs {

struct Link {
  int line;            // 1-based line of the link's target
  std::string target;  // as written, without <angle brackets> or a title
  bool operator==(const Link&) const = default;
};

// The links of a document: inline links and images, `[text](target)`, and
// reference definitions, `[label]: target`, in order of appearance.
std::vector<Link> linksIn(std::string_view markdown);

// The anchor a heading's text gets: lower case, punctuation dropped, blanks
// turned into "-". Bytes outside ASCII are kept as they are.
std::string anchorOf(std::string_view heading);

// The anchors of a document's headings; a heading whose anchor is already
// taken gets "-1", "-2", ... appended.
std::set<std::string> anchorsIn(std::string_view markdown);

// True when a target names a place on the web (or another scheme), not a file.
bool isExternal(std::string_view target);

struct Problem {
  std::filesystem::path file;
  int line;
  std::string message;  // "docs/x.md: no such file", "#intro: no such heading in docs/y.md"
};

// Checks every link of the given documents; `root` is the folder their names
// are relative to and that link paths must stay inside.
std::vector<Problem> checkDocuments(const std::filesystem::path& root,
                                    const std::vector<std::filesystem::path>& documents);

// README.md and every .md file in docs/ under `root`, sorted by name.
std::vector<std::filesystem::path> projectDocuments(const std::filesystem::path& root);

}  // namespace docs
