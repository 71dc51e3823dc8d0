// The bench's launcher: runs under Wine beside the programs it measures, in
// the same wineserver, and times them from the outside with the performance
// counter.
//
//   kvebench --kve KVE_EXE --programs FOLDER --work FOLDER --runs N
//            [--measures start,slot,open,window,drag,phases] [--baseline EXE]
//            [--other-kve EXE] [--traced-kve EXE --traced-phases FILE]
//
// Start to ready is from CreateProcess until the program's main window is
// visible and answers a sent message. Commands are sent to the running form as
// the menu sends them, and timed until the form has handled them. The
// character window is timed from its command until it is painted, and a drag
// in it, made with the mouse through SendInput, from the button's release
// until the form and the window are painted again. Every measure alternates
// with its reference run by run. Results are printed as
//   ROW|what|kve|reference|unit|ratio|goal
// lines (medians; the ratio is the median of the runs' own ratios), for the
// bench script to put into its table; progress and failures go to stderr.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "character.h"
#include "item_file.h"
#include "item_lists.h"
#include "item_record.h"
#include "item_tools_data.h"
#include "resource.h"
#include "save.h"

namespace {

constexpr const wchar_t* kFormTitle = L"Orv's Quorvale Item Editor";
constexpr const wchar_t* kBaselineTitle = L"kve bench baseline";
constexpr const wchar_t* kCharacterTitle = L"Character";  // kve's and the bare template's character window
constexpr DWORD kPatienceMs = 30000;
constexpr DWORD kSettleMs = 250;  // after a program has ended, before the next starts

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

// ---- a watch over the whole run --------------------------------------------------
//
// Every wait of the launcher's own is bounded by kPatienceMs, but a few calls
// wait inside the system: RedrawWindow sends each WM_PAINT and waits for its
// answer. Should a program stop answering there, the watch ends the run: when
// nothing has moved on for three times the patience, it ends the programs the
// launcher started, and the launcher with a failure.
std::atomic<double> gMovedOnAt{0};
std::mutex gStartedLock;
std::vector<HANDLE> gStarted;  // the processes started and not yet closed

void movedOn() { gMovedOnAt = nowMs(); }

DWORD WINAPI watchTheRun(void*) {
  for (;;) {
    Sleep(1000);
    if (nowMs() - gMovedOnAt < 3.0 * kPatienceMs) continue;
    std::fprintf(stderr, "kvebench: nothing moved on for %lu s; ended the programs and the run\n",
                 3 * kPatienceMs / 1000);
    std::lock_guard<std::mutex> hold(gStartedLock);
    for (HANDLE h : gStarted) TerminateProcess(h, 1);
    std::fflush(stdout);
    ExitProcess(1);
  }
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

// An item whose bytes all differ from their neighbours, so that a Refresh
// changes every field from one such item to the next: the most a slot
// command can have to show. Its names are plain words: some bytes of the code
// page make the platform's text shaping fall over under Wine, which is not
// what this measures.
kve::ItemRecord everyFieldItem(int seed) {
  kve::ItemRecord r;
  for (std::size_t i = 0; i < kve::kItemRecordSize; ++i)
    r.bytes()[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 13) % 251 + 1);
  r.setName(kve::Field::identifiedName, "Bench blade " + std::to_string(seed));
  r.setName(kve::Field::unidentifiedName, "Unknown blade " + std::to_string(seed));
  return r;
}

// An item as a character carries one: most fields zero, and two such rings
// differ in their names, prices, picture, prefix, suffix and two bonuses.
kve::ItemRecord ringItem(int seed) {
  using kve::Field;
  kve::ItemRecord r;
  r.setName(Field::identifiedName, "Ring of the Bench " + std::to_string(seed));
  r.setName(Field::unidentifiedName, "Ring " + std::to_string(seed));
  kve::chooseEntry(r, kve::lists::identified, 1);
  kve::chooseEntry(r, kve::lists::quality, 1);
  kve::chooseEntry(r, kve::lists::place, 5);
  kve::chooseEntry(r, kve::lists::display, 2);
  kve::chooseEntry(r, kve::lists::graphic, static_cast<std::size_t>(10 + seed));
  kve::chooseEntry(r, kve::lists::prefix, static_cast<std::size_t>(seed));
  kve::chooseEntry(r, kve::lists::suffix, static_cast<std::size_t>(seed));
  r.setSignedValue(Field::identifiedPrice, 1000 + 250 * seed);
  r.setSignedValue(Field::unidentifiedPrice, 100 + 25 * seed);
  r.setSignedValue(Field::magicBonus, seed);
  r.setSignedValue(Field::resistFire, 10 * seed);
  r.setSignedValue(Field::currentDurability, 255);
  r.setSignedValue(Field::maxDurability, 255);
  return r;
}

// Slots 7 and 8 (Inventory 1 and 2) hold items that differ in every field,
// slots 9 and 10 (Inventory 3 and 4) two rings; every other slot an item of
// its own.
Bytes characterFile() {
  kve::CharacterImage c;
  for (std::size_t i = 0; i < c.bytes.size(); ++i) c.bytes[i] = static_cast<std::uint8_t>(i % 239 + 1);
  std::copy(kve::kCharacterMagic.begin(), kve::kCharacterMagic.end(), c.bytes.begin());
  c.bytes[kve::kCharacterMagic.size()] = 0;
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    const kve::ItemRecord r = slot == 9 || slot == 10 ? ringItem(slot) : everyFieldItem(slot + 1);
    std::copy(r.bytes().begin(), r.bytes().end(), c.bytes.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot)));
  }
  return Bytes(c.bytes.begin(), c.bytes.end());
}

