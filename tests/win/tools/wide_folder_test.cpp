// The program and its picture library in folders whose names the Western
// code page cannot hold: the library loads by its full path, and the real
// program started from a folder "Ωmega" on a file in "Пётр\ゲーム" shows the
// file, shows pictures and registers its own path whole.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "graphics_library.h"
#include "files.h"
#include "item_file.h"
#include "module_path.h"
#include "resource.h"
#include "versions.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    path_ = fs::path(temp) / (L"kve-wide-" + std::to_wstring(GetCurrentProcessId()));
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The test picture library beside this program: picture of graphic g is
// g + 1 pixels wide.
fs::path testPictures() { return ui::modulePath().parent_path() / L"kvegfx.dll"; }

int pictureWidth(HBITMAP b) {
  BITMAP info{};
  return b && GetObjectW(b, sizeof info, &info) ? info.bmWidth : -1;
}

TEST(GraphicsLibrary, LoadsFromAFolderOfAnyName) {
  TempFolder base;
  for (const wchar_t* name : {L"Ωmega", L"Пётр", L"ゲーム", L"My Games", L"Пётр Ωmega ゲーム"}) {
    SCOPED_TRACE(fs::path(name));
    const fs::path folder = base.path() / name;
    fs::create_directories(folder);
    ASSERT_TRUE(CopyFileW(testPictures().c_str(), (folder / L"kvegfx.dll").c_str(), FALSE));
    const fs::path path = kve::graphicsLibraryPath(folder / L"kve.exe");
    EXPECT_EQ(path, folder / L"kvegfx.dll");
    HMODULE library = kve::loadGraphicsLibrary(path);
    ASSERT_NE(library, nullptr);
    HBITMAP picture = kve::loadPicture(library, 150);
    EXPECT_EQ(pictureWidth(picture), 20);
    DeleteObject(picture);
    FreeLibrary(library);
  }
}

// ---- The real program ------------------------------------------------------------

fs::path builtProgram() {
  std::string path = KVE_PROGRAM;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return fs::path(path);
}

std::wstring textOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, 512);
  return buffer;
}

// The text of a control in another process: asked of the control itself.
std::wstring controlText(HWND control) {
  wchar_t buffer[512] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &ignored);
  return buffer;
}

struct Find {
  DWORD process;
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND hwnd, LPARAM lParam) {
  auto* find = reinterpret_cast<Find*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == find->process && IsWindowVisible(hwnd) && textOf(hwnd) == find->title) {
    find->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The visible top-level window of `process` with `title`, waited for up to
// ten seconds.
HWND waitForWindow(DWORD process, const std::wstring& title) {
  Find find{process, title};
  for (int tries = 0; tries < 100 && !find.found; ++tries) {
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&find));
    if (!find.found) Sleep(100);
  }
  return find.found;
}

std::wstring registryDefault(const wchar_t* key) {
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return {};
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  RegQueryValueExW(h, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(h);
  return data;
}

// Ends the started program whatever happened.
struct Started {
  PROCESS_INFORMATION info{};
  ~Started() {
    if (info.hProcess) {
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
    }
  }
};

// Starts `program` on `file` as the shell starts it (the registered command
// with the file for "%1") and waits until it takes input.
bool startOn(const fs::path& program, const fs::path& file, Started& started) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\" \"" + file.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started.info))
    return false;
  WaitForInputIdle(started.info.hProcess, 20000);
  return true;
}

