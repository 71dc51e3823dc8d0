// Runs one kvetool command over a parsed command line.
#pragma once

#include "args.h"

namespace kvetool {

// Does what `args` asks; returns the exit code. Failures of the command line
// as a whole throw Failure; a failure of one of several files is reported on
// stderr and the others go on.
int runCommand(const Args& args);

}  // namespace kvetool
