/*
 * Decides whether the item and the character hold unsaved work, and builds the titles that show
 * it. A change is found by comparing bytes: the character image, with the form's item laid into
 * the current slot, against the image last saved, and the item against the one KnownFiles
 * remembers for its file. KnownFiles keys its map by an absolute, normalized, upper-cased path, so
 * two spellings of one file share an entry.
 */
#include "documents.h"

#include <windows.h>

#include <algorithm>

#include "editor_state.h"
#include "message.h"
#include "resource.h"
#include "text.h"
#include "ui_resource.h"

namespace kve {

namespace {

std::wstring fileNameOr(const std::filesystem::path& file) {
  return file.empty() ? ui::loadText(IDS_UNTITLED) : file.filename().wstring();
}

std::wstring marked(bool changed, const std::wstring& name) { return changed ? L"*" + name : name; }

}  // namespace

std::wstring KnownFiles::key(const std::filesystem::path& file) {
  std::error_code ec;
  std::wstring name = std::filesystem::absolute(file, ec).lexically_normal().wstring();
  // When the absolute path cannot be made, the path as given is normalized instead, so a key is
  // still produced.
  if (ec) name = file.lexically_normal().wstring();
  if (!name.empty()) CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

void KnownFiles::remember(const std::filesystem::path& file, FileSeen seen, std::optional<ItemRecord> item) {
  // A later remember of the same file replaces its earlier entry.
  entries_[key(file)] = Entry{std::move(seen), item};
}

const KnownFiles::Entry* KnownFiles::find(const std::filesystem::path& file) const {
  const auto it = entries_.find(key(file));
  return it == entries_.end() ? nullptr : &it->second;
}

CharacterImage characterAsSaved(const EditorState& state) {
  CharacterImage image = state.character.image;
  putSlotItem(image.bytes, state.character.currentSlot, state.item);
  return image;
}

bool characterChanged(const EditorState& state) {
  if (!state.characterLoaded) return false;
  // The image outside the current slot's record as it is, and the form's
  // item where that record goes: compared in place, without a copy.
  const auto& image = state.character.image.bytes;
  const auto& saved = state.savedCharacter.bytes;
  const int slot = state.character.currentSlot;
  // With no valid slot there is no record to swap in, so the whole images are compared.
  if (!isValidSlot(slot)) return image != saved;
  const std::size_t from = slotOffset(slot);
  const std::size_t to = from + kItemRecordSize;
  const auto& item = state.item.bytes();
  // The three ranges are the bytes before the slot's record, the record itself taken from the
  // form's item, and the bytes after it up to the image's end.
  return !std::equal(image.begin(), image.begin() + from, saved.begin()) ||
         !std::equal(item.begin(), item.end(), saved.begin() + from) ||
         !std::equal(image.begin() + to, image.end(), saved.begin() + to);
}

bool itemChanged(const EditorState& state) {
  const KnownFiles::Entry* known = state.itemFile.empty() ? nullptr : state.files.find(state.itemFile);
  // With no item file, a file never remembered, or an entry without an item, the item is compared
  // with an all-zero one.
  return known && known->item ? state.item != *known->item : state.item != ItemRecord{};
}

bool itemNeedsSaving(const EditorState& state) {
  // An item without a file while a character is loaded goes back into its slot, so only the
  // character counts as changed.
  return (!state.itemFile.empty() || !state.characterLoaded) && itemChanged(state);
}

std::wstring itemDocumentName(const EditorState& state) { return fileNameOr(state.itemFile); }

std::wstring characterDocumentName(const EditorState& state) { return fileNameOr(state.characterFile); }

std::wstring formTitle(const EditorState& state) {
  std::wstring title = ui::loadText(UI_IDS_PROGRAM_TITLE);
  // As the name's edit shows it: at most the 63 characters it takes.
  const std::wstring name = ui::wideFromAnsi(state.item.name(Field::identifiedName).substr(0, kNameMaxLength));
  const bool itemMarked = itemNeedsSaving(state);
  // When the item has no name but needs saving, the document name (the file's or "Untitled") takes
  // its place.
  if (!name.empty() || itemMarked) title += L" - " + marked(itemMarked, name.empty() ? itemDocumentName(state) : name);
  if (state.characterLoaded) {
    title += L" - " + ui::wideFromAnsi(slotLabel(state.character.currentSlot)) + L" of " +
             marked(characterChanged(state), characterDocumentName(state));
  }
  return title;
}

std::wstring characterWindowTitle(const EditorState& state) {
  // An unchanged character without a file gets the plain title.
  if (state.characterFile.empty() && !characterChanged(state)) return ui::loadText(IDS_CHARACTER_WINDOW);
  return ui::formatText(IDS_CHARACTER_WINDOW_OF, marked(characterChanged(state), characterDocumentName(state)));
}

}  // namespace kve