// The drag moves the item of Inventory 1 to Inventory 40 and back.
constexpr int kDragFrom = 7;
constexpr int kDragTo = 46;

// The picture of a slot's item in the full character: 55 different pictures,
// spread over the library, of every size it has.
std::uint32_t graphicOf(int slot) { return static_cast<std::uint32_t>(slot * 4 + 1); }

// A character whose 55 slots each hold a ring-like item with a picture of its
// own; with `empty`, that slot holds nothing.
Bytes fullCharacterFile(int empty = -1) {
  Bytes b = characterFile();
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    kve::ItemRecord r = ringItem(slot % 8 + 1);
    r.setName(kve::Field::identifiedName, "Carried ring " + std::to_string(slot + 1));
    r.setValue(kve::Field::graphic, graphicOf(slot));
    if (slot == empty) r = kve::ItemRecord{};
    std::copy(r.bytes().begin(), r.bytes().end(), b.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slot)));
  }
  return b;
}

// The picture id in kvegfx.dll of a slot's item; 0 for an empty slot.
int pictureIdOf(const Bytes& character, int slot) {
  kve::ItemRecord r;
  kve::takeSlotItem(character, slot, r);
  if (r == kve::ItemRecord{}) return 0;
  const std::uint32_t graphic = r.value(kve::Field::graphic);
  return graphic < kve::kGraphicCount ? static_cast<int>(graphic + kve::kFirstGraphicBitmapId) : 0;
}

Bytes kveFile(const kve::ItemRecord& r) {
  const auto& f = kve::formatInfo(kve::ItemFileFormat::Kve);
  Bytes b(f.headerLength + kve::kItemRecordSize + 4, 0);  // the trailer: slot 0
  std::copy(f.headerText.begin(), f.headerText.end(), b.begin());
  std::copy(r.bytes().begin(), r.bytes().end(), b.begin() + f.headerLength);
  return b;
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

// The same, and on the disk before it returns: the least a durable save does.
void writeFileFlushed(const std::wstring& path, const Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail("cannot create " + std::string(path.begin(), path.end()));
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  FlushFileBuffers(h);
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
  double cpuMs = 0;  // the processor time the process had taken when ready (its own, not the wineserver's)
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
  const bool answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &result) != 0;
  if (answered) movedOn();
  return answered;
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
  {
    std::lock_guard<std::mutex> hold(gStartedLock);
    gStarted.push_back(r.process.hProcess);
  }
  r.window = waitForWindow(r.process, program.title.c_str());
  if (!r.window || !answers(r.window))
    fail("no ready window from " + std::string(program.exe.begin(), program.exe.end()));
  r.readyMs = nowMs() - t0;
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(r.process.hProcess, &created, &exited, &kernel, &user)) {
    auto ms = [](FILETIME t) { return static_cast<double>((ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e4; };
    r.cpuMs = ms(kernel) + ms(user);
  }
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(r.process.hProcess, &counters, sizeof counters))
    r.peakWorkingSet = counters.PeakWorkingSetSize;
  return r;
}

// A question of the process's besides its main window ("Save changes to
// ...?"): a visible dialog with a Don't Save button.
struct QuestionSearch {
  DWORD pid;
  HWND main;
  HWND found;
};

