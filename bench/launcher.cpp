// The bench's launcher: runs under Wine beside the programs it measures, in
// the same wineserver, and times them from the outside with the performance
// counter.
//
//   kvebench KVE_EXE BASELINE_EXE FORM_TEMPLATE_EXE WORK_FOLDER RUNS [MEASURES]
//
// MEASURES is a comma-separated choice of start, slot, open and phases (all
// when not given).
// Start to ready is from CreateProcess until the program's main window is
// visible and answers a sent message. Commands are sent to the running form as
// the menu sends them, and timed until the form has handled them. Every
// measure alternates with its reference run by run. Results are printed as
//   ROW|what|kve|reference|unit|ratio|goal
// lines (medians; the ratio is the median of the runs' own ratios), for the
// bench script to put into its table; progress and failures go to stderr.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resource.h"

namespace {

constexpr const wchar_t* kFormTitle = L"Orv's Quorvale Item Editor";
constexpr const wchar_t* kBaselineTitle = L"kve bench baseline";
constexpr DWORD kPatienceMs = 30000;

// The file layouts the fixtures need (as the editor reads them).
constexpr std::size_t kRecordSize = 368;
constexpr std::size_t kSlotSize = 372;
constexpr std::size_t kCharacterSize = 21244;
constexpr char kCharacterMagic[] = "QUORVALE CHAR FILE\r\n1\x1a";
constexpr char kKveHeader[] = "QUORVALE ITEM FILE";
constexpr std::size_t kKveHeaderLength = 28;
constexpr std::size_t kUnidentifiedNameOffset = 61;
constexpr std::size_t kIdentifiedNameOffset = 125;
constexpr std::size_t slotOffset(int slot) { return slot < 47 ? 738 + kSlotSize * slot : 782 + kSlotSize * slot; }

using Bytes = std::vector<std::uint8_t>;

double nowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / perMs;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "kvebench: %s\n", what.c_str());
  std::exit(1);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line of the table: medians of both sides and the median of the runs'
// own ratios.
void row(const char* what, const std::vector<double>& kve, const std::vector<double>& reference, const char* unit,
         double scale, const char* goal) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < kve.size() && i < reference.size(); ++i)
    if (reference[i] > 0) ratios.push_back(kve[i] / reference[i]);
  std::printf("ROW|%s|%.3f|%.3f|%s|%.2f|%s\n", what, median(kve) * scale, median(reference) * scale, unit,
              median(ratios), goal);
  std::fflush(stdout);
}

// ---- fixtures ----------------------------------------------------------------

// An item record whose bytes all differ from their neighbours, so that a
// Refresh changes every field from one item to the next. Its names are
// plain words: some bytes of the code page make the platform's text shaping
// fall over under Wine, which is not what this measures.
Bytes record(int seed) {
  Bytes r(kRecordSize);
  for (std::size_t i = 0; i < kRecordSize; ++i) r[i] = static_cast<std::uint8_t>((i * 7 + seed * 13) % 251 + 1);
  const std::string names[] = {"Bench blade " + std::to_string(seed), "Unknown blade " + std::to_string(seed)};
  const std::size_t offsets[] = {kIdentifiedNameOffset, kUnidentifiedNameOffset};
  for (int k = 0; k < 2; ++k) {
    std::copy(names[k].begin(), names[k].end(), r.begin() + static_cast<std::ptrdiff_t>(offsets[k]));
    r[offsets[k] + names[k].size()] = 0;
  }
  return r;
}

Bytes characterFile() {
  Bytes c(kCharacterSize);
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<std::uint8_t>(i % 239 + 1);
  std::copy(kCharacterMagic, kCharacterMagic + sizeof kCharacterMagic - 1, c.begin());
  c[sizeof kCharacterMagic - 1] = 0;
  for (int slot = 0; slot < 55; ++slot) {
    const Bytes r = record(slot + 1);
    std::copy(r.begin(), r.end(), c.begin() + static_cast<std::ptrdiff_t>(slotOffset(slot)));
  }
  return c;
}

