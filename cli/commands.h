// Runs one kvetool command over a parsed command line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "args.h"
#include "tool_files.h"

namespace kvetool {

// The commands, each named by its row of the command table.
namespace command {
int show(const Args& args, Files& files);
int convert(const Args& args, Files& files);
int extract(const Args& args, Files& files);
int insert(const Args& args, Files& files);
int moveItem(const Args& args, Files& files);
int swapItems(const Args& args, Files& files);
int copyItem(const Args& args, Files& files);
int clearSlot(const Args& args, Files& files);
int set(const Args& args, Files& files);
int fromJson(const Args& args, Files& files);
int lists(const Args& args, Files& files);
int ls(const Args& args, Files& files);
int diff(const Args& args, Files& files);
int check(const Args& args, Files& files);  // cli/check.cpp
int versions(const Args& args, Files& files);  // cli/versions.cpp
}  // namespace command

// Adds to `names` the item and character files of `folder` (by extension, in
// any letter case, sorted by name) and, with `recursive`, those of its
// subfolders, each where its name falls; the exit code: kExitRead, said on
// stderr, for a folder that cannot be read.
int addFolderFiles(const std::string& folder, bool recursive, std::vector<std::string>& names);

// Fails with kExitUsage when "-" (standard input) is named more than once.
void refuseTwoStdin(const std::vector<std::string>& names);
// Whether a name is that of a folder ("-" is none).
bool isFolder(const std::string& name);

// Flushes what went to standard output; the code, or 3 when that failed. A
// failure that a write before has already reported is not reported again.
int finish(int code);

// The store of versions that --store names, or the one kve uses; fails with
// kExitUsage when there is none.
std::filesystem::path versionStore(const Args& args);

// Does what `args` asks; returns the exit code. Failures of the command line
// as a whole throw Failure; a failure of one of several files is reported on
// stderr and the others go on.
int runCommand(const Args& args);

// "kvetool: LINE" on standard error.
void printError(std::string_view line);

}  // namespace kvetool
