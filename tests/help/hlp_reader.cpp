/*
 * Parses a help file held in memory and checks every structure it passes. The HelpFile constructor
 * reads the file header and validates the directory B+ tree and each internal file it lists. It
 * then reads |SYSTEM, |FONT, |TOPIC, |CONTEXT, |CTXOMAP and the keyword files in that order. Later
 * readers depend on earlier ones: readTopics needs the flags from readSystem and the fonts from
 * readFonts, and the last three check offsets against the topics already read. Cursor performs the
 * bounded little-endian reads and throws ReadError when a read would pass its end. readBTree walks
 * a whole tree to check it, while findInBTree only descends from the root to one leaf.
 */
#include "hlp_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace hlp {

namespace {

// Bounded little-endian reads over a byte string.
class Cursor {
 public:
  // The end is clamped to the string's size, so a range reaching past the string still stops at
  // its real end. The Cursor keeps a reference, so the string must outlive it.
  Cursor(const std::string& s, std::size_t at, std::size_t end, const char* what)
      : s_(s), at_(at), end_(std::min(end, s.size())), what_(what) {}
  std::uint8_t u8() {
    need(1);
    return static_cast<std::uint8_t>(s_[at_++]);
  }
  // The low byte comes first and is read in its own statement, which fixes the order of the two
  // reads: the bytes 3B 29 give 0x293B.
  std::uint16_t u16() {
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
  }
  // Two little-endian halves, low half first, so the bytes 3F 5F 03 00 give 0x00035F3F.
  std::uint32_t u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
  }
  std::string bytes(std::size_t n) {
    need(n);
    std::string out = s_.substr(at_, n);
    at_ += n;
    return out;
  }
  // The NUL is searched for across the whole string but refused if it lies at or past end_. The
  // NUL is consumed but not returned.
  std::string cString() {
    const auto nul = s_.find('\0', at_);
    if (nul == std::string::npos || nul >= end_) throw ReadError(std::string(what_) + ": a string without its NUL");
    std::string out = s_.substr(at_, nul - at_);
    at_ = nul + 1;
    return out;
  }
  // Reads without advancing, so callers can look at the low bit before choosing a one-, two- or
  // four-byte read.
  std::uint8_t peek() const {
    if (at_ >= end_) throw ReadError(std::string(what_) + ": ends early");
    return static_cast<std::uint8_t>(s_[at_]);
  }
  std::size_t at() const { return at_; }
  std::size_t end() const { return end_; }

 private:
  // Every bounded read goes through this check; its message names the structure given as what_.
  void need(std::size_t n) const {
    if (at_ + n > end_) throw ReadError(std::string(what_) + ": ends early");
  }
  const std::string& s_;
  std::size_t at_, end_;
  const char* what_;
};

// Throws ReadError ("number: ends early") when fewer than four bytes follow `at`.
std::uint32_t u32At(const std::string& s, std::size_t at) { return Cursor(s, at, s.size(), "number").u32(); }

