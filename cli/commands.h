// Runs one kvetool command over a parsed command line.
#pragma once

#include <string_view>

#include "args.h"

namespace kvetool {

// Does what `args` asks; returns the exit code. Failures of the command line
// as a whole throw Failure; a failure of one of several files is reported on
// stderr and the others go on.
int runCommand(const Args& args);

// The exit code of a failure with `code` in `command`: diff keeps 1 for
// "the items differ", so its bad command lines exit with 2.
int exitCode(std::string_view command, int code);

}  // namespace kvetool
