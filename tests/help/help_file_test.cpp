// The help file that the build writes from docs/guide.md, read back whole:
// its directory, title, every topic of the guide, every jump and keyword,
// and a topic for every command of the program's menu.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <sstream>

#include "help_context.h"
#include "help_test_support.h"
#include "hlp_reader.h"
#include "western.h"

namespace {

using help_test::fileText;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string western(const std::string& utf8) { return kve::help::westernFromUtf8(utf8).value(); }

// The guide's topics as its text shows them: "# Title {#id}" and the
// keyword comments under each.
struct GuideTopic {
  std::string id, title;
  std::vector<std::string> keywords;
};

std::vector<GuideTopic> guideTopics() {
  std::vector<GuideTopic> out;
  const std::regex heading(R"(^# (.*\S)\s*\{#([A-Za-z0-9_.]+)\}\s*$)");
  const std::regex keywords(R"(^\s*<!-- keywords:(.*)-->\s*$)");
  std::smatch m;
  for (const std::string& line : lines(fileText(KVE_SOURCE_DIR "/docs/guide.md"))) {
    if (std::regex_match(line, m, heading)) {
      out.push_back({m[2], western(m[1]), {}});
    } else if (std::regex_match(line, m, keywords) && !out.empty()) {
      std::istringstream list(m[1].str());
      for (std::string k; std::getline(list, k, ';');) {
        const auto first = k.find_first_not_of(' '), last = k.find_last_not_of(' ');
        out.back().keywords.push_back(western(k.substr(first, last - first + 1)));
      }
    }
  }
  return out;
}

class GuideHelpFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string bytes = fileText(KVE_HELP_FILE);
    ASSERT_FALSE(bytes.empty()) << KVE_HELP_FILE << " is missing or empty";
    try {
      help_ = new hlp::HelpFile(bytes);
    } catch (const hlp::ReadError& e) {
      FAIL() << KVE_HELP_FILE << ": " << e.what();
    }
  }
  static void TearDownTestSuite() {
    delete help_;
    help_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(help_, nullptr); }
  static hlp::HelpFile* help_;
};
hlp::HelpFile* GuideHelpFile::help_ = nullptr;

TEST_F(GuideHelpFile, HoldsItsInternalFilesAndTitle) {
  EXPECT_EQ(help_->directory,
            (std::vector<std::string>{"|CONTEXT", "|CTXOMAP", "|FONT", "|KWBTREE", "|KWDATA", "|SYSTEM", "|TOPIC"}));
  EXPECT_EQ(help_->title, "Orv's Quorvale Item Editor Help");
  // The viewer's main window carries the same title.
  EXPECT_EQ(help_->windowCaptions, (std::map<std::string, std::string>{{"main", help_->title}}));
  ASSERT_TRUE(help_->contents.has_value());
  const hlp::Topic* contents = help_->topicAtOffset(*help_->contents);
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents, &help_->topics.front());
  // More than one topic block: the records are followed across block ends.
  EXPECT_GT(help_->internalFile("|TOPIC").size(), 4096u);
}

TEST_F(GuideHelpFile, HasEveryTopicOfTheGuideUnderItsContextId) {
  const auto topics = guideTopics();
  ASSERT_GT(topics.size(), 20u);
  ASSERT_EQ(help_->topics.size(), topics.size());
  for (std::size_t i = 0; i < topics.size(); ++i) {
    SCOPED_TRACE(topics[i].id);
    EXPECT_EQ(help_->topics[i].title, topics[i].title);
    EXPECT_EQ(help_->jumpTarget(hlp::hashOf(topics[i].id)), &help_->topics[i]);
    ASSERT_FALSE(help_->topics[i].paragraphs.empty());
    EXPECT_EQ(help_->topics[i].paragraphs.front().text, topics[i].title + "\n");  // the title comes first
    EXPECT_GT(help_->topics[i].paragraphs.size(), 1u) << "a topic with nothing under its title";
  }
  EXPECT_EQ(help_->contexts.size(), topics.size());
}

