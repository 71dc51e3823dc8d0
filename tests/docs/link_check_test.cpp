// The link checker on small documents: what counts as a link, which anchor a
// heading gets, and which links a tree of documents reports as broken.
#include "link_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace docs {

// Lets gtest print a Link in a failure message as "line:target", e.g. "3:docs/guide.md".
void PrintTo(const Link& l, std::ostream* os) { *os << l.line << ":" << l.target; }

namespace {

// One case: a test name, a Markdown text, and the links linksIn must return for it, in that order.
struct LinksCase {
  const char* name;
  const char* markdown;
  std::vector<Link> links;
};


// Expected vectors are compared element by element, so each fixes order as well as content; the
// line is the target's, so "text wrapped over lines" expects 3, where "docs/better.md" sits.
const LinksCase kLinksCases[] = {
    {"inline", "See [the guide](docs/guide.md).", {{1, "docs/guide.md"}}},
    {"with a title", "[a](b.md \"B\") and [c](d.md 'D')", {{1, "b.md"}, {1, "d.md"}}},
    {"angle brackets", "[a](<my file.md>)", {{1, "my file.md"}}},
    {"anchor only", "[up](#the-two-commands)", {{1, "#the-two-commands"}}},
    {"balanced parentheses", "[a](b_(c).md) after", {{1, "b_(c).md"}}},
    {"image inside a link", "[![icon](pic.png)](docs/pictures.md)", {{1, "docs/pictures.md"}, {1, "pic.png"}}},
    {"text wrapped over lines", "one\n[Where kve does\nbetter](docs/better.md)", {{3, "docs/better.md"}}},
    {"reference definition", "[x][guide]\n\n[guide]: docs/guide.md\n", {{3, "docs/guide.md"}}},
    {"escaped bracket", "\\[not](a.md)", {}},
    {"brackets without target", "|A xor B| and [sic] and a[0] (x)", {}},
    {"code span", "`[a](b.md)` but [c](d.md)", {{1, "d.md"}}},
    {"double backtick span", "``x ` [a](b.md)`` [c](d.md)", {{1, "d.md"}}},
    {"longer run inside a span", "`a ``[x](y.md)`` b` [c](d.md)", {{1, "d.md"}}},
    {"unmatched backtick is text", "a ` b [c](d.md)", {{1, "d.md"}}},
    {"fenced block", "```\n[a](b.md)\n```\n[c](d.md)", {{4, "d.md"}}},
    {"tilde fence", "~~~~\n[a](b.md)\n~~~\n[e](f.md)\n~~~~\n[c](d.md)", {{6, "d.md"}}},
    {"indented block", "Text:\n\n    [a](b.md)\n\n[c](d.md)", {{5, "d.md"}}},
    {"list continuation is no code", "- item\n    [a](b.md)", {{2, "b.md"}}},
    {"web links are links too", "[w](https://example.invalid/x)", {{1, "https://example.invalid/x"}}},
};

class LinksInTest : public testing::TestWithParam<LinksCase> {};

// Relies on the defaulted Link::operator==, so line and target must both match.
TEST_P(LinksInTest, FindsExactlyTheLinks) { EXPECT_EQ(linksIn(GetParam().markdown), GetParam().links); }

// Test names may hold only letters, digits and '_', so every other character becomes '_': "with a
// title" runs as "Cases/LinksInTest.FindsExactlyTheLinks/with_a_title".
INSTANTIATE_TEST_SUITE_P(Cases, LinksInTest, testing::ValuesIn(kLinksCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // The cast keeps a byte above 127 from reaching isalnum as a negative
                           // value, which is undefined.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(AnchorOf, FollowsTheHeadingText) {
  // Worked anchors: in "show --json" the blank becomes '-' next to the two kept hyphens;
  // "From_JSON 2.0" keeps '_' but drops '.'; "Größe" lowers only ASCII letters.
  const std::pair<const char*, const char*> cases[] = {
      {"Where kve does better than you may expect", "where-kve-does-better-than-you-may-expect"},
      {"Performance and `make bench`", "performance-and-make-bench"},
      {"File names, folders and saves", "file-names-folders-and-saves"},
      {"show --json", "show---json"},
      {"kvetool: items and characters", "kvetool-items-and-characters"},
      {"From_JSON 2.0", "from_json-20"},
      {"Größe", "größe"},
  };
  // The heading goes into the failure message, so a failing case names itself.
  for (const auto& [heading, anchor] : cases) EXPECT_EQ(anchorOf(heading), anchor) << heading;
}

// "## Limits ##" loses its closing hashes and takes "limits", so "### Limits" gets "limits-1";
// "#hashtag" lacks a blank after '#', four leading blanks make code, seven hashes are too many,
// three blanks are still allowed.
TEST(AnchorsIn, TakesHeadingsOutsideCodeAndNumbersRepeats) {
  const char* markdown =
      "# Saves\n"
      "## Limits ##\n"
      "### Limits\n"
      "#hashtag is no heading\n"
      "    # indented code\n"
      "```\n"
      "# in a fence\n"
      "```\n"
      "####### seven is too many\n"
      "   ## Three blanks\n";
  EXPECT_EQ(anchorsIn(markdown), (std::set<std::string>{"saves", "limits", "limits-1", "three-blanks"}));
}

// An explicit {#id} replaces the anchor the text would give.
TEST(AnchorsIn, TakesTheAnchorAHeadingNames) {
  EXPECT_EQ(anchorsIn("# Working with a character {#character_workflow}\n## Plain\n"),
            (std::set<std::string>{"character_workflow", "plain"}));
}

// A colon after '#' or after a one-letter drive is not a scheme, while "//host/x" counts as
// external.
TEST(IsExternal, TellsSchemesFromPaths) {
  for (const char* t : {"https://example.invalid", "http://a/b.md", "mailto:someone@example.invalid", "//host/x"})
    EXPECT_TRUE(isExternal(t)) << t;
  for (const char* t : {"docs/kvetool.md", "#exit-codes", "../README.md", "a.md#b:c", "C:\\x.md"})
    EXPECT_FALSE(isExternal(t)) << t;
}

// A small project on disk: a README and two documents with links of every kind.
class CheckDocumentsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // A random number in the folder name keeps runs that share the temp folder apart.
    root_ = std::filesystem::temp_directory_path() / ("kve-docs-links-" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "docs");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode writes each "\n" unchanged, so line numbers match the text.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  std::filesystem::path root_;
};

// Not reported: the folder "docs/", the web link, "%20" read as a blank and finding "with
// blank.md"; the link in docs/file-formats.md resolves from docs/, so its message names
// docs/kvetool.md.
TEST_F(CheckDocumentsTest, ReportsEveryBrokenLinkWithItsLine) {
  write("README.md",
        "# kve\n"
        "[guide](docs/guide.md) [formats](docs/file-formats.md#the-item-record)\n"
        "[here](#kve) [folder](docs/) [web](https://example.invalid/missing.md)\n"
        "[gone](docs/missing.md)\n"
        "[bad anchor](docs/file-formats.md#the-record)\n"
        "[outside](../elsewhere.md)\n"
        "[own anchor](#nowhere)\n"
        "[blank](docs/with%20blank.md)\n");
  write("docs/guide.md", "# Guide\n[back](../README.md#kve) [formats](file-formats.md)\n");
  write("docs/file-formats.md", "# File formats\n## The item record\n[gone](kvetool.md#exit-codes)\n");
  write("docs/with blank.md", "# x\n");

  const auto documents = projectDocuments(root_);
  // README.md plus the three files in docs/.
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[0].filename(), "README.md");

  std::vector<std::string> seen;
  for (const auto& p : checkDocuments(root_, documents))
    seen.push_back(p.file.filename().string() + ":" + std::to_string(p.line) + ": " + p.message);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "README.md:4: docs/missing.md: no such file: docs/missing.md",
                      "README.md:5: docs/file-formats.md#the-record: no heading with the anchor #the-record in "
                      "docs/file-formats.md",
                      "README.md:6: ../elsewhere.md: leads outside the project",
                      "README.md:7: #nowhere: no heading with the anchor #nowhere in README.md",
                      "file-formats.md:3: kvetool.md#exit-codes: no such file: docs/kvetool.md",
                  }));
}

TEST_F(CheckDocumentsTest, AProjectWhoseLinksAllLeadSomewhereHasNoProblem) {
  // "#guide" is the anchor of "# Guide" in docs/guide.md.
  write("README.md", "# kve\n[guide](docs/guide.md#guide)\n");
  write("docs/guide.md", "# Guide\n[back](../README.md)\n");
  EXPECT_TRUE(checkDocuments(root_, projectDocuments(root_)).empty());
}

}  // namespace
}  // namespace docs
