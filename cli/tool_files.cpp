// The files kvetool reads and writes: bounded reads through the model's
// parse, standard input and output, atomic writes.
#include "tool_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "files.h"
#include "text.h"

namespace kvetool {

namespace fs = std::filesystem;

// ---- reading ---------------------------------------------------------------

std::string reasonText(kve::SystemError error) { return error ? " (" + kve::describe(error) + ")" : ""; }

namespace {


// Why a file could not be read, in plain words and the system's own.
[[noreturn]] void failUnreadable(std::string_view name, kve::ReadStatus status, int error) {
  // ENOENT gets its own plain wording. Any other open or read failure carries the system's reason
  // in brackets when there is one.
  if (status == kve::ReadStatus::IsFolder) failFile(kExitRead, name, "is a folder, not a file");
  if (status == kve::ReadStatus::CannotOpen) {
    if (error == ENOENT) failFile(kExitRead, displayName(name), "no such file");
    failFile(kExitRead, displayName(name), "cannot be opened for reading" + reasonText(kve::SystemError{error}));
  }
  failFile(kExitRead, displayName(name), "could not be read to its end" + reasonText(kve::SystemError{error}));
}

// A file too short for its kind, in the sentence the editor shows below its
// message, fitted to kvetool's line: after "too short: ", its first letter in
// lower case and no full stop.
std::string tooShortReason(kve::ShortFile kind, std::uint64_t length, std::uint64_t needed) {
  std::string sentence = kve::tooShortSentence(kind, length, needed);
  // Lower-cases only the first byte and drops at most one final full stop.
  sentence.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence.front())));
  if (sentence.back() == '.') sentence.pop_back();
  return "too short: " + sentence;
}

// Fails with kExitRead saying why a read of a `kind` of file did not succeed.
void failIfUnread(std::string_view name, kve::ShortFile kind, const kve::ReadResult& r) {
  if (r.ok()) return;
  // Any status but TooShort goes to failUnreadable; only TooShort gets the length-based reason.
  if (r.status != kve::ReadStatus::TooShort) failUnreadable(name, r.status, r.error);
  failFile(kExitRead, displayName(name), tooShortReason(kind, r.bytesRead, r.bytesNeeded));
}

}  // namespace

// Standard input is read once per run, whoever asks first.
kve::FirstBytes Files::readFirstBytes(std::string_view name, std::size_t limit) {
  // Any name but standard input is opened as a path, with the same byte limit.
  if (!isStdio(name)) return kve::readFirstBytes(fs::path(std::string(name)), limit);
  // A second read would find standard input already consumed, so it fails instead.
  if (stdinTaken_) failFile(kExitRead, name, "standard input was already read");
  stdinTaken_ = true;
  return kve::readStandardInput(limit);
}

ItemFile Files::readItem(std::string_view name, kve::ItemFileFormat format, std::size_t keepAfter) {
  ItemFile file;
  failIfUnread(name, kve::ShortFile::Item,
               kve::parseItemFile(format, readFirstBytes(name, kve::itemReadLimit(format, keepAfter)), keepAfter, file));
  return file;
}

namespace {

[[noreturn]] void failNotKept(std::string_view name, const kve::Remainder& after, std::string_view what) {
  // With the size unknown, the text says "more than size - 1", meaning at least size bytes: a size
  // of 65537 reads "more than 65536".
  const std::string count = after.sizeKnown ? std::to_string(after.size) : "more than " + std::to_string(after.size - 1);
  failFile(kExitRead, displayName(name),
           count + " bytes follow " + std::string(what) + "; kvetool keeps at most " +
               std::to_string(kKeepAfterLimit) + " to write back");
}

}  // namespace

