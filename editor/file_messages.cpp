#include "file_messages.h"

#include <string>

#include "bounded_read.h"
#include "message.h"
#include "messages.h"
#include "text.h"

namespace kve {

namespace {

// The system's own words for its error number; empty for none.
std::wstring reasonOf(SystemError error) { return ui::wideFromUtf8(describe(error)); }

// "The file is 50 bytes long; ... holds at least 396."
std::wstring tooShort(ShortFile kind, std::uint64_t have, std::uint64_t need) {
  return ui::wideFromAnsi(tooShortSentence(kind, have, need));
}

}  // namespace

void showFileError(const char* text, const std::filesystem::path& path, int systemError) {
  ui::showMessage(MB_ICONHAND, text, path, reasonOf(SystemError{systemError}));
}

bool reportSave(const SaveResult& r, const std::filesystem::path& path) {
  if (r.ok()) return true;
  std::wstring more = reasonOf(r.error);
  auto addLine = [&more](const char* text, const std::filesystem::path& where) {
    if (where.empty()) return;
    if (!more.empty()) more += L"\n";
    more += ui::wideFromAnsi(text) + where.wstring();
  };
  addLine(messages::kNewContentKeptAt, r.keptAt);
  addLine(messages::kTemporaryFileLeftAt, r.leftTemp);
  const bool couldNotCreate = r.result == WriteResult::CannotCreate;
  ui::showMessage(MB_ICONHAND, couldNotCreate ? messages::kErrorOpening : messages::kUnableToWrite, path, more);
  return false;
}

bool reportRead(const ReadResult& r, ShortFile kind, const std::filesystem::path& path, const ReadTexts& texts) {
  if (r.ok()) return true;
  if (!r.opened()) {
    showFileError(texts.cannotOpen, path, r.error);
  } else if (r.status == ReadStatus::TooShort) {
    // A file that is whole but short says how short, as a failed read says why.
    ui::showMessage(MB_ICONHAND, texts.cannotRead, path, tooShort(kind, r.bytesRead, r.bytesNeeded));
  } else {
    showFileError(texts.cannotRead, path, r.error);
  }
  return false;
}

}  // namespace kve
