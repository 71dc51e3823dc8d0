// What ends a kvetool command: its exit code, one code per meaning, and the
// failure the user caused, with the one line that says why.
#pragma once

#include <string>
#include <string_view>

namespace kvetool {

// What the tool's exit code says.
enum ExitCode : int {
  kExitOk = 0,
  kExitFound = 1,       // diff: the two items differ; check: something was found (an answer, not a failure)
  kExitRead = 2,        // an input file could not be read
  kExitWrite = 3,       // the output could not be written; the old file is whole
  kExitUsage = 4,       // the command line asks for something impossible, or a change the character refuses
  kExitUnexpected = 5,  // not enough memory, or a failure kvetool did not foresee
};

// The worse of two codes: with several files the worst failure counts, 5
// over 3 over 2 over 4; any failure over 1, what diff or check found.
int worse(int a, int b);

// The exit codes, once, in kvetool --help; each command's help names them
// in one line.
inline constexpr std::string_view kExitCodesHelp =
    "Exit codes:\n"
    "  0  success (diff: the two items are the same; check: nothing was found)\n"
    "  1  diff: the two items differ; check: something was found\n"
    "  2  an input file could not be read: missing, unreadable, a folder (ls and\n"
    "     check take folders, and say so of one they cannot read), too short, too\n"
    "     much after the record to write it back, or not the JSON that show --json\n"
    "     writes\n"
    "  3  the output could not be written: a folder, a missing folder, a read-only\n"
    "     file, no space or quota left, an I/O error (any existing file is left as\n"
    "     it was; if the new file is in place but could not be flushed to the\n"
    "     disk, the message says so)\n"
    "  4  bad command line: unknown command or option, missing argument, unknown\n"
    "     file extension, unknown field, bad value, slot out of range; a change the\n"
    "     character does not allow: move onto a filled slot, move or copy from an\n"
    "     empty one\n"
    "  5  not enough memory, or a failure kvetool did not foresee\n"
    "On any failure one line on stderr names the file and the reason, with the\n"
    "system's own words where it gave one. With several files each is done\n"
    "wholly or not at all, a summary line follows the failures, and the worst\n"
    "failure gives the code (5 over 3 over 2 over 4).";
inline constexpr std::string_view kExitCodesLine =
    "Exit codes: 0 success, 2 unreadable input, 3 output not written, 4 bad\n"
    "command line (see kvetool --help).";
inline constexpr std::string_view kDiffExitCodesLine =
    "Exit codes: 0 the same, 1 they differ, 2 an unreadable input, 4 a bad\n"
    "command line (see kvetool --help).";
inline constexpr std::string_view kCheckExitCodesLine =
    "Exit codes: 0 nothing found, 1 something found, 2 an unreadable input,\n"
    "3 output not written, 4 a bad command line (see kvetool --help).";

// A failure the user caused: one line for stderr and the exit code.
struct Failure {
  int code;
  std::string message;
  // The file's new content is in place; only its folder could not be flushed
  // to the disk. A summary counts such files apart from those that failed.
  bool inPlace = false;
};
[[noreturn]] void fail(int code, std::string message);

// "FILE: reason", the file name made printable.
[[noreturn]] void failFile(int code, std::string_view file, std::string_view reason);

}  // namespace kvetool
