#include "item_editor_dialog.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "about_dialog.h"
#include "custom_unique_dialog.h"
#include "ear_maker_dialog.h"
#include "file_dialog.h"
#include "file_dialogs.h"
#include "file_messages.h"
#include "form_fields.h"
#include "graphics_library.h"
#include "graphics_selector_dialog.h"
#include "help.h"
#include "item_file.h"
#include "message.h"
#include "messages.h"
#include "notice_dialog.h"
#include "resource.h"
#include "seed_editor_dialog.h"
#include "slot_commands.h"
#include "startup_trace.h"

namespace kve {
namespace {

constexpr const char* kTitleWithName = "Orv's Quorvale Item Editor - ";

bool isWritable(std::optional<ItemFileFormat> f) { return f && formatInfo(*f).writable; }

// The format a file's name says, by its final extension in any letter case.
std::optional<ItemFileFormat> formatOf(const std::filesystem::path& path) {
  return formatFromExtension(extensionOf(path));
}

// The format a save may write for `path`, or nothing after saying why not.
std::optional<ItemFileFormat> saveFormatOrReport(const std::filesystem::path& path) {
  const auto f = formatOf(path);
  if (isWritable(f)) return f;
  ui::showMessage(MB_ICONEXCLAMATION, messages::kOnlyKveOrItm, path);
  return std::nullopt;
}

// What the menu's reading commands say when a file cannot be read.
constexpr ReadTexts kCommandReadTexts{messages::kErrorOpening, messages::kUnableToRead};

// The file name a save dialog offers: the identified name, with every
// character that no file name may hold (control characters and \ / : * ? " < > |)
// replaced by "_". Handed to the dialog as it is, such a character would make
// it take the name for a path, or refuse to open at all.
std::string offeredFileName(const ItemRecord& item) {
  std::string name = item.name(Field::identifiedName);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return name;
}

// The Character menu: the popup of the menu bar that holds Open Character.
HMENU characterMenu(HMENU bar) {
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    HMENU popup = GetSubMenu(bar, i);
    if (popup && GetMenuState(popup, ID_CHARACTER_OPEN, MF_BYCOMMAND) != static_cast<UINT>(-1)) return popup;
  }
  return nullptr;
}

void markEntry(HMENU menu, int position, bool marked) {
  if (marked) {
    CheckMenuRadioItem(menu, position, position, position, MF_BYPOSITION);
  } else {
    CheckMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_UNCHECKED);
  }
}

// Marks (or unmarks) the entry of `slot` and the entry of its submenu, which
// carries the name of the slot's group.
void markSlot(HMENU bar, int slot, bool marked) {
  HMENU menu = characterMenu(bar);
  if (!menu) return;
  for (const SlotGroup& g : kSlotGroups) {
    if (slot < g.first || slot >= g.first + g.count) continue;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
      char label[32] = {};
      HMENU slots = GetSubMenu(menu, i);
      if (!slots || GetMenuStringA(menu, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION) <= 0) continue;
      if (g.name != label) continue;
      markEntry(menu, i, marked);
      markEntry(slots, slot - g.first, marked);
      return;
    }
  }
}

ui::FileDialogOptions saveOptions(const char* filter, const std::string& initialName) {
  return {filter, dialogs::kSaveExtensions, initialName.c_str(), dialogs::kSaveFlags};
}

