// The help file's writer piece by piece: context hashes, B+ trees that span
// pages and levels, texts of the Western code page, the guide's Markdown,
// topic data over many blocks, keywords, |CTXOMAP, and the generator program
// itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "guide.h"
#include "help_context.h"
#include "help_test_support.h"
#include "hlp_reader.h"
#include "hlp_writer.h"
#include "html_writer.h"
#include "western.h"

namespace {

using kve::help::BTreeEntry;
using kve::help::BTreeLayout;

std::string le32(std::uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// ---- Context hashes ------------------------------------------------------------

// The values the format gives its characters ('1'..'9' 1..9, '0' 10, '.' 12,
// '_' 13, letters 17..42 in either case), and strings of 'z' whose hash is
// 43^n - 1 cut to 32 bits, the last of which is negative.
TEST(ContextHash, FollowsTheFormatsTable) {
  struct {
    const char* id;
    std::int32_t hash;
  } const rows[] = {
      {"1", 1},      {"9", 9},       {"0", 10},      {".", 12},     {"_", 13},
      {"a", 17},     {"A", 17},      {"z", 42},      {"Z", 42},     {"ab", 17 * 43 + 18},
      {"AB", 749},   {"a1", 732},    {"zzzzzzz", 1235671458},       {"zzzzzzzz", 1594265184},
      {"zzzzzzzzz", -166073782},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(kve::help::contextHash(r.id), r.hash);
    EXPECT_EQ(hlp::hashOf(r.id), r.hash);
  }
}

// Keywords are numbered by FNV-1a over their key: the function's published
// values for "", "a" and "foobar", and labels of the form that reduce to
// the same key.
TEST(KeywordContext, IsFnv1aOfTheKeywordsKey) {
  struct {
    const char* keyword;
    const char* key;
    std::uint32_t number;
  } const rows[] = {
      {"", "", 0x811C9DC5u},          {"a", "a", 0xE40C292Cu},        {"foobar", "foobar", 0xBF9CF968u},
      {"A", "a", 0xE40C292Cu},        {" a: ", "a", 0xE40C292Cu},     {"FooBar::", "foobar", 0xBF9CF968u},
      {"Graphic:", "graphic", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keyword);
    EXPECT_EQ(kve::help::keywordKey(r.keyword), r.key);
    if (r.number) {
      EXPECT_EQ(static_cast<std::uint32_t>(kve::help::keywordContext(r.keyword)), r.number);
    }
  }
  EXPECT_EQ(kve::help::keywordContext("Graphic:"), kve::help::keywordContext("graphic"));
}

// ---- B+ trees ----------------------------------------------------------------------

std::vector<BTreeEntry> namedEntries(std::size_t n) {
  std::vector<BTreeEntry> out;
  for (std::size_t i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "k%05zu", i);
    out.push_back({std::string(name) + '\0', le32(static_cast<std::uint32_t>(i * 7))});
  }
  return out;
}

// With 128-byte pages a leaf holds 10 entries of 11 bytes and an index page
// 13 keys of 9 bytes after its first child, so 14 children: the counts below
// fill a leaf exactly and pass it by one, and fill one and two levels of
// index pages exactly and pass them by one.
TEST(BTree, EveryEntryIsFoundAcrossPagesAndLevels) {
  struct {
    std::size_t entries;
    std::uint16_t levels;
  } const rows[] = {{1, 1}, {10, 1}, {11, 2}, {140, 2}, {141, 3}, {1960, 3}, {1961, 4}};
  const BTreeLayout layout{128, 0x0002, "z4"};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.entries);
    const auto entries = namedEntries(r.entries);
    const std::string tree = kve::help::buildBTree(layout, entries);
    const hlp::BTree read = hlp::readBTree(tree, hlp::KeyKind::string, 4);
    EXPECT_EQ(read.levels, r.levels);
    EXPECT_EQ(read.pageSize, 128);
    EXPECT_EQ(read.structure, "z4");
    EXPECT_EQ(read.leafPages.size(), (r.entries + 9) / 10);
    ASSERT_EQ(read.leaves.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(read.leaves[i].first + '\0', entries[i].key);
      EXPECT_EQ(read.leaves[i].second, entries[i].value);
      EXPECT_EQ(hlp::findInBTree(tree, hlp::KeyKind::string, 4, read.leaves[i].first), entries[i].value);
    }
    // Keys before the first, between two and after the last are not there.
    for (const char* missing : {"a", "k00000x", "k99999", "zz"}) {
      EXPECT_FALSE(hlp::findInBTree(tree, hlp::KeyKind::string, 4, missing).has_value()) << missing;
    }
  }
}