BOOL CALLBACK findQuestion(HWND hwnd, LPARAM lParam) {
  auto* s = reinterpret_cast<QuestionSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || hwnd == s->main || !IsWindowVisible(hwnd) || !GetDlgItem(hwnd, IDNO)) return TRUE;
  s->found = hwnd;
  return FALSE;
}

// Closes the program as its close box does, and waits, bounded, until it has
// ended; a question before it ends is answered with Don't Save.
void close(Running& r) {
  if (r.window) PostMessageW(r.window, WM_CLOSE, 0, 0);
  const double until = nowMs() + 10000;
  while (WaitForSingleObject(r.process.hProcess, 5) == WAIT_TIMEOUT && nowMs() < until) {
    QuestionSearch q{r.process.dwProcessId, r.window, nullptr};
    EnumWindows(findQuestion, reinterpret_cast<LPARAM>(&q));
    if (!q.found) continue;
    std::fprintf(stderr, "kvebench: a program asked before closing; answered Don't Save\n");
    PostMessageW(q.found, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(q.found, IDNO)));
    Sleep(100);
  }
  if (WaitForSingleObject(r.process.hProcess, 0) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "kvebench: a program did not close; ended it\n");
    TerminateProcess(r.process.hProcess, 1);
    WaitForSingleObject(r.process.hProcess, 5000);
  }
  {
    std::lock_guard<std::mutex> hold(gStartedLock);
    gStarted.erase(std::remove(gStarted.begin(), gStarted.end(), r.process.hProcess), gStarted.end());
  }
  CloseHandle(r.process.hThread);
  CloseHandle(r.process.hProcess);
  r = Running{};
  movedOn();
}

// ---- the measures -----------------------------------------------------------

struct Setup {
  Program kve;
  Program baseline;
  Program baselineWithControls;  // the same, with the common controls loaded
  Program formTemplate;          // the form's template without kve's code
  Program otherKve;              // another build of kve to compare, if any
  Program tracedKve;             // kve built with its start-up phases traced
  std::wstring tracedPhases;     // the moments it notes (see startup_trace.cpp)
  std::wstring folder;
  std::wstring character;  // a character file whose 55 slots all hold items
  std::wstring fullCharacter;  // the same, each item with a picture of its own
  std::wstring dragCharacter;  // the same with Inventory 40 empty
  std::wstring library;        // kvegfx.dll beside kve.exe
  std::wstring cells;          // where kve's character window puts its cells, for the bare template
  std::wstring items[2];   // two KVE item files
  std::wstring scratch;    // where the editor passes slot copies through
  int runs;
};

void startUp(const Setup& s) {
  // Each run starts every program once, in this order; each is compared with
  // the empty dialog of the same run.
  struct Contender {
    const char* what;
    const Program* program;
    std::wstring argument;
    const char* goal;
    std::vector<double> ready, memory, cpu;
  };
  std::vector<Contender> contenders = {
      {"kve", &s.kve, L"", "<= 1.15", {}, {}, {}},
      {"empty dialog", &s.baseline, L"", "", {}, {}, {}},
      {"kve + character file", &s.kve, s.character, "", {}, {}, {}},
      {"empty dialog + common controls", &s.baselineWithControls, L"", "", {}, {}, {}},
      {"the form's bare template", &s.formTemplate, L"", "", {}, {}, {}},
  };
  if (!s.otherKve.exe.empty()) contenders.push_back({"the other kve", &s.otherKve, L"", "", {}, {}, {}});
  // One of each first, not counted: the first start of a program in a
  // session loads what later starts find ready.
  for (const Contender& c : contenders) {
    Running r = start(*c.program, L"", s.folder);
    close(r);
    Sleep(kSettleMs);
  }
  // The order turns by one each run, so that no program always follows the
  // same one, and each start waits until the last program's exit has settled.
  for (int i = 0; i < s.runs; ++i) {
    std::string line;
    for (std::size_t k = 0; k < contenders.size(); ++k) {
      Contender& c = contenders[(k + static_cast<std::size_t>(i)) % contenders.size()];
      Running r = start(*c.program, c.argument, s.folder);
      c.ready.push_back(r.readyMs);
      c.memory.push_back(static_cast<double>(r.peakWorkingSet));
      c.cpu.push_back(r.cpuMs);
      close(r);
      Sleep(kSettleMs);
      char part[128];
      std::snprintf(part, sizeof part, "%s%s %.0f ms", line.empty() ? "" : ", ", c.what, c.ready.back());
      line.append(part);
    }
    std::fprintf(stderr, "kvebench: start %d/%d: %s\n", i + 1, s.runs, line.c_str());
  }
  const Contender& baseline = contenders[1];
  for (const Contender& c : contenders) {
    if (&c == &baseline) continue;
    row(("start to ready, " + std::string(c.what) + " vs empty dialog").c_str(), c.ready, baseline.ready, "ms", 1,
        c.goal);
  }
  // Against the platform's floor for this very form: its template shown with
  // no code behind it.
  const Contender& kve = contenders[0];
  const Contender& bare =
      *std::find_if(contenders.begin(), contenders.end(), [&](const Contender& c) { return c.program == &s.formTemplate; });
  row("start to ready, kve vs the form's bare template", kve.ready, bare.ready, "ms", 1, "<= 1.05");
  // Less moved by other work on the machine than the time to ready.
  row("  processor time to ready, kve vs the form's bare template", kve.cpu, bare.cpu, "ms", 1, "");
  if (!s.otherKve.exe.empty()) {
    const Contender& other = contenders.back();
    row("start to ready, kve vs the other kve", kve.ready, other.ready, "ms", 1, "");
    row("  processor time to ready, kve vs the other kve", kve.cpu, other.cpu, "ms", 1, "");
  }
  row("peak working set, kve vs empty dialog", kve.memory, baseline.memory, "MiB", 1.0 / (1024 * 1024), "");
  row("peak working set, kve vs the form's bare template", kve.memory, bare.memory, "MiB", 1.0 / (1024 * 1024),
      "<= 1.10");
}

