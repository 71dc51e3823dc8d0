#include "hlp_writer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace kve::help {

namespace {

// ---- Numbers ------------------------------------------------------------------

void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void set16(std::string& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void set32(std::string& out, std::size_t at, std::uint32_t v) {
  set16(out, at, v & 0xFFFF);
  set16(out, at + 2, v >> 16);
}
std::string bytes32(std::uint32_t v) {
  std::string out;
  put32(out, v);
  return out;
}

// The compressed forms of the paragraph records: the lowest bit of the first
// byte says whether the short or the long form follows; the value is stored
// doubled, signed ones biased by half the range.
void putCompressedUnsigned16(std::string& out, unsigned v) {
  if (v < 0x80) {
    out += static_cast<char>(v * 2);
  } else if (v < 0x8000) {
    put16(out, v * 2 + 1);
  } else {
    throw HelpFileError("a paragraph of more than 32767 characters");
  }
}
void putCompressedSigned16(std::string& out, int v) {
  if (v >= -64 && v < 64) {
    out += static_cast<char>(0x80 + v * 2);
  } else if (v >= -16384 && v < 16384) {
    put16(out, static_cast<std::uint32_t>(0x8000 + v * 2 + 1));
  } else {
    throw HelpFileError("a paragraph spacing out of range");
  }
}
void putCompressedSigned32(std::string& out, long v) {
  if (v >= -16384 && v < 16384) {
    put16(out, static_cast<std::uint32_t>(0x8000 + v * 2));
  } else {
    put32(out, static_cast<std::uint32_t>(0x80000000u + static_cast<std::uint32_t>(v) * 2u + 1u));
  }
}

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// ---- B+ tree ------------------------------------------------------------------

constexpr std::size_t kBTreeHeaderSize = 38;
constexpr std::size_t kLeafHeaderSize = 8;
constexpr std::size_t kIndexHeaderSize = 6;
constexpr std::uint16_t kBTreeMagic = 0x293B;

struct Page {
  std::string body;  // entries
  std::uint16_t entries = 0;
  std::uint16_t first = 0;  // index page: the child before its first key
  std::string firstKey;     // the smallest key below this page
};

// ---- Internal files -----------------------------------------------------------

constexpr std::uint32_t kFileMagic = 0x00035F3F;
constexpr std::size_t kFileHeaderSize = 16;
constexpr std::uint8_t kFileFlags = 4;
constexpr BTreeLayout kDirectory{1024, 0x0402, "z4"};
constexpr BTreeLayout kContextTree{2048, 0x0002, "L4"};
constexpr BTreeLayout kKeywordTree{2048, 0x0002, "F24"};

std::string internalFile(const std::string& data) {
  std::string out;
  put32(out, static_cast<std::uint32_t>(data.size() + 9));  // reserved, with this header
  put32(out, static_cast<std::uint32_t>(data.size()));      // used
  out += static_cast<char>(kFileFlags);
  return out + data;
}

// ---- |SYSTEM and |FONT --------------------------------------------------------

constexpr std::uint16_t kSystemMagic = 0x036C;
constexpr std::uint16_t kMinorVersion = 21;  // uncompressed topic blocks of 4096 bytes
constexpr std::uint16_t kSystemTitle = 1;
constexpr std::uint16_t kSystemContents = 3;
constexpr std::uint16_t kSystemWindow = 6;

// The viewer's main window, "main", with the help's title as its caption
// (the viewer otherwise shows a caption of its own).
constexpr std::uint16_t kWindowNameGiven = 0x0002, kWindowCaptionGiven = 0x0004;
constexpr std::size_t kWindowRecordSize = 90, kWindowNameAt = 12, kWindowCaptionAt = 21, kCaptionSize = 51;

std::string mainWindowRecord(const std::string& title) {
  if (title.size() >= kCaptionSize) throw HelpFileError("a title longer than 50 characters");
  std::string out(kWindowRecordSize, '\0');
  set16(out, 0, kWindowNameGiven | kWindowCaptionGiven);
  out.replace(kWindowNameAt, 4, "main");
  out.replace(kWindowCaptionAt, title.size(), title);
  return out;
}

void putSystemRecord(std::string& out, std::uint16_t type, const std::string& data) {
  put16(out, type);
  put16(out, static_cast<std::uint32_t>(data.size()));
  out += data;
}

std::string systemFile(const std::string& title, std::uint32_t contents, std::uint32_t date) {
  std::string out;
  put16(out, kSystemMagic);
  put16(out, kMinorVersion);
  put16(out, 1);  // major version
  put32(out, date);
  put16(out, 0);  // flags: topic blocks not compressed
  putSystemRecord(out, kSystemTitle, title + '\0');
  putSystemRecord(out, kSystemContents, bytes32(contents));
  putSystemRecord(out, kSystemWindow, mainWindowRecord(title));
  return out;
}

enum Font : std::uint16_t { kBody, kBold, kTitle, kHeading };
struct FontStyle {
  std::uint8_t attributes;  // 1 bold
  std::uint8_t halfPoints;
};
constexpr FontStyle kFonts[] = {{0, 20}, {1, 20}, {1, 28}, {1, 24}};
constexpr std::string_view kFace = "Arial";
constexpr std::size_t kFaceSize = 20;
constexpr std::uint8_t kSwiss = 3;

std::string fontFile() {
  std::string out;
  put16(out, 1);  // face names
  put16(out, std::size(kFonts));
  put16(out, 8);  // face names start after this header
  put16(out, 8 + kFaceSize);
  std::string face(kFace);
  face.resize(kFaceSize, '\0');
  out += face;
  for (const FontStyle& f : kFonts) {
    out += static_cast<char>(f.attributes);
    out += static_cast<char>(f.halfPoints);
    out += static_cast<char>(kSwiss);
    put16(out, 0);              // face name 0
    out += std::string(3, 0);   // text black
    out += std::string(3, '\xFF');  // background white
  }
  return out;
}

// ---- |TOPIC ------------------------------------------------------------------

constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kBlockHeaderSize = 12;
constexpr std::size_t kBlockData = kBlockSize - kBlockHeaderSize;
constexpr std::size_t kLinkHeaderSize = 21;
constexpr std::size_t kTopicHeaderSize = 28;
constexpr std::uint8_t kTopicHeaderRecord = 0x02;
constexpr std::uint8_t kParagraphRecord = 0x20;

// Format commands of a paragraph.
constexpr char kFontChange = '\x80';
constexpr char kEndOfParagraph = '\x82';
constexpr char kJump = '\xE3';
constexpr char kEndOfHotspot = '\x89';
constexpr char kEndOfFormat = '\xFF';

// Paragraph attributes: which optional values follow.
constexpr std::uint16_t kSpaceBefore = 0x0002;
constexpr std::uint16_t kSpaceAfter = 0x0004;
constexpr std::uint16_t kLeftIndent = 0x0010;
constexpr std::uint16_t kFirstLineIndent = 0x0040;

// Where a byte of the topic data (headers of the blocks left out) is, as the
// viewer addresses records: block number * 0x4000 + offset in the block.
std::uint32_t topicPos(std::size_t dataOffset) {
  return static_cast<std::uint32_t>((dataOffset / kBlockData) * 0x4000 + dataOffset % kBlockData + kBlockHeaderSize);
}

struct Record {
  std::uint8_t type;
  std::string data1;  // after the record header
  std::string data2;  // title, or the paragraph's strings
  unsigned characters = 0;  // paragraph: what the viewer counts for topic offsets
  std::size_t at = 0;       // offset in the topic data
  std::size_t size() const { return kLinkHeaderSize + data1.size() + data2.size(); }
};

// The strings and commands of one paragraph: every command follows one
// string, which may be empty.
class Paragraph {
 public:
  // `values` are those that `attributes` announce, in the order of their bits.
  Paragraph(Font font, std::uint16_t attributes, std::initializer_list<int> values) {
    put16(format_, attributes);
    for (int v : values) putCompressedSigned16(format_, v);
    font_ = font;
    fontCommand(font);
  }
  void text(const std::string& t) {
    current_ += t;
    characters_ += static_cast<unsigned>(t.size());
  }
  void bold(const std::string& t) {
    fontCommand(kBold);
    text(t);
    fontCommand(font_);
  }
  void jump(const std::string& label, std::int32_t hash) {
    std::string c(1, kJump);
    put32(c, static_cast<std::uint32_t>(hash));
    command(c);
    text(label);
    command(std::string(1, kEndOfHotspot));
  }
  Record finish() {
    command(std::string(1, kEndOfParagraph));
    ++characters_;
    command(std::string(1, kEndOfFormat));
    Record r{kParagraphRecord, {}, strings_, characters_};
    putCompressedSigned32(r.data1, static_cast<long>(strings_.size()));
    putCompressedUnsigned16(r.data1, characters_);
    r.data1 += std::string("\x00\x80\x00\x00", 4);  // not read by the viewer
    r.data1 += format_;
    return r;
  }

 private:
  void fontCommand(Font f) {
    std::string c(1, kFontChange);
    put16(c, f);
    command(c);
  }
  void command(const std::string& c) {
    strings_ += current_;
    strings_ += '\0';
    current_.clear();
    format_ += c;
  }
  std::string format_, strings_, current_;
  Font font_ = kBody;
  unsigned characters_ = 0;
};

Record paragraphOf(const Block& b) {
  Paragraph p = [&] {
    switch (b.kind) {
      case Block::Kind::heading: return Paragraph(kHeading, kSpaceBefore, {8});
      case Block::Kind::bullet:
      case Block::Kind::numbered: return Paragraph(kBody, kSpaceBefore | kLeftIndent | kFirstLineIndent, {3, 20, -10});
      case Block::Kind::paragraph: break;
    }
    return Paragraph(kBody, kSpaceBefore, {6});
  }();
  if (b.kind == Block::Kind::bullet) p.text("\x95 ");
  if (b.kind == Block::Kind::numbered) p.text(std::to_string(b.number) + ". ");
  for (const Span& s : b.spans) {
    switch (s.kind) {
      case Span::Kind::text: p.text(s.text); break;
      case Span::Kind::bold: p.bold(s.text); break;
      case Span::Kind::jump: p.jump(s.text, contextHash(s.target)); break;
    }
  }
  return p.finish();
}

struct TopicStream {
  std::string file;                   // |TOPIC
  std::vector<std::uint32_t> offsets;  // each topic's offset, as |CONTEXT and |KWDATA give it
};

TopicStream topicFile(const Guide& guide) {
  std::vector<Record> records;
  std::vector<std::size_t> headers;  // index in records of each topic's header
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    const Topic& topic = guide.topics[t];
    headers.push_back(records.size());
    records.push_back({kTopicHeaderRecord, std::string(kTopicHeaderSize, '\0'), topic.title});
    Paragraph title(kTitle, kSpaceAfter, {6});
    title.text(topic.title);
    records.push_back(title.finish());
    for (const Block& b : topic.blocks) records.push_back(paragraphOf(b));
  }
  std::size_t at = 0;
  for (Record& r : records) {
    r.at = at;
    at += r.size();
  }
  const std::size_t dataSize = at;

  // Topic offsets: block number * 0x8000 + the characters of the paragraphs
  // that start in the same block before the topic.
  TopicStream out;
  std::size_t block = 0;
  unsigned characters = 0;
  for (const Record& r : records) {
    if (r.at / kBlockData != block) {
      block = r.at / kBlockData;
      characters = 0;
    }
    if (r.type == kTopicHeaderRecord) {
      out.offsets.push_back(static_cast<std::uint32_t>(block * 0x8000 + characters));
    } else {
      characters += r.characters;
      if (characters >= 0x8000) throw HelpFileError("too many characters in one topic block");
    }
  }

  for (std::size_t t = 0; t < headers.size(); ++t) {
    const std::size_t first = headers[t];
    const std::size_t end = t + 1 < headers.size() ? headers[t + 1] : records.size();
    std::string& h = records[first].data1;
    set32(h, 0, static_cast<std::uint32_t>((end < records.size() ? records[end].at : dataSize) - records[first].at));
    set32(h, 4, kNone);  // no browse sequence
    set32(h, 8, kNone);
    set32(h, 12, static_cast<std::uint32_t>(t));
    set32(h, 16, kNone);  // no region that stays put while the rest scrolls
    set32(h, 20, topicPos(records[first + 1].at));
    set32(h, 24, end < records.size() ? topicPos(records[end].at) : kNone);
  }

  std::string data;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    put32(data, static_cast<std::uint32_t>(r.size()));
    put32(data, static_cast<std::uint32_t>(r.data2.size()));
    put32(data, i > 0 ? topicPos(records[i - 1].at) : kNone);
    put32(data, i + 1 < records.size() ? topicPos(records[i + 1].at) : kNone);
    put32(data, static_cast<std::uint32_t>(kLinkHeaderSize + r.data1.size()));
    data += static_cast<char>(r.type);
    data += r.data1;
    data += r.data2;
  }