// Hashes are kept in signed order: negative ones first.
TEST(BTree, NumberKeysInSignedOrderSpanPages) {
  std::vector<std::int32_t> hashes;
  for (int i = 0; i < 700; ++i) hashes.push_back((i - 350) * 6133457);
  std::vector<BTreeEntry> entries;
  for (std::int32_t h : hashes) entries.push_back({le32(static_cast<std::uint32_t>(h)), le32(static_cast<std::uint32_t>(h) ^ 0x5A5A)});
  const std::string tree = kve::help::buildBTree({2048, 0x0002, "L4"}, entries);
  const hlp::BTree read = hlp::readBTree(tree, hlp::KeyKind::int32, 4);
  EXPECT_GT(read.leafPages.size(), 2u);
  EXPECT_EQ(read.levels, 2);
  ASSERT_EQ(read.leaves.size(), entries.size());
  for (const BTreeEntry& e : entries) {
    EXPECT_EQ(hlp::findInBTree(tree, hlp::KeyKind::int32, 4, e.key), e.value);
  }
}

// A directory of many internal files spans pages of 1024 bytes; every file
// is found by name and holds what was put in.
TEST(FileSystem, ManyInternalFilesAreAllFoundByName) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 400; ++i) files.push_back({"|bm" + std::to_string(i), std::string(static_cast<std::size_t>(i % 13), static_cast<char>(i))});
  const std::string bytes = kve::help::buildFileSystem(files);
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_EQ(bytes.substr(0, 4), le32(0x00035F3F));
  EXPECT_EQ(bytes.substr(12, 4), le32(static_cast<std::uint32_t>(bytes.size())));
  std::uint32_t directoryAt = 0;
  std::memcpy(&directoryAt, bytes.data() + 4, 4);
  std::uint32_t used = 0;
  std::memcpy(&used, bytes.data() + directoryAt + 4, 4);
  const std::string directory = bytes.substr(directoryAt + 9, used);
  const hlp::BTree tree = hlp::readBTree(directory, hlp::KeyKind::string, 4);
  EXPECT_EQ(tree.pageSize, 1024);
  EXPECT_EQ(tree.flags, 0x0402);
  EXPECT_GT(tree.leafPages.size(), 1u);
  EXPECT_EQ(tree.leaves.size(), files.size());
  for (const auto& [name, data] : files) {
    SCOPED_TRACE(name);
    const auto value = hlp::findInBTree(directory, hlp::KeyKind::string, 4, name);
    ASSERT_TRUE(value.has_value());
    std::uint32_t at = 0, reserved = 0, size = 0;
    std::memcpy(&at, value->data(), 4);
    std::memcpy(&reserved, bytes.data() + at, 4);
    std::memcpy(&size, bytes.data() + at + 4, 4);
    EXPECT_EQ(reserved, size + 9);
    EXPECT_EQ(bytes.substr(at + 9, size), data);
  }
  EXPECT_THROW(kve::help::buildFileSystem({{"|A", ""}, {"|A", "x"}}), kve::help::HelpFileError);
}

// ---- Western code page ----------------------------------------------------------

