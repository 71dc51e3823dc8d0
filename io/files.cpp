/*
 * Reads and writes item and character files, and can record beside each one a FileSeen snapshot
 * that a later save compares against. A read that wants a snapshot reads once, up to the larger of
 * its own limit and kFileSeenLimit. It keeps the snapshot only when the read status is Ok, then
 * trims the bytes to what a read of its own limit would give. A write builds the bytes, optionally
 * keeps the old content as a version, writes atomically, and on success takes the snapshot from
 * the bytes it wrote. Slot copies also send their bytes through a scratch file whose read-back is
 * discarded.
 */
#include "files.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <span>
#include <vector>

namespace kve {

namespace {

FileSeen seenOf(const FirstBytes& first) { return {first.bytes, first.more, first.size}; }

// The first `limit` bytes of a read that took more, as a read of `limit`
// bytes would have found them.
FirstBytes firstOf(const FirstBytes& first, std::size_t limit) {
  if (first.bytes.size() <= limit) return first;
  FirstBytes out = first;
  out.bytes.resize(limit);
  out.more = true;
  // A read that reached the end (more false) knows the file's size, and trimming must not lose it.
  // For example, a 300-byte file read whole and trimmed to 100 becomes 100 bytes, more true, size
  // 300.
  if (!out.size && !first.more) out.size = first.bytes.size();
  return out;
}

}  // namespace

FirstBytes readFirstBytesSeeing(const std::filesystem::path& path, std::size_t limit, FileSeen& seen) {
  // One read serves both uses, so the snapshot and the parsed bytes come from the same file state.
  const FirstBytes all = readFirstBytes(path, std::max(limit, kFileSeenLimit));
  if (all.status == ReadStatus::Ok) seen = seenOf(all);
  return firstOf(all, limit);
}

std::optional<FileSeen> seeFile(const std::filesystem::path& path) {
  const FirstBytes first = readFirstBytes(path, kFileSeenLimit);
  if (first.status != ReadStatus::Ok) return std::nullopt;
  return seenOf(first);
}

FileSeen seenAfterWrite(std::span<const std::uint8_t> bytes) {
  FileSeen seen;
  seen.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kFileSeenLimit)));
  seen.more = bytes.size() > kFileSeenLimit;
  // The size is recorded only past the limit: a 2 MiB write keeps its first 1 MiB, more true and
  // size 2 MiB, while a write of exactly 1 MiB has more false and no size.
  if (seen.more) seen.size = bytes.size();
  return seen;
}

ReadResult readItemFile(const std::filesystem::path& path, ItemFileFormat format, ItemRecord& record,
                        FileSeen* seen) {
  const std::size_t limit = itemReadLimit(format, 0);
  if (!seen) return takeItemFile(format, readFirstBytes(path, limit), record);
  FileSeen found;
  const ReadResult r = takeItemFile(format, readFirstBytesSeeing(path, limit, found), record);
  // The snapshot changes only on success, so a failed read leaves the caller's earlier snapshot in
  // place.
  if (r.ok()) *seen = std::move(found);
  return r;
}

namespace {

void keepBeforeSaving(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, VersionKeeping* versions) {
  if (!versions) return;
  // The time is floored to whole milliseconds before it is passed to the version store.
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  versions->result = keepReplacedContent(versions->store, path, bytes, now, versions->bounds);
}

}  // namespace

SaveResult writeItemFile(const std::filesystem::path& path, ItemFileFormat format, const ItemRecord& record,
                         std::int32_t trailer, FileSeen* seen, VersionKeeping* versions) {
  const std::vector<std::uint8_t> bytes = itemFileBytes(format, record, trailer);
  // The version is taken while the old file is still in place, before the atomic write replaces
  // it.
  keepBeforeSaving(path, bytes, versions);
  const std::span<const std::uint8_t> parts[] = {bytes};
  const SaveResult r = writeFileAtomically(path, parts);
  // The snapshot is built from the bytes just written rather than by reading the file back.
  if (seen && r.ok()) *seen = seenAfterWrite(bytes);
  return r;
}

ReadResult readCharacterImage(const std::filesystem::path& path, CharacterImage& image, FileSeen* seen) {
  const std::size_t limit = characterReadLimit(0);
  if (!seen) return takeCharacterImage(readFirstBytes(path, limit), image);
  FileSeen found;
  const ReadResult r = takeCharacterImage(readFirstBytesSeeing(path, limit, found), image);
  if (r.ok()) *seen = std::move(found);
  return r;
}

SaveResult writeCharacterImage(const std::filesystem::path& path, CharacterImage& image, FileSeen* seen,
                               VersionKeeping* versions) {
  const std::span<const std::uint8_t> bytes = characterSaveBytes(image);
  keepBeforeSaving(path, bytes, versions);
  const std::span<const std::uint8_t> parts[] = {bytes};
  const SaveResult r = writeFileAtomically(path, parts);
  if (seen && r.ok()) *seen = seenAfterWrite(bytes);
  return r;
}

namespace {

void passThroughScratch(const std::filesystem::path& scratch, std::span<const std::uint8_t> bytes) {
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    // If the scratch file cannot be opened, nothing is written and nothing read; the caller's
    // result is the same either way.
    if (!out) return;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // At most kSlotSize bytes are read back into a local buffer that is then dropped.
  std::array<char, kSlotSize> back{};
  std::ifstream in(scratch, std::ios::binary);
  if (in) in.read(back.data(), static_cast<std::streamsize>(std::min(bytes.size(), back.size())));
}

}  // namespace

ItemRecord loadSlot(const CharacterImage& image, std::int32_t slot, ItemRecord& current,
                    const std::filesystem::path& scratch) {
  // takeSlotItem has already filled current before the scratch pass, so the return value does not
  // depend on the scratch file.
  passThroughScratch(scratch, takeSlotItem(image.bytes, slot, current));
  return current;
}

void storeSlot(CharacterImage& image, std::int32_t slot, const ItemRecord& current,
               const std::filesystem::path& scratch) {
  passThroughScratch(scratch, putSlotItem(image.bytes, slot, current));
}

}  // namespace kve
