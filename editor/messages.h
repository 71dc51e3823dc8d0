// The texts of the messages the editor shows.
#pragma once

namespace kve::messages {

inline constexpr const char* kErrorOpening = "Error Opening %s!";
inline constexpr const char* kUnableToRead = "Unable to read from file %s!";
inline constexpr const char* kUnableToWrite = "Unable to write to file %s!";
// Below a failed save whose target's old file is gone: where the new content is.
inline constexpr const char* kNewContentKeptAt = "The old file is gone; the new content is kept in ";
// Below a failed save whose temporary file the system would not remove.
// After a save that worked, when what it replaced could not be kept as a version.
inline constexpr const char* kNoVersionKept = "%s was saved, but no version of what it held before was kept.";
inline constexpr const char* kTemporaryFileLeftAt = "The file is as it was, but a temporary file was left at ";
// Below a read that found a file too short for its kind: tooShortSentence()
// of the model, which kvetool gives too.
inline constexpr const char* kUnknownItemType = "Unknown item file type: %s";
inline constexpr const char* kOnlyKveOrItm = "Item files can only be saved as .KVE or .ITM: %s";
inline constexpr const char* kCouldNotOpen = "Could not open file %s!";
inline constexpr const char* kCouldNotRead = "Could not read from file %s!";
inline constexpr const char* kInvalidFormat = "Invalid File Format!";
// The question before unsaved work would be dropped, around the document's name.
inline constexpr const char* kSaveChangesBefore = "Save changes to ";
inline constexpr const char* kSaveChangesAfter = "?";
// A document that has no file yet.
inline constexpr const char* kUntitled = "Untitled";
// Before a save over a file another program changed since kve read or wrote it.
inline constexpr const char* kChangedOnDisk = " was changed by another program since kve read it. Replace it?";

}  // namespace kve::messages