Bytes kveFile() {
  Bytes f(kKveHeaderLength + kRecordSize + 4, 0);
  std::copy(kKveHeader, kKveHeader + sizeof kKveHeader - 1, f.begin());
  const Bytes r = record(99);
  std::copy(r.begin(), r.end(), f.begin() + kKveHeaderLength);
  return f;
}

// ---- the raw file work a command must do ------------------------------------

void writeFile(const std::wstring& path, const Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail("cannot create " + std::string(path.begin(), path.end()));
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  if (!ok || written != bytes.size()) fail("cannot write " + std::string(path.begin(), path.end()));
}

Bytes readFile(const std::wstring& path, std::size_t size) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail("cannot open " + std::string(path.begin(), path.end()));
  Bytes b(size);
  DWORD read = 0;
  ReadFile(h, b.data(), static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(h);
  b.resize(read);
  return b;
}

// ---- a program under measure ------------------------------------------------

struct Program {
  std::wstring exe;
  std::wstring title;  // the main window's title begins with it
};

struct Running {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
  double readyMs = 0;
  SIZE_T peakWorkingSet = 0;
};

struct WindowSearch {
  DWORD pid;
  const wchar_t* title;
  bool wantMenu;  // the main form has a menu; dialogs it opens have none
  HWND found;
};

BOOL CALLBACK findWindow(HWND hwnd, LPARAM lParam) {
  auto* s = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  if (lstrcmpW(cls, L"#32770") != 0) return TRUE;
  if (s->title) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    if (std::wstring(text).rfind(s->title, 0) != 0) return TRUE;
  } else if ((GetMenu(hwnd) != nullptr) != s->wantMenu) {
    return TRUE;
  }
  s->found = hwnd;
  return FALSE;
}

// Waits for a visible dialog window of the process; nullptr when it ends or
// the wait runs out.
HWND waitForWindow(const PROCESS_INFORMATION& p, const wchar_t* title, bool wantMenu = true) {
  const double until = nowMs() + kPatienceMs;
  while (nowMs() < until) {
    WindowSearch s{p.dwProcessId, title, wantMenu, nullptr};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    if (WaitForSingleObject(p.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
    Sleep(1);
  }
  return nullptr;
}

bool answers(HWND hwnd) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &result) != 0;
}

LRESULT sendCommand(HWND hwnd, int id) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, kPatienceMs, &result))
    fail("the form did not handle command " + std::to_string(id));
  return static_cast<LRESULT>(result);
}

// Starts the program and waits until it is ready: its window is visible and
// answers a sent message.
Running start(const Program& program, const std::wstring& argument, const std::wstring& folder) {
  Running r;
  std::wstring commandLine = L"\"" + program.exe + L"\"";
  if (!argument.empty()) commandLine += L" \"" + argument + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  const double t0 = nowMs();
  if (!CreateProcessW(program.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &si, &r.process))
    fail("cannot start " + std::string(program.exe.begin(), program.exe.end()));
  r.window = waitForWindow(r.process, program.title.c_str());
  if (!r.window || !answers(r.window))
    fail("no ready window from " + std::string(program.exe.begin(), program.exe.end()));
  r.readyMs = nowMs() - t0;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(r.process.hProcess, &counters, sizeof counters))
    r.peakWorkingSet = counters.PeakWorkingSetSize;
  return r;
}

void close(Running& r) {
  if (r.window) PostMessageW(r.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(r.process.hProcess, 10000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "kvebench: a program did not close; ended it\n");
    TerminateProcess(r.process.hProcess, 1);
    WaitForSingleObject(r.process.hProcess, 5000);
  }
  CloseHandle(r.process.hThread);
  CloseHandle(r.process.hProcess);
  r = Running{};
}

// ---- the measures -----------------------------------------------------------

struct Setup {
  Program kve;
  Program baseline;
  Program formTemplate;  // the form's template without kve's code
  std::wstring folder;
  std::wstring character;  // a character file whose 55 slots all hold items
  std::wstring item;       // a KVE item file
  std::wstring scratch;    // where the editor passes slot copies through
  int runs;
};