TEST(Program, StartedFromAFolderCalledOmegaItShowsTheFilePicturesAndRegistersItsPath) {
  TempFolder base;
  const fs::path folder = base.path() / L"Ωmega";
  fs::create_directories(folder);
  const fs::path program = folder / L"kve.exe";
  ASSERT_TRUE(CopyFileW(builtProgram().c_str(), program.c_str(), FALSE)) << builtProgram();
  ASSERT_TRUE(CopyFileW(testPictures().c_str(), (folder / L"kvegfx.dll").c_str(), FALSE));

  const fs::path items = base.path() / L"Пётр" / L"ゲーム";
  fs::create_directories(items);
  const fs::path item = items / L"Ωmega sword.KVE";
  kve::ItemRecord record;
  record.setName(kve::Field::identifiedName, "Wide");
  record.setSignedValue(kve::Field::armor, 4321);
  record.setValue(kve::Field::graphic, 5);
  ASSERT_EQ(kve::writeItemFile(item, kve::ItemFileFormat::Kve, record, 0).result, kve::WriteResult::Ok);

  Started started;
  ASSERT_TRUE(startOn(program, item, started));
  const DWORD process = started.info.dwProcessId;
  HWND form = waitForWindow(process, L"Orv's Quorvale Item Editor - Wide");
  ASSERT_NE(form, nullptr) << "the form did not show the file from the command line";
  EXPECT_EQ(controlText(GetDlgItem(form, IDC_ARMOR)), L"4321");

  EXPECT_EQ(registryDefault(L"QuorVale.Item.KVE\\Shell\\Open\\Command"), L"\"" + program.wstring() + L"\" \"%1\"");
  EXPECT_EQ(registryDefault(L"QuorVale.Char\\DefaultIcon"), program.wstring() + L",4");

  PostMessageW(form, WM_COMMAND, MAKEWPARAM(ID_OTHER_GRAPHIC_SELECTOR, 0), 0);
  HWND selector = waitForWindow(process, L"Graphics Selector");
  ASSERT_NE(selector, nullptr) << "the graphic selector did not open";
  EXPECT_EQ(controlText(GetDlgItem(selector, IDC_GRAPHIC_NUMBER)), L"5");
  const auto shown = reinterpret_cast<HBITMAP>(
      SendDlgItemMessageW(selector, IDC_GRAPHIC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
  EXPECT_NE(shown, nullptr) << "no picture: the library beside the program was not loaded";
  PostMessageW(selector, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(selector, IDCANCEL)));
  for (int tries = 0; tries < 100 && IsWindow(selector); ++tries) Sleep(100);

  PostMessageW(form, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
  EXPECT_EQ(WaitForSingleObject(started.info.hProcess, 20000), WAIT_OBJECT_0) << "the program did not end";
}

// The program loads the shell's, the COM and the light shell libraries only
// when it first needs them. A save kept from the real program, with no store
// named, asks the shell for the user's own folder and frees its answer with
// the COM allocator: the libraries load then, and the old content is kept.
TEST(Program, ASaveFromTheProgramKeepsTheOldContentInTheUsersOwnFolder) {
  TempFolder base;
  const fs::path program = base.path() / L"kve.exe";
  ASSERT_TRUE(CopyFileW(builtProgram().c_str(), program.c_str(), FALSE)) << builtProgram();
  ASSERT_TRUE(CopyFileW(testPictures().c_str(), (base.path() / L"kvegfx.dll").c_str(), FALSE));
  const fs::path item = base.path() / L"kept shield.KVE";
  kve::ItemRecord record;
  record.setName(kve::Field::identifiedName, "Kept");
  record.setSignedValue(kve::Field::armor, 11);
  ASSERT_EQ(kve::writeItemFile(item, kve::ItemFileFormat::Kve, record, 0).result, kve::WriteResult::Ok);
  const auto store = kve::defaultVersionStore();
  ASSERT_TRUE(store.has_value());
  std::error_code ec;
  fs::remove_all(kve::listVersions(*store, item).folder, ec);
  const kve::FirstBytes old = kve::readFirstBytes(item, 4096);

  Started started;
  ASSERT_TRUE(startOn(program, item, started));
  HWND form = waitForWindow(started.info.dwProcessId, L"Orv's Quorvale Item Editor - Kept");
  ASSERT_NE(form, nullptr) << "the form did not show the file from the command line";
  SendMessageW(GetDlgItem(form, IDC_ARMOR), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"22"));
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  kve::ItemRecord saved;
  for (int tries = 0; tries < 100; ++tries) {
    if (kve::readItemFile(item, kve::ItemFileFormat::Kve, saved).ok() && saved.signedValue(kve::Field::armor) == 22)
      break;
    Sleep(100);
  }
  EXPECT_EQ(saved.signedValue(kve::Field::armor), 22) << "the save did not reach the file";
  const kve::VersionList kept = kve::listVersions(*store, item);
  ASSERT_EQ(kept.versions.size(), 1u) << "no version kept in " << kept.folder.string();
  EXPECT_EQ(kve::readVersion(kept.versions[0], 4096).bytes, old.bytes);
  fs::remove_all(kept.folder, ec);

  PostMessageW(form, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
  EXPECT_EQ(WaitForSingleObject(started.info.hProcess, 20000), WAIT_OBJECT_0) << "the program did not end";
}

}  // namespace
