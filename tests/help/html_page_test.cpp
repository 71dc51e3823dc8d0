// The guide as one HTML page: the page the build writes from docs/guide.md
// (its tags closed, an element for every topic and keyword anchor, every
// link landing on one, nothing fetched or run), and pages of small guides
// for escaping, the Western code page's characters, lists and the anchors
// the writer must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "guide.h"
#include "help_context.h"
#include "help_test_support.h"
#include "html_writer.h"
#include "western.h"

namespace {

using help_test::fileText;

// ---- A scanner of the page ------------------------------------------------------------

struct Element {
  std::string name;
  std::string heading;  // the id of the h1/h2 it is in or after, "" before the first
};

struct Link {
  std::string href, text, heading;
};

// The page taken apart as far as the tests need: every element with an id,
// every link with its text, and every fault of form found on the way: a tag
// left open or closed out of turn, a '<', '>' or '&' that starts nothing.
struct Scan {
  std::multimap<std::string, Element> ids;
  std::vector<Link> links;
  std::vector<std::string> attributeValues;
  std::string style, title;
  std::vector<std::string> faults;
};

const std::set<std::string> kVoid = {"meta"};
const std::regex kAttribute(R"re(\s+([a-z-]+)="([^"<>]*)")re");
const std::regex kEntity("&(amp|lt|gt|quot);");

std::string unescaped(const std::string& text) {
  std::string out = std::regex_replace(text, std::regex("&lt;"), "<");
  out = std::regex_replace(out, std::regex("&gt;"), ">");
  out = std::regex_replace(out, std::regex("&quot;"), "\"");
  return std::regex_replace(out, std::regex("&amp;"), "&");
}

void checkText(const std::string& text, Scan& scan) {
  if (text.find('>') != std::string::npos) scan.faults.push_back("a bare '>' in text: " + text);
  const std::string rest = std::regex_replace(text, kEntity, "");
  if (rest.find('&') != std::string::npos) scan.faults.push_back("a '&' that starts no entity: " + text);
}

Scan scanPage(const std::string& page) {
  Scan scan;
  const std::string doctype = "<!DOCTYPE html>\n";
  if (page.compare(0, doctype.size(), doctype) != 0) scan.faults.push_back("no <!DOCTYPE html> first");
  std::vector<std::string> open;
  std::string heading, text;
  Link* link = nullptr;
  std::size_t at = page.find('\n') + 1;
  while (at < page.size()) {
    const std::size_t lt = page.find('<', at);
    text = page.substr(at, lt == std::string::npos ? std::string::npos : lt - at);
    checkText(text, scan);
    if (link) link->text += unescaped(text);
    if (!open.empty() && open.back() == "title") scan.title += unescaped(text);
    if (lt == std::string::npos) break;
    const std::size_t gt = page.find('>', lt);
    if (gt == std::string::npos) {
      scan.faults.push_back("a '<' that starts no tag");
      break;
    }
    const std::string tag = page.substr(lt + 1, gt - lt - 1);
    at = gt + 1;
    if (!tag.empty() && tag[0] == '/') {
      const std::string name = tag.substr(1);
      if (open.empty() || open.back() != name) {
        scan.faults.push_back("</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">"));
      } else {
        open.pop_back();
      }
      if (name == "a") link = nullptr;
      continue;
    }
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
    const std::string name = tag.substr(0, nameEnd);
    if (name.empty()) {
      scan.faults.push_back("a '<' that starts no tag: <" + tag + ">");
      continue;
    }
    std::map<std::string, std::string> attributes;
    std::string rest = tag.substr(nameEnd);
    for (std::smatch m; std::regex_search(rest, m, kAttribute) && m.position(0) == 0; rest = m.suffix()) {
      attributes[m[1]] = unescaped(m[2]);
      scan.attributeValues.push_back(m[2]);
      checkText(m[2], scan);
    }
    if (!rest.empty()) scan.faults.push_back("attributes not of the form name=\"value\": <" + tag + ">");
    if ((name == "h1" || name == "h2") && attributes.count("id")) heading = attributes["id"];
    if (attributes.count("id")) scan.ids.insert({attributes["id"], {name, heading}});
    if (name == "a" && attributes.count("href")) {
      scan.links.push_back({attributes["href"], "", heading});
      link = &scan.links.back();
    }
    if (name == "style") {
      // Its text is the style sheet's, up to its end tag.
      const std::size_t end = page.find("</style>", at);
      scan.style = page.substr(at, end - at);
      at = end == std::string::npos ? page.size() : end + 8;
      continue;
    }
    if (!kVoid.count(name)) open.push_back(name);
  }
  for (const std::string& name : open) scan.faults.push_back("<" + name + "> is never closed");
  return scan;
}

// The scanner itself finds the faults it is there for.
TEST(HtmlScanner, FindsTagsLeftOpenOrClosedOutOfTurnAndBareCharacters) {
  const std::string head = "<!DOCTYPE html>\n";
  struct {
    const char* body;
    const char* fault;  // nullptr: none
  } const rows[] = {
      {"<p>a <strong>b</strong> &amp; &lt;c&gt;</p>", nullptr},
      {"<p>a", "<p> is never closed"},
      {"<p><strong>a</p></strong>", "</p> closes <strong>"},
      {"</p>", "</p> closes nothing"},
      {"<p>a > b</p>", "a bare '>'"},
      {"<p>a & b</p>", "a '&' that starts no entity"},
      {"<p>a < b</p>", "a '<' that starts no tag"},
      {"<p id=x>a</p>", "attributes not of the form"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.body);
    const Scan scan = scanPage(head + r.body);
    if (!r.fault) {
      EXPECT_TRUE(scan.faults.empty()) << scan.faults.front();
    } else {
      ASSERT_FALSE(scan.faults.empty());
      EXPECT_NE(scan.faults.front().find(r.fault), std::string::npos) << scan.faults.front();
    }
  }
}

std::string allFaults(const Scan& scan) {
  std::string out;
  for (const std::string& f : scan.faults) out += f + "\n";
  return out;
}

// ---- The page the build writes ----------------------------------------------------------

class GuidePage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    page_ = new std::string(fileText(KVE_HELP_PAGE));
    guide_ = new kve::help::Guide(kve::help::parseGuide(fileText(KVE_SOURCE_DIR "/docs/guide.md")));
    scan_ = new Scan(scanPage(*page_));
  }
  static void TearDownTestSuite() {
    delete page_;
    delete guide_;
    delete scan_;
  }
  void SetUp() override { ASSERT_FALSE(page_->empty()) << KVE_HELP_PAGE << " is missing or empty"; }
  static std::string* page_;
  static kve::help::Guide* guide_;
  static Scan* scan_;
};
std::string* GuidePage::page_ = nullptr;
kve::help::Guide* GuidePage::guide_ = nullptr;
Scan* GuidePage::scan_ = nullptr;

TEST_F(GuidePage, IsWellFormedUtf8WithTheGuidesTitle) {
  EXPECT_TRUE(scan_->faults.empty()) << allFaults(*scan_);
  EXPECT_NE(page_->find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(scan_->title, kve::help::utf8FromWestern(guide_->topics.front().title));
  EXPECT_TRUE(kve::help::westernFromUtf8(*page_).has_value()) << "not UTF-8, or beyond the guide's characters";
}

TEST_F(GuidePage, HasOneHeadingPerTopicWithItsKeywordsAnchoredThere) {
  for (std::size_t t = 0; t < guide_->topics.size(); ++t) {
    const kve::help::Topic& topic = guide_->topics[t];
    SCOPED_TRACE(topic.id);
    const std::string anchor = kve::help::topicAnchor(topic.id);
    ASSERT_EQ(scan_->ids.count(anchor), 1u);
    EXPECT_EQ(scan_->ids.find(anchor)->second.name, t == 0 ? "h1" : "h2");
    for (const std::string& k : topic.keywords) {
      SCOPED_TRACE(k);
      const std::string keyword = kve::help::keywordAnchor(k);
      ASSERT_EQ(scan_->ids.count(keyword), 1u);
      EXPECT_EQ(scan_->ids.find(keyword)->second.heading, anchor) << "the keyword's anchor is not at its topic";
    }
  }
  EXPECT_EQ(scan_->ids.count("contents"), 1u) << "the contents page is the first topic";
  EXPECT_EQ(guide_->topics.front().id, "contents");
  for (auto it = scan_->ids.begin(); it != scan_->ids.end(); it = scan_->ids.upper_bound(it->first)) {
    EXPECT_EQ(scan_->ids.count(it->first), 1u) << "two elements with id " << it->first;
  }
}

TEST_F(GuidePage, EveryLinkLandsOnAnIdAndEveryJumpOfTheGuideIsALink) {
  std::size_t jumps = 0;
  for (const kve::help::Topic& t : guide_->topics) {
    for (const kve::help::Block& b : t.blocks) {
      for (const kve::help::Span& s : b.spans) jumps += s.kind == kve::help::Span::Kind::jump;
    }
  }
  std::size_t inTopics = 0;
  for (const Link& l : scan_->links) {
    SCOPED_TRACE(l.href);
    ASSERT_EQ(l.href.substr(0, 1), "#");
    EXPECT_EQ(scan_->ids.count(l.href.substr(1)), 1u) << "a link to no element";
    EXPECT_FALSE(l.text.empty());
    inTopics += l.heading != kve::help::kIndexAnchor;
  }
  EXPECT_GT(jumps, 0u);
  EXPECT_EQ(inTopics, jumps);
}

// The index at the end lists every keyword once, in alphabetical order of
// its letters, each leading to its anchor.
TEST_F(GuidePage, EndsWithAnIndexOfEveryKeywordInAlphabeticalOrder) {
  std::map<std::string, std::string> keywords;  // anchor, keyword as the guide spells it
  for (const kve::help::Topic& t : guide_->topics) {
    for (const std::string& k : t.keywords) keywords.emplace(kve::help::keywordAnchor(k), kve::help::utf8FromWestern(k));
  }
  std::vector<std::string> keys;
  std::map<std::string, std::string> listed;
  for (const Link& l : scan_->links) {
    if (l.heading != kve::help::kIndexAnchor) continue;
    listed[l.href.substr(1)] = l.text;
    keys.push_back(kve::help::keywordKey(l.text));
  }
  ASSERT_EQ(scan_->ids.count(kve::help::kIndexAnchor), 1u);
  EXPECT_EQ(listed, keywords);
  EXPECT_EQ(keys.size(), keywords.size()) << "a keyword listed twice";
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(GuidePage, RunsNothingAndFetchesNothing) {
  std::string lower = *page_;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* banned : {"<script", "<link", "<img", "<iframe", "<object", "@import", "url(", "@font-face"}) {
    EXPECT_EQ(lower.find(banned), std::string::npos) << banned;
  }
  EXPECT_FALSE(scan_->style.empty());
  for (const std::string& value : scan_->attributeValues) {
    EXPECT_EQ(value.find("http:"), std::string::npos) << value;
    EXPECT_EQ(value.find("https:"), std::string::npos) << value;
    EXPECT_EQ(value.find("//"), std::string::npos) << value;
  }
  EXPECT_EQ(scan_->style.find("http"), std::string::npos);
}

// ---- Pages of small guides ---------------------------------------------------------------

std::string pageOf(const std::string& markdown) { return kve::help::buildHtmlPage(kve::help::parseGuide(markdown)); }

TEST(HtmlPage, EscapesTheCharactersOfMarkupEverywhere) {
  const std::string page = pageOf(
      "# Tom & <Jerry> \"say\" {#contents}\n<!-- keywords: a&b; <tag> -->\n\n"
      "if a < b && c > d \"quote\" **<bold> & co** see [x < y & z](#other)\n\n"
      "## <h> & \"h\"\n- <li> & \"li\"\n\n# Other <topic> {#other}\nText.\n");
  const Scan scan = scanPage(page);
  EXPECT_TRUE(scan.faults.empty()) << allFaults(scan);
  EXPECT_EQ(scan.title, "Tom & <Jerry> \"say\"");
  for (const char* expected : {
           "<title>Tom &amp; &lt;Jerry&gt; &quot;say&quot;</title>",
           "if a &lt; b &amp;&amp; c &gt; d &quot;quote&quot; <strong>&lt;bold&gt; &amp; co</strong>",
           "<a href=\"#other\">x &lt; y &amp; z</a>",
           "<h3>&lt;h&gt; &amp; &quot;h&quot;</h3>",
           "<li>&lt;li&gt; &amp; &quot;li&quot;</li>",
           "Other &lt;topic&gt;</h2>",
           "<a href=\"#key-a-b\">a&amp;b</a>",
           "<a href=\"#key-tag\">&lt;tag&gt;</a>",
       }) {
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
  }
}

TEST(HtmlPage, ShowsTheWesternCodePagesCharactersAsUtf8) {
  const std::string title = "Caf\xC3\xA9 \xE2\x82\xAC";  // é, euro sign
  const std::string text = "\xE2\x80\x9Cquoted\xE2\x80\x9D, \xE2\x80\x98single\xE2\x80\x99 \xE2\x80\x94 \xC5\x92uvre \xE2\x84\xA2";
  const kve::help::Guide guide = kve::help::parseGuide("# " + title + " {#contents}\n<!-- keywords: caf\xC3\xA9 -->\n\n" + text + "\n");
  EXPECT_EQ(guide.topics[0].title, "Caf\xE9 \x80");
  const std::string page = kve::help::buildHtmlPage(guide);
  EXPECT_EQ(scanPage(page).title, title);
  EXPECT_NE(page.find("<p>" + text + "</p>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#key-caf\">caf\xC3\xA9</a>"), std::string::npos);
}

// Every byte the guide can give comes back as the character it came from;
// the five the code page leaves undefined read as U+FFFD.
TEST(WesternText, EveryByteOfTheCodePageGoesBackToItsCharacter) {
  const std::set<int> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = kve::help::utf8FromWestern(byte);
    if (undefined.count(b)) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");
    } else {
      EXPECT_EQ(kve::help::westernFromUtf8(utf8), byte);
    }
  }
  EXPECT_EQ(kve::help::utf8FromWestern("\x80\x93\x94\xE9"), "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC3\xA9");
}

// Items that follow each other share one list; numbered ones keep their
// numbers; a heading or paragraph ends the list.
TEST(HtmlPage, ShowsBlocksAsTheGuideHasThem) {
  const std::string page = pageOf(
      "# A {#contents}\n<!-- keywords: one; One; two -->\n\nIntro **bold** end.\n\n"
      "- first\n- second\n\n3. third\n7. seventh\n\n## Sub\n\nLast [back](#contents).\n");
  EXPECT_NE(page.find("<section>\n<h1 id=\"contents\"><span id=\"key-one\"></span><span id=\"key-two\"></span>A</h1>\n"
                      "<p>Intro <strong>bold</strong> end.</p>\n"
                      "<ul>\n<li>first</li>\n<li>second</li>\n</ul>\n"
                      "<ol>\n<li value=\"3\">third</li>\n<li value=\"7\">seventh</li>\n</ol>\n"
                      "<h3>Sub</h3>\n<p>Last <a href=\"#contents\">back</a>.</p>\n</section>\n"),
            std::string::npos)
      << page;
  EXPECT_TRUE(scanPage(page).faults.empty());
}

// An anchor names one place: a keyword's anchor that another topic already
// has (the same keyword, or another that makes the same anchor) is refused
// with both named; the same keyword twice at one topic is one place.
TEST(HtmlPage, RefusesAnAnchorOfTwoPlaces) {
  const help_test::Refusal rows[] = {
      {"# A {#contents}\n<!-- keywords: slot -->\n# B {#b}\n<!-- keywords: Slot -->\n", 3,
       "keyword \"Slot\" of topic \"b\" has the HTML anchor \"key-slot\" of keyword \"slot\" of topic \"contents\""},
      {"# A {#contents}\n<!-- keywords: save as -->\n# B {#b}\n<!-- keywords: save-as -->\n", 3,
       "keyword \"save-as\" of topic \"b\" has the HTML anchor \"key-save-as\" of keyword \"save as\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.markdown);
    help_test::expectGuideError([&] { pageOf(r.markdown); }, r.line, r.says);
  }
  // A topic's anchor taken by a keyword: the guide's ids hold no '-', so the
  // guide is made here as the reader would never give it.
  kve::help::Guide guide = kve::help::parseGuide("# A {#contents}\n<!-- keywords: slot -->\n# B {#b}\n");
  guide.topics[1].id = "key-slot";
  EXPECT_THROW(kve::help::buildHtmlPage(guide), kve::help::GuideError);
  const std::string page = pageOf("# A {#contents}\n<!-- keywords: Slot; slot -->\nText.\n");
  EXPECT_EQ(scanPage(page).ids.count("key-slot"), 1u);
}

}  // namespace