TEST(WesternText, TakesTheCodePagesCharactersAndRefusesOthers) {
  struct {
    const char* utf8;
    const char* western;  // nullptr: refused
    const char* bad;
  } const rows[] = {
      {"plain", "plain", ""},
      {"caf\xC3\xA9", "caf\xE9", ""},
      {"\xC3\xBF", "\xFF", ""},
      {"\xC2\xA0", "\xA0", ""},
      {"\xE2\x82\xAC", "\x80", ""},          // euro sign
      {"\xE2\x80\x94", "\x97", ""},          // em dash
      {"\xE2\x80\x99", "\x92", ""},          // right single quote
      {"\xC5\x92", "\x8C", ""},              // OE ligature
      {"\xC5\xB8", "\x9F", ""},              // Y with diaeresis
      {"\xC4\x80", nullptr, "U+0100"},
      {"\xC2\x81", nullptr, "U+0081"},       // a byte the code page leaves undefined
      {"\xF0\x9F\x98\x80", nullptr, "U+1F600"},
      {"\xC3", nullptr, "bytes that are not UTF-8"},
      {"\xC0\xAF", nullptr, "bytes that are not UTF-8"},  // over-long
      {"\xED\xA0\x80", nullptr, "bytes that are not UTF-8"},  // a surrogate
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.utf8);
    std::string bad;
    const auto out = kve::help::westernFromUtf8(r.utf8, &bad);
    if (r.western) {
      ASSERT_TRUE(out.has_value());
      EXPECT_EQ(*out, r.western);
    } else {
      EXPECT_FALSE(out.has_value());
      EXPECT_EQ(bad, r.bad);
    }
  }
}

// ---- The guide's Markdown ---------------------------------------------------------

TEST(Guide, ReadsTopicsBlocksSpansAndKeywords) {
  const auto guide = kve::help::parseGuide(
      "<!-- a note for readers of the Markdown -->\n"
      "# Contents {#contents}\n"
      "<!-- keywords: start; Overview -->\n"
      "\n"
      "Read **this** first, then [the slots](#slots).\n"
      "A second line of the same paragraph.\n"
      "\n"
      "## Lists\n"
      "- one `item`\n"
      "  goes on here\n"
      "- two\n"
      "3. third\n"
      "\n"
      "# Slots and caf\xC3\xA9s {#slots}\n"
      "Back to [contents](#contents).\n");
  ASSERT_EQ(guide.topics.size(), 2u);
  const auto& first = guide.topics[0];
  EXPECT_EQ(first.id, "contents");
  EXPECT_EQ(first.title, "Contents");
  EXPECT_EQ(first.keywords, (std::vector<std::string>{"start", "Overview"}));
  ASSERT_EQ(first.blocks.size(), 5u);
  using Kind = kve::help::Block::Kind;
  using Span = kve::help::Span;
  EXPECT_EQ(first.blocks[0].kind, Kind::paragraph);
  ASSERT_EQ(first.blocks[0].spans.size(), 5u);
  EXPECT_EQ(first.blocks[0].spans[0].text, "Read ");
  EXPECT_EQ(first.blocks[0].spans[1].kind, Span::Kind::bold);
  EXPECT_EQ(first.blocks[0].spans[1].text, "this");
  EXPECT_EQ(first.blocks[0].spans[3].kind, Span::Kind::jump);
  EXPECT_EQ(first.blocks[0].spans[3].text, "the slots");
  EXPECT_EQ(first.blocks[0].spans[3].target, "slots");
  EXPECT_EQ(first.blocks[0].spans[4].text, ". A second line of the same paragraph.");
  EXPECT_EQ(first.blocks[1].kind, Kind::heading);
  EXPECT_EQ(first.blocks[2].kind, Kind::bullet);
  EXPECT_EQ(first.blocks[2].spans[0].text, "one item goes on here");
  EXPECT_EQ(first.blocks[3].kind, Kind::bullet);
  EXPECT_EQ(first.blocks[4].kind, Kind::numbered);
  EXPECT_EQ(first.blocks[4].number, 3);
  EXPECT_EQ(guide.topics[1].title, "Slots and caf\xE9s");
}

