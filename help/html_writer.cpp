/*
 * Renders a guide as one self-contained UTF-8 HTML page: a head carrying the first topic's title
 * and an inline stylesheet, one section per topic, and a closing index of keywords. buildHtmlPage
 * walks the topics in order. For each topic, Anchors hands out the keyword anchors not yet claimed
 * and records index entries, blocksOf and spansOf turn blocks and spans into elements, and escaped
 * turns every Western code page text into escaped UTF-8. Anchors holds the shared state, a map
 * from each anchor to the place that owns it, so keywordsOf must be called for every topic before
 * index() is read.
 */
#include "html_writer.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "help_context.h"
#include "western.h"

namespace kve::help {

namespace {

// Readable text in the browser's own sans-serif face, nothing fetched.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;line-height:1.5;max-width:46em;margin:0 auto;padding:1em 1.5em;"
    "color:#1a1a1a;background:#fff}\n"
    "h1{font-size:1.7em}\n"
    "h2{font-size:1.35em;margin-top:2.2em;padding-top:.8em;border-top:1px solid #ccc}\n"
    "h3{font-size:1.1em;margin-top:1.4em}\n"
    "a{color:#0645ad}\n"
    "li{margin:.2em 0}\n"
    "ul.index{columns:2;list-style:none;padding-left:0}\n"
    ".topic{color:#666;font-size:.9em}\n";

// Western code page text as UTF-8 with & < > " escaped.
std::string escaped(std::string_view western) {
  std::string out;
  // The text is converted first and escaped after; the four escaped characters are ASCII and UTF-8
  // continuation bytes are all 0x80 or above, so this byte-wise switch never splits a character.
  for (const char c : utf8FromWestern(western)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The anchor is escaped as well as the text, since an anchor built from a topic id or keyword
// could hold a quote or ampersand.
std::string idAttribute(const std::string& anchor) { return " id=\"" + escaped(anchor) + "\""; }
std::string link(const std::string& anchor, std::string_view western) {
  return "<a href=\"#" + escaped(anchor) + "\">" + escaped(western) + "</a>";
}

struct IndexEntry {
  std::string key, anchor, keyword;
  std::size_t topic;
};

// Every anchor of the page and what it names, so that none names two places:
// a topic, or a keyword at a topic (the same keyword twice at one topic is
// one place).
class Anchors {
 public:
  explicit Anchors(const Guide& guide) : guide_(guide) {
    // The index anchor is entered before any topic anchor, so a topic whose anchor equals it fails
    // in claim and is reported at that topic's line.
    places_.emplace(kIndexAnchor, Place{"the index of keywords", kNoTopic, false});
    for (std::size_t t = 0; t < guide.topics.size(); ++t) {
      const Topic& topic = guide.topics[t];
      // If two topics share an anchor, this throws and names the later topic, at its line.
      claim(topicAnchor(topic.id), {"topic \"" + topic.id + "\"", t, false});
    }
  }

  // The anchors of the keywords of topic `t` that no earlier one gave.
  std::vector<std::string> keywordsOf(std::size_t t) {
    std::vector<std::string> anchors;
    for (const std::string& k : guide_.topics[t].keywords) {
      const std::string anchor = keywordAnchor(k);
      const auto it = places_.find(anchor);
      // A keyword listed twice at one topic gets one span and one index entry. The same keyword at
      // another topic goes on to claim, which throws because its anchor already names the first
      // topic.
      if (it != places_.end() && it->second.keyword && it->second.topic == t) continue;
      claim(anchor, {"keyword \"" + k + "\" of topic \"" + guide_.topics[t].id + "\"", t, true});
      anchors.push_back(anchor);
      // The entry keeps keywordKey as its sort key and the topic index so the index can show the
      // topic's title.
      index_.push_back({keywordKey(k), anchor, k, t});
    }
    return anchors;
  }

  // The keywords in alphabetical order of their keys.
  std::vector<IndexEntry> index() const {
    std::vector<IndexEntry> sorted = index_;
    std::sort(sorted.begin(), sorted.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return std::tie(a.key, a.anchor) < std::tie(b.key, b.anchor); });
    return sorted;
  }

 private:
  static constexpr std::size_t kNoTopic = ~std::size_t{0};
  struct Place {
    std::string what;
    std::size_t topic;
    bool keyword;
  };

  void claim(const std::string& anchor, Place place) {
    const auto [it, added] = places_.emplace(anchor, place);
    if (!added) {
      const int line = place.topic == kNoTopic ? 1 : guide_.topics[place.topic].line;
      throw GuideError(line, place.what + " has the HTML anchor \"" + anchor + "\" of " + it->second.what);
    }
  }

  const Guide& guide_;
  std::map<std::string, Place> places_;
  std::vector<IndexEntry> index_;
};

std::string spansOf(const Block& block) {
  std::string out;
  for (const Span& s : block.spans) {
    switch (s.kind) {
      case Span::Kind::text: out += escaped(s.text); break;
      case Span::Kind::bold: out += "<strong>" + escaped(s.text) + "</strong>"; break;
      case Span::Kind::jump: out += link(topicAnchor(s.target), s.text); break;
    }
  }
  return out;
}

// The blocks of a topic; list items that follow each other share one list.
std::string blocksOf(const Topic& topic) {
  std::string out;
  std::string_view list;  // the list element open, if any
  for (const Block& b : topic.blocks) {
    // Headings and paragraphs want no list, so they close any open one.
    const std::string_view wanted = b.kind == Block::Kind::bullet ? "ul" : b.kind == Block::Kind::numbered ? "ol" : "";
    if (list != wanted && !list.empty()) out.append("</").append(list).append(">\n");
    // A change of list kind closes the old list before opening the new one. For example, bullet,
    // bullet, numbered, paragraph gives a ul with two items, an ol with one, then a p.
    if (list != wanted && !wanted.empty()) out.append("<").append(wanted).append(">\n");
    list = wanted;
    switch (b.kind) {
      case Block::Kind::heading: out += "<h3>" + spansOf(b) + "</h3>\n"; break;
      case Block::Kind::paragraph: out += "<p>" + spansOf(b) + "</p>\n"; break;
      case Block::Kind::bullet: out += "<li>" + spansOf(b) + "</li>\n"; break;
      case Block::Kind::numbered:
        // The value attribute carries the block's own number, so a numbered list interrupted by a
        // paragraph resumes at its next number instead of restarting at 1.
        out += "<li value=\"" + std::to_string(b.number) + "\">" + spansOf(b) + "</li>\n";
        break;
    }
  }
  // A list still open after the last block is closed here.
  if (!list.empty()) out.append("</").append(list).append(">\n");
  return out;
}

}  // namespace

std::string buildHtmlPage(const Guide& guide) {
  if (guide.topics.empty()) throw GuideError(1, "the guide has no topic: # Title {#id}");
  Anchors anchors(guide);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + escaped(guide.topics.front().title) + "</title>\n"
      "<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    const Topic& topic = guide.topics[t];
    // The contents page heads the page; the topics under it are its sections.
    const std::string heading = t == 0 ? "h1" : "h2";
    out += "<section>\n<" + heading + idAttribute(topicAnchor(topic.id)) + ">";
    // Empty spans carrying the keyword ids sit inside the heading, so following a keyword link
    // lands on its topic's heading.
    for (const std::string& anchor : anchors.keywordsOf(t)) out += "<span" + idAttribute(anchor) + "></span>";
    out += escaped(topic.title) + "</" + heading + ">\n";
    out += blocksOf(topic);
    out += "</section>\n";
  }
  out += "<section>\n<h2" + idAttribute(kIndexAnchor) + ">Index</h2>\n<ul class=\"index\">\n";
  for (const IndexEntry& e : anchors.index()) {
    // Each index entry links to the keyword's own anchor and names the title of the topic it
    // belongs to.
    out += "<li>" + link(e.anchor, e.keyword) + " <span class=\"topic\">" + escaped(guide.topics[e.topic].title) +
           "</span></li>\n";
  }
  out += "</ul>\n</section>\n</body>\n</html>\n";
  return out;
}

}  // namespace kve::help
