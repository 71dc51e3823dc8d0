// Files, failures and slot names of kvetool.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "file_io.h"
#include "tool.h"

namespace kvetool {

namespace fs = std::filesystem;

void fail(int code, std::string message) { throw Failure{code, std::move(message)}; }

void failFile(int code, const fs::path& file, std::string_view reason) {
  fail(code, file.string() + ": " + std::string(reason));
}

kve::ItemFileFormat itemFormatOf(const fs::path& path) {
  const auto text = path.string();
  if (const auto f = kve::formatFromPath(text)) return *f;
  if (kve::isCharacterPath(text))
    failFile(kExitUsage, path, "is a character file, not an item file");
  failFile(kExitUsage, path,
           "unknown extension (item files end in .KVE, .ITM, .TIE, .WIF, .KVI or .TIF, "
           "character files in .KVC or .CHA)");
}

bool isCharacterFile(const fs::path& path) { return kve::isCharacterPath(path.string()); }

std::string characterExtension(const fs::path& path) {
  std::string ext(kve::finalExtension(path.string()));
  for (auto& c : ext) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return ext;
}

namespace {

// Why a file cannot be read: the reason the system gives, in plain words.
[[noreturn]] void failUnreadable(const fs::path& path, int error) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) failFile(kExitRead, path, "no such file");
  if (st.type() == fs::file_type::directory) failFile(kExitRead, path, "is a folder, not a file");
  std::string why = "cannot be opened for reading";
  if (error != 0) why += " (" + std::generic_category().message(error) + ")";
  failFile(kExitRead, path, why);
}

}  // namespace

std::vector<std::uint8_t> readWholeFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) failFile(kExitRead, path, "is a folder, not a file");
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) failUnreadable(path, errno);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) failFile(kExitRead, path, "could not be read to its end");
  return bytes;
}

std::vector<std::uint8_t> ItemFile::bytes() const {
  std::vector<std::uint8_t> out(header);
  out.insert(out.end(), record.bytes().begin(), record.bytes().end());
  out.insert(out.end(), trailer.begin(), trailer.end());
  return out;
}

ItemFile readItem(const fs::path& path) {
  const auto format = itemFormatOf(path);
  const auto& info = kve::formatInfo(format);
  const std::size_t needed = info.headerLength + kve::kItemRecordSize;

  std::error_code ec;
  if (fs::is_directory(path, ec)) failFile(kExitRead, path, "is a folder, not a file");
  ItemFile file{format, {}, {}, {}};
  errno = 0;
  const auto r = kve::readItemFile(path, format, false, file.record);
  if (!r.opened) failUnreadable(path, errno);
  auto bytes = readWholeFile(path);
  if (!r.ok() || bytes.size() < needed) {
    failFile(kExitRead, path,
             "too short: " + std::to_string(bytes.size()) + " bytes, a " + std::string(info.extension) +
                 " item file holds at least " + std::to_string(needed) + " (" +
                 (info.headerLength ? std::to_string(info.headerLength) + "-byte header and the " : "the ") +
                 "368-byte record)");
  }
  file.header.assign(bytes.begin(), bytes.begin() + info.headerLength);
  file.trailer.assign(bytes.begin() + static_cast<std::ptrdiff_t>(needed), bytes.end());
  return file;
}

kve::ItemRecord CharacterFile::slotItem(int slot) const {
  kve::ItemRecord item;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot)), kve::kItemRecordSize,
              item.bytes().begin());
  return item;
}

void CharacterFile::setSlotItem(int slot, const kve::ItemRecord& item) {
  std::copy(item.bytes().begin(), item.bytes().end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot)));
}

bool CharacterFile::hasMagic() const {
  kve::CharacterImage image;
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.bytes.size()), image.bytes.begin());
  return kve::hasCharacterMagic(image);
}

CharacterFile readCharacter(const fs::path& path) {
  CharacterFile file{readWholeFile(path)};
  if (file.bytes.size() < kve::kCharacterSaveSize)
    failFile(kExitRead, path,
             "too short for a character file: " + std::to_string(file.bytes.size()) +
                 " bytes, a saved character holds at least " + std::to_string(kve::kCharacterSaveSize));
  return file;
}

std::string_view writeFailureReason(kve::WriteResult r) {
  switch (r) {
    case kve::WriteResult::Ok: return "written";
    case kve::WriteResult::CannotCreate:
      return "cannot be created (the folder is missing or not writable, or the file is read-only)";
    case kve::WriteResult::WriteFailed:
      return "could not be written completely (disk full, or the old file could not be replaced); "
             "nothing was changed";
    case kve::WriteResult::PermissionsFailed:
      return "the new file could not be given the old one's permissions or owner; nothing was changed";
  }
  return "could not be written";
}

void writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> parts[] = {bytes};
  const auto r = kve::writeFileAtomically(path, parts);
  if (r != kve::WriteResult::Ok) failFile(kExitWrite, path, writeFailureReason(r));
}

void writeItem(const fs::path& path, kve::ItemFileFormat format, const kve::ItemRecord& record,
               std::int32_t trailer) {
  const auto r = kve::writeItemFile(path, format, record, trailer);
  if (r != kve::WriteResult::Ok) failFile(kExitWrite, path, writeFailureReason(r));
}

// ---- slots ---------------------------------------------------------------

namespace {

std::string lowerNoBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  return out;
}

// A number of at most nine digits, or -1.
int smallNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int parseSlot(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted.push_back('\'');
  const auto key = lowerNoBlanks(text);
  const auto digitsAt = std::min(key.find_first_of("0123456789"), key.size());
  const std::string word = key.substr(0, digitsAt);
  const int number = smallNumber(std::string_view(key).substr(digitsAt));

  if ((word.empty() || word == "-") && number >= 0) {
    if (!word.empty() || !kve::isValidSlot(number))
      fail(kExitUsage, "slot out of range: " + quoted + " (slots are 0 to 54)");
    return number;
  }
  struct Alias { std::string_view word; int group; };
  static constexpr Alias kAliases[] = {
      {"equipment", 0}, {"equip", 0}, {"eq", 0}, {"inventory", 1}, {"inv", 1}, {"belt", 2}};
  for (const auto& a : kAliases) {
    if (word != a.word) continue;
    const auto& g = kve::kSlotGroups[static_cast<std::size_t>(a.group)];
    if (number < 1 || number > g.count)
      fail(kExitUsage, "slot out of range: " + quoted + " (" + std::string(g.name) + " 1 to " +
                           std::string(g.name) + " " + std::to_string(g.count) + ")");
    return g.first + number - 1;
  }
  fail(kExitUsage, "not a slot: " + quoted +
                       " (a number 0 to 54, or a label such as \"Equipment 1\", \"Inventory 14\", \"inv14\", \"belt1\")");
}

}  // namespace kvetool