constexpr ui::Command<CItemEditorDialog> kCommands[] = {
    {ui::kCommand, ID_FILE_NEW, &CItemEditorDialog::OnNew},
    {ui::kCommand, ID_FILE_OPEN, &CItemEditorDialog::OnOpen},
    {ui::kCommand, ID_FILE_SAVE, &CItemEditorDialog::OnSave},
    {ui::kCommand, ID_FILE_SAVE_AS, &CItemEditorDialog::OnSaveAs},
    {ui::kCommand, ID_FILE_REFRESH, &CItemEditorDialog::OnRefresh},
    {ui::kCommand, ID_FILE_EXIT, &CItemEditorDialog::OnExit},
    {ui::kCommand, ID_PERMENANT_MAKE_EAR, &CItemEditorDialog::OnMakeEar},
    {ui::kCommand, ID_PERMENANT_MAKE_COMBO, &CItemEditorDialog::OnMakeComboItem},
    {ui::kCommand, ID_PERMENANT_SEED_EDITOR, &CItemEditorDialog::OnSeedEditor},
    {ui::kCommand, ID_OTHER_GRAPHIC_SELECTOR, &CItemEditorDialog::OnGraphicSelector},
    {ui::kCommand, ID_CHARACTER_OPEN, &CItemEditorDialog::OnOpenCharacter},
    {ui::kCommand, ID_CHARACTER_SAVE, &CItemEditorDialog::OnSaveCharacter},
    {ui::kCommand, ID_CHARACTER_IMPORT_ITEM, &CItemEditorDialog::OnImportItem},
    {ui::kCommand, ID_CHARACTER_EXPORT_ITEM, &CItemEditorDialog::OnExportItem},
    {ui::kCommand, ID_CHARACTER_EDITOR, &CItemEditorDialog::OnCharacterEditor},
    {ui::kCommand, ID_EXTENSIONS, &CItemEditorDialog::OnExtensions},
    {ui::kCommand, ID_HELP_TOPICS, &CItemEditorDialog::OnHelpTopics},
    {ui::kCommand, ID_HELP, &CItemEditorDialog::OnHelpTopics},
    {ui::kCommand, ID_HELP_ABOUT, &CItemEditorDialog::OnAbout},
};

}  // namespace