// The raw file work of a slot command: two scratch-file round trips, a
// stored slot (372 bytes) and a loaded item (368 bytes).
double scratchRoundTrips(const Setup& s) {
  static const Bytes slot(kve::kSlotSize, 0x5A), item(kve::kItemRecordSize, 0xA5);
  const double t0 = nowMs();
  writeFile(s.scratch, slot);
  readFile(s.scratch, slot.size());
  writeFile(s.scratch, item);
  readFile(s.scratch, item.size());
  return nowMs() - t0;
}

// Slot commands back and forth between two slots, each against the raw file
// work it must do: between two items that differ in every field, and between
// two rings that differ in eleven of the form's controls.
void slotCommands(const Setup& s) {
  Running r = start(s.kve, s.character, s.folder);
  // The platform's own share: the form's bare template set to two samples
  // that differ in every control (see form_template.cpp).
  Running bare = start(s.formTemplate, L"", s.folder);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(bare.window, WM_APP + 1, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored);
  const int n = std::max(s.runs, 40);
  struct Pair {
    const char* what;
    int commands[2];
  };
  const Pair pairs[] = {
      {"slot command, every field differs, vs 2 scratch round trips", {ID_INVENTORY_1, ID_INVENTORY_2}},
      {"slot command between two rings, vs 2 scratch round trips", {ID_INVENTORY_3, ID_INVENTORY_4}},
  };
  bool first = true;
  for (const Pair& p : pairs) {
    for (int i = 0; i < 4; ++i) sendCommand(r.window, p.commands[i % 2]);
    std::vector<double> kve, raw, floor;
    for (int i = 0; i < n; ++i) {
      double t0 = nowMs();
      sendCommand(r.window, p.commands[i % 2]);
      kve.push_back(nowMs() - t0);
      raw.push_back(scratchRoundTrips(s));
      if (first) {
        t0 = nowMs();
        SendMessageTimeoutW(bare.window, WM_APP + 2, static_cast<WPARAM>(i), 0, SMTO_NORMAL, kPatienceMs, &ignored);
        floor.push_back(nowMs() - t0 + raw.back());
      }
    }
    row(p.what, kve, raw, "ms", 1, "<= 2");
    if (first)
      row("  the same vs the bare form set anew (44 controls) + file work", kve, floor, "ms", 1, "<= 1.05");
    first = false;
  }
  close(bare);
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
  row("Refresh of the item shown vs an empty sent message", refresh, message, "ms", 1, "");
}

// The pause before each of two things that are compared, so that both start
// from the same idle machine.
constexpr DWORD kIdleMs = 50;