  // Blocks of 4096 bytes, each with where the records around it are.
  const std::size_t blocks = (dataSize + kBlockData - 1) / kBlockData;
  // A topic offset (block * 0x8000 + characters) must stay a positive 32-bit number.
  if (blocks > 0xFFFF) throw HelpFileError("too much text for one help file");
  for (std::size_t b = 0; b < blocks; ++b) {
    std::uint32_t lastLink = kNone, firstLink = kNone, lastHeader = kNone;
    for (const Record& r : records) {
      const std::size_t in = r.at / kBlockData;
      if (in < b) lastLink = topicPos(r.at);
      if (in < b && r.type == kTopicHeaderRecord) lastHeader = topicPos(r.at);
      if (in == b && firstLink == kNone) firstLink = topicPos(r.at);
    }
    put32(out.file, lastLink);
    put32(out.file, firstLink);
    put32(out.file, lastHeader);
    out.file += data.substr(b * kBlockData, kBlockData);
  }
  out.file.resize(blocks * kBlockSize, '\0');
  return out;
}

// |CTXOMAP: the context numbers by which the program asks for a topic (one
// per topic, its context hash; one per keyword, keywordContext of it) and
// the topic offset of each, in signed order. A keyword that several topics
// give leads to the first of them.
constexpr std::size_t kMostContextNumbers = 0xFFFF;  // counted in 16 bits