CItemEditorDialog::CItemEditorDialog(EditorState& state, StartupWork startup)
    : Dialog(IDD_KVE_DIALOG), state_(state), startup_(std::move(startup)) {
  icon_ = LoadIconA(instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

BOOL CItemEditorDialog::onInitDialog() {
  startup_trace::mark("form window and controls made (WM_INITDIALOG)");
  controls_.clear();  // a new window has new controls
  // The About entry of the system menu.
  if (HMENU sys = GetSystemMenu(hwnd(), FALSE)) {
    char about[256] = {};
    if (LoadStringA(instance(), IDS_ABOUTBOX, about, sizeof about) > 0) {
      AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(sys, MF_STRING, IDM_ABOUTBOX, about);
    }
  }
  setIcons(icon_);
  startup_trace::mark("system menu and icons");
  markedSlot_ = -1;  // a new window has a new menu, with nothing marked
  // What is typed into a name is what the record can hold.
  for (int id : {IDC_IDENTIFIED_NAME, IDC_UNIDENTIFIED_NAME}) {
    SendDlgItemMessageA(hwnd(), id, EM_LIMITTEXT, kNameMaxLength, 0);
  }
  fillLists();
  startup_trace::mark("lists filled");
  return startup_ ? startup_(*this) : TRUE;
}

void CItemEditorDialog::fillLists() {
  for (const FormField& f : kFormFields) {
    if (f.kind != FormField::List) continue;
    const ItemList* list = f.list;
    ui::ComboBox box = combo(f.controlId);
    // Hundreds of entries go in while the form is still hidden: the list
    // neither redraws nor updates its scroll bar for each one, and its
    // storage is reserved once.
    SendMessageA(box.hwnd(), WM_SETREDRAW, FALSE, 0);
    box.reset();
    std::size_t textBytes = 0;
    for (const auto text : list->texts) textBytes += text.size() + 1;
    SendMessageA(box.hwnd(), CB_INITSTORAGE, list->size(), static_cast<LPARAM>(textBytes));
    for (std::size_t i = 0; i < list->size(); ++i) box.add(list->texts[i], list->entryValue(i));
    SendMessageA(box.hwnd(), WM_SETREDRAW, TRUE, 0);
    box.select(0);
  }
  fitListWidths();
}

// Each list opens as wide as its longest entry in its font: measured again
// when the form moves to a screen of another scale.
void CItemEditorDialog::fitListWidths() {
  for (const FormField& f : kFormFields) {
    if (f.kind == FormField::List) combo(f.controlId).fitDroppedWidth(f.list->texts);
  }
}

bool CItemEditorDialog::onCommand(UINT code, int id) {
  if (const FormField* f = formFieldOf(id); f && code == changeNotification(f->kind)) {
    storeField(*f);
    return true;
  }
  if (ui::dispatch(*this, kCommands, code, id)) return true;
  if (code == ui::kCommand) {
    if (auto slot = slotForCommand(id)) {
      selectSlot(*slot);
      return true;
    }
  }
  return false;
}

bool CItemEditorDialog::onMessage(UINT msg, WPARAM wParam, LPARAM, INT_PTR& result) {
  switch (msg) {
    case WM_DESTROY:  // the help file opened from the form closes with it
      OnDestroyForm();
      return false;
    case WM_DPICHANGED:  // laid out and given its fonts anew at the new scale
      fitListWidths();
      return false;
    case WM_HELP:  // F1, here or in a dialog the form opened: the Help command
      OnHelpTopics();
      result = TRUE;
      return true;
    case WM_CLOSE:  // close box, Alt+F4, system menu's Close
      endDialog(IDCANCEL);
      result = TRUE;
      return true;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
        result = TRUE;
        return true;
      }
      return false;
    case WM_PAINT:
      if (ui::paintMinimisedIcon(hwnd(), icon_)) {
        result = TRUE;
        return true;
      }
      return false;
    case WM_QUERYDRAGICON:
      result = reinterpret_cast<INT_PTR>(icon_);
      return true;
    default:
      return false;
  }
}

// ---- Refresh ---------------------------------------------------------------

// Setting a control anew is never free: an edit lays out its text again,
// repaints and notifies the form; a list repaints its field at once. Under
// Wine each costs a few tenths of a millisecond and looking a control up by
// its id a tenth more, so Refresh looks each control up once and leaves alone
// what already shows the right thing. What the form shows is the same either
// way.
HWND CItemEditorDialog::control(int id) {
  auto [at, added] = controls_.try_emplace(id, nullptr);
  if (added || !at->second) at->second = item(id);
  return at->second;
}

void CItemEditorDialog::showText(int id, const std::string& text) {
  HWND edit = control(id);
  const int length = GetWindowTextLengthA(edit);
  if (length == static_cast<int>(text.size())) {
    std::string shown(static_cast<std::size_t>(length) + 1, '\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextA(edit, shown.data(), length + 1)));
    if (shown == text) return;
  }
  setItemText(id, text);
}

void CItemEditorDialog::showNumber(int id, std::int32_t value) {
  HWND edit = control(id);
  char shown[16] = {};
  const std::string text = std::to_string(value);  // as the platform writes a signed number
  if (GetWindowTextLengthA(edit) == static_cast<int>(text.size()) &&
      GetWindowTextA(edit, shown, sizeof shown) == static_cast<int>(text.size()) && text == shown)
    return;
  setItemInt(id, value);
}

void CItemEditorDialog::showEntry(int id, int position) {
  const ui::ComboBox box(control(id));
  if (box.selection() != position) box.select(position);
}

void CItemEditorDialog::showField(const FormField& f) {
  const ItemRecord& item = state_.item;
  switch (f.kind) {
    case FormField::Name:
      showText(f.controlId, item.name(f.field));
      return;
    case FormField::Number: {
      const std::int32_t v = item.signedValue(f.field);
      showNumber(f.controlId, isScaledBonus(f.field) ? shownBonus(v) : v);
      return;
    }
    case FormField::List: {
      // A code-mapped list that has no entry for the value keeps showing
      // what it showed.
      const EntryShown shown = entryShown(item, *f.list);
      if (shown.kind == EntryShown::Entry) showEntry(f.controlId, static_cast<int>(shown.position));
      if (shown.kind == EntryShown::Empty) showEntry(f.controlId, -1);
      return;
    }
  }
}

void CItemEditorDialog::OnRefresh() {
  const bool wasShowing = showing_;
  showing_ = true;
  for (const FormField& f : kFormFields) showField(f);
  showing_ = wasShowing;
  showCurrentSlot();
}

void CItemEditorDialog::showCurrentSlot() {
  const int slot = state_.characterLoaded ? state_.character.currentSlot : -1;
  if (slot == markedSlot_) return;
  HMENU bar = GetMenu(hwnd());
  if (markedSlot_ >= 0) markSlot(bar, markedSlot_, false);
  if (slot >= 0) markSlot(bar, slot, true);
  markedSlot_ = slot;
}

// ---- Edits -----------------------------------------------------------------

void CItemEditorDialog::showTitle() {
  const std::string name = itemText(IDC_IDENTIFIED_NAME, kNameMaxLength);
  const std::string wanted = name.empty() ? std::string(ui::kProgramTitle) : kTitleWithName + name;
  // A new caption is sent to the window manager and the caption repainted
  // even when it says the same.
  if (title() != wanted) setTitle(wanted);
}

// A control of the form changed: its field takes what it shows. While
// Refresh is filling the edits, their change notices write nothing back.
void CItemEditorDialog::storeField(const FormField& f) {
  switch (f.kind) {
    case FormField::Name:
      if (!showing_) state_.item.setName(f.field, itemText(f.controlId, kNameMaxLength));
      if (f.field == Field::identifiedName) showTitle();
      return;
    case FormField::Number: {
      if (showing_) return;
      const std::int32_t typed = itemInt(f.controlId);
      state_.item.setSignedValue(f.field, isScaledBonus(f.field) ? storedBonus(typed) : typed);
      return;
    }
    case FormField::List: {
      const int position = combo(f.controlId).selection();
      if (position < 0 || static_cast<std::size_t>(position) >= f.list->size()) return;
      chooseEntry(state_.item, *f.list, static_cast<std::size_t>(position));
      return;
    }
  }
}

// ---- File menu -------------------------------------------------------------

void CItemEditorDialog::OnNew() {
  state_.rememberedPath.clear();
  state_.item.clear();
  OnRefresh();
}

void CItemEditorDialog::OnOpen() {
  const auto path = ui::openFileDialog(
      hwnd(), {dialogs::kOpenFilter, dialogs::kOpenExtensions, nullptr, dialogs::kOpenFlags});
  if (!path) return;
  const auto format = formatOf(*path);
  if (!format) {
    ui::showMessage(MB_ICONEXCLAMATION, messages::kUnknownItemType, *path);
    return;
  }
  const auto read = readItemFile(*path, *format, false, state_.item);
  if (!reportItemRead(read, *path, kCommandReadTexts)) return;
  if (isWritable(format)) state_.rememberedPath = *path;
  OnRefresh();
}

void CItemEditorDialog::saveItemTo(const std::filesystem::path& path, ItemFileFormat format) {
  reportSave(writeItemFile(path, format, state_.item, state_.character.currentSlot), path);
}

void CItemEditorDialog::OnSave() {
  if (state_.rememberedPath.empty()) {
    OnSaveAs();
    return;
  }
  const auto format = saveFormatOrReport(state_.rememberedPath);
  if (!format) return;
  saveItemTo(state_.rememberedPath, *format);
}

std::optional<CItemEditorDialog::ItemFileTarget> CItemEditorDialog::askItemFileTarget(const char* filter) {
  const std::string initialName = offeredFileName(state_.item);
  const auto path = ui::saveFileDialog(hwnd(), saveOptions(filter, initialName));
  if (!path) return std::nullopt;
  const auto format = saveFormatOrReport(*path);
  if (!format) return std::nullopt;
  return ItemFileTarget{*path, *format};
}

void CItemEditorDialog::OnSaveAs() {
  const auto target = askItemFileTarget(dialogs::kSaveFilter);
  if (!target) return;
  state_.rememberedPath = target->path;
  saveItemTo(target->path, target->format);
}

void CItemEditorDialog::OnExit() { std::exit(0); }

// ---- Character menu --------------------------------------------------------

void CItemEditorDialog::OnImportItem() {
  const auto path = ui::openFileDialog(
      hwnd(), {dialogs::kSlotFilter, dialogs::kSaveExtensions, nullptr, dialogs::kSaveFlags});
  if (!path) return;
  const auto format = formatOf(*path);
  if (!isWritable(format)) {
    ui::showMessage(MB_ICONEXCLAMATION, messages::kUnknownItemType, *path);
    return;
  }
  const auto read = readItemFile(*path, *format, false, state_.item);
  if (!reportItemRead(read, *path, kCommandReadTexts)) return;
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  OnRefresh();
}

void CItemEditorDialog::OnExportItem() {
  const auto target = askItemFileTarget(dialogs::kSlotFilter);
  if (!target) return;
  // What the form shows goes into the slot first, so the file holds it too.
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  const ItemRecord exported = loadSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  reportSave(writeItemFile(target->path, target->format, exported, c.currentSlot), target->path);
}

void CItemEditorDialog::OnOpenCharacter() {
  const auto path = ui::openFileDialog(
      hwnd(), {dialogs::kCharacterFilter, dialogs::kCharacterExtension, nullptr, dialogs::kSaveFlags});
  if (!path) return;
  Character& c = state_.character;
  if (!reportCharacterRead(readCharacterImage(*path, c.image), *path, kCommandReadTexts)) return;
  c.currentSlot = 0;
  state_.characterLoaded = true;
  loadSlot(c.image, 0, state_.item, state_.scratchFile);
  OnRefresh();
}

void CItemEditorDialog::OnSaveCharacter() {
  const auto path = ui::saveFileDialog(
      hwnd(), {dialogs::kCharacterFilter, dialogs::kCharacterExtension, dialogs::kCharacterInitialName,
               dialogs::kSaveFlags});
  if (!path) return;
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  reportSave(writeCharacterImage(*path, c.image), *path);
}

void CItemEditorDialog::selectSlot(int slot) {
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  loadSlot(c.image, slot, state_.item, state_.scratchFile);
  c.currentSlot = slot;
  state_.characterLoaded = true;
  OnRefresh();
}

void CItemEditorDialog::OnCharacterEditor() {
  MessageBoxA(hwnd(), messages::kNotProgrammed, messages::kNotProgrammedCaption, MB_OK | MB_ICONINFORMATION);
}

void CItemEditorDialog::OnExtensions() {
  CNoticeDialog notice;
  notice.doModal(hwnd());
}

// ---- Item tools, About and help ----------------------------------------------
//
// Each tool writes into the current item only when it ends with OK, and only
// then is the form refreshed.

void CItemEditorDialog::OnMakeEar() {
  CEarMakerDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnSeedEditor() {
  CSeedEditorDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnMakeComboItem() {
  CCustomUniqueDialog dialog(state_.item);
  if (dialog.doModal(hwnd()) == IDOK) OnRefresh();
}

void CItemEditorDialog::OnGraphicSelector() {
  GraphicSelectorState& selector = state_.graphics;
  const std::uint32_t graphic = state_.item.value(Field::graphic);
  selector.selectedGraphic = graphic;
  CGraphicsSelectorDialog dialog(selector, graphic, graphicsLibraryPath());
  if (dialog.doModal(hwnd()) != IDOK) return;
  state_.item.setValue(Field::graphic, selector.selectedGraphic);
  OnRefresh();
}

void CItemEditorDialog::OnAbout() {
  CAboutDialog about;
  about.doModal(hwnd());
}

void CItemEditorDialog::OnHelpTopics() { showHelpContents(hwnd()); }

void CItemEditorDialog::OnDestroyForm() { closeHelp(hwnd()); }


}  // namespace kve