void startUp(const Setup& s) {
  // One of each first, not counted: the first start of a program in a
  // session loads what later starts find ready.
  for (const Program* p : {&s.kve, &s.baseline, &s.formTemplate}) {
    Running r = start(*p, L"", s.folder);
    close(r);
  }
  std::vector<double> kve, kveWithFile, baseline, bare, kveMemory, baselineMemory;
  for (int i = 0; i < s.runs; ++i) {
    Running a = start(s.kve, L"", s.folder);
    kve.push_back(a.readyMs);
    kveMemory.push_back(static_cast<double>(a.peakWorkingSet));
    close(a);
    Running b = start(s.baseline, L"", s.folder);
    baseline.push_back(b.readyMs);
    baselineMemory.push_back(static_cast<double>(b.peakWorkingSet));
    close(b);
    Running c = start(s.kve, s.character, s.folder);
    kveWithFile.push_back(c.readyMs);
    close(c);
    Running d = start(s.formTemplate, L"", s.folder);
    bare.push_back(d.readyMs);
    close(d);
    std::fprintf(stderr,
                 "kvebench: start %d/%d: kve %.0f ms, baseline %.0f ms, kve with a character %.0f ms, "
                 "bare form %.0f ms\n",
                 i + 1, s.runs, kve.back(), baseline.back(), kveWithFile.back(), bare.back());
  }
  row("start to ready, kve vs empty dialog", kve, baseline, "ms", 1, "<= 1.15");
  row("start to ready, kve + character file vs empty dialog", kveWithFile, baseline, "ms", 1, "");
  row("start to ready, the form's bare template vs empty dialog", bare, baseline, "ms", 1, "");
  row("peak working set, kve vs empty dialog", kveMemory, baselineMemory, "MiB", 1.0 / (1024 * 1024), "");
}

// Slot commands between two full slots, each against two scratch-file round
// trips of a stored slot (372 bytes) and a loaded item (368 bytes).
void slotCommands(const Setup& s) {
  Running r = start(s.kve, s.character, s.folder);
  const Bytes slot(kSlotSize, 0x5A), item(kRecordSize, 0xA5);
  const int commands[] = {ID_INVENTORY_1, ID_INVENTORY_2};
  for (int i = 0; i < 4; ++i) sendCommand(r.window, commands[i % 2]);
  const int n = std::max(s.runs, 40);
  std::vector<double> kve, raw;
  for (int i = 0; i < n; ++i) {
    double t0 = nowMs();
    sendCommand(r.window, commands[i % 2]);
    kve.push_back(nowMs() - t0);
    t0 = nowMs();
    writeFile(s.scratch, slot);
    readFile(s.scratch, slot.size());
    writeFile(s.scratch, item);
    readFile(s.scratch, item.size());
    raw.push_back(nowMs() - t0);
  }
  std::vector<double> refresh, message;
  for (int i = 0; i < n; ++i) {
    double t0 = nowMs();
    sendCommand(r.window, ID_FILE_REFRESH);
    refresh.push_back(nowMs() - t0);
    t0 = nowMs();
    answers(r.window);
    message.push_back(nowMs() - t0);
  }
  close(r);
  row("slot command vs 2 scratch-file round trips", kve, raw, "ms", 1, "<= 2");
  row("Refresh vs an empty sent message", refresh, message, "ms", 1, "");
}