std::string contextMapFile(const Guide& guide, const std::vector<std::uint32_t>& offsets) {
  struct Use {
    std::uint32_t offset;
    std::string what;  // who uses the number, for the message
  };
  std::map<std::int32_t, Use> numbers;
  auto add = [&](std::int32_t number, std::size_t topic, const std::string& what) {
    const auto [it, added] = numbers.emplace(number, Use{offsets[topic], what});
    if (!added) {
      throw GuideError(guide.topics[topic].line,
                       what + " has the context number of " + it->second.what + " (" + std::to_string(number) + ")");
    }
  };
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    add(contextHash(guide.topics[t].id), t, "topic \"" + guide.topics[t].id + "\"");
  }
  std::set<std::string> keys;
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    for (const std::string& k : guide.topics[t].keywords) {
      if (keys.insert(keywordKey(k)).second) {
        add(keywordContext(k), t, "keyword \"" + k + "\" of topic \"" + guide.topics[t].id + "\"");
      }
    }
  }
  if (numbers.size() > kMostContextNumbers) {
    throw HelpFileError(std::to_string(numbers.size()) + " topics and keywords, but |CTXOMAP holds at most " +
                        std::to_string(kMostContextNumbers) + " context numbers");
  }
  std::string out;
  put16(out, static_cast<std::uint32_t>(numbers.size()));
  for (const auto& [number, use] : numbers) {
    put32(out, static_cast<std::uint32_t>(number));
    put32(out, use.offset);
  }
  return out;
}