// Keys compare as the viewer compares them: names byte by byte, keywords
// without regard to letter case, hashes as signed numbers.
int compareKeys(KeyKind kind, const std::string& a, const std::string& b, bool caseless) {
  // Signed comparison, so the key bytes FF FF FF FF (-1) sort before 00 00 00 00.
  if (kind == KeyKind::int32) {
    const auto x = static_cast<std::int32_t>(u32At(a, 0)), y = static_cast<std::int32_t>(u32At(b, 0));
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Bytes compare as unsigned values, so bytes above 0x7F sort after ASCII. When caseless, both
  // bytes fold through tolower first.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (caseless) x = std::tolower(x), y = std::tolower(y);
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal common bytes, the shorter key comes first: "ab" sorts before "abc".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// String keys end at their NUL, which is consumed but not kept; int32 keys are four raw bytes.
std::string keyAt(Cursor& c, KeyKind kind) { return kind == KeyKind::string ? c.cString() : c.bytes(4); }

struct TreeHeader {
  std::uint16_t flags, pageSize, root, pages, levels;
  std::string structure;
  std::uint32_t entries;
};

// The sum of the header's fields as treeHeader reads them: magic 2, flags 2, page size 2,
// structure 16, zero 2, splits 2, root 2, -1 2, pages 2, levels 2, entries 4.
constexpr std::size_t kTreeHeader = 38;

TreeHeader treeHeader(const std::string& data) {
  Cursor c(data, 0, data.size(), "B+ tree header");
  if (c.u16() != 0x293B) throw ReadError("B+ tree: wrong magic");
  TreeHeader h{};
  h.flags = c.u16();
  h.pageSize = c.u16();
  h.structure = c.bytes(16);
  // The 16-byte structure field keeps only the characters before its first NUL.
  h.structure.resize(std::strlen(h.structure.c_str()));
  if (c.u16() != 0) throw ReadError("B+ tree: the field that must be zero is not");
  c.u16();  // page splits
  h.root = c.u16();
  if (c.u16() != 0xFFFF) throw ReadError("B+ tree: the field that must be -1 is not");
  h.pages = c.u16();
  h.levels = c.u16();
  h.entries = c.u32();
  if (h.pageSize < 16 || h.levels == 0 || h.pages == 0 || h.root >= h.pages) throw ReadError("B+ tree: bad header");
  // Every page must lie inside the data; for example, 2 pages of 1024 bytes need at least 38 +
  // 2048 = 2086 bytes.
  if (data.size() < kTreeHeader + std::size_t{h.pages} * h.pageSize) throw ReadError("B+ tree: pages beyond its file");
  return h;
}

// Page n starts right after the 38-byte header, at 38 + n * pageSize.
std::size_t pageAt(const TreeHeader& h, std::uint16_t page) {
  if (page >= h.pages) throw ReadError("B+ tree: a link to page " + std::to_string(page) + " of " + std::to_string(h.pages));
  return kTreeHeader + std::size_t{page} * h.pageSize;
}

}  // namespace

// Letters fold to lower case and score 17 to 42, digits 1 to 9 score themselves, '0' scores 10,
// '.' 12 and '_' 13; any other character throws. Each step multiplies by 43 modulo 2^32 and adds
// the score, so "ab" gives 17 * 43 + 18 = 749, the same as "AB".
std::int32_t hashOf(const std::string& id) {
  // Values of the characters a context id may hold.
  std::uint32_t hash = 0;
  for (unsigned char c : id) {
    static const std::string kDigits = "123456789";
    unsigned value;
    if (std::isalpha(c)) value = 17 + static_cast<unsigned>(std::tolower(c) - 'a');
    else if (kDigits.find(static_cast<char>(c)) != std::string::npos) value = c - '0';
    else if (c == '0') value = 10;
    else if (c == '.') value = 12;
    else if (c == '_') value = 13;
    else throw ReadError("no hash for a context id holding '" + std::string(1, static_cast<char>(c)) + "'");
    // The unsigned arithmetic wraps, and the final cast reads the 32 bits as a signed number.
    hash = hash * 43u + value;
  }
  return static_cast<std::int32_t>(hash);
}

BTree readBTree(const std::string& data, KeyKind keys, std::size_t valueSize) {
  const TreeHeader h = treeHeader(data);
  // A 'F' or 'i' anywhere in the structure string makes string keys compare without regard to
  // case.
  const bool caseless = h.structure.find('F') != std::string::npos || h.structure.find('i') != std::string::npos;
  BTree tree;
  tree.flags = h.flags;
  tree.pageSize = h.pageSize;
  tree.levels = h.levels;
  tree.pages = h.pages;
  tree.root = h.root;
  tree.structure = h.structure;
  tree.entries = h.entries;

  // Down the first children to the leftmost leaf, checking each index page.
  std::uint16_t page = h.root;
  // Levels above 1 are index pages; the page reached when the loop ends is a leaf.
  for (unsigned level = h.levels; level > 1; --level) {
    const std::size_t at = pageAt(h, page);
    Cursor c(data, at, at + h.pageSize, "B+ tree index page");
    // An index page starts with its free byte count, its entry count and its first child, followed
    // by key and child-page pairs.
    const std::uint16_t unused = c.u16(), n = c.u16(), first = c.u16();
    std::string previous;
    for (unsigned i = 0; i < n; ++i) {
      std::string key = keyAt(c, keys);
      // The children after the first are skipped, because only the leftmost path is followed.
      c.u16();
      // Keys must strictly ascend, so a duplicate key is refused as well.
      if (i > 0 && compareKeys(keys, previous, key, caseless) >= 0) throw ReadError("B+ tree: index keys out of order");
      previous = std::move(key);
    }
    // Free space is the page size less the bytes used, including the 6-byte header; with 1024-byte
    // pages and three int32 entries, 6 + 3 * 6 = 24 bytes are used, so 1000 must be stated.
    if (unused != h.pageSize - (c.at() - at)) throw ReadError("B+ tree: an index page's free space is wrong");
    page = first;
  }
  // 0xFFFF means no page: it is both the first leaf's required back link and the next link that
  // ends the chain.
  std::uint16_t previousPage = 0xFFFF;
  std::string previousKey;
  for (std::size_t visited = 0; page != 0xFFFF; ++visited) {
    // A chain longer than the page count has to revisit a page.
    if (visited >= h.pages) throw ReadError("B+ tree: the leaf chain loops");
    const std::size_t at = pageAt(h, page);
    Cursor c(data, at, at + h.pageSize, "B+ tree leaf page");
    const std::uint16_t unused = c.u16(), n = c.u16(), prev = c.u16(), next = c.u16();
    if (prev != previousPage) throw ReadError("B+ tree: a leaf's back link is wrong");
    for (unsigned i = 0; i < n; ++i) {
      std::string key = keyAt(c, keys);
      std::string value = c.bytes(valueSize);
      // previousKey carries across pages, so order is checked over the whole chain; only the very
      // first entry has nothing to compare with.
      if (!tree.leaves.empty() && compareKeys(keys, previousKey, key, caseless) >= 0) {
        throw ReadError("B+ tree: leaf keys out of order");
      }
      previousKey = key;
      tree.leaves.emplace_back(std::move(key), std::move(value));
    }
    // Same free-space rule as for index pages, but with the leaf's 8-byte header.
    if (unused != h.pageSize - (c.at() - at)) throw ReadError("B+ tree: a leaf page's free space is wrong");
    tree.leafPages.push_back(page);
    previousPage = page;
    page = next;
  }
  if (tree.leaves.size() != h.entries) throw ReadError("B+ tree: the header's entry count is wrong");
  return tree;
}

// Only bounds are checked here. At each index page it starts from the first child and moves to the
// child of every key not greater than the one sought; with first child A, key 10 to B and key 20
// to C, a search for 15 lands on B. Only that one leaf is then scanned.
std::optional<std::string> findInBTree(const std::string& data, KeyKind keys, std::size_t valueSize,
                                       const std::string& key) {
  const TreeHeader h = treeHeader(data);
  const bool caseless = h.structure.find('F') != std::string::npos || h.structure.find('i') != std::string::npos;
  std::uint16_t page = h.root;
  for (unsigned level = h.levels; level > 1; --level) {
    const std::size_t at = pageAt(h, page);
    Cursor c(data, at, at + h.pageSize, "B+ tree index page");
    c.u16();
    const std::uint16_t n = c.u16();
    page = c.u16();
    for (unsigned i = 0; i < n; ++i) {
      const std::string k = keyAt(c, keys);
      const std::uint16_t child = c.u16();
      if (compareKeys(keys, k, key, caseless) > 0) break;
      page = child;
    }
  }
  const std::size_t at = pageAt(h, page);
  Cursor c(data, at, at + h.pageSize, "B+ tree leaf page");
  c.u16();
  const std::uint16_t n = c.u16();
  // Skips the previous and next links, which a lookup does not follow.
  c.u32();
  for (unsigned i = 0; i < n; ++i) {
    const std::string k = keyAt(c, keys);
    std::string value = c.bytes(valueSize);
    if (compareKeys(keys, k, key, caseless) == 0) return value;
  }
  // Absent from the leaf the descent reached, even if another leaf holds the key.
  return std::nullopt;
}

// ---- The file ------------------------------------------------------------------

namespace {

// An internal file begins with its reserved size (u32), its used size (u32) and one flag byte.
constexpr std::size_t kFileHeader = 9;

struct FileSpan {
  std::size_t data, size;
};

// The reserved size includes the 9-byte header, so reserved 100 admits at most 91 used bytes. The
// returned span covers the used bytes after the header.
FileSpan internalAt(const std::string& bytes, std::uint32_t at) {
  Cursor c(bytes, at, bytes.size(), "internal file header");
  const std::uint32_t reserved = c.u32(), used = c.u32();
  c.u8();
  // The sum is computed in size_t, so a large reserved size cannot wrap past the check.
  if (std::size_t{at} + reserved > bytes.size()) throw ReadError("an internal file reaches beyond the file");
  if (std::size_t{used} + kFileHeader > reserved) throw ReadError("an internal file uses more than it reserves");
  return {at + kFileHeader, used};
}

}  // namespace

HelpFile::HelpFile(std::string bytes) : bytes_(std::move(bytes)) {
  Cursor c(bytes_, 0, bytes_.size(), "file header");
  if (c.u32() != 0x00035F3F) throw ReadError("not a help file: wrong magic");
  const std::uint32_t directoryAt = c.u32(), freeList = c.u32(), size = c.u32();
  if (size != bytes_.size()) throw ReadError("the header's file size is wrong");
  // 0xFFFFFFFF means the file has no free list; any other value must point inside the file.
  if (freeList != 0xFFFFFFFF && freeList >= size) throw ReadError("the free list is outside the file");
  const FileSpan dir = internalAt(bytes_, directoryAt);
  const std::string directoryData = bytes_.substr(dir.data, dir.size);
  directoryTree = readBTree(directoryData, KeyKind::string, 4);
  // Each entry's offset is validated as an internal file header. Names are stored in leaf order,
  // which readBTree has checked to be ascending.
  for (const auto& [name, value] : directoryTree.leaves) {
    internalAt(bytes_, u32At(value, 0));
    directory.push_back(name);
  }
  // The order matters: readTopics needs flags and fonts, and the readers after it check offsets
  // against topics through topicAtOffset.
  readSystem();
  readFonts();
  readTopics();
  readContexts();
  readContextMap();
  readKeywords();
}

// Rereads the directory offset at byte 4 and looks the name up from the root on every call,
// instead of using directoryTree. Each call returns a fresh copy of the data.
std::string HelpFile::internalFile(const std::string& name) const {
  const FileSpan dir = internalAt(bytes_, u32At(bytes_, 4));
  const auto value = findInBTree(bytes_.substr(dir.data, dir.size), KeyKind::string, 4, name);
  if (!value) throw ReadError("no internal file " + name);
  const FileSpan f = internalAt(bytes_, u32At(*value, 0));
  return bytes_.substr(f.data, f.size);
}

void HelpFile::readSystem() {
  const std::string data = internalFile("|SYSTEM");
  Cursor c(data, 0, data.size(), "|SYSTEM");
  if (c.u16() != 0x036C) throw ReadError("|SYSTEM: wrong magic");
  minor = c.u16();
  if (c.u16() != 1) throw ReadError("|SYSTEM: major version is not 1");
  c.u32();
  flags = c.u16();
  // Only minor versions above 16 are accepted; the check comes after flags so both fields are
  // consumed either way.
  if (minor <= 16) throw ReadError("|SYSTEM: a version this reader does not take");
  bool titled = false;
  // Records are a type, a length and that many bytes, up to the end of the data; a record that
  // overruns throws. Types other than 1, 6 and 3 are skipped.
  while (c.at() < data.size()) {
    const std::uint16_t type = c.u16(), length = c.u16();
    const std::string record = c.bytes(length);
    if (type == 1) {
      // Only one title is allowed, and it must end in NUL, which is dropped.
      if (titled || record.empty() || record.back() != '\0') throw ReadError("|SYSTEM: a bad title record");
      title = record.substr(0, record.size() - 1);
      titled = true;
    } else if (type == 6) {
      if (length != 90) throw ReadError("|SYSTEM: a window record not 90 bytes long");
      // The low 16 bits of the record's first four bytes say which fields are present. Bit 0x0002
      // gives the name at offset 12, and bit 0x0004 gives the caption at 21; each is read up to
      // its NUL. A later record with the same name replaces the caption.
      const std::uint16_t given = static_cast<std::uint16_t>(u32At(record + "  ", 0) & 0xFFFF);
      const std::string name = (given & 0x0002) ? std::string(record.c_str() + 12) : "";
      windowCaptions[name] = (given & 0x0004) ? std::string(record.c_str() + 21) : "";
    } else if (type == 3) {
      if (length != 4) throw ReadError("|SYSTEM: a contents record not 4 bytes long");
      contents = u32At(record, 0);
    }
  }
  if (!titled) throw ReadError("|SYSTEM: no title");
}

void HelpFile::readFonts() {
  const std::string data = internalFile("|FONT");
  Cursor c(data, 0, data.size(), "|FONT");
  // The header holds the face count, the descriptor count and the offsets of the face table and
  // the descriptor table.
  const std::uint16_t faces = c.u16(), descriptors = c.u16(), facesAt = c.u16(), descriptorsAt = c.u16();
  if (faces == 0 || descriptorsAt < facesAt || (descriptorsAt - facesAt) % faces != 0) {
    throw ReadError("|FONT: bad face name table");
  }
  // Faces have a fixed width: with facesAt 8, descriptorsAt 104 and 3 faces, each name gets 32
  // bytes.
  const std::size_t faceSize = (descriptorsAt - facesAt) / faces;
  // Descriptors are 11 bytes each; only the first five are read (three bytes and the face index).
  if (std::size_t{descriptorsAt} + descriptors * 11u > data.size()) throw ReadError("|FONT: descriptors beyond its end");
  for (unsigned i = 0; i < descriptors; ++i) {
    Cursor d(data, descriptorsAt + i * 11u, data.size(), "|FONT descriptor");
    Font f{};
    f.attributes = d.u8();
    f.halfPoints = d.u8();
    f.family = d.u8();
    const std::uint16_t face = d.u16();
    if (face >= faces) throw ReadError("|FONT: a descriptor names no face");
    // The face name keeps only its characters before the first NUL in its fixed-width slot.
    f.face = data.substr(facesAt + face * faceSize, faceSize);
    f.face.resize(std::strlen(f.face.c_str()));
    fonts.push_back(f);
  }
}

namespace {

// Topic blocks are 4096 bytes, with a 12-byte header and 4084 data bytes. A link record's header
// is 21 bytes: five u32 fields and a type byte.
constexpr std::size_t kBlock = 4096, kBlockHeader = 12, kBlockData = kBlock - kBlockHeader, kLink = 21;

// Compressed numbers: the lowest bit of the first byte picks the long form.
long compressedLong(Cursor& c) {
  if (c.peek() & 1) return static_cast<long>((c.u32() - 0x80000000u) / 2);
  return (static_cast<long>(c.u16()) - 0x8000) / 2;
}
// One byte halved when the low bit is clear (0x0A gives 5), otherwise a u16 halved.
unsigned compressedUnsigned(Cursor& c) { return (c.peek() & 1) ? c.u16() / 2u : c.u8() / 2u; }
// One byte less 0x80, halved (0x84 gives 2), or a u16 less 0x8000, halved when the low bit is set.
int compressedShort(Cursor& c) {
  if (c.peek() & 1) return (static_cast<int>(c.u16()) - 0x8000) / 2;
  return (static_cast<int>(c.u8()) - 0x80) / 2;
}

}  // namespace

void HelpFile::readTopics() {
  // flags comes from readSystem, which must have run first.
  if (flags != 0) throw ReadError("|TOPIC: compressed topic blocks are not read here");
  const std::string file = internalFile("|TOPIC");
  // Rounds up: a 5000-byte |TOPIC has 2 blocks.
  const std::size_t blocks = (file.size() + kBlock - 1) / kBlock;
  std::string data;
  struct BlockHeader {
    std::uint32_t lastLink, firstLink, lastHeader;
  };
  std::vector<BlockHeader> headers;
  for (std::size_t b = 0; b < blocks; ++b) {
    Cursor c(file, b * kBlock, file.size(), "|TOPIC block header");
    const BlockHeader h{c.u32(), c.u32(), c.u32()};
    headers.push_back(h);
    // Block headers are stripped, so block b's data starts at b * 4084 in `data`; the last block
    // may be shorter.
    data += file.substr(b * kBlock + kBlockHeader, kBlockData);
  }

  struct Seen {
    std::uint32_t pos;
    std::size_t block;
    bool header;
  };
  std::vector<Seen> seen;
  std::vector<std::uint32_t> nextTopicFields;
  // A position is 12 plus the block number shifted left by 14 plus the offset within the block. So
  // 12 + (1 << 14) + 100 is block 1, offset 100, which is data index 4084 + 100.
  std::uint32_t pos = kBlockHeader, previous = 0xFFFFFFFF;
  std::size_t currentBlock = 0;
  unsigned characters = 0;
  while (pos != 0xFFFFFFFF) {
    const std::size_t block = (pos - kBlockHeader) >> 14, offset = (pos - kBlockHeader) & 0x3FFF;
    if (pos < kBlockHeader || block >= blocks || offset >= kBlockData) throw ReadError("|TOPIC: a link outside the topic blocks");
    // Positions must strictly increase, which also stops a next chain that loops.
    if (!seen.empty() && pos <= seen.back().pos) throw ReadError("|TOPIC: the records do not go forward");
    const std::size_t at = block * kBlockData + offset;
    Cursor c(data, at, data.size(), "|TOPIC record");
    const std::uint32_t size = c.u32(), length2 = c.u32(), prev = c.u32(), next = c.u32(), length1 = c.u32();
    const std::uint8_t type = c.u8();
    if (prev != previous) throw ReadError("|TOPIC: a record's back link is wrong");
    // A record's size is length1 + length2. length1 includes the 21-byte header; data1 is the rest
    // of it, and data2 follows it.
    if (length1 < kLink || size < length1 || size - length1 != length2) throw ReadError("|TOPIC: record sizes disagree");
    if (at + size > data.size()) throw ReadError("|TOPIC: a record beyond the topic data");
    const std::string data1 = data.substr(at + kLink, length1 - kLink), data2 = data.substr(at + length1, length2);
    // Characters are counted per block, so the count restarts when a record lies in a new block.
    if (block != currentBlock) {
      currentBlock = block;
      characters = 0;
    }
    if (type == 0x02) {
      // Fields are taken by position; only the topic number and the seventh u32 (the next topic's
      // position) are kept.
      Cursor h(data1, 0, data1.size(), "topic header");
      h.u32();
      h.u32();
      h.u32();
      Topic t;
      t.number = h.u32();
      h.u32();
      h.u32();
      nextTopicFields.push_back(h.u32());
      // Topic numbers must run 0, 1, 2, ... in record order.
      if (t.number != topics.size()) throw ReadError("|TOPIC: topic numbers out of order");
      t.title = data2;
      t.position = pos;
      // Taken before any of the topic's paragraphs are counted: block 2 with 40 characters before
      // it gives 0x10028.
      t.offset = static_cast<std::uint32_t>(block * 0x8000 + characters);
      topics.push_back(std::move(t));
    } else if (type == 0x20) {
      if (topics.empty()) throw ReadError("|TOPIC: a paragraph before the first topic");
      Cursor f(data1, 0, data1.size(), "paragraph");
      // The first compressed long must equal the size of the text in data2.
      if (compressedLong(f) != static_cast<long>(length2)) throw ReadError("|TOPIC: a paragraph's text size is wrong");
      // The character count that the strings and commands must add up to.
      const unsigned length = compressedUnsigned(f);
      f.bytes(4);
      Paragraph p;
      p.attributes = f.u16();
      if (p.attributes & 0x0001) compressedLong(f);
      // Each of these bits, in this order, adds one compressed short to values.
      for (std::uint16_t bit : {0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040}) {
        if (p.attributes & bit) p.values.push_back(compressedShort(f));
      }
      if (p.attributes & 0x0100) f.bytes(3);
      // A compressed tab count follows; each tab stop whose value has bit 0x4000 set carries one
      // more compressed value.
      if (p.attributes & 0x0200) {
        const int tabs = compressedShort(f);
        for (int i = 0; i < tabs; ++i) {
          if (compressedUnsigned(f) & 0x4000) compressedUnsigned(f);
        }
      }
      Cursor s(data2, 0, data2.size(), "paragraph text");
      unsigned counted = 0;
      bool inJump = false;
      // A string from data2 alternates with a command from data1, until command 0xFF. Text read
      // inside a hotspot also goes into that jump's label.
      for (;;) {
        const std::string text = s.cString();
        p.text += text;
        counted += static_cast<unsigned>(text.size());
        if (inJump) p.jumps.back().label += text;
        const std::uint8_t command = f.u8();
        if (command == 0xFF) break;
        switch (command) {
          case 0x80: {
            const std::uint16_t font = f.u16();
            if (font >= fonts.size()) throw ReadError("|TOPIC: a font that |FONT lacks");
            p.fonts.push_back(font);
            break;
          }
          // 0x81 and 0x82 each become a newline and count as one character, like the tab below.
          case 0x81: case 0x82: p.text += '\n'; ++counted; break;
          case 0x83: p.text += '\t'; ++counted; break;
          case 0x89:
            if (!inJump) throw ReadError("|TOPIC: the end of a hotspot that was not begun");
            inJump = false;
            break;
          // Each of these commands starts a hotspot with a 4-byte hash; only one may be open at a
          // time.
          case 0xE2: case 0xE3: case 0xE6: case 0xE7:
            if (inJump) throw ReadError("|TOPIC: a hotspot inside a hotspot");
            p.jumps.push_back({static_cast<std::int32_t>(f.u32()), {}});
            inJump = true;
            break;
          default: throw ReadError("|TOPIC: a format command this reader does not know: " + std::to_string(command));
        }
      }
      if (inJump) throw ReadError("|TOPIC: a hotspot without its end");
      // Both streams must be used up exactly.
      if (s.at() != data2.size() || f.at() != data1.size()) throw ReadError("|TOPIC: a paragraph with bytes left over");
      if (counted != length) throw ReadError("|TOPIC: a paragraph's character count is wrong");
      characters += length;
      topics.back().paragraphs.push_back(std::move(p));
    } else {
      throw ReadError("|TOPIC: a record of type " + std::to_string(type) + " this reader does not take");
    }
    seen.push_back({pos, block, type == 0x02});
    previous = pos;
    pos = next;
  }
  if (topics.empty()) throw ReadError("|TOPIC: no topic");
  // Each topic header's next-topic field must be the following topic's header position, or
  // 0xFFFFFFFF for the last topic.
  for (std::size_t t = 0; t < topics.size(); ++t) {
    const std::uint32_t expected = t + 1 < topics.size() ? topics[t + 1].position : 0xFFFFFFFF;
    if (nextTopicFields[t] != expected) throw ReadError("|TOPIC: a topic header's next topic is wrong");
  }
  // Each block says where the records around it start.
  for (std::size_t b = 0; b < blocks; ++b) {
    // lastLink is the last record in an earlier block, firstLink is the first record in this
    // block, and lastHeader is the last topic header in an earlier block; each stays 0xFFFFFFFF
    // when there is none. seen is in ascending order, so the last assignment wins.
    BlockHeader want{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (const Seen& r : seen) {
      if (r.block < b) want.lastLink = r.pos;
      if (r.block < b && r.header) want.lastHeader = r.pos;
      if (r.block == b && want.firstLink == 0xFFFFFFFF) want.firstLink = r.pos;
    }
    const BlockHeader& got = headers[b];
    if (got.lastLink != want.lastLink || got.firstLink != want.firstLink || got.lastHeader != want.lastHeader) {
      throw ReadError("|TOPIC: the header of block " + std::to_string(b) + " is wrong");
    }
  }
}

// Linear search; returns the first topic with that offset, or nullptr.
const Topic* HelpFile::topicAtOffset(std::uint32_t offset) const {
  for (const Topic& t : topics) {
    if (t.offset == offset) return &t;
  }
  return nullptr;
}

// Every hash must lead to a topic already read from |TOPIC.
void HelpFile::readContexts() {
  const std::string data = internalFile("|CONTEXT");
  contextTree = readBTree(data, KeyKind::int32, 4);
  for (const auto& [key, value] : contextTree.leaves) {
    const std::uint32_t offset = u32At(value, 0);
    if (!topicAtOffset(offset)) throw ReadError("|CONTEXT: a hash that leads to no topic");
    contexts[static_cast<std::int32_t>(u32At(key, 0))] = offset;
  }
}

// A count, then entries of a number and a topic offset in ascending signed
// order of the numbers, and nothing after them.
void HelpFile::readContextMap() {
  // Without a |CTXOMAP entry in the directory, contextMap stays empty (nullopt).
  if (std::find(directory.begin(), directory.end(), "|CTXOMAP") == directory.end()) return;
  const std::string data = internalFile("|CTXOMAP");
  Cursor c(data, 0, data.size(), "|CTXOMAP");
  const std::uint16_t count = c.u16();
  // Exactly a 2-byte count and 8 bytes per entry: a count of 3 means 26 bytes.
  if (data.size() != 2 + std::size_t{count} * 8) throw ReadError("|CTXOMAP: its size is not that of its count");
  contextMap.emplace();
  for (unsigned i = 0; i < count; ++i) {
    const auto number = static_cast<std::int32_t>(c.u32());
    const std::uint32_t offset = c.u32();
    // The numbers must strictly ascend as signed values, so a repeated number is refused.
    if (!contextMap->empty() && contextMap->rbegin()->first >= number) throw ReadError("|CTXOMAP: numbers out of order");
    if (!topicAtOffset(offset)) throw ReadError("|CTXOMAP: a number that leads to no topic");
    contextMap->emplace(number, offset);
  }
}

// The hash is written as four little-endian bytes, so 749 becomes ED 02 00 00. Returns nullptr
// when the key is missing or its offset is not a topic's.
const Topic* HelpFile::jumpTarget(std::int32_t hash) const {
  std::string key(4, '\0');
  for (int i = 0; i < 4; ++i) key[i] = static_cast<char>((static_cast<std::uint32_t>(hash) >> (8 * i)) & 0xFF);
  const auto value = findInBTree(internalFile("|CONTEXT"), KeyKind::int32, 4, key);
  return value ? topicAtOffset(u32At(*value, 0)) : nullptr;
}

void HelpFile::readKeywords() {
  // |KWBTREE is optional, but once it is listed |KWDATA must exist, or internalFile throws.
  if (std::find(directory.begin(), directory.end(), "|KWBTREE") == directory.end()) return;
  const BTree tree = readBTree(internalFile("|KWBTREE"), KeyKind::string, 6);
  const std::string data = internalFile("|KWDATA");
  for (const auto& [keyword, value] : tree.leaves) {
    // Each 6-byte value is a count (u16) and the offset (u32) in |KWDATA where that many topic
    // offsets begin.
    Cursor v(value, 0, value.size(), "keyword");
    const std::uint16_t count = v.u16();
    const std::uint32_t at = v.u32();
    Cursor d(data, at, data.size(), "|KWDATA");
    if (count == 0) throw ReadError("|KWBTREE: a keyword of no topic");
    for (unsigned i = 0; i < count; ++i) {
      const std::uint32_t offset = d.u32();
      if (!topicAtOffset(offset)) throw ReadError("|KWDATA: an offset that is no topic's");
      // Offsets are appended in |KWDATA order under the keyword's exact spelling from the tree.
      keywords[keyword].push_back(offset);
    }
  }
}

}  // namespace hlp
