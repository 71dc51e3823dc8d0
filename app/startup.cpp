#include "startup.h"

#include <string_view>
#include <vector>

#include "file_messages.h"
#include "item_file.h"
#include "message.h"
#include "module_path.h"
#include "registry.h"
#include "resource.h"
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

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The arguments after the program name, split by the platform's rules for a
// command line. The program name runs to the first blank, or when it starts
// with a double quote, to the next one, backslashes and all. Then blanks
// separate the arguments, except inside double quotes, which may sit anywhere
// in an argument. Backslashes are literal unless a quote follows: 2n of them
// then give n and the quote opens or closes, 2n+1 give n and a literal quote.
// Inside quotes, two quotes in a row give one literal quote and end the
// quoted part.
std::vector<std::wstring> argumentsAfterProgram(std::wstring_view line) {
  std::size_t i = 0;
  if (!line.empty() && line[0] == L'"') {
    const std::size_t close = line.find(L'"', 1);
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !isBlank(line[i])) ++i;
  }
  std::vector<std::wstring> args;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !isBlank(line[i]))) {
      const wchar_t c = line[i];
      if (c == L'\\') {
        std::size_t n = 0;
        for (; i < line.size() && line[i] == L'\\'; ++i) ++n;
        const bool beforeQuote = i < line.size() && line[i] == L'"';
        arg.append(beforeQuote ? n / 2 : n, L'\\');
        if (beforeQuote && n % 2) arg += line[i++];  // an escaped quote
      } else if (c != L'"') {
        arg += c;
        ++i;
      } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
        arg += L'"';
        quoted = false;
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace

std::filesystem::path commandLineFile(const wchar_t* commandLine) {
  // Split here rather than by the shell library, which would otherwise be
  // loaded at every start only for this.
  for (const std::wstring& a : argumentsAfterProgram(commandLine ? commandLine : L"")) {
    if (!a.empty() && (a[0] == L'-' || a[0] == L'/')) continue;
    return std::filesystem::path(a);
  }
  return {};
}

namespace {

// What start-up says when the command-line file cannot be read.
constexpr ReadTexts kStartupReadTexts{IDS_COULD_NOT_OPEN, IDS_COULD_NOT_READ};

bool takeItemAtStartup(EditorState& state, const FirstBytes& first, const std::filesystem::path& file,
                       ItemFileFormat format) {
  // A header cut short still passes when its text arrived whole; the record
  // is then missing.
  if (!headerTextPresent(format, first.bytes)) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_INVALID_FORMAT);
    return false;
  }
  return reportRead(takeItemFile(format, first, state.item), ShortFile::Item, file, kStartupReadTexts);
}

// A character named on the command line: its length and magic are tested
// and the current slot is loaded. On any failure the character and the
// current item stay as they were.
bool takeCharacterAtStartup(EditorState& state, const FirstBytes& first, const std::filesystem::path& file) {
  CharacterImage read = state.character.image;
  if (!reportRead(takeCharacterImage(first, read), ShortFile::Character, file, kStartupReadTexts)) return false;
  if (!hasCharacterMagic(read)) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_INVALID_FORMAT);
    return false;
  }
  state.character.image = read;
  state.characterLoaded = true;
  loadSlot(state.character.image, state.character.currentSlot, state.item, state.scratchFile);
  return true;
}

}  // namespace

bool openCommandLineFile(CItemEditorDialog& form, EditorState& state, const std::filesystem::path& file) {
  // The file is opened and read once, whatever it turns out to be: enough
  // bytes for a character, which covers every item file.
  FileSeen seen;
  const FirstBytes first = readFirstBytesSeeing(file, kCharacterImageSize, seen);
  if (first.status == ReadStatus::CannotOpen || first.status == ReadStatus::IsFolder) {
    showFileError(IDS_COULD_NOT_OPEN, file, first.error);
    return false;
  }
  // The name's final extension, in any letter case, says what the file is.
  const auto format = formatFromExtension(extensionOf(file));
  if (format == ItemFileFormat::Kve || format == ItemFileFormat::Itm) {
    if (!takeItemAtStartup(state, first, file, *format)) return false;
    if (format == ItemFileFormat::Kve) state.rememberedPath = file;
    state.itemFile = file;
    state.files.remember(file, seen, state.item);
  } else if (isCharacterPath(file)) {
    if (!takeCharacterAtStartup(state, first, file)) return false;
    state.characterFile = file;
    state.savedCharacter = state.character.image;
    state.files.remember(file, seen);
  }
  form.OnRefresh();
  return true;
}

void registerFileTypes(const std::filesystem::path& modulePath, ui::RegistryStringWriter write) {
  ui::createRegistryKey(HKEY_LOCAL_MACHINE, kProgramKey);
  for (const auto& value : kFileTypeValues) {
    const std::wstring data = fileTypeData(value, modulePath);
    if (write(HKEY_CLASSES_ROOT, value.key, value.name, data)) continue;
    const std::string userKey = std::string(kUserClassesKey) + value.key;
    write(HKEY_CURRENT_USER, userKey.c_str(), value.name, data);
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