// File > Open answered like a user does (two rings in turn), then File > Save
// to the remembered file, against one read and one write of the file's bytes.
void openAndSave(const Setup& s) {
  Running r = start(s.kve, s.items[1], s.folder);
  Bytes files[2];
  for (int k = 0; k < 2; ++k) files[k] = readFile(s.items[k], 4096);
  const int n = std::max(s.runs, 12);
  std::vector<double> openSave, raw, saves, writes, flushedWrites, commandFloor, durableSaves, dialogShown;
  for (int i = 0; i < n + 2; ++i) {
    const std::wstring& path = s.items[i % 2];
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
    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL, kPatienceMs,
                        &result);
    // The clock runs from the press of OK: what the user waits for after
    // choosing the file.
    t0 = nowMs();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    const double until = t0 + kPatienceMs;
    while (IsWindow(dialog) && nowMs() < until) Sleep(1);
    if (IsWindow(dialog)) fail("the Open dialog did not close");
    // The form shows the item it opened, painted: the Open is done.
    answers(r.window);
    RedrawWindow(r.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    answers(r.window);
    const double openTook = nowMs() - t0;
    // The Save and each write it is compared with start after the same
    // pause, as a player's Save does: the system's caches and its file
    // server have gone idle. Measured straight after other file work, the
    // references ran warm and the Save cold.
    Sleep(kIdleMs);
    const double saveStart = nowMs();
    sendCommand(r.window, ID_FILE_SAVE);
    const double saveTook = nowMs() - saveStart;
    const double took = openTook + saveTook;
    Sleep(kIdleMs);
    t0 = nowMs();
    const Bytes bytes = readFile(path, 4096);
    const double writeStart = nowMs();
    writeFile(path, bytes);
    const double writeTook = nowMs() - writeStart;
    const double rawTook = nowMs() - t0;
    Sleep(kIdleMs);
    const double flushedStart = nowMs();
    writeFileFlushed(path, bytes);
    const double flushedTook = nowMs() - flushedStart;
    // The save alone, as the form's Save does it, in this process.
    Sleep(kIdleMs);
    const std::span<const std::uint8_t> parts[] = {bytes};
    const double durableStart = nowMs();
    if (!kve::writeFileAtomically(std::filesystem::path(path), parts).ok()) fail("the durable save failed");
    const double durableTook = nowMs() - durableStart;
    // What any command from the menu costs before it does anything: the
    // message reaching the idle form and its answer.
    Sleep(kIdleMs);
    const double messageStart = nowMs();
    answers(r.window);
    const double messageTook = nowMs() - messageStart;
    if (i < 2) continue;  // the first dialogs load what later ones find ready
    openSave.push_back(took);
    raw.push_back(rawTook);
    saves.push_back(saveTook);
    writes.push_back(writeTook);
    flushedWrites.push_back(flushedTook);
    commandFloor.push_back(messageTook + flushedTook);
    durableSaves.push_back(durableTook);
    dialogShown.push_back(shown);
  }
  close(r);
  for (int k = 0; k < 2; ++k)
    if (readFile(s.items[k], 4096) != files[k]) fail("Open + Save changed an item file");
  row("Open (from OK) + Save vs 1 read + 1 write", openSave, raw, "ms", 1, "<= 2");
  row("  of which Save vs 1 write", saves, writes, "ms", 1, "");
  row("  of which Save vs 1 write flushed to the disk", saves, flushedWrites, "ms", 1, "");
  row("  of which Save vs a sent message + 1 write flushed", saves, commandFloor, "ms", 1, "<= 2");
  row("the durable save of an item alone vs 1 write flushed", durableSaves, flushedWrites, "ms", 1, "<= 2");
  std::printf("INFO|  (the Open dialog itself takes %.0f ms to appear; not counted above)\n", median(dialogShown));
}

// ---- the mouse, as a user moves it -------------------------------------------

void mouseTo(POINT screen) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>(((screen.x - left) * 65536LL + 32768) / width);
  in.mi.dy = static_cast<LONG>(((screen.y - top) * 65536LL + 32768) / height);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &in, sizeof in);
}

void leftButton(bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
}

POINT centreOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::wstring textOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);  // another process's window: its text as the system keeps it, no message
  return text;
}

// ---- the character window ----------------------------------------------------

// Character > Character Editor as the menu sends it to a running form; its
// window, once it is visible.
HWND openCharacterWindow(const Running& r) {
  sendCommand(r.window, ID_CHARACTER_EDITOR);
  HWND window = waitForWindow(r.process, kCharacterTitle);
  if (!window) fail("no character window appeared");
  return window;
}

// Every window of `window` painted that waits to be (each WM_PAINT sent and
// handled), then a sent message answered. The program meanwhile paints from
// its own message loop, the window first and then its children from the
// first: asked in that same order, a child would mostly be asked for while
// the program paints it, and painted a second time with nothing left to
// update. So the window is asked first, its children from the last, and then
// everything once more (which finds nothing left when all went well).
void paintedAndAnswered(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV))
    RedrawWindow(child, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  answers(window);
}

