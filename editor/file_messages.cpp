#include "file_messages.h"

#include <string>

#include "bounded_read.h"
#include "message.h"
#include "resource.h"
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

void showFileError(UINT textId, const std::filesystem::path& path, int systemError) {
  ui::showMessage(MB_ICONHAND, textId, path, reasonOf(SystemError{systemError}));
}

bool reportSave(const SaveResult& r, const std::filesystem::path& path) {
  if (r.ok()) return true;
  std::wstring more = reasonOf(r.error);
  auto addLine = [&more](UINT textId, const std::filesystem::path& where) {
    if (where.empty()) return;
    if (!more.empty()) more += L"\n";
    more += ui::loadText(textId) + where.wstring();
  };
  addLine(IDS_NEW_CONTENT_KEPT_AT, r.keptAt);
  addLine(IDS_TEMPORARY_FILE_LEFT_AT, r.leftTemp);
  const bool couldNotCreate = r.result == WriteResult::CannotCreate;
  ui::showMessage(MB_ICONHAND, couldNotCreate ? IDS_ERROR_OPENING : IDS_UNABLE_TO_WRITE, path, more);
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
