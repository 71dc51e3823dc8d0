// kvetool: looks into item and character files, converts item files, copies
// items in and out of character slots and sets fields, with the same model
// code as the editor.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "failure.h"
#include "tool_files.h"

namespace {

int run(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  std::string version;
  const auto args = kvetool::parseArgs(words, version);
  if (!version.empty() || args.help) {
    const auto text = !version.empty() ? version + "\n"
                      : args.command  ? kvetool::commandHelp(*args.command)
                                      : kvetool::topHelp();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      kvetool::fail(kvetool::kExitWrite, kvetool::standardOutputFailure(errno));
    return kvetool::kExitOk;
  }
  return kvetool::runCommand(args);
}

}  // namespace

using kvetool::printError;

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const kvetool::Failure& f) {
    printError(f.message);
    return f.code;
  } catch (const std::bad_alloc&) {
    printError("not enough memory");
  } catch (...) {
    printError("an unexpected failure stopped it; nothing was written");
  }
  return kvetool::kExitUnexpected;
}
