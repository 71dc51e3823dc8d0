// Bounded reads of whole files: what a format holds and at most a stated
// number of bytes after it. What follows beyond that is counted when the
// file's size is known, never carried. Every reader of kve and kvetool
// reads a file, and kvetool standard input, through here, so that a failure
// carries the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>

#include "bounded_read.h"

namespace kve {

// The first bytes of the file `path` names, never more than `limit`. A folder
// is IsFolder; a file that cannot be opened is CannotOpen and one whose read
// fails part way ReadFailed, each with the system's error number.
FirstBytes readFirstBytes(const std::filesystem::path& path, std::size_t limit);

#ifndef _WIN32
// The first bytes of standard input in the same way, read by the same loop
// (POSIX, for kvetool). Its size is never known: beyond `limit` it says only
// that more follows.
FirstBytes readStandardInput(std::size_t limit);
#endif

}  // namespace kve