// Its close box, and a bounded wait until it is gone.
void closeCharacterWindow(HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  const double until = nowMs() + kPatienceMs;
  while (IsWindow(window) && nowMs() < until) Sleep(1);
  if (IsWindow(window)) fail("the character window did not close");
}

// A child's place in its parent's client area.
RECT placeIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string utf8(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  return s;
}

// Where kve's open character window has itself, its groups and its cells,
// and the picture of each slot: the cells file of the bare template (see
// form_template.cpp).
void writeCellsFile(const Setup& s, HWND window, const Bytes& character) {
  std::string text = "library " + utf8(s.library) + "\n";
  RECT w{};
  GetWindowRect(window, &w);
  text += "window " + std::to_string(w.left) + " " + std::to_string(w.top) + " " + std::to_string(w.right - w.left) +
          " " + std::to_string(w.bottom - w.top) + "\n";
  auto place = [](const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
  };
  for (int id : {IDC_EQUIPMENT_GROUP, IDC_INVENTORY_GROUP, IDC_BELT_GROUP}) {
    HWND group = GetDlgItem(window, id);
    if (!group) fail("kve's character window has no group " + std::to_string(id));
    text += "group " + std::to_string(id) + " " + place(placeIn(window, group)) + "\n";
  }
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    HWND cell = GetDlgItem(window, IDC_FIRST_SLOT_CELL + slot);
    if (!cell) fail("kve's character window has no cell " + std::to_string(slot));
    text += "cell " + std::to_string(slot) + " " + place(placeIn(window, cell)) + " " +
            std::to_string(pictureIdOf(character, slot)) + "\n";
  }
  writeFile(s.cells, Bytes(text.begin(), text.end()));
}

// Character > Character Editor on a character whose 55 slots all hold an
// item with a picture, from the command until the window is visible and
// painted; against the same on the bare template, whose window has the same
// template and the same cells drawing the same pictures, with no kve code.
void characterWindow(const Setup& s) {
  mouseTo({0, 0});  // off every window: no card comes up under a resting mouse
  struct Side {
    const char* what;
    const Program* program;
    std::wstring argument;
    Running running;
    std::vector<double> took;
  };
  std::vector<Side> sides = {{"kve", &s.kve, s.fullCharacter, {}, {}},
                             {"bare template", &s.formTemplate, s.cells, {}, {}}};
  if (!s.otherKve.exe.empty()) sides.push_back({"the other kve", &s.otherKve, s.fullCharacter, {}, {}});
  // kve's window once, not counted: it loads the picture library, and where
  // it puts its cells is where the bare template puts them.
  Side& kveSide = sides[0];
  kveSide.running = start(s.kve, kveSide.argument, s.folder);
  HWND window = openCharacterWindow(kveSide.running);
  paintedAndAnswered(window);
  writeCellsFile(s, window, readFile(s.fullCharacter, kve::kCharacterImageSize));
  closeCharacterWindow(window);
  for (std::size_t k = 1; k < sides.size(); ++k) {
    sides[k].running = start(*sides[k].program, sides[k].argument, s.folder);
    closeCharacterWindow(openCharacterWindow(sides[k].running));
  }
  const int n = std::max(s.runs, 20);
  for (int i = 0; i < n; ++i) {
    // Which goes first turns each run.
    std::string line;
    for (std::size_t k = 0; k < sides.size(); ++k) {
      Side& side = sides[(k + static_cast<std::size_t>(i)) % sides.size()];
      const Running& r = side.running;
      answers(r.window);
      Sleep(kIdleMs);
      const double t0 = nowMs();
      window = openCharacterWindow(r);
      paintedAndAnswered(window);
      side.took.push_back(nowMs() - t0);
      closeCharacterWindow(window);
      answers(r.window);
    }
    for (const Side& side : sides) {
      char part[96];
      std::snprintf(part, sizeof part, "%s%s %.1f ms", line.empty() ? "" : ", ", side.what, side.took.back());
      line += part;
    }
    std::fprintf(stderr, "kvebench: character window %d/%d: %s\n", i + 1, n, line.c_str());
  }
  for (Side& side : sides) close(side.running);
  row("open the character window (55 items) vs its bare template", sides[0].took, sides[1].took, "ms", 1,
      "<= 1.10");
  if (sides.size() > 2) row("  the other kve vs the same bare template", sides[2].took, sides[1].took, "ms", 1, "");
}

// The input given so far has reached the program and it is idle again.
void inputTaken(const Running& r) {
  Sleep(20);
  answers(r.window);
}

