// Bounded reads of whole files, as bytes: what a format holds and at most a
// stated number of bytes after it; what follows beyond that is counted when
// the file's size is known, never carried. Item and character files are
// read so alike; io/read.h reads the first bytes from a file or from
// standard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kve {

enum class ReadStatus : std::uint8_t {
  Ok,
  CannotOpen,  // the file could not be opened (`error` says why)
  IsFolder,    // the name is a folder
  ReadFailed,  // opened, but a read failed part way
  TooShort,    // it ended before the format's whole content
};

// The first bytes of a file or stream, never more than asked for.
struct FirstBytes {
  ReadStatus status = ReadStatus::Ok;  // Ok, CannotOpen, IsFolder or ReadFailed
  int error = 0;                       // the system's error number of a failed open or read, 0 if none
  std::vector<std::uint8_t> bytes;     // at most `limit` bytes
  bool more = false;                   // bytes follow the first `limit`
  std::optional<std::uint64_t> size;   // the whole size, when `more` and the file is a regular file
};

// What follows a format's content: how much, and the part of it that was kept.
struct Remainder {
  std::vector<std::uint8_t> kept;  // the first bytes after the content, at most the number asked for
  std::uint64_t size = 0;          // all bytes after the content; when !sizeKnown, at least this many
  bool sizeKnown = true;
  bool allKept() const { return sizeKnown && size == kept.size(); }
};

// What follows the first `contentLength` bytes of a bounded read, keeping at
// most `keepAfter` of them.
Remainder remainderAfter(const FirstBytes& first, std::size_t contentLength, std::size_t keepAfter);

// What the read and parse of one file found: the one result of every read of
// an item or character file, the editor's and kvetool's.
struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  int error = 0;                  // the system's error number, for CannotOpen and ReadFailed
  std::uint64_t bytesRead = 0;    // what arrived; for TooShort: how many bytes the file holds
  std::uint64_t bytesNeeded = 0;  // the least that a file of its kind holds
  bool ok() const { return status == ReadStatus::Ok; }
  // The file could be opened as a file (it may still have failed later).
  bool opened() const { return status != ReadStatus::CannotOpen && status != ReadStatus::IsFolder; }
};

// The result of a read whose kind of file holds at least `needed` bytes:
// the read's own failure, or TooShort when fewer arrived.
ReadResult readResultOf(const FirstBytes& first, std::size_t needed);

// The kinds of file a read may find too short, as the sentence names them.
enum class ShortFile : std::uint8_t { Item, Character };

// What the editor and kvetool say of a file too short for its kind, in one
// sentence: "The file is 50 bytes long; an item file of this kind holds at
// least 396."
std::string tooShortSentence(ShortFile kind, std::uint64_t length, std::uint64_t needed);

}  // namespace kve