TEST(Guide, RefusesWhatItCannotTakeWithTheLine) {
  const help_test::Refusal rows[] = {
      {"", 1, "no topic"},
      {"text\n", 1, "before the first topic"},
      {"# Title\n", 1, "needs its context id"},
      {"# Title {#bad id}\n", 1, "may hold only"},
      {"# Title {#a-b}\n", 1, "may hold only"},
      {"# A {#x}\n\n# B {#X}\n", 3, "already taken on line 1"},
      {"# A {#x}\nsee [b](#y)\n", 1, "which no topic has"},
      {"# A {#x}\nsee [b](http://example.com)\n", 2, "leads only to a topic"},
      {"# A {#x}\nsome **bold\n", 2, "closing **"},
      {"# A {#x}\n| a | b |\n", 2, "not part of the guide"},
      {"# A {#x}\n### deeper\n", 2, "not part of the guide"},
      {"# A {#x}\n```\n", 2, "not part of the guide"},
      {"# A {#x}\n\nline\nb\xC4\x80" "d\n", 3, "U+0100"},
      {"# A {#x}\n<!-- open\n", 2, "closing -->"},
      {"<!-- keywords: a -->\n# A {#x}\n", 1, "before the first topic"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.markdown);
    help_test::expectGuideError([&] { kve::help::parseGuide(r.markdown); }, r.line, r.says);
  }
}

// ---- Whole files ---------------------------------------------------------------------

// Topics with Western text, keywords given twice in different letter case,
// and enough text for many topic blocks, read back whole.
TEST(HelpFile, ManyBlocksOfWesternTextReadBack) {
  std::string md = "# Caf\xC3\xA9 \xE2\x80\x94 contents {#contents}\n<!-- keywords: Slot; \xE2\x82\xAC price -->\n\n";
  for (int t = 1; t <= 40; ++t) md += "- [Topic " + std::to_string(t) + "](#t" + std::to_string(t) + ")\n";
  for (int t = 1; t <= 40; ++t) {
    md += "\n# Topic " + std::to_string(t) + " {#t" + std::to_string(t) + "}\n<!-- keywords: slot -->\n\n";
    for (int p = 0; p < 6; ++p) {
      md += "A **long** paragraph of topic " + std::to_string(t) + " with \xE2\x80\x9Cquotes\xE2\x80\x9D and ";
      md += std::string(120, 'x') + " back to [the contents](#contents).\n\n";
    }
  }
  const std::string bytes = kve::help::buildHelpFile(kve::help::parseGuide(md), {12345});
  const hlp::HelpFile help(bytes);
  EXPECT_EQ(help.title, "Caf\xE9 \x97 contents");
  ASSERT_EQ(help.topics.size(), 41u);
  EXPECT_GT(help.internalFile("|TOPIC").size(), 10u * 4096u);
  std::set<std::uint32_t> offsets;
  for (const hlp::Topic& t : help.topics) offsets.insert(t.offset);
  EXPECT_EQ(offsets.size(), help.topics.size()) << "two topics share an offset";
  for (int t = 1; t <= 40; ++t) {
    const hlp::Topic* topic = help.jumpTarget(hlp::hashOf("t" + std::to_string(t)));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "Topic " + std::to_string(t));
    ASSERT_EQ(topic->paragraphs.size(), 7u);
    EXPECT_NE(topic->paragraphs[1].text.find("\x93quotes\x94"), std::string::npos);
    ASSERT_EQ(topic->paragraphs[1].jumps.size(), 1u);
    EXPECT_EQ(help.jumpTarget(topic->paragraphs[1].jumps[0].hash), &help.topics.front());
  }
  // One keyword for "Slot" and "slot", leading to all 41 topics.
  ASSERT_EQ(help.keywords.size(), 2u);
  EXPECT_EQ(help.keywords.at("\x80 price").size(), 1u);
  EXPECT_EQ(help.keywords.at("Slot").size(), 41u);
}