// File > Open answered like a user does, then File > Save to the remembered
// file, against one read and one write of the item file's bytes.
void openAndSave(const Setup& s) {
  Running r = start(s.kve, s.item, s.folder);
  const Bytes file = readFile(s.item, 4096);
  const int n = std::max(s.runs, 12);
  std::vector<double> openSave, raw, dialogShown;
  for (int i = 0; i < n + 2; ++i) {
    double t0 = nowMs();
    PostMessageW(r.window, WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
    HWND dialog = waitForWindow(r.process, nullptr, false);
    if (!dialog) fail("the Open dialog did not appear");
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) fail("the Open dialog has no file name field");
    answers(dialog);
    const double shown = nowMs() - t0;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.item.c_str()), SMTO_NORMAL, kPatienceMs,
                        &result);
    // The clock runs from the press of OK: what the user waits for after
    // choosing the file.
    t0 = nowMs();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    const double until = t0 + kPatienceMs;
    while (IsWindow(dialog) && nowMs() < until) Sleep(1);
    if (IsWindow(dialog)) fail("the Open dialog did not close");
    answers(r.window);
    sendCommand(r.window, ID_FILE_SAVE);
    const double took = nowMs() - t0;
    t0 = nowMs();
    const Bytes bytes = readFile(s.item, file.size());
    writeFile(s.item, bytes);
    const double rawTook = nowMs() - t0;
    if (i < 2) continue;  // the first dialogs load what later ones find ready
    openSave.push_back(took);
    raw.push_back(rawTook);
    dialogShown.push_back(shown);
  }
  close(r);
  if (readFile(s.item, 4096) != file) fail("Open + Save changed the item file");
  row("Open (from OK) + Save vs 1 read + 1 write", openSave, raw, "ms", 1, "<= 2");
  std::printf("INFO|  (the Open dialog itself takes %.0f ms to appear; not counted above)\n", median(dialogShown));
}

// kve's own start-up phases (KVE_TRACE_STARTUP), medians over the runs: where
// the time between process creation and a ready form goes.
void phases(const Setup& s) {
  std::vector<std::string> names;
  std::vector<std::vector<double>> at, step;
  std::vector<double> ready;
  for (int i = 0; i < s.runs; ++i) {
    const std::wstring file = s.folder + L"\\startup-trace-" + std::to_wstring(i) + L".txt";
    DeleteFileW(file.c_str());
    SetEnvironmentVariableW(L"KVE_TRACE_STARTUP", file.c_str());
    Running r = start(s.kve, L"", s.folder);
    SetEnvironmentVariableW(L"KVE_TRACE_STARTUP", nullptr);
    ready.push_back(r.readyMs);
    close(r);
    FILE* f = _wfopen(file.c_str(), L"r");
    if (!f) fail("kve wrote no start-up trace");
    char line[512];
    for (std::size_t k = 0; std::fgets(line, sizeof line, f); ++k) {
      double ms = 0, delta = 0;
      int used = 0;
      if (std::sscanf(line, "%lf ms %lf ms %n", &ms, &delta, &used) < 2) continue;
      std::string name(line + used);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      if (k >= names.size()) {
        names.push_back(name);
        at.emplace_back();
        step.emplace_back();
      }
      at[k].push_back(ms);
      step[k].push_back(delta);
    }
    std::fclose(f);
  }
  std::printf("INFO|kve's start-up phases, ms since process creation (and since the phase before), medians of %d runs:\n",
              s.runs);
  for (std::size_t k = 0; k < names.size(); ++k)
    std::printf("INFO|  %8.1f  %+8.1f  %s\n", median(at[k]), median(step[k]), names[k].c_str());
  std::printf("INFO|  ready as the launcher saw it (from before CreateProcess): %.1f ms\n", median(ready));
}

std::wstring widen(const char* s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7)
    fail("usage: kvebench KVE_EXE BASELINE_EXE FORM_TEMPLATE_EXE WORK_FOLDER RUNS [MEASURES]");
  const std::string measures = argc == 7 ? "," + std::string(argv[6]) + "," : ",start,slot,open,phases,";
  auto wanted = [&](const char* m) { return measures.find("," + std::string(m) + ",") != std::string::npos; };
  Setup s;
  s.kve = {widen(argv[1]), kFormTitle};
  s.baseline = {widen(argv[2]), kBaselineTitle};
  s.formTemplate = {widen(argv[3]), kFormTitle};
  s.folder = widen(argv[4]);
  s.runs = std::max(8, std::atoi(argv[5]));
  s.character = s.folder + L"\\hero.KVC";
  s.item = s.folder + L"\\sword.KVE";
  s.scratch = L"C:\\Temp.ORV";
  CreateDirectoryW(s.folder.c_str(), nullptr);
  writeFile(s.character, characterFile());
  writeFile(s.item, kveFile());

  if (wanted("start")) startUp(s);
  if (wanted("slot")) slotCommands(s);
  if (wanted("open")) openAndSave(s);
  if (wanted("phases")) phases(s);
  return 0;
}
