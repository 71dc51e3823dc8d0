#include "startup.h"

#include <shellapi.h>

#include <fstream>

#include "item_file.h"
#include "message.h"
#include "messages.h"
#include "registry.h"
#include "startup_trace.h"
#include "text.h"

namespace kve {

std::string fileTypeData(const FileTypeValue& value, std::string_view modulePath) {
  std::string data;
  switch (value.data) {
    case FileTypeValue::Data::Text:
      data = value.text;
      break;
    case FileTypeValue::Data::OpenCommand:
      data.append(1, '"').append(modulePath).append("\" \"%1\"");
      break;
    case FileTypeValue::Data::Icon:
      data.append(modulePath).append(1, ',').append(value.text);
      break;
  }
  return data;
}

std::string modulePath() {
  char path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, n);
}

std::string commandLineFile(const wchar_t* commandLine) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(commandLine, &count);
  if (!args) return {};
  std::string file;
  for (int i = 1; i < count; ++i) {
    const wchar_t* a = args[i];
    if (a[0] == L'-' || a[0] == L'/') continue;
    int n = WideCharToMultiByte(CP_ACP, 0, a, -1, nullptr, 0, nullptr, nullptr);
    if (n > 0) {
      file.assign(static_cast<std::size_t>(n), '\0');
      WideCharToMultiByte(CP_ACP, 0, a, -1, file.data(), n, nullptr, nullptr);
      file.resize(static_cast<std::size_t>(n - 1));
    }
    break;
  }
  LocalFree(args);
  return file;
}

namespace {

bool readItemAtStartup(EditorState& state, const std::string& name, ItemFileFormat format) {
  const auto r = readItemFile(ui::pathFromAnsi(name), format, true, state.item);
  if (!r.opened) {
    ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, name.c_str());
    return false;
  }
  // A header cut short still passes when its text arrived whole; the record
  // is then missing.
  if (!r.headerValid) {
    ui::showMessage(MB_ICONEXCLAMATION, messages::kInvalidFormat);
    return false;
  }
  if (!r.recordWhole) {
    ui::showMessage(MB_ICONHAND, messages::kCouldNotRead, name.c_str());
    return false;
  }
  return true;
}

bool readCharacterAtStartup(EditorState& state, const std::string& name) {
  switch (openCharacterAtStartup(name, ui::pathFromAnsi(name), state.character, state.item, state.scratchFile)) {
    case StartupCharacterResult::NotCharacter:
    case StartupCharacterResult::Loaded:
      return true;
    case StartupCharacterResult::CouldNotOpen:
      ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, name.c_str());
      return false;
    case StartupCharacterResult::CouldNotRead:
      ui::showMessage(MB_ICONHAND, messages::kCouldNotRead, name.c_str());
      return false;
    case StartupCharacterResult::InvalidFormat:
      ui::showMessage(MB_ICONEXCLAMATION, messages::kInvalidFormat);
      return false;
  }
  return false;
}

}  // namespace

bool openCommandLineFile(CItemEditorDialog& form, EditorState& state, const std::string& name) {
  {
    std::ifstream probe(ui::pathFromAnsi(name), std::ios::binary);
    if (!probe) {
      ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, name.c_str());
      return false;
    }
  }
  // The name's final extension, in any letter case, says what the file is.
  const auto format = formatFromPath(name);
  if (format == ItemFileFormat::Kve) {
    if (!readItemAtStartup(state, name, *format)) return false;
    state.rememberedPath = name;
  } else if (format == ItemFileFormat::Itm) {
    if (!readItemAtStartup(state, name, *format)) return false;
  } else if (!readCharacterAtStartup(state, name)) {
    return false;
  }
  form.OnRefresh();
  return true;
}

void registerFileTypes(std::string_view modulePath) {
  ui::createRegistryKey(HKEY_LOCAL_MACHINE, kProgramKey);
  for (const auto& value : kFileTypeValues) {
    ui::setRegistryString(HKEY_CLASSES_ROOT, value.key, value.name, fileTypeData(value, modulePath));
  }
}

CItemEditorDialog::StartupWork startupWork(std::string commandLineFile) {
  return [file = std::move(commandLineFile)](CItemEditorDialog& form) -> BOOL {
    if (!file.empty()) {
      const bool opened = openCommandLineFile(form, form.state(), file);
      startup_trace::mark("command-line file");
      if (!opened) return FALSE;
    }
    registerFileTypes(modulePath());
    startup_trace::mark("file types registered");
    return TRUE;
  };
}

}  // namespace kve