// One drag of the mouse from the cell `from` to the cell `to` of kve's
// character window, as the character window's tests make it: pressed on the
// middle of `from`, moved there in four steps, released. Timed from the
// release until the target cell names its new item, the form has handled
// the move, and the form and the window are painted again.
double dragTimed(const Running& r, HWND window, HWND from, HWND to) {
  const std::wstring before = textOf(to);
  const POINT a = centreOf(from), b = centreOf(to);
  mouseTo(a);
  inputTaken(r);
  leftButton(true);
  inputTaken(r);
  for (int k = 1; k <= 4; ++k) {
    mouseTo({a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4});
    inputTaken(r);
  }
  paintedAndAnswered(window);
  Sleep(kIdleMs);
  const double t0 = nowMs();
  leftButton(false);
  const double until = t0 + kPatienceMs;
  while (textOf(to) == before && nowMs() < until) Sleep(1);
  if (textOf(to) == before) fail("the drag moved no item");
  answers(r.window);  // the form has finished the move
  RedrawWindow(r.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  paintedAndAnswered(window);
  const double took = nowMs() - t0;
  mouseTo({0, 0});  // off the window, so that no card comes up meanwhile
  return took;
}

// One item moved by a drag in kve's character window onto an empty cell,
// and back, run by run (so that the character ends as it was opened),
// against what a move must at least do: the bytes of the two slots moved in
// the image, and the bare form set anew and painted.
void dragItem(const Setup& s) {
  Running kveRun = start(s.kve, s.dragCharacter, s.folder);
  Running bare = start(s.formTemplate, L"", s.folder);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(bare.window, WM_APP + 1, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored);
  HWND window = openCharacterWindow(kveRun);
  SetForegroundWindow(window);
  paintedAndAnswered(window);
  const int slots[2] = {kDragFrom, kDragTo};
  HWND cells[2];
  for (int k = 0; k < 2; ++k) {
    cells[k] = GetDlgItem(window, IDC_FIRST_SLOT_CELL + slots[k]);
    if (!cells[k]) fail("kve's character window has no cell " + std::to_string(slots[k]));
  }
  const std::wstring filled = textOf(cells[0]);
  Bytes image = readFile(s.dragCharacter, kve::kCharacterImageSize);
  // An even number of drags: the last one brings the item back.
  const int n = (std::max(s.runs, 20) + 1) / 2 * 2;
  std::vector<double> kveTook, floor, bytes;
  for (int i = 0; i < n + 2; ++i) {
    const int from = i % 2, to = 1 - from;
    const double took = dragTimed(kveRun, window, cells[from], cells[to]);
    answers(bare.window);
    Sleep(kIdleMs);
    double t0 = nowMs();
    std::swap_ranges(image.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slots[from])),
                     image.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slots[from]) + kve::kSlotSize),
                     image.begin() + static_cast<std::ptrdiff_t>(kve::slotOffset(slots[to])));
    const double moved = nowMs() - t0;
    t0 = nowMs();
    SendMessageTimeoutW(bare.window, WM_APP + 2, static_cast<WPARAM>(i), 0, SMTO_NORMAL, kPatienceMs, &ignored);
    paintedAndAnswered(bare.window);
    const double shown = nowMs() - t0;
    if (i < 2) continue;  // the first drags load what later ones find ready
    kveTook.push_back(took);
    floor.push_back(moved + shown);
    bytes.push_back(moved);
    if ((i - 2) % 10 == 9 || i == n + 1)
      std::fprintf(stderr, "kvebench: drag %d/%d: kve %.1f ms, floor %.1f ms\n", i - 1, n, took, moved + shown);
  }
  if (textOf(cells[0]) != filled) fail("the drags did not bring the item back");
  closeCharacterWindow(window);
  close(kveRun);
  close(bare);
  row("move one item by a drag vs 2 slots moved + the bare form set anew", kveTook, floor, "ms", 1, "<= 1.10");
  std::printf("INFO|  (the two slots' bytes moved in memory take %.4f ms of the floor)\n", median(bytes));
}

// The phase of kve's start-up that puts the lists into the form, and what it
// may take (bench/startup_phases.txt names it).
constexpr const char* kListsPhase = "lists filled";
constexpr const char* kListsGoal = "<= 5 ms";