// The viewer's caption holds 50 characters: the title must fit.
TEST(HelpFile, TakesATitleOfFiftyCharactersAndNoMore) {
  for (const std::size_t length : {std::size_t{50}, std::size_t{51}}) {
    SCOPED_TRACE(length);
    const auto guide = kve::help::parseGuide("# " + std::string(length, 'T') + " {#contents}\nText.\n");
    if (length == 50) {
      EXPECT_EQ(hlp::HelpFile(kve::help::buildHelpFile(guide)).windowCaptions.at("main"), std::string(50, 'T'));
    } else {
      EXPECT_THROW(kve::help::buildHelpFile(guide), kve::help::HelpFileError);
    }
  }
}

// ---- |CTXOMAP ----------------------------------------------------------------------

std::string keywordList(const std::vector<std::string>& words) {
  std::string out = "<!-- keywords:";
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? "; " : " ") + words[i];
  return out + " -->\n";
}

// Topics and keywords, one topic's id with a negative hash (signed order puts
// it first), a keyword given by two topics (the first one's) and one given
// twice by the same topic in other letter case.
TEST(ContextMap, LeadsEveryTopicAndKeywordToItsTopic) {
  const auto guide = kve::help::parseGuide(
      "# Contents {#contents}\n<!-- keywords: Graphic; slot -->\nText.\n"
      "# Last {#zzzzzzzzz}\n<!-- keywords: graphic; Price; PRICE -->\nText.\n");
  const hlp::HelpFile help(kve::help::buildHelpFile(guide));
  ASSERT_TRUE(help.contextMap.has_value());
  const auto& map = *help.contextMap;
  const std::uint32_t first = help.topics[0].offset, last = help.topics[1].offset;
  const std::map<std::int32_t, std::uint32_t> expected{
      {kve::help::contextHash("contents"), first},      {-166073782, last},
      {kve::help::keywordContext("graphic"), first},    {kve::help::keywordContext("slot"), first},
      {kve::help::keywordContext("price"), last},
  };
  EXPECT_EQ(map, expected);
  // The bytes: a count, then number and offset in signed order, negative
  // numbers first.
  ASSERT_LT(expected.begin()->first, 0);
  ASSERT_GT(expected.rbegin()->first, 0);
  std::string bytes("\x05\x00", 2);
  for (const auto& [number, offset] : expected) bytes += le32(static_cast<std::uint32_t>(number)) + le32(offset);
  EXPECT_EQ(help.internalFile("|CTXOMAP"), bytes);
}

// Two names whose numbers meet are refused, naming both. The pairs were
// found by a search over "keyword N" (two keywords) and over "topicN"
// against "word N" (a topic's hash and a keyword's number); the test checks
// that they still meet.
TEST(ContextMap, RefusesTwoNamesWithOneNumber) {
  ASSERT_EQ(kve::help::keywordContext("keyword 1039599"), kve::help::keywordContext("keyword 1222382"));
  ASSERT_EQ(kve::help::contextHash("topic31908"), kve::help::keywordContext("word 20775"));
  const help_test::Refusal rows[] = {
      {"# A {#contents}\n<!-- keywords: keyword 1039599 -->\n\n# B {#b}\n<!-- keywords: keyword 1222382 -->\n", 4,
       "keyword \"keyword 1222382\" of topic \"b\" has the context number of keyword \"keyword 1039599\" of topic "
       "\"contents\" (1407210626)"},
      {"# A {#contents}\n<!-- keywords: word 20775 -->\n\n# B {#topic31908}\n", 1,
       "keyword \"word 20775\" of topic \"contents\" has the context number of topic \"topic31908\" (-990494934)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.markdown);
    const auto guide = kve::help::parseGuide(r.markdown);
    help_test::expectGuideError([&] { kve::help::buildHelpFile(guide); }, r.line, r.says);
  }
}

// The count is 16 bits: a topic and 65534 keywords fit, one more does not.
TEST(ContextMap, HoldsAtMost65535Numbers) {
  std::vector<std::string> words;
  std::set<std::int32_t> numbers{kve::help::contextHash("contents")};
  for (int i = 0; words.size() < 65535; ++i) {
    const std::string w = std::string("w").append(std::to_string(i));
    if (numbers.insert(kve::help::keywordContext(w)).second) words.push_back(w);
  }
  const std::string fits = "# A {#contents}\n" + keywordList({words.begin(), words.end() - 1});
  const hlp::HelpFile help(kve::help::buildHelpFile(kve::help::parseGuide(fits)));
  ASSERT_TRUE(help.contextMap.has_value());
  EXPECT_EQ(help.contextMap->size(), 65535u);
  try {
    kve::help::buildHelpFile(kve::help::parseGuide("# A {#contents}\n" + keywordList(words)));
    ADD_FAILURE() << "taken";
  } catch (const kve::help::HelpFileError& e) {
    EXPECT_NE(std::string(e.what()).find("65536 topics and keywords"), std::string::npos) << e.what();
  }
}

// ---- The generator program ------------------------------------------------------------

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new folder of this process for a generator's files, and in it good.md,
// a guide of one topic.
std::filesystem::path generatorFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "good.md") << "# Help {#contents}\n\nHello.\n";
  return dir;
}

