// kve's start-up phases, timed inside a build of kve of the bench's own
// (startup_trace.cmake): the product carries no trace and no mark.
//
// That build compiles the start-up and the form with -finstrument-functions,
// so that every function of theirs calls the two functions below on its way
// in and out, and links this file. The bench names the moments it wants in
// bench/startup_phases.txt (a function's entry or exit) and hands them over,
// as addresses in the program, in the file that KVE_TRACE_PHASES names. Each
// moment is noted in memory with the milliseconds since the process was
// created, the first time it happens, and the notes are written to the file
// that KVE_TRACE_STARTUP names when the program ends. Besides, a hook on the
// messages the thread takes from its queue notes when the form's first paint
// begins and ends; it removes itself right after. Without both variables
// nothing is noted, hooked or written.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#define KVE_NOT_TRACED __attribute__((no_instrument_function))

namespace {

struct Moment {
  std::uintptr_t address;  // of the function in the running program
  bool entry;              // its entry, or else its exit
  std::string phase;
  bool seen = false;
};

struct Note {
  const char* phase;
  double ms;
};

struct Trace {
  std::wstring file;
  ULONGLONG created = 0;  // 100 ns units
  std::vector<Moment> moments;
  std::vector<Note> notes;
  HHOOK retrieved = nullptr;
  bool painting = false;
};

Trace* gTrace = nullptr;

KVE_NOT_TRACED ULONGLONG asNumber(FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

KVE_NOT_TRACED void note(const char* phase) {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  gTrace->notes.push_back({phase, static_cast<double>(asNumber(now) - gTrace->created) / 10000.0});
}

KVE_NOT_TRACED void passing(void* function, bool entry) {
  if (!gTrace) return;
  const auto address = reinterpret_cast<std::uintptr_t>(function);
  for (Moment& m : gTrace->moments) {
    if (m.seen || m.address != address || m.entry != entry) continue;
    // A phase ends once, also when it names two copies of a function (a
    // constructor's).
    for (Moment& same : gTrace->moments)
      if (same.phase == m.phase) same.seen = true;
    note(m.phase.c_str());
    return;
  }
}

// Every hooked message costs the platform extra work, so the hook only
// watches for the first paint and then goes.
KVE_NOT_TRACED LRESULT CALLBACK onRetrieved(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code != HC_ACTION || !gTrace || wParam != PM_REMOVE || !gTrace->retrieved) return next;
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if (gTrace->painting) {
    // The message after the first paint: the paint has been handled.
    note("first paint done");
    UnhookWindowsHookEx(gTrace->retrieved);
    gTrace->retrieved = nullptr;
  } else if (m->message == WM_PAINT) {
    gTrace->painting = true;
    note("first WM_PAINT");
  }
  return next;
}

KVE_NOT_TRACED std::wstring variable(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
  return n == 0 || n >= MAX_PATH ? std::wstring() : std::wstring(value, n);
}

// The moments: one a line, "<address in the program, hexadecimal> entry|exit
// <phase>", the address counted from the program's start in memory.
KVE_NOT_TRACED std::vector<Moment> readMoments(const std::wstring& file) {
  std::vector<Moment> moments;
  FILE* f = _wfopen(file.c_str(), L"r");
  if (!f) return moments;
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long offset = 0;
    char at[16] = {};
    int used = 0;
    if (std::sscanf(line, "%llx %15s %n", &offset, at, &used) < 2) continue;
    std::string phase(line + used);
    while (!phase.empty() && (phase.back() == '\n' || phase.back() == '\r')) phase.pop_back();
    moments.push_back({base + static_cast<std::uintptr_t>(offset), std::string(at) == "entry", phase});
  }
  std::fclose(f);
  return moments;
}

struct Tracing {
  KVE_NOT_TRACED Tracing() {
    trace.file = variable(L"KVE_TRACE_STARTUP");
    const std::wstring phases = variable(L"KVE_TRACE_PHASES");
    if (trace.file.empty() || phases.empty()) return;
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    trace.created = asNumber(created);
    trace.moments = readMoments(phases);
    trace.notes.reserve(trace.moments.size() + 2);
    gTrace = &trace;
    trace.retrieved = SetWindowsHookExW(WH_GETMESSAGE, onRetrieved, nullptr, GetCurrentThreadId());
  }
  // Written when the program ends.
  KVE_NOT_TRACED ~Tracing() {
    if (!gTrace) return;
    if (trace.retrieved) UnhookWindowsHookEx(trace.retrieved);
    gTrace = nullptr;
    FILE* f = _wfopen(trace.file.c_str(), L"w");
    if (!f) return;
    double previous = 0;
    for (const Note& n : trace.notes) {
      std::fprintf(f, "%9.1f ms %+8.1f ms  %s\n", n.ms, n.ms - previous, n.phase);
      previous = n.ms;
    }
    std::fclose(f);
  }
  Trace trace;
} gTracing;

}  // namespace

extern "C" {
KVE_NOT_TRACED void __cyg_profile_func_enter(void* function, void*) { passing(function, true); }
KVE_NOT_TRACED void __cyg_profile_func_exit(void* function, void*) { passing(function, false); }
}
