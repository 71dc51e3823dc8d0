#include "item_editor_dialog.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
#include "notice_dialog.h"
#include "resource.h"
#include "seed_editor_dialog.h"
#include "slot_commands.h"
#include "text.h"
#include "tool_lists.h"
#include "ui_resource.h"
#include "version_keeping.h"

#include <shellapi.h>

namespace kve {
namespace {

// The form whose keys the thread's message hook translates: one form a thread.
CItemEditorDialog* gKeysOf = nullptr;

// Sees every message the thread takes from its queue, in whatever loop (the
// form's own, a menu's, a test's), so that the form's keys work wherever the
// focus is in the form or in the windows it owns.
LRESULT CALLBACK formKeys(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && gKeysOf) {
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    gKeysOf->relayToMarks(*msg);
    if (gKeysOf->translateKey(*msg)) msg->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

constexpr const char* kRecentItemFiles = "Recent Item Files";

// A mark's tooltip wraps its sentences at this width (pixels at 96 dpi):
// some forty characters a line.
constexpr int kMarkTipWidth = 280;
constexpr const char* kRecentCharacterFiles = "Recent Character Files";

bool isWritable(std::optional<ItemFileFormat> f) { return f && formatInfo(*f).writable; }

// The format a file's name says, by its final extension in any letter case.
std::optional<ItemFileFormat> formatOf(const std::filesystem::path& path) {
  return formatFromExtension(extensionOf(path));
}

// The format a save may write for `path`, or nothing after saying why not.
std::optional<ItemFileFormat> saveFormatOrReport(const std::filesystem::path& path) {
  const auto f = formatOf(path);
  if (isWritable(f)) return f;
  ui::showMessage(MB_ICONEXCLAMATION, IDS_ONLY_KVE_OR_ITM, path);
  return std::nullopt;
}

// What the menu's reading commands say when a file cannot be read.
constexpr ReadTexts kCommandReadTexts{IDS_ERROR_OPENING, IDS_UNABLE_TO_READ};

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

ui::FileDialogOptions saveOptions(UINT filter, const std::string& initialName) {
  return {filter, dialogs::kSaveExtensions, initialName.c_str(), dialogs::kSaveFlags};
}

constexpr ui::Command<CItemEditorDialog> kCommands[] = {
    {ui::kCommand, ID_FILE_NEW, &CItemEditorDialog::OnNew},
    {ui::kCommand, ID_FILE_OPEN, &CItemEditorDialog::OnOpen},
    {ui::kCommand, ID_FILE_SAVE, &CItemEditorDialog::OnSave},
    {ui::kCommand, ID_FILE_SAVE_AS, &CItemEditorDialog::OnSaveAs},
    {ui::kCommand, ID_FILE_VERSIONS, &CItemEditorDialog::OnFileVersions},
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
    {ui::kCommand, ID_CHARACTER_VERSIONS, &CItemEditorDialog::OnCharacterVersions},
    {ui::kCommand, ID_CHARACTER_EDITOR, &CItemEditorDialog::OnCharacterEditor},
    {ui::kCommand, ID_EXTENSIONS, &CItemEditorDialog::OnExtensions},
    {ui::kCommand, ID_HELP_TOPICS, &CItemEditorDialog::OnHelpTopics},
    {ui::kCommand, ID_HELP, &CItemEditorDialog::OnHelpTopics},
    {ui::kCommand, ID_HELP_ABOUT, &CItemEditorDialog::OnAbout},
    {ui::kCommand, ID_EDIT_UNDO, &CItemEditorDialog::OnUndo},
    {ui::kCommand, ID_EDIT_REDO, &CItemEditorDialog::OnRedo},
};

// The popup of the menu bar that holds the command `id`.
HMENU popupHolding(HMENU bar, int id) {
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    HMENU popup = GetSubMenu(bar, i);
    if (popup && GetMenuState(popup, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1)) return popup;
  }
  return nullptr;
}

// Whether `path`'s file exists (the Open message is given for one that does
// not, and a recent file that does not is taken off its list).
bool fileIsThere(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CItemEditorDialog::CItemEditorDialog(EditorState& state, StartupWork startup)
    : Dialog(IDD_KVE_DIALOG),
      state_(state),
      startup_(std::move(startup)),
      recentItems_(state.userSettingsKey, kRecentItemFiles, ID_FILE_RECENT_1),
      recentCharacters_(state.userSettingsKey, kRecentCharacterFiles, ID_CHARACTER_RECENT_1),
      characterWindow_(*this, state.graphics, state.userSettingsKey) {
  icon_ = LoadIconA(instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CItemEditorDialog::~CItemEditorDialog() {
  if (keyHook_) UnhookWindowsHookEx(keyHook_);
  if (gKeysOf == this) gKeysOf = nullptr;
}

BOOL CItemEditorDialog::onInitDialog() {
  controls_.clear();  // a new window has new controls
  putTexts_.clear();
  // The About entry of the system menu.
  if (HMENU sys = GetSystemMenu(hwnd(), FALSE)) {
    char about[256] = {};
    if (LoadStringA(instance(), IDS_ABOUTBOX, about, sizeof about) > 0) {
      AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(sys, MF_STRING, IDM_ABOUTBOX, about);
    }
  }
  setIcons(icon_);
  markedSlot_ = -1;  // a new window has a new menu, with nothing marked
  // What is typed into a name is what the record can hold.
  for (int id : {IDC_IDENTIFIED_NAME, IDC_UNIDENTIFIED_NAME}) {
    SendDlgItemMessageA(hwnd(), id, EM_LIMITTEXT, kNameMaxLength, 0);
  }
  lists_.start(hwnd(), state_.item);
  makeMarks();
  keys_ = LoadAcceleratorsW(instance(), MAKEINTRESOURCEW(IDR_FORM_KEYS));
  if (!keyHook_) keyHook_ = SetWindowsHookExW(WH_GETMESSAGE, formKeys, nullptr, GetCurrentThreadId());
  gKeysOf = this;
  // Files dropped from the shell arrive as WM_DROPFILES. The style alone says
  // so; the shell library is loaded only when a file is dropped.
  SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
  recentItems_.load();
  recentCharacters_.load();
  showRecentFiles();
  const BOOL opened = startup_ ? startup_(*this) : TRUE;
  lists_.opened();
  showChanges();
  return opened;
}

bool CItemEditorDialog::onCommand(UINT code, int id) {
  if (const FormField* f = formFieldOf(id)) {
    if (code == changeNotification(f->kind)) {
      putTexts_.erase(id);  // whatever changed it, the edit is asked again
      storeField(*f);
      return true;
    }
    if (code == EN_KILLFOCUS && typingIn_ == id) endTyping();
    return false;
  }
  // A key of the form's table gives the command its menu entry gives.
  if (code == ui::kAccelerator) code = ui::kCommand;
  if (ui::dispatch(*this, kCommands, code, id)) return true;
  if (code == ui::kCommand) {
    if (auto slot = slotForCommand(id)) {
      selectSlot(*slot);
      return true;
    }
    if (!recentItems_.fileOf(id).empty() || !recentCharacters_.fileOf(id).empty()) {
      openRecent(id);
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
    case WM_ENABLE:  // a modal dialog of the form holds the character window too
      if (characterWindow_.isOpen()) EnableWindow(characterWindow_.hwnd(), wParam ? TRUE : FALSE);
      return false;
    case WM_DPICHANGED:  // laid out and given its fonts anew at the new scale
      lists_.fitWidths();
      if (markTips_.hwnd()) markTips_.setMaxWidth(MulDiv(kMarkTipWidth, HIWORD(wParam), USER_DEFAULT_SCREEN_DPI));
      return false;
    case WM_CLOSE:  // close box, Alt+F4, system menu's Close: after the questions
      if (askBeforeEnding()) endDialog(IDCANCEL);
      result = TRUE;
      return true;
    case WM_QUERYENDSESSION:  // Windows is ending: the same questions; Cancel keeps it from ending
      SetWindowLongPtrW(hwnd(), DWLP_MSGRESULT, askBeforeEnding() ? TRUE : FALSE);
      result = TRUE;
      return true;
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      std::filesystem::path first;
      if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        DragQueryFileW(drop, 0, name.data(), length + 1);
        name.resize(length);
        first = name;
      }
      DragFinish(drop);
      if (!first.empty()) openDroppedFile(first);
      result = 0;
      return true;
    }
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
  if (const auto put = putTexts_.find(id); put != putTexts_.end()) {
    if (put->second == text) return;
  } else if (const int length = GetWindowTextLengthA(edit); length == static_cast<int>(text.size())) {
    std::string shown(static_cast<std::size_t>(length) + 1, '\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextA(edit, shown.data(), length + 1)));
    if (shown == text) return;
  }
  // The edit's change notice comes within the call and forgets the text
  // put before; this one is known from here on.
  SetWindowTextA(edit, text.c_str());
  putTexts_[id] = text;
}

void CItemEditorDialog::showNumber(int id, std::int32_t value) {
  showText(id, std::to_string(value));  // as the platform writes a signed number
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
    case FormField::List:
      // A value that no entry carries is shown by an entry of its own.
      lists_.show(f, item);
      return;
  }
}

void CItemEditorDialog::OnRefresh() {
  const bool wasShowing = showing_;
  showing_ = true;
  for (const FormField& f : kFormFields) showField(f);
  showing_ = wasShowing;
  showCurrentSlot();
  showChanges();
}

void CItemEditorDialog::showCurrentSlot() {
  const int slot = state_.characterLoaded ? state_.character.currentSlot : -1;
  if (slot == markedSlot_) return;
  HMENU bar = GetMenu(hwnd());
  if (markedSlot_ >= 0) markSlot(bar, markedSlot_, false);
  if (slot >= 0) markSlot(bar, slot, true);
  markedSlot_ = slot;
}

// ---- Marks -----------------------------------------------------------------

void CItemEditorDialog::makeMarks() {
  marks_.clear();  // a new window has its marks hidden,
  markTips_.destroy();  // and its marks' tooltip comes with the first mark
}

// The marks' tooltip, made when a mark is first shown: most items have none,
// and the form opens sooner without it.
void CItemEditorDialog::makeMarkTips() {
  if (markTips_.hwnd()) return;
  markTips_.create(hwnd());
  markTips_.setMaxWidth(MulDiv(kMarkTipWidth, static_cast<int>(ui::windowDpi(hwnd())), USER_DEFAULT_SCREEN_DPI));
  for (const FormField& f : kFormFields) {
    if (f.markId) markTips_.addTool(control(f.markId), L"");
  }
}

// A mark is a window of its own: its mouse reaches the marks' tooltip only
// through the form, which sees every message the thread's loop takes.
void CItemEditorDialog::relayToMarks(const MSG& msg) {
  if (!markTips_.hwnd() || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
  if (!msg.hwnd || GetParent(msg.hwnd) != hwnd()) return;
  const int id = GetDlgCtrlID(msg.hwnd);
  for (const FormField& f : kFormFields) {
    if (f.markId && f.markId == id) {
      markTips_.relay(msg);
      return;
    }
  }
}

void CItemEditorDialog::showMarks() {
  const std::vector<Finding> findings = checkItem(state_.item);
  for (const FormField& f : kFormFields) {
    if (!f.markId) continue;
    std::string text;
    for (const Finding& finding : findings) {
      if (!isAbout(finding, f)) continue;
      if (!text.empty()) text += '\n';
      text += finding.sentence();
    }
    const auto shown = marks_.find(f.markId);
    if (shown == marks_.end() ? text.empty() : shown->second == text) continue;
    HWND mark = control(f.markId);
    if (text.empty()) {
      marks_.erase(f.markId);
      ShowWindow(mark, SW_HIDE);
      continue;
    }
    marks_[f.markId] = text;
    makeMarkTips();
    markTips_.setText(mark, ui::wideFromWestern(text));
    ShowWindow(mark, SW_SHOWNA);
  }
}

std::string CItemEditorDialog::markText(int markId) const {
  const auto shown = marks_.find(markId);
  return shown == marks_.end() ? std::string() : shown->second;
}

// ---- Edits -----------------------------------------------------------------

void CItemEditorDialog::showTitle() {
  const std::wstring wanted = formTitle(state_);
  // A new caption is sent to the window manager and the caption repainted
  // even when it says the same.
  const int length = GetWindowTextLengthW(hwnd());
  std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), shown.data(), length + 1)));
  if (shown != wanted) SetWindowTextW(hwnd(), wanted.c_str());
}

// A control of the form changed: its field takes what it shows. While
// Refresh is filling the edits, their change notices write nothing back.
// A list's choice is a step of its own; a run of typing in one field is one
// step, from its first change until another control takes the focus.
void CItemEditorDialog::storeField(const FormField& f) {
  if (showing_) return;
  if (f.kind == FormField::List) {
    // The entry that names a value no entry carries stores nothing.
    const int position = combo(f.controlId).selection();
    if (!isListedEntry(*f.list, position)) return;
    asStep([&] {
      chooseEntry(state_.item, *f.list, static_cast<std::size_t>(position));
      showField(f);  // that entry goes, now that the list shows one of its own
    });
    return;
  }
  const bool newRun = typingIn_ != f.controlId;
  if (newRun) endTyping();
  const EditorSnapshot before = newRun ? snapshot() : EditorSnapshot{};
  if (f.kind == FormField::Name) {
    state_.item.setName(f.field, itemText(f.controlId, kNameMaxLength));
  } else {
    const std::int32_t typed = itemInt(f.controlId);
    state_.item.setSignedValue(f.field, isScaledBonus(f.field) ? storedBonus(typed) : typed);
  }
  if (newRun && changedSince(before)) {
    state_.history.record(before);
    typingIn_ = f.controlId;
  }
  showChanges();
}

// ---- Steps, Undo and Redo ------------------------------------------------------

EditorSnapshot CItemEditorDialog::snapshot() {
  return {state_.item,
          state_.history.share(state_.character.image),
          state_.character.currentSlot,
          state_.characterLoaded,
          state_.rememberedPath,
          state_.itemFile};
}

bool CItemEditorDialog::changedSince(const EditorSnapshot& before) const {
  if (state_.item != before.item) return true;
  // The character as a save would write it, then and now.
  CharacterImage then = *before.image;
  putSlotItem(then.bytes, before.currentSlot, before.item);
  return characterAsSaved(state_).bytes != then.bytes;
}

template <class Change>
void CItemEditorDialog::asStep(Change&& change) {
  endTyping();
  const EditorSnapshot before = snapshot();
  change();
  if (changedSince(before)) state_.history.record(before);
  showChanges();
}

void CItemEditorDialog::endTyping() { typingIn_ = 0; }

void CItemEditorDialog::restore(const EditorSnapshot& s) {
  state_.item = s.item;
  state_.character.image = *s.image;
  state_.character.currentSlot = s.currentSlot;
  state_.characterLoaded = s.characterLoaded;
  state_.rememberedPath = s.rememberedPath;
  state_.itemFile = s.itemFile;
  OnRefresh();
}

void CItemEditorDialog::OnUndo() {
  endTyping();
  if (auto back = state_.history.undo(snapshot())) restore(*back);
  showChanges();
}

void CItemEditorDialog::OnRedo() {
  endTyping();
  if (auto forth = state_.history.redo(snapshot())) restore(*forth);
  showChanges();
}

void CItemEditorDialog::showChanges() {
  if (!hwnd()) return;
  showMarks();
  showTitle();
  characterWindow_.showCharacter();
  showVersionCommands(GetMenu(hwnd()), state_);
  if (HMENU edit = popupHolding(GetMenu(hwnd()), ID_EDIT_UNDO)) {
    EnableMenuItem(edit, ID_EDIT_UNDO, MF_BYCOMMAND | (state_.history.canUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(edit, ID_EDIT_REDO, MF_BYCOMMAND | (state_.history.canRedo() ? MF_ENABLED : MF_GRAYED));
  }
}

bool CItemEditorDialog::translateKey(const MSG& msg) {
  if (!keys_ || !hwnd() || !IsWindowEnabled(hwnd())) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (!msg.hwnd) return false;
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (root != hwnd() && !(characterWindow_.isOpen() && root == characterWindow_.hwnd())) return false;
  MSG copy = msg;
  return TranslateAcceleratorW(hwnd(), keys_, &copy) != 0;
}

// ---- Questions ------------------------------------------------------------------

// "Save changes to <document>?": true when the command may go on (saved, or
// not to be saved), false when it stops (Cancel, or a save that failed).
bool CItemEditorDialog::askToSave(const std::wstring& document, bool (CItemEditorDialog::*save)()) {
  switch (CSaveChangesDialog(document).ask(hwnd())) {
    case SaveAnswer::Save:
      return (this->*save)();
    case SaveAnswer::DontSave:
      return true;
    case SaveAnswer::Cancel:
      return false;
  }
  return false;
}

bool CItemEditorDialog::askAboutCharacter() {
  return !characterChanged(state_) ||
         askToSave(characterDocumentName(state_), &CItemEditorDialog::saveCharacterDocument);
}

bool CItemEditorDialog::askAboutItem() {
  return !itemNeedsSaving(state_) || askToSave(itemDocumentName(state_), &CItemEditorDialog::saveItemDocument);
}

bool CItemEditorDialog::askBeforeEnding() {
  endTyping();
  return askAboutCharacter() && askAboutItem();
}

// The item's own file when Save can write it there, otherwise Save As.
bool CItemEditorDialog::saveItemDocument() {
  if (!state_.itemFile.empty()) {
    const auto format = formatOf(state_.itemFile);
    if (isWritable(format)) {
      state_.rememberedPath = state_.itemFile;
      return saveItemAs(state_.itemFile, *format);
    }
  }
  const auto target = askItemFileTarget(IDS_SAVE_FILTER);
  if (!target) return false;
  state_.rememberedPath = target->path;
  return saveItemAs(target->path, target->format);
}

bool CItemEditorDialog::saveCharacterDocument() {
  if (!state_.characterFile.empty()) return saveCharacterAs(state_.characterFile);
  const auto path = askCharacterFile();
  return path && saveCharacterAs(*path);
}

// Save Character's dialog offers the character's own file (its name, in its
// folder) once it has one, and "*.KVC" before.
std::optional<std::filesystem::path> CItemEditorDialog::askCharacterFile() {
  ui::FileDialogOptions options{IDS_CHARACTER_FILTER, dialogs::kCharacterExtension,
                                dialogs::kCharacterInitialName, dialogs::kSaveFlags};
  options.initialFile = state_.characterFile;
  return ui::saveFileDialog(hwnd(), options);
}

bool CItemEditorDialog::mayReplace(const std::filesystem::path& path) {
  const KnownFiles::Entry* known = state_.files.find(path);
  if (!known) return true;
  const auto now = seeFile(path);
  if (!now || *now == known->seen) return true;  // gone, or as kve left it
  const std::wstring question = ui::formatText(IDS_CHANGED_ON_DISK, path.filename().wstring());
  return MessageBoxW(hwnd(), question.c_str(), ui::loadText(UI_IDS_PROGRAM_TITLE).c_str(),
                     MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

// ---- File menu -------------------------------------------------------------

void CItemEditorDialog::OnNew() {
  endTyping();
  if (!state_.itemFile.empty() && !askAboutItem()) return;
  asStep([&] {
    state_.rememberedPath.clear();
    state_.itemFile.clear();
    state_.item.clear();
    OnRefresh();
  });
}

void CItemEditorDialog::OnOpen() {
  endTyping();
  if (!state_.itemFile.empty() && !askAboutItem()) return;
  const auto path = ui::openFileDialog(
      hwnd(), {IDS_OPEN_FILTER, dialogs::kOpenExtensions, nullptr, dialogs::kOpenFlags});
  if (path) readItemFileIntoForm(*path);
}

bool CItemEditorDialog::openItemFile(const std::filesystem::path& path) {
  endTyping();
  if (!state_.itemFile.empty() && !askAboutItem()) return false;
  return readItemFileIntoForm(path);
}

bool CItemEditorDialog::readItemFileIntoForm(const std::filesystem::path& path) {
  const auto format = formatOf(path);
  if (!format) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_UNKNOWN_ITEM_TYPE, path);
    return false;
  }
  ItemRecord read = state_.item;
  FileSeen seen;
  if (!reportRead(readItemFile(path, *format, read, &seen), ShortFile::Item, path, kCommandReadTexts)) return false;
  asStep([&] {
    state_.item = read;
    if (isWritable(format)) state_.rememberedPath = path;
    state_.itemFile = path;
    OnRefresh();
  });
  state_.files.remember(path, std::move(seen), read);
  recentItems_.add(path);
  showRecentFiles();
  showChanges();
  return true;
}

bool CItemEditorDialog::saveItemAs(const std::filesystem::path& path, ItemFileFormat format) {
  if (!mayReplace(path)) return false;
  FileSeen seen;
  auto versions = versionKeepingFor(state_.userSettingsKey);
  if (!reportSave(writeItemFile(path, format, state_.item, state_.character.currentSlot, &seen, keepingOf(versions)), path)) {
    return false;
  }
  reportVersionNotKept(versions, path);
  state_.files.remember(path, std::move(seen), state_.item);
  state_.itemFile = path;
  recentItems_.add(path);
  showRecentFiles();
  showChanges();
  return true;
}

void CItemEditorDialog::OnSave() {
  endTyping();
  if (state_.rememberedPath.empty()) {
    OnSaveAs();
    return;
  }
  const auto format = saveFormatOrReport(state_.rememberedPath);
  if (!format) return;
  saveItemAs(state_.rememberedPath, *format);
}

std::optional<CItemEditorDialog::ItemFileTarget> CItemEditorDialog::askItemFileTarget(UINT filter) {
  const std::string initialName = offeredFileName(state_.item);
  const auto path = ui::saveFileDialog(hwnd(), saveOptions(filter, initialName));
  if (!path) return std::nullopt;
  const auto format = saveFormatOrReport(*path);
  if (!format) return std::nullopt;
  return ItemFileTarget{*path, *format};
}

void CItemEditorDialog::OnSaveAs() {
  endTyping();
  const auto target = askItemFileTarget(IDS_SAVE_FILTER);
  if (!target) return;
  state_.rememberedPath = target->path;
  saveItemAs(target->path, target->format);
}

// Exit ends the process at once, once the questions let it.
void CItemEditorDialog::OnExit() {
  if (askBeforeEnding()) std::exit(0);
}

void CItemEditorDialog::showRecentFiles() {
  HMENU bar = GetMenu(hwnd());
  recentItems_.show(popupHolding(bar, ID_FILE_EXIT), ID_FILE_EXIT);
  recentCharacters_.show(popupHolding(bar, ID_CHARACTER_OPEN), 0);
}

void CItemEditorDialog::openRecent(int command) {
  const bool isItem = !recentItems_.fileOf(command).empty();
  RecentFiles& list = isItem ? recentItems_ : recentCharacters_;
  const std::filesystem::path file = list.fileOf(command);
  if (!fileIsThere(file)) {
    // Gone since: Open's message, and it leaves the list.
    showFileError(IDS_ERROR_OPENING, file, ERROR_FILE_NOT_FOUND);
    list.remove(file);
    showRecentFiles();
    return;
  }
  if (isItem) {
    openItemFile(file);
  } else {
    openCharacterFile(file);
  }
}

void CItemEditorDialog::openDroppedFile(const std::filesystem::path& path) {
  if (isCharacterPath(path)) {
    openCharacterFile(path);
  } else {
    openItemFile(path);
  }
}

// ---- Character menu --------------------------------------------------------

void CItemEditorDialog::OnImportItem() {
  endTyping();
  const auto path = ui::openFileDialog(
      hwnd(), {IDS_SLOT_FILTER, dialogs::kSaveExtensions, nullptr, dialogs::kSaveFlags});
  if (!path) return;
  const auto format = formatOf(*path);
  if (!isWritable(format)) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_UNKNOWN_ITEM_TYPE, *path);
    return;
  }
  ItemRecord read = state_.item;
  FileSeen seen;
  if (!reportRead(readItemFile(*path, *format, read, &seen), ShortFile::Item, *path, kCommandReadTexts)) return;
  asStep([&] {
    state_.item = read;
    state_.itemFile = *path;
    Character& c = state_.character;
    storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
    OnRefresh();
  });
  state_.files.remember(*path, std::move(seen), read);
  recentItems_.add(*path);
  showRecentFiles();
  showChanges();
}

void CItemEditorDialog::OnExportItem() {
  endTyping();
  const auto target = askItemFileTarget(IDS_SLOT_FILTER);
  if (!target || !mayReplace(target->path)) return;
  // What the form shows goes into the slot first, so the file holds it too.
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  const ItemRecord exported = loadSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  FileSeen seen;
  auto versions = versionKeepingFor(state_.userSettingsKey);
  if (!reportSave(writeItemFile(target->path, target->format, exported, c.currentSlot, &seen, keepingOf(versions)),
                  target->path)) {
    showChanges();
    return;
  }
  reportVersionNotKept(versions, target->path);
  state_.files.remember(target->path, std::move(seen), exported);
  state_.itemFile = target->path;
  recentItems_.add(target->path);
  showRecentFiles();
  showChanges();
}

void CItemEditorDialog::OnOpenCharacter() {
  endTyping();
  if (!askAboutCharacter()) return;
  const auto path = ui::openFileDialog(
      hwnd(), {IDS_CHARACTER_FILTER, dialogs::kCharacterExtension, nullptr, dialogs::kSaveFlags});
  if (!path) return;
  openCharacterFile(*path, false);
}

bool CItemEditorDialog::openCharacterFile(const std::filesystem::path& path, bool ask) {
  endTyping();
  if (ask && !askAboutCharacter()) return false;
  Character& c = state_.character;
  FileSeen seen;
  if (!reportRead(readCharacterImage(path, c.image, &seen), ShortFile::Character, path, kCommandReadTexts))
    return false;
  // A character of its own: its history starts here.
  state_.history.clear();
  c.currentSlot = 0;
  state_.characterLoaded = true;
  state_.characterFile = path;
  state_.savedCharacter = c.image;
  state_.itemFile.clear();
  state_.files.remember(path, std::move(seen));
  loadSlot(c.image, 0, state_.item, state_.scratchFile);
  OnRefresh();
  recentCharacters_.add(path);
  showRecentFiles();
  showChanges();
  return true;
}

void CItemEditorDialog::OnSaveCharacter() {
  endTyping();
  if (const auto path = askCharacterFile()) saveCharacterAs(*path);
}

bool CItemEditorDialog::saveCharacterAs(const std::filesystem::path& path) {
  if (!mayReplace(path)) return false;
  Character& c = state_.character;
  storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
  FileSeen seen;
  auto versions = versionKeepingFor(state_.userSettingsKey);
  if (!reportSave(writeCharacterImage(path, c.image, &seen, keepingOf(versions)), path)) {
    showChanges();
    return false;
  }
  reportVersionNotKept(versions, path);
  state_.files.remember(path, std::move(seen));
  state_.characterFile = path;
  state_.savedCharacter = c.image;
  if (!state_.characterLoaded) {
    state_.characterLoaded = true;
    showCurrentSlot();
  }
  recentCharacters_.add(path);
  showRecentFiles();
  showChanges();
  return true;
}

void CItemEditorDialog::selectSlot(int slot) {
  asStep([&] {
    Character& c = state_.character;
    storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
    loadSlot(c.image, slot, state_.item, state_.scratchFile);
    c.currentSlot = slot;
    state_.characterLoaded = true;
    state_.itemFile.clear();
    OnRefresh();
  });
}

// ---- What the character window asks -----------------------------------------

ItemRecord CItemEditorDialog::slotItem(int slot) const {
  if (slot == state_.character.currentSlot) return state_.item;
  ItemRecord item;
  takeSlotItem(state_.character.image.bytes, slot, item);
  return item;
}

int CItemEditorDialog::currentSlot() const {
  return state_.characterLoaded ? state_.character.currentSlot : -1;
}

std::wstring CItemEditorDialog::characterWindowTitle() const { return kve::characterWindowTitle(state_); }

void CItemEditorDialog::showSlot(int slot) {
  if (isValidSlot(slot)) selectSlot(slot);
}

template <class Edit>
void CItemEditorDialog::editSlots(Edit&& edit) {
  asStep([&] {
    Character& c = state_.character;
    const ItemRecord shown = state_.item;
    storeSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
    c.currentSlot = edit(std::span<std::uint8_t>(c.image.bytes));
    state_.characterLoaded = true;
    loadSlot(c.image, c.currentSlot, state_.item, state_.scratchFile);
    // The form shows another item than before: it came from no item file.
    if (state_.item != shown) state_.itemFile.clear();
    OnRefresh();
  });
}

void CItemEditorDialog::moveItem(int from, int to) {
  if (!isValidSlot(from) || !isValidSlot(to) || from == to) return;
  editSlots([&](std::span<std::uint8_t> image) {
    const int current = state_.character.currentSlot;
    // Onto an empty slot the item moves; onto a filled one the two swap.
    const bool swapped = !slotItemIsEmpty(image, to);
    if (swapped ? !swapSlotItems(image, from, to) : !moveSlotItem(image, from, to)) return current;
    if (current == from) return to;
    if (swapped && current == to) return from;
    return current;
  });
}

void CItemEditorDialog::copyItem(int from, int to) {
  if (!isValidSlot(from) || !isValidSlot(to) || from == to) return;
  editSlots([&](std::span<std::uint8_t> image) {
    copySlotItem(image, from, to);
    return state_.character.currentSlot;
  });
}

void CItemEditorDialog::clearSlot(int slot) {
  if (!isValidSlot(slot)) return;
  editSlots([&](std::span<std::uint8_t> image) {
    clearSlotItem(image, slot);
    return state_.character.currentSlot;
  });
}

void CItemEditorDialog::pasteItem(const ItemRecord& item, int slot) {
  if (!isValidSlot(slot)) return;
  editSlots([&](std::span<std::uint8_t> image) {
    putSlotItem(image, slot, item);
    return state_.character.currentSlot;
  });
}

void CItemEditorDialog::importItem(int slot) {
  endTyping();
  if (!isValidSlot(slot)) return;
  const auto path = ui::openFileDialog(
      hwnd(), {IDS_SLOT_FILTER, dialogs::kSaveExtensions, nullptr, dialogs::kSaveFlags});
  if (path) importInto(slot, *path);
}

void CItemEditorDialog::importInto(int slot, const std::filesystem::path& path) {
  const auto format = formatOf(path);
  if (!isWritable(format)) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_UNKNOWN_ITEM_TYPE, path);
    return;
  }
  ItemRecord read;
  FileSeen seen;
  if (!reportRead(readItemFile(path, *format, read, &seen), ShortFile::Item, path, kCommandReadTexts)) return;
  editSlots([&](std::span<std::uint8_t> image) {
    putSlotItem(image, slot, read);
    return state_.character.currentSlot;
  });
  // The form shows the file's item when it went into the current slot.
  if (slot == state_.character.currentSlot) state_.itemFile = path;
  state_.files.remember(path, std::move(seen), read);
  recentItems_.add(path);
  showRecentFiles();
  showChanges();
}

