// The index of the help file that the build writes from docs/guide.md: it
// speaks the player's words (no counts of bytes, no words of the files'
// insides), every label of the form is a keyword of the topic that explains
// its field, and the text shows each backslash once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "help_context.h"
#include "hlp_reader.h"
#include "item_record.h"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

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

class GuideHelpIndex : public ::testing::Test {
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
  void SetUp() override {
    ASSERT_NE(help_, nullptr);
    ASSERT_FALSE(help_->keywords.empty()) << "the help file has no index";
  }

  // The text of a topic, all its paragraphs.
  static std::string textOf(const hlp::Topic& topic) {
    std::string text;
    for (const hlp::Paragraph& p : topic.paragraphs) text += p.text;
    return text;
  }

  static hlp::HelpFile* help_;
};
hlp::HelpFile* GuideHelpIndex::help_ = nullptr;

TEST_F(GuideHelpIndex, EveryEntryIsAPlayersWord) {
  for (const auto& [keyword, offsets] : help_->keywords) {
    const std::string why = notAPlayersWord(keyword);
    EXPECT_TRUE(why.empty()) << "index entry \"" << keyword << "\": " << why;
  }
}

// A player who looks a label of the form up in the index finds it as it
// reads on the form, and it leads to the one topic that explains the field,
// a topic that names the label.
TEST_F(GuideHelpIndex, EveryLabelOfTheFormLeadsToTheTopicOfItsField) {
  std::size_t labels = 0;
  for (const kve::FieldInfo& f : kve::kFields) {
    if (f.label.empty()) continue;
    ++labels;
    SCOPED_TRACE(std::string(f.label));
    const std::string key = kve::help::keywordKey(f.label);
    const std::vector<std::uint32_t>* topics = nullptr;
    for (const auto& [keyword, offsets] : help_->keywords) {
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
    const hlp::Topic* topic = help_->topicAtOffset(topics->front());
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(textOf(*topic).find(f.label), std::string::npos)
        << "the topic \"" << topic->title << "\" does not name the label";
  }
  EXPECT_GT(labels, 30u);
}

// The guide's Markdown writes a backslash as "\\"; the help shows it once.
TEST_F(GuideHelpIndex, TextShowsNoDoubledBackslash) {
  for (const hlp::Topic& t : help_->topics) {
    EXPECT_EQ(textOf(t).find("\\\\"), std::string::npos) << t.title;
    EXPECT_EQ(t.title.find("\\\\"), std::string::npos) << t.title;
  }
}

}  // namespace