TEST(Generator, WritesTheFileOrSaysWhereTheGuideIsWrong) {
  const auto dir = generatorFolder("kvehelp-gen-test");
  const auto good = dir / "good.md", bad = dir / "bad.md", out = dir / "out.HLP", errors = dir / "errors.txt";
  std::ofstream(bad) << "# Help {#contents}\n\nSee [x](#nowhere).\n";
  const std::string gen = KVEHELP_GEN;

  EXPECT_EQ(run(gen + " " + bad.string() + " " + out.string() + " 2>" + errors.string()), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  std::ifstream in(errors);
  std::stringstream said;
  said << in.rdbuf();
  EXPECT_NE(said.str().find("bad.md: line 1: topic \"contents\" links to \"nowhere\""), std::string::npos)
      << said.str();

  EXPECT_EQ(run(gen + " " + good.string() + " " + out.string()), 0);
  std::ifstream file(out, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const hlp::HelpFile help(bytes.str());
  EXPECT_EQ(help.title, "Help");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.HLP.tmp"));

  EXPECT_EQ(run(gen + " " + (dir / "missing.md").string() + " " + out.string() + " 2>/dev/null"), 1);
  EXPECT_EQ(run(gen + " 2>/dev/null"), 2);
  std::filesystem::remove_all(dir);
}

// With a third argument the generator writes the HTML page too; a guide that
// makes a good help file but no page (one keyword at two topics) writes
// neither.
TEST(Generator, WritesThePageBesideTheHelpFileOrNeither) {
  const auto dir = generatorFolder("kvehelp-gen-page");
  const auto good = dir / "good.md", bad = dir / "bad.md", hlp = dir / "out.HLP", html = dir / "out.html";
  std::ofstream(bad) << "# Help {#contents}\n<!-- keywords: slot -->\n# More {#more}\n<!-- keywords: Slot -->\n";
  const std::string gen = KVEHELP_GEN;

  EXPECT_EQ(run(gen + " " + bad.string() + " " + hlp.string() + " " + html.string() + " 2>/dev/null"), 1);
  EXPECT_FALSE(std::filesystem::exists(hlp));
  EXPECT_FALSE(std::filesystem::exists(html));

  EXPECT_EQ(run(gen + " " + good.string() + " " + hlp.string() + " " + html.string()), 0);
  EXPECT_EQ(hlp::HelpFile(help_test::fileText(hlp)).title, "Help");
  EXPECT_EQ(help_test::fileText(html), kve::help::buildHtmlPage(kve::help::parseGuide(help_test::fileText(good))));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.html.tmp"));
  EXPECT_EQ(run(gen + " " + good.string() + " a b c 2>/dev/null"), 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