void CItemEditorDialog::exportItem(int slot) {
  endTyping();
  if (!isValidSlot(slot)) return;
  // The form's item goes into its slot first, so a cell shows what a save writes.
  Character& c = state_.character;
  editSlots([&](std::span<std::uint8_t>) { return c.currentSlot; });
  const ItemRecord exported = slotItem(slot);
  const std::string initialName = offeredFileName(exported);
  const auto path = ui::saveFileDialog(hwnd(), saveOptions(IDS_SLOT_FILTER, initialName));
  if (!path) return;
  const auto format = saveFormatOrReport(*path);
  if (!format || !mayReplace(*path)) return;
  FileSeen seen;
  auto versions = versionKeepingFor(state_.userSettingsKey);
  if (!reportSave(writeItemFile(*path, *format, exported, slot, &seen, keepingOf(versions)), *path)) return;
  reportVersionNotKept(versions, *path);
  state_.files.remember(*path, std::move(seen), exported);
  if (slot == c.currentSlot) state_.itemFile = *path;
  recentItems_.add(*path);
  showRecentFiles();
  showChanges();
}

void CItemEditorDialog::dropFilesOnSlot(const std::vector<std::filesystem::path>& files, int slot) {
  if (files.empty()) return;
  const std::filesystem::path& file = files.front();
  if (!isValidSlot(slot) || isCharacterPath(file)) {
    openDroppedFile(file);
    return;
  }
  endTyping();
  importInto(slot, file);
}

