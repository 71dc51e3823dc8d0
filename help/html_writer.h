// The user guide as one HTML page, for reading in a browser: the same topics
// as the help file, each a section, with the anchors of help_context.h for
// topics (topicAnchor) and keywords (keywordAnchor), and an index of the
// keywords at the end. docs/help-format.md describes the page.
#pragma once

#include <string>

#include "guide.h"

namespace kve::help {

// The anchor of the index of keywords at the end of the page. Topic anchors
// hold no '-' and keyword anchors start "key-", so it is neither.
inline constexpr char kIndexAnchor[] = "keyword-index";

// The page of `guide`, UTF-8: its first topic is the contents page and gives
// the title; texts are converted from the Western code page. A GuideError
// names a keyword whose anchor is already another topic's, or another
// keyword's at another topic.
std::string buildHtmlPage(const Guide& guide);

}  // namespace kve::help