std::vector<std::uint8_t> itemBytes(std::string_view name, const ItemFile& file) {
  // Writing back without every following byte would cut the file short, so this fails before any
  // bytes are built.
  if (!file.after.allKept()) failNotKept(name, file.after, "the record");
  std::vector<std::uint8_t> out;
  out.reserve(file.header.size() + kve::kItemRecordSize + file.after.kept.size());
  // The output is the header, then the current record, then the kept trailing bytes, in that
  // order.
  out.insert(out.end(), file.header.begin(), file.header.end());
  out.insert(out.end(), file.record.bytes().begin(), file.record.bytes().end());
  out.insert(out.end(), file.after.kept.begin(), file.after.kept.end());
  return out;
}

kve::ItemRecord CharacterFile::slotItem(int slot) const {
  // The record is returned by value, so changing it alters the image only through setSlotItem.
  kve::ItemRecord item;
  kve::takeSlotItem(contents.image, slot, item);
  return item;
}

std::uint32_t CharacterFile::slotTrailer(int slot) const { return kve::slotTrailer(contents.image, slot); }

bool CharacterFile::slotItemIsEmpty(int slot) const { return kve::slotItemIsEmpty(contents.image, slot); }

void CharacterFile::setSlotItem(int slot, const kve::ItemRecord& item) {
  kve::putSlotItem(contents.image, slot, item);
}

bool CharacterFile::hasMagic() const { return kve::hasCharacterMagic(contents.image); }

CharacterFile Files::readCharacter(std::string_view name, const FileFormat& format, std::size_t keepAfter) {
  // The extension comes from the format; contents are filled by the parse below.
  CharacterFile file{format.extension, {}};
  failIfUnread(name, kve::ShortFile::Character,
               kve::parseCharacterFile(readFirstBytes(name, kve::characterReadLimit(keepAfter)), keepAfter,
                                       file.contents));
  return file;
}

std::vector<std::uint8_t> characterBytes(std::string_view name, const CharacterFile& file) {
  if (!file.contents.after.allKept())
    failNotKept(name, file.contents.after, "the character's " + std::to_string(kve::kCharacterImageSize) + " bytes");
  // Starts from a copy of the whole image, changed slots included, then appends the kept bytes.
  std::vector<std::uint8_t> out(file.contents.image);
  out.insert(out.end(), file.contents.after.kept.begin(), file.contents.after.kept.end());
  return out;
}

std::string Files::readJsonText(std::string_view name) {
  const auto first = readFirstBytes(name, kJsonSizeLimit);
  if (first.status != kve::ReadStatus::Ok) failUnreadable(name, first.status, first.error);
  // more means bytes lie beyond the limit, so a longer file is refused rather than cut short.
  if (first.more)
    failFile(kExitRead, displayName(name),
             "is larger than the " + std::to_string(kJsonSizeLimit) + " bytes of JSON that from-json reads");
  return std::string(first.bytes.begin(), first.bytes.end());
}

// ---- writing ---------------------------------------------------------------

std::string writeFailureReason(const kve::SaveResult& r) {
  const std::string why = reasonText(r.error);
  std::string text;
  // inPlace is checked before the result: the new bytes are already the file's, and only the
  // folder's flush failed.
  if (r.inPlace)
    return "the new content is in place, but the folder could not be flushed to the disk" + why +
           ": a power cut may still undo the change";
  switch (r.result) {
    case kve::WriteResult::Ok: return "written";
    case kve::WriteResult::CannotCreate:
      // ENOENT on creation is worded as a missing folder.
      text = std::string("cannot be written") + (r.error.code == ENOENT ? ": its folder does not exist" : "") + why;
      break;
    case kve::WriteResult::WriteFailed: text = "could not be written" + why; break;
    case kve::WriteResult::PermissionsFailed:
      text = "the new file could not be given the old one's permissions or owner" + why;
      break;
  }
  // A temporary file left behind is named so it can be removed; the target itself is unchanged.
  if (!r.leftTemp.empty())
    return text + "; the file is as it was, but a temporary file was left at " + printable(r.leftTemp.string());
  return text + "; nothing was changed";
}

