/*
 * Notes start-up phases with their time since the process was created, but only when begin finds a
 * file name in KVE_TRACE_STARTUP; finish writes them to that file. All state sits in one static
 * Trace reached through gTrace. gTrace stays null while tracing is off, so mark and the hook do
 * nothing then. begin installs a WH_GETMESSAGE hook on the calling thread. The hook notes the
 * first WM_PAINT taken from the queue, and at the next message taken it notes the paint done and
 * removes itself.
 */
#include "startup_trace.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kve::startup_trace {
namespace {

struct Note {
  const char* phase;
  double ms;
};

struct Trace {
  std::wstring file;
  ULONGLONG created = 0;  // 100 ns units
  std::vector<Note> notes;
  HHOOK retrieved = nullptr;
  bool painting = false;
};

Trace* gTrace = nullptr;

ULONGLONG asNumber(FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

double sinceCreation() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  // FILETIME ticks are 100 ns, so 10000 of them make a millisecond: 15,000,000 ticks since
  // creation give 1500.0 ms.
  return static_cast<double>(asNumber(now) - gTrace->created) / 10000.0;
}

// Every hooked message costs the platform extra work, so the hook only
// watches for the first paint and then goes.
LRESULT CALLBACK onRetrieved(int code, WPARAM wParam, LPARAM lParam) {
  // The chain is called first and its result returned on every path, so the hook leaves what the
  // thread receives as it was.
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  // PM_REMOVE passes over peeks that leave a message queued, so only messages actually taken
  // count; a null retrieved means the hook is already removed.
  if (code != HC_ACTION || !gTrace || wParam != PM_REMOVE || !gTrace->retrieved) return next;
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if (gTrace->painting) {
    // The message after the first paint: the paint has been handled.
    mark("first paint done");
    UnhookWindowsHookEx(gTrace->retrieved);
    gTrace->retrieved = nullptr;
  } else if (m->message == WM_PAINT) {
    gTrace->painting = true;
    mark("first WM_PAINT");
  }
  return next;
}

}  // namespace

void begin() {
  wchar_t file[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"KVE_TRACE_STARTUP", file, MAX_PATH);
  // 0 means the variable is unset; a result of MAX_PATH or more means the name did not fit the
  // buffer.
  if (n == 0 || n >= MAX_PATH) return;
  // Static so the trace outlives begin and stays valid until finish.
  static Trace trace;
  trace.file = file;
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  trace.created = asNumber(created);
  trace.notes.reserve(32);
  gTrace = &trace;
  mark("WinMain");
  trace.retrieved = SetWindowsHookExW(WH_GETMESSAGE, onRetrieved, nullptr, GetCurrentThreadId());
}

void mark(const char* phase) {
  if (gTrace) gTrace->notes.push_back({phase, sinceCreation()});
}

void finish() {
  if (!gTrace) return;
  if (gTrace->retrieved) UnhookWindowsHookEx(gTrace->retrieved);
  if (FILE* f = _wfopen(gTrace->file.c_str(), L"w")) {
    double previous = 0;
    for (const auto& n : gTrace->notes) {
      // Each line gives the time since creation and, signed, the time since the previous note.
      std::fprintf(f, "%9.1f ms %+8.1f ms  %s\n", n.ms, n.ms - previous, n.phase);
      previous = n.ms;
    }
    std::fclose(f);
  }
  // Marks made after this are dropped.
  gTrace = nullptr;
}

}  // namespace kve::startup_trace
