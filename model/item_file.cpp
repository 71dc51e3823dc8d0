#include "item_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <istream>
#include <system_error>
#include <type_traits>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kve {
namespace {

// Reads as many bytes as arrive, up to `out.size()`.
std::size_t readUpTo(std::istream& in, std::span<std::uint8_t> out) {
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace

bool sameLetters(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::optional<ItemFileFormat> formatFromExtension(std::string_view extension) {
  for (const auto& f : kItemFormats)
    if (sameLetters(extension, f.extension)) return f.format;
  return std::nullopt;
}

std::string_view finalExtension(std::string_view path) {
  const auto slash = path.find_last_of("\\/:");
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::string extensionOf(const std::filesystem::path& path) {
  using Char = std::filesystem::path::value_type;
  const auto& name = path.native();
  const auto slash = name.find_last_of(std::basic_string<Char>{Char('\\'), Char('/'), Char(':')});
  const auto dot = name.rfind(Char('.'));
  if (dot == name.npos || (slash != name.npos && dot < slash)) return {};
  std::string extension;
  for (const Char c : name.substr(dot + 1))
    extension.push_back(static_cast<std::make_unsigned_t<Char>>(c) < 0x80 ? static_cast<char>(c) : '?');
  return extension;
}

std::optional<ItemFileFormat> formatFromPath(std::string_view path) {
  const auto ext = finalExtension(path);
  if (ext.empty()) return std::nullopt;
  return formatFromExtension(ext);
}

bool headerTextPresent(ItemFileFormat format, std::span<const std::uint8_t> header) {
  const auto text = formatInfo(format).headerText;
  const auto end = std::find(header.begin(), header.end(), std::uint8_t{0});
  const std::string_view before(reinterpret_cast<const char*>(header.data()),
                                static_cast<std::size_t>(end - header.begin()));
  return !text.empty() && before.find(text) != std::string_view::npos;
}

ItemReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format,
                            bool testHeader, ItemRecord& record) {
  ItemReadResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  result.opened = true;

  const auto& info = formatInfo(format);
  std::array<std::uint8_t, 32> header{};
  const auto headerGot = readUpTo(in, std::span(header).first(info.headerLength));
  result.headerWhole = headerGot == info.headerLength;
  if (testHeader) result.headerValid = headerTextPresent(format, std::span(header).first(headerGot));

  ItemRecord::Bytes buffer{};
  result.recordWhole = result.headerWhole && readUpTo(in, buffer) == kItemRecordSize;
  if (result.ok()) record.bytes() = buffer;
  return result;
}

// ---- bounded reads -------------------------------------------------------------

namespace {

// Reads up to `limit` bytes and then looks whether one more follows. The
// buffer grows with what arrives, so a small file costs little whatever the
// limit.
FirstBytes readBounded(std::istream& in, std::size_t limit) {
  FirstBytes first;
  while (first.bytes.size() < limit) {
    const std::size_t have = first.bytes.size();
    const std::size_t want = std::min(limit - have, std::max<std::size_t>(have, 4096));
    first.bytes.resize(have + want);
    errno = 0;
    in.read(reinterpret_cast<char*>(first.bytes.data() + have), static_cast<std::streamsize>(want));
    first.bytes.resize(have + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      first.status = ReadStatus::ReadFailed;
      first.error = errno;
      return first;
    }
    if (first.bytes.size() < have + want) return first;  // the end arrived
  }
  if (in) {
    errno = 0;
    const auto next = in.peek();
    if (in.bad()) {
      first.status = ReadStatus::ReadFailed;
      first.error = errno;
    }
    first.more = next != std::istream::traits_type::eof();
  }
  return first;
}

}  // namespace

FirstBytes readFirstBytes(std::istream& in, std::size_t limit) { return readBounded(in, limit); }

#ifdef _WIN32

FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit) {
  std::error_code ec;
  std::ifstream in;
  // Unbuffered: the bytes go straight into the result, and a read never
  // takes more of the file than asked for.
  in.rdbuf()->pubsetbuf(nullptr, 0);
  errno = 0;
  in.open(path, std::ios::binary);
  if (!in) {
    FirstBytes first;
    first.error = errno;
    first.status = std::filesystem::is_directory(path, ec) ? ReadStatus::IsFolder : ReadStatus::CannotOpen;
    return first;
  }
  auto first = readBounded(in, limit);
  // A folder opens on some systems and then fails to read.
  if (first.status == ReadStatus::ReadFailed && std::filesystem::is_directory(path, ec))
    first.status = ReadStatus::IsFolder;
  // Only a regular file says how long it is; a device or a pipe may never end.
  if (first.status == ReadStatus::Ok && first.more && std::filesystem::is_regular_file(path, ec)) {
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) first.size = size;
  }
  return first;
}

#else

// Straight from the descriptor: one open, the reads, one close. Opened
// without waiting for a writer, so a named pipe that nobody writes to reads
// as empty instead of holding the reader forever; a pipe with a writer is
// then read blocking. Nothing changes for a regular file.
FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit) {
  FirstBytes first;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    first.status = ReadStatus::CannotOpen;
    first.error = errno;
    return first;
  }
  // One byte past the limit tells whether more follows. The buffer grows
  // with what arrives, so a small file costs little whatever the limit.
  const std::size_t want = limit + 1;
  std::size_t have = 0;
  bool blocking = false;
  while (have < want) {
    if (have == first.bytes.size())
      first.bytes.resize(std::min(want, std::max<std::size_t>(2 * have, 4096)));
    const ssize_t n = ::read(fd, first.bytes.data() + have, first.bytes.size() - have);
    if (n > 0) {
      have += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && !blocking) {
      blocking = true;
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      continue;
    }
    first.status = errno == EISDIR ? ReadStatus::IsFolder : ReadStatus::ReadFailed;
    first.error = errno;
    break;
  }
  first.more = have > limit;
  first.bytes.resize(std::min(have, limit));
  // Only a regular file says how long it is; a device or a pipe may never end.
  struct stat st {};
  if (first.status == ReadStatus::Ok && first.more && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uint64_t>(st.st_size) > limit)
    first.size = static_cast<std::uint64_t>(st.st_size);
  ::close(fd);
  return first;
}

