// Failures and the order of their exit codes.
#include "failure.h"

#include "text.h"

namespace kvetool {

namespace {

// How bad a code is: what diff or check found least, then the failures.
int rank(int code) {
  switch (code) {
    case kExitOk: return 0;
    case kExitFound: return 1;
    case kExitUsage: return 2;
    case kExitRead: return 3;
    case kExitWrite: return 4;
    default: return 5;
  }
}

}  // namespace

int worse(int a, int b) { return rank(b) > rank(a) ? b : a; }

void fail(int code, std::string message) { throw Failure{code, std::move(message)}; }

void failFile(int code, std::string_view file, std::string_view reason) {
  fail(code, printable(file) + ": " + std::string(reason));
}

}  // namespace kvetool