std::string lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string buildBTree(const BTreeLayout& layout, const std::vector<BTreeEntry>& entries) {
  // Leaf pages, filled in order.
  std::vector<Page> level;
  for (const BTreeEntry& e : entries) {
    const std::size_t size = e.key.size() + e.value.size();
    if (kLeafHeaderSize + size > layout.pageSize) throw HelpFileError("a B+ tree entry larger than its page");
    if (level.empty() || kLeafHeaderSize + level.back().body.size() + size > layout.pageSize) {
      level.push_back({{}, 0, 0, e.key});
    }
    level.back().body += e.key + e.value;
    ++level.back().entries;
  }
  if (level.empty()) level.push_back({});

  std::vector<std::string> pages;
  auto emit = [&](const Page& p, bool leaf, std::size_t prev, std::size_t next) {
    std::string page;
    const std::size_t header = leaf ? kLeafHeaderSize : kIndexHeaderSize;
    put16(page, static_cast<std::uint32_t>(layout.pageSize - header - p.body.size()));
    put16(page, p.entries);
    if (leaf) {
      put16(page, static_cast<std::uint32_t>(prev));
      put16(page, static_cast<std::uint32_t>(next));
    } else {
      put16(page, p.first);
    }
    page += p.body;
    page.resize(layout.pageSize, '\0');
    pages.push_back(std::move(page));
  };
  for (std::size_t i = 0; i < level.size(); ++i) {
    emit(level[i], true, i == 0 ? 0xFFFF : i - 1, i + 1 == level.size() ? 0xFFFF : i + 1);
  }
  // Index pages above them until one page holds the root: each names its
  // first child, then for every further child its smallest key and number.
  std::size_t levels = 1;
  std::size_t firstOfLevel = 0;
  while (level.size() > 1) {
    std::vector<Page> above;
    for (std::size_t i = 0; i < level.size(); ++i) {
      const std::size_t child = firstOfLevel + i;
      std::string entry = level[i].firstKey;
      put16(entry, static_cast<std::uint32_t>(child));
      if (!above.empty() && kIndexHeaderSize + above.back().body.size() + entry.size() <= layout.pageSize) {
        above.back().body += entry;
        ++above.back().entries;
      } else {
        above.push_back({{}, 0, static_cast<std::uint16_t>(child), level[i].firstKey});
      }
    }
    firstOfLevel = pages.size();
    for (const Page& p : above) emit(p, false, 0, 0);
    level = std::move(above);
    ++levels;
  }
  if (pages.size() > 0xFFFE) throw HelpFileError("a B+ tree of too many pages");

  std::string out;
  put16(out, kBTreeMagic);
  put16(out, layout.flags);
  put16(out, layout.pageSize);
  std::string structure(layout.structure);
  structure.resize(16, '\0');
  out += structure;
  put16(out, 0);                                   // must be zero
  put16(out, static_cast<std::uint32_t>(pages.size() - 1));  // page splits
  put16(out, static_cast<std::uint32_t>(pages.size() - 1));  // root page: the last one made
  put16(out, 0xFFFF);                              // must be -1
  put16(out, static_cast<std::uint32_t>(pages.size()));
  put16(out, static_cast<std::uint32_t>(levels));
  put32(out, static_cast<std::uint32_t>(entries.size()));
  for (const std::string& p : pages) out += p;
  return out;
}