// ---- Versions --------------------------------------------------------------

void CItemEditorDialog::OnFileVersions() {
  endTyping();
  showVersions(hwnd(), *this, state_, VersionsOf::Item);
}

void CItemEditorDialog::OnCharacterVersions() {
  endTyping();
  showVersions(hwnd(), *this, state_, VersionsOf::Character);
}

void CItemEditorDialog::takeBackItem(const ItemRecord& item) {
  asStep([&] {
    state_.item = item;
    OnRefresh();
  });
}

bool CItemEditorDialog::openItemVersion(const ItemRecord& item) {
  if (!askAboutItem()) return false;
  takeBackItem(item);
  return true;
}

// The character keeps its file and its current slot; the form shows that
// slot's item of the version.
bool CItemEditorDialog::openCharacterVersion(const CharacterImage& image) {
  if (!askAboutCharacter()) return false;
  editSlots([&](std::span<std::uint8_t> bytes) {
    std::copy(image.bytes.begin(), image.bytes.end(), bytes.begin());
    return state_.character.currentSlot;
  });
  return true;
}

// The character window: opened, or brought to the front when it is open.
void CItemEditorDialog::OnCharacterEditor() {
  endTyping();
  characterWindow_.open(hwnd());
}

void CItemEditorDialog::OnExtensions() {
  CNoticeDialog notice;
  notice.doModal(hwnd());
}