TEST_F(GuideHelpFile, EveryJumpLeadsToATopicAndEveryTopicIsReachedFromTheContents) {
  std::set<const hlp::Topic*> reached{&help_->topics.front()};
  std::queue<const hlp::Topic*> next;
  next.push(&help_->topics.front());
  std::size_t jumps = 0;
  while (!next.empty()) {
    const hlp::Topic* topic = next.front();
    next.pop();
    for (const hlp::Paragraph& p : topic->paragraphs) {
      for (const hlp::Jump& j : p.jumps) {
        ++jumps;
        SCOPED_TRACE(topic->title + " -> " + j.label);
        EXPECT_FALSE(j.label.empty());
        const hlp::Topic* target = help_->jumpTarget(j.hash);
        ASSERT_NE(target, nullptr) << "a jump that leads nowhere";
        if (reached.insert(target).second) next.push(target);
      }
    }
  }
  EXPECT_GT(jumps, 0u);
  for (const hlp::Topic& t : help_->topics) EXPECT_TRUE(reached.count(&t)) << t.title << " is reached from nowhere";
  // Jumps outside the walk resolve too.
  for (const hlp::Topic& t : help_->topics) {
    for (const hlp::Paragraph& p : t.paragraphs) {
      for (const hlp::Jump& j : p.jumps) EXPECT_NE(help_->jumpTarget(j.hash), nullptr) << t.title;
    }
  }
}

TEST_F(GuideHelpFile, KeywordsLeadToTheTopicsThatGiveThem) {
  const auto topics = guideTopics();
  std::size_t given = 0;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    for (const std::string& k : topics[i].keywords) {
      ++given;
      SCOPED_TRACE(k);
      bool found = false;
      for (const auto& [keyword, offsets] : help_->keywords) {
        if (strcasecmp(keyword.c_str(), k.c_str()) == 0) {
          found = std::find(offsets.begin(), offsets.end(), help_->topics[i].offset) != offsets.end();
        }
      }
      EXPECT_TRUE(found) << "in topic " << topics[i].id;
    }
  }
  EXPECT_GT(given, topics.size());
  // The viewer under Wine opens a keyword of one topic only (it refuses to
  // choose among several), so the guide gives each keyword to one topic.
  for (const auto& [keyword, offsets] : help_->keywords) {
    EXPECT_EQ(offsets.size(), 1u) << "keyword \"" << keyword << "\" is given by more than one topic";
  }
}

// The program asks for a topic by its context number and for a form field's
// topic by the field's label, a keyword: |CTXOMAP leads each to the topic
// that |CONTEXT gives the id, or that the index gives the keyword.
TEST_F(GuideHelpFile, ContextNumbersOfTopicsAndKeywordsLeadToTheirTopics) {
  ASSERT_TRUE(help_->contextMap.has_value()) << "no |CTXOMAP";
  const std::map<std::int32_t, std::uint32_t>& map = *help_->contextMap;
  const auto topics = guideTopics();
  std::set<std::string> keys;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    SCOPED_TRACE(topics[i].id);
    const std::int32_t number = hlp::hashOf(topics[i].id);
    ASSERT_EQ(map.count(number), 1u);
    EXPECT_EQ(map.at(number), help_->contexts.at(number));
    EXPECT_EQ(map.at(number), help_->topics[i].offset);
    for (const std::string& k : topics[i].keywords) {
      SCOPED_TRACE(k);
      keys.insert(kve::help::keywordKey(k));
      const auto it = map.find(kve::help::keywordContext(k));
      ASSERT_NE(it, map.end());
      EXPECT_EQ(it->second, help_->topics[i].offset);
      std::vector<std::uint32_t> indexed;
      for (const auto& [keyword, offsets] : help_->keywords) {
        if (strcasecmp(keyword.c_str(), k.c_str()) == 0) indexed = offsets;
      }
      EXPECT_EQ(indexed, std::vector<std::uint32_t>{it->second}) << "the index and |CTXOMAP disagree";
    }
  }
  // Nothing else: one number per topic and per keyword.
  EXPECT_EQ(map.size(), topics.size() + keys.size());
}

// Every command of the menu (the slot commands aside, which share one
// topic) has a topic whose title names it.
TEST_F(GuideHelpFile, HasATopicForEveryMenuCommand) {
  const std::regex item(R"re(^\s*MENUITEM\s+"([^"]+)")re");
  const std::regex slot(R"(^(Equipment|Inventory|Belt) \d+$)");
  std::smatch m;
  std::size_t commands = 0;
  for (const std::string& line : lines(fileText(KVE_SOURCE_DIR "/res/kve.rc"))) {
    if (!std::regex_search(line, m, item)) continue;
    std::string name;
    for (char c : m[1].str()) {
      if (c != '&') name += c;
    }
    // The key after a tab is the entry's shortcut, not its name.
    if (const auto tab = name.find("\\t"); tab != std::string::npos) name.resize(tab);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
    if (std::regex_match(name, slot)) continue;
    ++commands;
    bool found = false;
    for (const hlp::Topic& t : help_->topics) found = found || t.title.find(name) != std::string::npos;
    EXPECT_TRUE(found) << "no topic names the menu command \"" << name << "\"";
  }
  EXPECT_GE(commands, 15u);
}

}  // namespace