void refuseFolderOutput(std::string_view name) {
  std::error_code ec;
  // The error_code form keeps is_directory from throwing; a path whose status cannot be read
  // counts as not a folder.
  if (!isStdio(name) && fs::is_directory(fs::path(std::string(name)), ec))
    failFile(kExitWrite, name, "is a folder: give the name of a file to write");
}

std::string standardOutputFailure(int error) {
  return "standard output could not be written" + reasonText(kve::SystemError{error});
}

namespace {

// A named pipe is written only while a program reads it: the save refuses
// one that nobody reads (ENXIO) instead of waiting, as a read takes a pipe
// that nobody writes as empty.
void refuseUnreadPipe(std::string_view name, const kve::SaveResult& r) {
  std::error_code ec;
  // ENXIO alone does not decide it: the path must also be a FIFO, checked without throwing.
  if (r.error.code == ENXIO && fs::is_fifo(fs::status(fs::path(std::string(name)), ec)))
    failFile(kExitWrite, name,
             "is a named pipe that no program reads (kvetool writes into a pipe only while it is read, and does "
             "not wait for a reader); nothing was written");
}

// The failure of one file's save: in place but not durable, or nothing changed.
[[noreturn]] void failSave(std::string_view name, const kve::SaveResult& r) {
  // The two specific causes are tried first, each failing with its own message. The general reason
  // comes last and carries inPlace, so the catcher knows whether the file changed.
  refuseFolderOutput(name);
  refuseUnreadPipe(name, r);
  throw Failure{kExitWrite, printable(name) + ": " + writeFailureReason(r), r.inPlace};
}

}  // namespace

void Files::openBatch() {
  // A second call keeps the batch that is already open, with its staged writes.
  if (!batch_) batch_.emplace();
}

std::vector<Failure> Files::commitBatch() {
  std::vector<Failure> failures;
  // Cleared before anything else, so leftBehind() reports only the latest commit, even one with no
  // batch.
  leftBehind_.clear();
  if (!batch_) return failures;
  const auto results = batch_->saves.commit();
  // names[i] is taken as the file of results[i]. write adds a name only after its stage succeeded,
  // in staging order.
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].ok()) continue;
    try {
      // failSave never returns. Catching each Failure lets every failed file be reported, not only
      // the first.
      failSave(batch_->names[i], results[i]);
    } catch (const Failure& f) {
      failures.push_back(f);
    }
  }
  for (const auto& left : batch_->saves.leftFolders())
    leftBehind_.push_back(printable(left.path.string()) + ": the staging folder of these saves could not be removed" +
                          reasonText(left.error) + "; it stays, and may be deleted");
  // Ending the batch sends later writes back to one atomic save each.
  batch_.reset();
  return failures;
}

void Files::write(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (isStdio(name)) {
    // Standard output goes through print, so a failed stream is remembered for later writes.
    print(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return;
  }
  // Keeps the old content before the save replaces it.
  keepReplaced(name, bytes);
  const std::span<const std::uint8_t> parts[] = {bytes};
  const fs::path path(name);
  // Inside a batch the bytes are only staged and become final at commitBatch; otherwise the save
  // is complete once this returns.
  const auto r = batch_ ? batch_->saves.stage(path, parts) : kve::writeFileAtomically(path, parts);
  if (r.ok()) {
    if (batch_) batch_->names.emplace_back(name);
    return;
  }
  // A failed stage adds no name to the batch and ends the call at once.
  failSave(name, r);
}

void Files::print(std::string_view text) {
  // Each text is flushed as it is written, so a failure shows at once, and errno is read straight
  // after the failing call. Once stdoutError_ is set nothing more is written, and every call fails
  // with that first error.
  if (!stdoutError_ && (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0))
    stdoutError_ = errno;
  if (stdoutError_) fail(kExitWrite, standardOutputFailure(stdoutError_));
}

}  // namespace kvetool