// kve's own start-up phases (KVE_TRACE_STARTUP, KVE_TRACE_PHASES), medians
// over the runs: where the time between process creation and a ready form
// goes.
void phases(const Setup& s) {
  std::vector<std::string> names;
  std::vector<std::vector<double>> at, step;
  std::vector<double> ready;
  for (int i = 0; i < s.runs; ++i) {
    const std::wstring file = s.folder + L"\\startup-trace-" + std::to_wstring(i) + L".txt";
    DeleteFileW(file.c_str());
    SetEnvironmentVariableW(L"KVE_TRACE_STARTUP", file.c_str());
    SetEnvironmentVariableW(L"KVE_TRACE_PHASES", s.tracedPhases.c_str());
    Running r = start(s.tracedKve, L"", s.folder);
    SetEnvironmentVariableW(L"KVE_TRACE_STARTUP", nullptr);
    SetEnvironmentVariableW(L"KVE_TRACE_PHASES", nullptr);
    ready.push_back(r.readyMs);
    close(r);
    Sleep(kSettleMs);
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
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == kListsPhase)
      std::printf("ROW|kve's start-up phase: %s|%.3f||ms||%s\n", kListsPhase, median(step[k]), kListsGoal);
}

std::vector<std::string> splitAtCommas(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t comma = std::min(text.find(','), text.size());
    if (comma > 0) parts.emplace_back(text.substr(0, comma));
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return parts;
}

std::wstring widen(const char* s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage =
      "usage: kvebench --kve KVE_EXE --programs FOLDER --work FOLDER --runs N\n"
      "                [--measures start,slot,open,window,drag,phases] [--baseline EXE] [--other-kve EXE]\n"
      "                [--traced-kve EXE --traced-phases FILE]\n"
      "  the programs folder holds baseline.exe, baseline_controls.exe and form_template.exe";
  std::wstring programs, baseline;
  std::vector<std::string> measures = {"start", "slot", "open", "window", "drag", "phases"};
  Setup s;
  s.runs = 8;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) fail(usage);
    const char* value = argv[++i];
    if (option == "--kve") s.kve = {widen(value), kFormTitle};
    else if (option == "--programs") programs = widen(value);
    else if (option == "--work") s.folder = widen(value);
    else if (option == "--runs") s.runs = std::max(8, std::atoi(value));
    else if (option == "--measures") measures = splitAtCommas(value);
    else if (option == "--baseline") baseline = widen(value);
    else if (option == "--other-kve") s.otherKve = {widen(value), kFormTitle};
    else if (option == "--traced-kve") s.tracedKve = {widen(value), kFormTitle};
    else if (option == "--traced-phases") s.tracedPhases = widen(value);
    else fail(usage);
  }
  if (s.kve.exe.empty() || programs.empty() || s.folder.empty()) fail(usage);
  auto wanted = [&](const char* m) { return std::find(measures.begin(), measures.end(), m) != measures.end(); };
  s.baseline = {baseline.empty() ? programs + L"\\baseline.exe" : baseline, kBaselineTitle};
  s.baselineWithControls = {programs + L"\\baseline_controls.exe", kBaselineTitle};
  s.formTemplate = {programs + L"\\form_template.exe", kFormTitle};
  s.character = s.folder + L"\\hero.KVC";
  s.items[0] = s.folder + L"\\ring-a.KVE";
  s.items[1] = s.folder + L"\\ring-b.KVE";
  s.fullCharacter = s.folder + L"\\full.KVC";
  s.dragCharacter = s.folder + L"\\drag.KVC";
  s.cells = s.folder + L"\\cells.txt";
  s.library = std::filesystem::path(s.kve.exe).parent_path().wstring() + L"\\kvegfx.dll";
  s.scratch = L"C:\\Temp.ORV";
  CreateDirectoryW(s.folder.c_str(), nullptr);
  writeFile(s.character, characterFile());
  writeFile(s.items[0], kveFile(ringItem(1)));
  writeFile(s.items[1], kveFile(ringItem(2)));
  writeFile(s.fullCharacter, fullCharacterFile());
  writeFile(s.dragCharacter, fullCharacterFile(kDragTo));

  movedOn();
  CloseHandle(CreateThread(nullptr, 0, watchTheRun, nullptr, 0, nullptr));
  if (wanted("start")) startUp(s);
  if (wanted("slot")) slotCommands(s);
  if (wanted("open")) openAndSave(s);
  if (wanted("window")) characterWindow(s);
  if (wanted("drag")) dragItem(s);
  if (wanted("phases")) {
    if (s.tracedKve.exe.empty() || s.tracedPhases.empty())
      fail("phases needs --traced-kve and --traced-phases: kve built by bench/startup_trace.cmake, and its moments");
    phases(s);
  }
  return 0;
}
