// What the editor says when a file cannot be read or written: the message's
// own text, then on a line of its own the system's reason, where the system
// gave one, so that a full disk, refused rights and a failing disk read
// differently.
#pragma once

#include <windows.h>

#include <filesystem>

#include "files.h"

namespace kve {

// Shows `text` (one %s for the path) with the stop icon and, below it, the
// system's words for `systemError` (nothing for 0).
void showFileError(UINT textId, const std::filesystem::path& path, int systemError);

// The texts a reading command shows.
struct ReadTexts {
  UINT cannotOpen;  // the file could not be opened (a text of the string table)
  UINT cannotRead;  // it could not be read whole
};

// Reports a failed save and returns false; returns true after a save that
// worked. A save that left the new content under another name says where.
bool reportSave(const SaveResult& r, const std::filesystem::path& path);

// Reports a failed read of an item or character file (`kind`) with `texts`
// and returns false; true when the file was read. A short file keeps its own
// message, with no reason.
bool reportRead(const ReadResult& r, ShortFile kind, const std::filesystem::path& path, const ReadTexts& texts);

}  // namespace kve
