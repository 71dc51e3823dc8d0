#include "startup.h"

#include <shellapi.h>

#include <fstream>

#include "item_file.h"
#include "message.h"
#include "messages.h"
#include "module_path.h"
#include "registry.h"
#include "text.h"

namespace kve {

std::wstring fileTypeData(const FileTypeValue& value, const std::filesystem::path& modulePath) {
  std::wstring data;
  switch (value.data) {
    case FileTypeValue::Data::Text:
      data = ui::wideFromAnsi(value.text);
      break;
    case FileTypeValue::Data::OpenCommand:
      data.append(1, L'"').append(modulePath.native()).append(L"\" \"%1\"");
      break;
    case FileTypeValue::Data::Icon:
      data.append(modulePath.native()).append(1, L',').append(ui::wideFromAnsi(value.text));
      break;
  }
  return data;
}

std::filesystem::path commandLineFile(const wchar_t* commandLine) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(commandLine, &count);
  if (!args) return {};
  std::filesystem::path file;
  for (int i = 1; i < count; ++i) {
    const wchar_t* a = args[i];
    if (a[0] == L'-' || a[0] == L'/') continue;
    file = a;
    break;
  }
  LocalFree(args);
  return file;
}

namespace {

bool readItemAtStartup(EditorState& state, const std::filesystem::path& file, ItemFileFormat format) {
  const auto r = readItemFile(file, format, true, state.item);
  if (!r.opened) {
    ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, file);
    return false;
  }
  // A header cut short still passes when its text arrived whole; the record
  // is then missing.
  if (!r.headerValid) {
    ui::showMessage(MB_ICONEXCLAMATION, messages::kInvalidFormat);
    return false;
  }
  if (!r.recordWhole) {
    ui::showMessage(MB_ICONHAND, messages::kCouldNotRead, file);
    return false;
  }
  return true;
}

bool readCharacterAtStartup(EditorState& state, const std::filesystem::path& file) {
  switch (openCharacterAtStartup(file, state.character, state.item, state.scratchFile)) {
    case StartupCharacterResult::NotCharacter:
    case StartupCharacterResult::Loaded:
      return true;
    case StartupCharacterResult::CouldNotOpen:
      ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, file);
      return false;
    case StartupCharacterResult::CouldNotRead:
      ui::showMessage(MB_ICONHAND, messages::kCouldNotRead, file);
      return false;
    case StartupCharacterResult::InvalidFormat:
      ui::showMessage(MB_ICONEXCLAMATION, messages::kInvalidFormat);
      return false;
  }
  return false;
}

}  // namespace

bool openCommandLineFile(CItemEditorDialog& form, EditorState& state, const std::filesystem::path& file) {
  {
    std::ifstream probe(file, std::ios::binary);
    if (!probe) {
      ui::showMessage(MB_ICONHAND, messages::kCouldNotOpen, file);
      return false;
    }
  }
  // The name's final extension, in any letter case, says what the file is.
  const auto format = formatFromExtension(extensionOf(file));
  if (format == ItemFileFormat::Kve) {
    if (!readItemAtStartup(state, file, *format)) return false;
    state.rememberedPath = file;
  } else if (format == ItemFileFormat::Itm) {
    if (!readItemAtStartup(state, file, *format)) return false;
  } else if (!readCharacterAtStartup(state, file)) {
    return false;
  }
  form.OnRefresh();
  return true;
}

void registerFileTypes(const std::filesystem::path& modulePath) {
  ui::createRegistryKey(HKEY_LOCAL_MACHINE, kProgramKey);
  for (const auto& value : kFileTypeValues) {
    ui::setRegistryString(HKEY_CLASSES_ROOT, value.key, value.name, fileTypeData(value, modulePath));
  }
}

CItemEditorDialog::StartupWork startupWork(std::filesystem::path commandLineFile) {
  return [file = std::move(commandLineFile)](CItemEditorDialog& form) -> BOOL {
    if (!file.empty() && !openCommandLineFile(form, form.state(), file)) return FALSE;
    registerFileTypes(ui::modulePath());
    return TRUE;
  };
}

}  // namespace kve