#endif

std::size_t itemReadLimit(ItemFileFormat format, std::size_t keepAfter) {
  return formatInfo(format).headerLength + kItemRecordSize + keepAfter;
}

// What follows `contentLength` bytes: the part of it kept (at most
// `keepAfter` bytes) and how long it is.
Remainder remainderAfter(const FirstBytes& first, std::size_t contentLength, std::size_t keepAfter) {
  Remainder r;
  const std::size_t keptEnd = std::min(first.bytes.size(), contentLength + keepAfter);
  r.kept.assign(first.bytes.begin() + static_cast<std::ptrdiff_t>(contentLength),
                first.bytes.begin() + static_cast<std::ptrdiff_t>(keptEnd));
  r.size = first.bytes.size() - contentLength;
  if (first.more) {
    // A stated size is believed only when it covers what arrived.
    r.sizeKnown = first.size.has_value() && *first.size > first.bytes.size();
    r.size = r.sizeKnown ? *first.size - contentLength : r.size + 1;
  }
  return r;
}

ContentsResult splitItemFile(ItemFileFormat format, const FirstBytes& first, std::size_t keepAfter,
                             ItemFileContents& out) {
  ContentsResult result{first.status, first.error, first.bytes.size()};
  if (first.status != ReadStatus::Ok) return result;
  const std::size_t headerLength = formatInfo(format).headerLength;
  const std::size_t content = headerLength + kItemRecordSize;
  if (first.bytes.size() < content) {
    result.status = ReadStatus::TooShort;
    return result;
  }
  ItemFileContents contents;
  contents.format = format;
  contents.header.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength));
  std::copy_n(first.bytes.begin() + static_cast<std::ptrdiff_t>(headerLength), kItemRecordSize,
              contents.record.bytes().begin());
  contents.after = remainderAfter(first, content, keepAfter);
  out = std::move(contents);
  return result;
}

ContentsResult readItemContents(const std::filesystem::path& path, ItemFileFormat format, std::size_t keepAfter,
                                ItemFileContents& out) {
  return splitItemFile(format, readFirstBytes(path, itemReadLimit(format, keepAfter)), keepAfter, out);
}

ContentsResult readItemContents(std::istream& in, ItemFileFormat format, std::size_t keepAfter,
                                ItemFileContents& out) {
  return splitItemFile(format, readFirstBytes(in, itemReadLimit(format, keepAfter)), keepAfter, out);
}

WriteResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format,
                          const ItemRecord& record, std::int32_t trailer) {
  const auto& info = formatInfo(format);
  std::array<std::uint8_t, 32> header{};
  std::copy(info.headerText.begin(), info.headerText.end(), header.begin());
  std::array<std::uint8_t, 4> tail{};
  for (int i = 0; i < 4; ++i) tail[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(trailer) >> (8 * i));

  std::vector<std::span<const std::uint8_t>> parts{std::span(header).first(info.headerLength),
                                                   std::span(record.bytes())};
  if (format == ItemFileFormat::Kve) parts.push_back(tail);
  return writeFileAtomically(path, parts);
}

}  // namespace kve