std::string buildFileSystem(std::vector<std::pair<std::string, std::string>> files) {
  std::sort(files.begin(), files.end());  // the directory's order: bytes of the names
  std::string out(kFileHeaderSize, '\0');
  std::vector<BTreeEntry> directory;
  for (const auto& [name, data] : files) {
    if (name.empty() || name.find('\0') != std::string::npos) throw HelpFileError("a bad internal file name");
    if (!directory.empty() && directory.back().key == name + '\0') {
      throw HelpFileError("two internal files named " + name);
    }
    directory.push_back({name + '\0', bytes32(static_cast<std::uint32_t>(out.size()))});
    out += internalFile(data);
  }
  const std::size_t directoryAt = out.size();
  out += internalFile(buildBTree(kDirectory, directory));
  set32(out, 0, kFileMagic);
  set32(out, 4, static_cast<std::uint32_t>(directoryAt));
  set32(out, 8, kNone);  // no free blocks
  set32(out, 12, static_cast<std::uint32_t>(out.size()));
  return out;
}

std::string buildHelpFile(const Guide& guide, const HelpFileOptions& options) {
  if (guide.topics.empty()) throw HelpFileError("a help file needs at least one topic");
  const TopicStream topics = topicFile(guide);
  const std::string contextMap = contextMapFile(guide, topics.offsets);

  std::map<std::int32_t, std::uint32_t> contexts;  // by hash, signed order
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    const auto [it, added] = contexts.emplace(contextHash(guide.topics[t].id), topics.offsets[t]);
    if (!added) throw HelpFileError("context id \"" + guide.topics[t].id + "\" has the hash of another topic's id");
  }
  std::vector<BTreeEntry> contextEntries;
  for (const auto& [hash, offset] : contexts) {
    contextEntries.push_back({bytes32(static_cast<std::uint32_t>(hash)), bytes32(offset)});
  }

  std::vector<std::pair<std::string, std::string>> files{
      {"|SYSTEM", systemFile(guide.topics.front().title, topics.offsets.front(), options.date)},
      {"|TOPIC", topics.file},
      {"|FONT", fontFile()},
      {"|CONTEXT", buildBTree(kContextTree, contextEntries)},
      {"|CTXOMAP", contextMap},
  };

  // Keywords in the order of their lower-case letters; one entry for all
  // topics that give the same keyword, naming the first spelling met.
  std::map<std::string, std::pair<std::string, std::vector<std::uint32_t>>> keywords;
  for (std::size_t t = 0; t < guide.topics.size(); ++t) {
    for (const std::string& k : guide.topics[t].keywords) {
      auto& [spelling, where] = keywords[lowered(k)];
      if (spelling.empty()) spelling = k;
      if (std::find(where.begin(), where.end(), topics.offsets[t]) == where.end()) where.push_back(topics.offsets[t]);
    }
  }
  if (!keywords.empty()) {
    std::vector<BTreeEntry> keywordEntries;
    std::string data;
    for (const auto& [key, entry] : keywords) {
      const auto& [spelling, where] = entry;
      std::string value;
      put16(value, static_cast<std::uint32_t>(where.size()));
      put32(value, static_cast<std::uint32_t>(data.size()));
      for (std::uint32_t offset : where) put32(data, offset);
      keywordEntries.push_back({spelling + '\0', value});
    }
    files.push_back({"|KWBTREE", buildBTree(kKeywordTree, keywordEntries)});
    files.push_back({"|KWDATA", data});
  }
  return buildFileSystem(std::move(files));
}

}  // namespace kve::help