// ---- Item tools, About and help ----------------------------------------------
//
// Each tool writes into the current item only when it ends with OK, and only
// then is the form refreshed; the tool's change is one step.

// A tool works on a copy of the item; its OK puts the copy in, as one step.
template <class Tool>
void CItemEditorDialog::runItemTool() {
  endTyping();
  ItemRecord item = state_.item;
  Tool tool(item);
  if (tool.doModal(hwnd()) != IDOK) return;
  asStep([&] {
    state_.item = item;
    OnRefresh();
  });
}

void CItemEditorDialog::OnMakeEar() { runItemTool<CEarMakerDialog>(); }

void CItemEditorDialog::OnSeedEditor() { runItemTool<CSeedEditorDialog>(); }

void CItemEditorDialog::OnMakeComboItem() { runItemTool<CCustomUniqueDialog>(); }

void CItemEditorDialog::OnGraphicSelector() {
  endTyping();
  GraphicSelectorState& selector = state_.graphics;
  const std::uint32_t graphic = state_.item.value(Field::graphic);
  selector.selectedGraphic = graphic;
  CGraphicsSelectorDialog dialog(selector, graphic, graphicsLibraryPath());
  if (dialog.doModal(hwnd()) != IDOK) return;
  asStep([&] {
    state_.item.setValue(Field::graphic, selector.selectedGraphic);
    OnRefresh();
  });
}

