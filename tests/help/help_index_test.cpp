// The index of the help file that the build writes from docs/guide.md: it
// speaks the player's words (no counts of bytes, no words of the files'
// insides), every label of the form is a keyword of the topic that explains
// its field, and the text shows each backslash once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "help_context.h"
#include "hlp_reader.h"
#include "item_record.h"

namespace {

// Words that name the insides of a file, not anything a player sees on the
// form or in the menus.
constexpr std::string_view kFileInternals[] = {
    "byte",    "bytes",   "offset",      "offsets",  "header", "headers", "trailer",  "trailers",
    "record",  "records", "image",       "hex",      "hexadecimal", "checksum", "endian", "nul",
    "reserved", "padding",
};

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The words of a keyword as the index compares it: runs of letters and
// digits, in lower case.
std::vector<std::string> wordsOf(std::string_view keyword) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : kve::help::keywordKey(keyword) + ' ') {
    if (isAsciiAlnum(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Why a keyword is no player's word: a word that starts with a digit (a
// number, a count such as "368 bytes", a code such as "0x1A"), or a word of
// the files' insides; empty when it is fine.
std::string notAPlayersWord(std::string_view keyword) {
  for (const std::string& w : wordsOf(keyword)) {
    if (w[0] >= '0' && w[0] <= '9') return "\"" + w + "\" is a number";
    for (const std::string_view term : kFileInternals) {
      if (w == term) return "\"" + w + "\" names the inside of a file";
    }
  }
  return {};
}

TEST(HelpIndexWords, TellNumbersAndFileInternalsFromPlayersWords) {
  const struct {
    std::string_view keyword;
    bool refused;
  } cases[] = {
      {"368 bytes", true},
      {"63 characters", true},
      {"bytes", true},
      {"Byte", true},
      {"slot trailer", true},
      {"item record", true},
      {"header:", true},
      {"0x1A", true},
      {"little-endian", true},
      {"character image", true},
      {"7", true},
      {"character file", false},
      {"name length", false},
      {"Ctrl+Z", false},
      {"F1", false},
      {"kvegfx.dll", false},
      {"Temp.ORV", false},
      {"Damage Bonus (%)", false},
      {"Magic Bonus", false},
      {"slot number in a file", false},
      {"recorded", false},  // a word that starts like one of them is not one of them
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!notAPlayersWord(c.keyword).empty(), c.refused) << c.keyword;
  }
}

// The help file the build wrote, read once. A file that is missing or that
// the reader refuses throws, and the test that asked for it fails with why.
const hlp::HelpFile& builtHelp() {
  static const hlp::HelpFile help = [] {
    std::ifstream in(KVE_HELP_FILE, std::ios::binary);
    try {
      return hlp::HelpFile(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    } catch (const hlp::ReadError& e) {
      throw hlp::ReadError(std::string(KVE_HELP_FILE) + ": " + e.what());
    }
  }();
  return help;
}

// The text of a topic, all its paragraphs.
std::string textOf(const hlp::Topic& topic) {
  std::string text;
  for (const hlp::Paragraph& p : topic.paragraphs) text += p.text;
  return text;
}

TEST(GuideHelpIndex, EveryEntryIsAPlayersWord) {
  ASSERT_FALSE(builtHelp().keywords.empty()) << "the help file has no index";
  for (const auto& [keyword, offsets] : builtHelp().keywords) {
    const std::string why = notAPlayersWord(keyword);
    EXPECT_TRUE(why.empty()) << "index entry \"" << keyword << "\": " << why;
  }
}

// A player who looks a label of the form up in the index finds it as it
// reads on the form, and it leads to the one topic that explains the field,
// a topic that names the label.
TEST(GuideHelpIndex, EveryLabelOfTheFormLeadsToTheTopicOfItsField) {
  const hlp::HelpFile& help = builtHelp();
  std::size_t labels = 0;
  for (const kve::FieldInfo& f : kve::kFields) {
    if (f.label.empty()) continue;
    ++labels;
    SCOPED_TRACE(std::string(f.label));
    const std::string key = kve::help::keywordKey(f.label);
    const std::vector<std::uint32_t>* topics = nullptr;
    for (const auto& [keyword, offsets] : help.keywords) {
      if (kve::help::keywordKey(keyword) == key) topics = &offsets;
    }
    if (!topics) {
      ADD_FAILURE() << "no index entry for the label";
      continue;
    }
    if (topics->size() != 1) {
      ADD_FAILURE() << "the label leads to " << topics->size() << " topics";
      continue;
    }
    const hlp::Topic* topic = help.topicAtOffset(topics->front());
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(textOf(*topic).find(f.label), std::string::npos)
        << "the topic \"" << topic->title << "\" does not name the label";
  }
  EXPECT_GT(labels, 30u);
}

// The guide's Markdown writes a backslash as "\\"; the help shows it once.
TEST(GuideHelpIndex, TextShowsNoDoubledBackslash) {
  ASSERT_FALSE(builtHelp().topics.empty());
  for (const hlp::Topic& t : builtHelp().topics) {
    EXPECT_EQ(textOf(t).find("\\\\"), std::string::npos) << t.title;
    EXPECT_EQ(t.title.find("\\\\"), std::string::npos) << t.title;
  }
}

}  // namespace
