// What happens while the main form opens: the file named on the command line
// and the registration of the program's file types with the shell.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <string>

#include "editor_state.h"
#include "item_editor_dialog.h"
#include "registry.h"

namespace kve {

// The program's key under HKEY_LOCAL_MACHINE: created at every start, left empty.
inline constexpr const char* kProgramKey = "SOFTWARE\\Vantrel\\Orv's Quorvale Item Editor\\v1.01b";

// Where a user's own file types live: the shell reads them before the
// machine's, and writing them needs no rights.
inline constexpr const char* kUserClassesKey = "Software\\Classes\\";

// One file-type value under HKEY_CLASSES_ROOT. The data is either fixed text,
// or made from the module path: `"<path>" "%1"` for open commands and
// `<path>,<icon>` for default icons.
struct FileTypeValue {
  enum class Data : std::uint8_t { Text, OpenCommand, Icon };
  const char* key;
  const char* name;  // nullptr: the key's default value
  Data data;
  const char* text;  // Text: the value; Icon: the icon index
};

inline constexpr std::array<FileTypeValue, 15> kFileTypeValues{{
    {".KVE", nullptr, FileTypeValue::Data::Text, "QuorVale.Item.KVE"},
    {".KVE", "Content Type", FileTypeValue::Data::Text, "QuorVale/Item"},
    {"QuorVale.Item.KVE", nullptr, FileTypeValue::Data::Text, "QuorVale Item"},
    {"QuorVale.Item.KVE\\DefaultIcon", nullptr, FileTypeValue::Data::Icon, "1"},
    {"QuorVale.Item.KVE\\Shell\\Open\\Command", nullptr, FileTypeValue::Data::OpenCommand, nullptr},
    {".ITM", nullptr, FileTypeValue::Data::Text, "QuorVale.Item.ITM"},
    {".ITM", "Content Type", FileTypeValue::Data::Text, "QuorVale/Item"},
    {"QuorVale.Item.ITM", nullptr, FileTypeValue::Data::Text, "QuorVale Item"},
    {"QuorVale.Item.ITM\\DefaultIcon", nullptr, FileTypeValue::Data::Icon, "2"},
    {"QuorVale.Item.ITM\\Shell\\Open\\Command", nullptr, FileTypeValue::Data::OpenCommand, nullptr},
    {".KVC", nullptr, FileTypeValue::Data::Text, "QuorVale.Char"},
    {".KVC", "Content Type", FileTypeValue::Data::Text, "QuorVale/Character"},
    {"QuorVale.Char", nullptr, FileTypeValue::Data::Text, "QuorVale Character"},
    {"QuorVale.Char\\DefaultIcon", nullptr, FileTypeValue::Data::Icon, "4"},
    {"QuorVale.Char\\Shell\\Open\\Command", nullptr, FileTypeValue::Data::OpenCommand, nullptr},
}};

// The data written for one value, given the program's module path (wide and
// whole, so the shell can start the program from a folder of any name).
std::wstring fileTypeData(const FileTypeValue& value, const std::filesystem::path& modulePath);

// The first command-line argument that is not a switch ("-..." or "/..."),
// split by the platform's rules and kept wide; empty when there is none.
std::filesystem::path commandLineFile(const wchar_t* commandLine);

// Opens the file named on the command line into the state and refreshes the
// form. False after a reported failure (nothing changed, no refresh).
bool openCommandLineFile(CItemEditorDialog& form, EditorState& state, const std::filesystem::path& file);

// Creates the program key and writes the fifteen file-type values under
// HKEY_CLASSES_ROOT; a value refused there (a user without administrator
// rights) goes to the same key under HKEY_CURRENT_USER\Software\Classes.
// Nothing is reported either way.
void registerFileTypes(const std::filesystem::path& modulePath,
                       ui::RegistryStringWriter write = &ui::setRegistryString);

// The work at the end of the main form's opening: the command-line file, then
// (unless it failed) the registration with the running program's path.
CItemEditorDialog::StartupWork startupWork(std::filesystem::path commandLineFile);

}  // namespace kve