void CItemEditorDialog::OnAbout() {
  CAboutDialog about;
  about.doModal(hwnd());
}

void CItemEditorDialog::OnHelpTopics() { showHelpContents(hwnd()); }

// F1 on a field opens the topic that explains it, found by the field's label
// in the guide's index; elsewhere on the form, or from a window of the form
// that shows no help of its own, the contents.
bool CItemEditorDialog::onHelp(const HELPINFO& info) {
  HelpPlace place = helpContents();
  auto control = static_cast<HWND>(info.hItemHandle);
  if (info.iContextType == HELPINFO_WINDOW && control && IsChild(hwnd(), control)) {
    while (GetAncestor(control, GA_PARENT) != hwnd()) control = GetAncestor(control, GA_PARENT);
    const int id = GetDlgCtrlID(control);
    for (const FormField& f : kFormFields) {
      if (f.controlId == id) place = helpKeyword(std::string(formLabelOf(f)));
    }
  }
  showHelp(hwnd(), place);
  return true;
}

void CItemEditorDialog::OnDestroyForm() {
  closeHelp(hwnd());
  if (keyHook_) UnhookWindowsHookEx(keyHook_);
  keyHook_ = nullptr;
  if (gKeysOf == this) gKeysOf = nullptr;
}

}  // namespace kve
