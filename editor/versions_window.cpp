/*
 * Shows the kept versions of the form's item file or character file in a dialog. The dialog holds
 * a list with the newest version first, a details text and, when showsGrid holds, a grid of slot
 * cells showing the chosen version's items. readVersions reads each version whole, once, and
 * describes its change from the next newer one. Choosing a row calls showChosen, which parses the
 * version again, marks the slots that differ from the host's character now, and refreshes the
 * cells, the buttons and the text. Take Back and Open hand the chosen slot, item or character to
 * the host. The grid uses the shared slot cell windows and the character layout, placed to the
 * right of the template's controls.
 */
#include "versions_window.h"

#include <windowsx.h>

#include <algorithm>

#include "dialog_scale.h"
#include "editor_state.h"
#include "files.h"
#include "help.h"
#include "message.h"
#include "read.h"
#include "resource.h"
#include "slot_card.h"
#include "text.h"
#include "version_change.h"
#include "version_keeping.h"

namespace kve {
namespace {

// The frames of the grid's groups, in kSlotGroups' order.
constexpr std::array<int, 3> kGroupIds{IDC_VERSIONS_EQUIPMENT, IDC_VERSIONS_INVENTORY, IDC_VERSIONS_BELT};

// The largest version the window reads: an item or a character file is far
// smaller; a larger one is no version of either.
constexpr std::size_t kVersionReadLimit = kFileSeenLimit;

// "2026-12-13 20:05:12" in the local time of the system.
std::wstring localTimeText(VersionTime when) {
  // The count is taken as milliseconds since 1970. Adding the milliseconds from 1601 and
  // multiplying by 10000 gives the 100 ns ticks since 1601 that a FILETIME holds, split into its
  // low and high halves.
  constexpr long long kMillisFrom1601To1970 = 11644473600000LL;
  const long long ticks = (when.time_since_epoch().count() + kMillisFrom1601To1970) * 10000;
  const FILETIME utcFile{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{}, local{};
  if (!FileTimeToSystemTime(&utcFile, &utc)) return L"?";
  // When the conversion to local time fails, the UTC time is shown.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  wchar_t text[32] = {};
  wsprintfW(text, L"%04u-%02u-%02u %02u:%02u:%02u", local.wYear, local.wMonth, local.wDay, local.wHour,
            local.wMinute, local.wSecond);
  return text;
}

// "21,243 bytes".
std::wstring sizeText(std::uint64_t size) {
  std::wstring digits = std::to_wstring(size);
  // Commas go in from the right so the earlier positions stay valid: 1234567 has 7 digits, so
  // commas go at 4 and then at 1, giving 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), L",");
  return digits + (size == 1 ? L" byte" : L" bytes");
}

bool readWhole(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  FirstBytes first = readFirstBytes(path, kVersionReadLimit);
  // A read that failed, or that stopped at the limit with bytes still left, is not whole.
  if (first.status != ReadStatus::Ok || first.more) return false;
  bytes = std::move(first.bytes);
  return true;
}

std::wstring western(const std::string& text) { return ui::wideFromWestern(text); }

// Line breaks as an edit shows them.
std::wstring editLines(const std::wstring& text) {
  std::wstring out;
  for (const wchar_t c : text) {
    // Each \n becomes \r\n, the break a multiline edit shows.
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

std::string joinedLabels(const std::vector<int>& slots) {
  std::string out;
  // No comma goes before the first label.
  for (const int slot : slots) out += (out.empty() ? "" : ", ") + slotLabel(slot);
  return out;
}

}  // namespace

// ---- The commands ----------------------------------------------------------

void showVersions(HWND owner, VersionsWindowHost& host, EditorState& state, VersionsOf of) {
  // The store is looked up even while keeping is off, so versions kept earlier can still be shown.
  const std::filesystem::path file = of == VersionsOf::Character ? state.characterFile : state.itemFile;
  if (file.empty()) {
    ui::showMessage(MB_ICONINFORMATION, of == VersionsOf::Character ? IDS_CHARACTER_HAS_NO_FILE : IDS_ITEM_HAS_NO_FILE);
    return;
  }
  const auto store = versionStoreFor(state.userSettingsKey);
  if (!store) {
    ui::showMessage(MB_ICONEXCLAMATION, IDS_NO_VERSION_STORE);
    return;
  }
  VersionList list = listVersions(*store, file);
  if (!list.ok) {
    const std::string reason = describe(list.error);
    ui::showMessage(MB_ICONEXCLAMATION, IDS_VERSIONS_UNREADABLE, file.filename(), ui::wideFromUtf8(reason));
    return;
  }
  // An empty list is reported in a message instead of an empty window.
  if (list.versions.empty()) {
    ui::showMessage(MB_ICONINFORMATION, IDS_NO_VERSIONS_KEPT, file.filename(), ui::loadText(IDS_NONE_KEPT_WHY));
    return;
  }
  CVersionsWindow window(host, state.graphics, file, of, std::move(list.versions));
  window.run(owner);
}

void showVersionCommands(HMENU bar, const EditorState& state) {
  // Each command is grey while its file has no path, the case in which showVersions would only
  // report that.
  EnableMenuItem(bar, ID_FILE_VERSIONS, MF_BYCOMMAND | (state.itemFile.empty() ? MF_GRAYED : MF_ENABLED));
  EnableMenuItem(bar, ID_CHARACTER_VERSIONS, MF_BYCOMMAND | (state.characterFile.empty() ? MF_GRAYED : MF_ENABLED));
}

// ---- The window --------------------------------------------------------------

CVersionsWindow::CVersionsWindow(VersionsWindowHost& host, GraphicSelectorState& graphics, std::filesystem::path file,
                                 VersionsOf of, std::vector<KeptVersion> versions, std::filesystem::path libraryPath)
    : Dialog(IDD_VERSIONS, WideText{}),
      host_(host),
      graphics_(graphics),
      file_(std::move(file)),
      of_(of),
      libraryPath_(std::move(libraryPath)),
      pictures_(graphics) {
  // Only an item gets a format, from its extension; format_ stays unset for a character, and
  // chosenItem then yields nothing.
  if (of_ == VersionsOf::Item) format_ = formatFromExtension(extensionOf(file_));
  // Each version starts unread; readVersions fills in its bytes, whether it is whole, and its
  // change text.
  for (KeptVersion& kept : versions) versions_.push_back(Version{std::move(kept), {}, false, {}});
}

CVersionsWindow::~CVersionsWindow() = default;

BOOL CVersionsWindow::onInitDialog() {
  const std::wstring title = ui::formatText(IDS_VERSIONS_OF, file_.filename().wstring());
  SetWindowTextW(hwnd(), title.c_str());
  // The change texts must exist before fillList puts them into the rows.
  readVersions();
  fillList();
  if (showsGrid()) {
    // Loaded once for the program, as the character window loads it.
    if (!graphics_.graphicsLibrary) graphics_.graphicsLibrary = loadGraphicsLibrary(libraryPath_);
    card_.create(hwnd());
    makeCells();
    for (int id : kGroupIds) ShowWindow(item(id), SW_SHOWNA);
    // The cells are made 1 by 1 pixel and get their places here.
    applyLayout(layoutAt(ui::windowDpi(hwnd())));
  }
  // In the middle of its owner's monitor, whole on its work area.
  HWND owner = GetWindow(hwnd(), GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const RECT& work = monitor.rcWork;
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Centred on the work area but kept off its left and top edges: a width of 800 on a work area
  // 0..1920 gives 560, and a width of 2000 gives 0 rather than -40.
  const int left = std::max<LONG>(work.left, (work.left + work.right - width) / 2);
  const int top = std::max<LONG>(work.top, (work.top + work.bottom - height) / 2);
  SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Row 0 is the newest version.
  SendDlgItemMessageW(hwnd(), IDC_VERSIONS_LIST, LB_SETCURSEL, 0, 0);
  showChosen();
  SetFocus(item(IDC_VERSIONS_LIST));
  // FALSE because the focus was set above; TRUE would let the dialog manager move it.
  return FALSE;
}

bool CVersionsWindow::onCommand(UINT code, int id) {
  static constexpr ui::Command<CVersionsWindow> kCommands[] = {
      {LBN_SELCHANGE, IDC_VERSIONS_LIST, &CVersionsWindow::showChosen},
      {ui::kCommand, IDC_VERSIONS_TAKE_BACK, &CVersionsWindow::takeBack},
      {ui::kCommand, IDC_VERSIONS_OPEN, &CVersionsWindow::openVersion},
  };
  return ui::dispatch(*this, kCommands, code, id);
}

bool CVersionsWindow::onMessage(UINT msg, WPARAM wParam, LPARAM, INT_PTR&) {
  switch (msg) {
    case WM_DPICHANGED:  // the template laid out again; the grid is ours
      // Returning false lets the base handling of the message go on.
      if (showsGrid()) applyLayout(layoutAt(HIWORD(wParam)));
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) card_.hideBeside();
      return false;
    case WM_DESTROY:
      card_.destroy();
      // Null handles make cell() come back empty from here on, and showChosen skips those cells.
      cells_.fill(nullptr);
      pictures_.release();
      return false;
    default:
      return false;
  }
}

bool CVersionsWindow::onHelp(const HELPINFO&) {
  showHelp(hwnd(), helpTopic("versions_window"));
  return true;
}

// ---- The list and the text beside it -----------------------------------------

// Each version is read whole, once, and compared with the next newer one:
// the newest with the file as it is on the disk now.
void CVersionsWindow::readVersions() {
  std::optional<ContentKind> kind;
  // A character is compared as a character and an item with a known format as that format; an item
  // without a format has no kind.
  if (of_ == VersionsOf::Character) kind = ContentKind{true};
  if (format_) kind = ContentKind{false, *format_};
  std::vector<std::uint8_t> newer;
  // The current file is the newer side for index 0, and each later version is compared with the
  // one before it in the list.
  bool newerWhole = readWhole(file_, newer);
  for (std::size_t i = 0; i < versions_.size(); ++i) {
    Version& v = versions_[i];
    v.whole = readWhole(v.kept.path, v.bytes);
    if (!v.whole) {
      v.change = "(this version cannot be read)";
    } else if (!newerWhole) {
      // With the newer side unreadable there is nothing to compare with.
      v.change = i == 0 ? "(the file is gone or cannot be read)" : "(the newer version cannot be read)";
    } else {
      v.change = changeText(kind, v.bytes, newer);
    }
    // This version becomes the newer side for the next, older one; copying keeps v.bytes for later
    // parsing.
    newer = v.bytes;
    newerWhole = v.whole;
  }
}

void CVersionsWindow::fillList() {
  HWND list = item(IDC_VERSIONS_LIST);
  HDC dc = GetDC(list);
  // The list's own font is selected so the measured widths match the drawn rows.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const Version& v : versions_) {
    const std::wstring line = localTimeText(v.kept.replaced) + L" \x2014 " + sizeText(v.kept.size) + L" \x2014 " +
                              western(v.change);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SIZE extent{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  // The widest row plus a margin of 8 sets how far the list scrolls sideways.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

const CVersionsWindow::Version* CVersionsWindow::chosen() const {
  const auto at = SendDlgItemMessageW(hwnd(), IDC_VERSIONS_LIST, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives -1 when no row is chosen. Rows were added in versions_ order, so a row
  // index is an index into versions_.
  return at >= 0 && static_cast<std::size_t>(at) < versions_.size() ? &versions_[static_cast<std::size_t>(at)]
                                                                      : nullptr;
}

std::optional<ItemRecord> CVersionsWindow::chosenItem() const {
  const Version* v = chosen();
  // Only a whole version of an item with a known format is parsed.
  if (!v || !v->whole || !format_) return std::nullopt;
  FirstBytes first;
  first.bytes = v->bytes;
  ItemRecord record;
  if (!takeItemFile(*format_, first, record).ok()) return std::nullopt;
  return record;
}

// The chosen version in the grid and the text: which slots differ from the
// character now, and the chosen slot's card.
void CVersionsWindow::showChosen() {
  const Version* v = chosen();
  if (showsGrid()) {
    // Reset first, so a version that cannot be read or parsed shows no character.
    imageShown_ = false;
    if (v && v->whole) {
      FirstBytes first;
      first.bytes = v->bytes;
      image_ = CharacterImage{};
      imageShown_ = takeCharacterImage(first, image_).ok();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
      ItemRecord then;
      // When no image is shown, then stays a default record for every slot.
      if (imageShown_) takeSlotItem(image_.bytes, slot, then);
      const auto i = static_cast<std::size_t>(slot);
      const bool differs = imageShown_ && then != host_.slotItem(slot);
      // Unchanged cells are neither renamed nor repainted. makeCells sets every differs_ to true,
      // so the first pass updates each cell whose slot does not differ.
      if (then == items_[i] && differs == differs_[i]) continue;
      items_[i] = then;
      differs_[i] = differs;
      // Cells are null after WM_DESTROY or when makeSlotCell failed.
      if (!cell(slot)) continue;
      SetWindowTextW(cell(slot), western(slotCellName(slot, then)).c_str());
      card_.setText(cell(slot), slotCardText(slot, then));
      InvalidateRect(cell(slot), nullptr, FALSE);
    }
  }
  showButtonsAndText();
}

// Take Back while the chosen slot (or the item) differs from now; Open
// while the version is whole.
void CVersionsWindow::showButtonsAndText() {
  bool whole = false, differs = false;
  if (showsGrid()) {
    whole = imageShown_;
    // In the grid, only the chosen slot decides Take Back.
    differs = differs_[static_cast<std::size_t>(chosenSlot_)];
  } else if (const auto record = chosenItem()) {
    whole = true;
    differs = *record != host_.formItem();
  }
  HWND takeBackButton = item(IDC_VERSIONS_TAKE_BACK);
  // A button that goes grey keeps no focus: the keys go on where the
  // player was choosing.
  if (!differs && GetFocus() == takeBackButton) {
    HWND next = showsGrid() ? cell(chosenSlot_) : item(IDC_VERSIONS_LIST);
    // TRUE in lParam makes wParam the handle of the control to focus.
    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
  }
  EnableWindow(takeBackButton, differs ? TRUE : FALSE);
  EnableWindow(item(IDC_VERSIONS_OPEN), whole ? TRUE : FALSE);
  SetDlgItemTextW(hwnd(), IDC_VERSIONS_DETAILS, editLines(detailsText()).c_str());
}

std::wstring CVersionsWindow::detailsText() const {
  const Version* v = chosen();
  if (!v) return {};
  std::wstring text = ui::formatText(IDS_VERSION_REPLACED, localTimeText(v->kept.replaced) + L"; " + sizeText(v->kept.size));
  // The newest version is described against the file now, and the others against the next newer
  // one.
  text += L"\n" + ui::formatText(v == &versions_.front() ? IDS_CHANGED_SINCE_NOW : IDS_CHANGED_BY_NEWER, western(v->change));
  text += L"\n\n";
  if (showsGrid()) {
    // Without a parsed image there are no slots to list.
    if (!imageShown_) return text + ui::loadText(IDS_VERSION_NO_CHARACTER);
    std::vector<int> differing;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (differs_[static_cast<std::size_t>(slot)]) differing.push_back(slot);
    }
    text += differing.empty() ? ui::loadText(IDS_NO_SLOT_DIFFERS)
                              : ui::formatText(IDS_SLOTS_DIFFER, western(joinedLabels(differing)));
    // The chosen slot's card follows the differing slots.
    return text + L"\n\n" + slotCardText(chosenSlot_, items_[static_cast<std::size_t>(chosenSlot_)]);
  }
  const auto record = chosenItem();
  if (!record) return text + ui::loadText(IDS_VERSION_NO_ITEM);
  // The item's card compares the version's item with the form's item now.
  return text + ui::loadText(IDS_ITEM_IN_VERSION) + western(versionCardText("", *record, host_.formItem()));
}

// What the card of `slot` says: its item in this version, and now.
std::wstring CVersionsWindow::slotCardText(int slot, const ItemRecord& then) const {
  return ui::formatText(IDS_SLOT_IN_VERSION, western(slotLabel(slot))) +
         western(versionCardText("", then, host_.slotItem(slot)));
}

// The chosen slot's item, or the version's item, as one step of the host's.
void CVersionsWindow::takeBack() {
  if (showsGrid()) {
    // Without a parsed image there is nothing to take.
    if (!imageShown_) return;
    host_.pasteItem(items_[static_cast<std::size_t>(chosenSlot_)], chosenSlot_);
  } else if (const auto record = chosenItem()) {
    host_.takeBackItem(*record);
  }
  // Recomputed against the host's new state, so differs_, the buttons and the text follow what was
  // taken back.
  showChosen();
}

// While the host asks and opens, the window takes no input: the question
// is owned by the form, as every question of the form is.
void CVersionsWindow::openVersion() {
  // The record is parsed only for an item; for a character, image_ is handed over.
  const auto record = showsGrid() ? std::nullopt : chosenItem();
  if (showsGrid() ? !imageShown_ : !record) return;
  // Disabled so that no input reaches this window while the host asks and opens.
  EnableWindow(hwnd(), FALSE);
  const bool opened = showsGrid() ? host_.openCharacterVersion(image_) : host_.openItemVersion(*record);
  EnableWindow(hwnd(), TRUE);
  if (opened) {
    endDialog(IDOK);
  } else {
    // When nothing was opened, the window is brought back to the foreground to go on.
    SetForegroundWindow(hwnd());
  }
}

// ---- The grid ----------------------------------------------------------------

// The template's own part on the left at `dpi`, the grid to its right, both
// as tall as the taller.
CharacterLayout CVersionsWindow::layoutAt(UINT dpi) const {
  SIZE left{};
  // The template's window size at dpi, less the frame, is the client size of the template's part.
  ui::Dialog::windowSizeAt(dpi, left);
  RECT frame{0, 0, 0, 0};
  // An empty rectangle adjusted at dpi measures the frame alone.
  ui::adjustWindowRectAt(frame, hwnd(), dpi);
  const SIZE frameSize{frame.right - frame.left, frame.bottom - frame.top};
  left.cx -= frameSize.cx;
  left.cy -= frameSize.cy;
  CharacterLayoutMeasures m;
  m.dpi = dpi;
  m.frame = frameSize;
  if (HFONT font = createFontAt(dpi)) {
    m.titleHeight = lineHeightOf(font);
    DeleteObject(font);
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  // The grid gets the work area's width less the template's part, and the work area's full height.
  m.workArea = {monitor.rcWork.right - monitor.rcWork.left - left.cx, monitor.rcWork.bottom - monitor.rcWork.top};
  CharacterLayout layout = layOutCharacterWindow(m);
  for (RECT& r : layout.groups) OffsetRect(&r, left.cx, 0);
  for (RECT& r : layout.cells) OffsetRect(&r, left.cx, 0);
  // Example: a template part of 300 by 400 and a grid of 500 by 350 give a client of 800 by 400.
  layout.client = {left.cx + layout.client.cx, std::max(left.cy, layout.client.cy)};
  layout.window = {layout.client.cx + frameSize.cx, layout.client.cy + frameSize.cy};
  return layout;
}

bool CVersionsWindow::windowSizeAt(UINT dpi, SIZE& size) const {
  // Without the grid, the template's own size holds.
  if (!showsGrid()) return ui::Dialog::windowSizeAt(dpi, size);
  size = layoutAt(dpi).window;
  return true;
}

void CVersionsWindow::applyLayout(const CharacterLayout& layout) {
  // Kept for paintCell and for the arrow keys' moves in onCellMessage.
  layout_ = layout;
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  for (std::size_t g = 0; g < kGroupIds.size(); ++g) {
    const RECT& r = layout.groups[g];
    SetWindowPos(item(kGroupIds[g]), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kFlags);
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const RECT& r = layout.cells[static_cast<std::size_t>(slot)];
    SetWindowPos(cell(slot), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kFlags);
  }
  // Only the size changes here; the position stays as it was.
  SetWindowPos(hwnd(), nullptr, 0, 0, layout.window.cx, layout.window.cy, kFlags | SWP_NOMOVE);
  // The card is at most half the client's width.
  card_.setMaxWidth(layout.client.cx / 2);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CVersionsWindow::makeCells() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The chosen cell is where Tab enters the grid.
    const DWORD style = WS_CHILD | WS_VISIBLE | (slot == chosenSlot_ ? WS_TABSTOP : 0) | (slot == 0 ? WS_GROUP : 0);
    cells_[static_cast<std::size_t>(slot)] =
        makeSlotCell(*this, hwnd(), IDC_FIRST_VERSION_CELL, slot, western(slotLabel(slot)), style, RECT{0, 0, 1, 1});
    // The card text of each cell is set by showChosen.
    card_.addTool(cell(slot), L"");
  }
  // Shown anew for the first version.
  items_.fill(ItemRecord{});
  differs_.fill(true);
}

bool CVersionsWindow::onCellMessage(HWND cell, int slot, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  card_.relay(cell, msg, wParam, lParam);  // the mouse, for the cell's card
  switch (msg) {
    case WM_GETDLGCODE:
      // The dialog manager then passes arrow keys to the cell instead of moving the focus itself.
      result = DLGC_WANTARROWS;
      return true;
    case WM_LBUTTONDOWN:
      // Focusing the cell sends it WM_SETFOCUS, which chooses its slot.
      SetFocus(cell);
      return true;
    case WM_SETFOCUS:
      chooseSlot(slot);
      return true;
    case WM_KILLFOCUS:
      // Repainted so the focus rectangle goes.
      InvalidateRect(cell, nullptr, FALSE);
      return true;
    case WM_KEYDOWN:
      if (const auto step = cellStepOf(static_cast<UINT>(wParam))) {
        // this-> because the parameter cell hides the member; focusing the neighbour chooses its
        // slot through WM_SETFOCUS.
        SetFocus(this->cell(cellTowards(layout_, slot, *step)));
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The chosen slot is the one Take Back takes, and where Tab enters the grid.
void CVersionsWindow::chooseSlot(int slot) {
  const int before = chosenSlot_;
  chosenSlot_ = slot;
  // The old and the new cell both get their style and a repaint; when they are the same cell, both
  // passes leave WS_TABSTOP set.
  for (const int s : {before, slot}) {
    const LONG_PTR style = GetWindowLongPtrW(cell(s), GWL_STYLE);
    // Only the chosen cell keeps WS_TABSTOP.
    SetWindowLongPtrW(cell(s), GWL_STYLE, s == slot ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    InvalidateRect(cell(s), nullptr, FALSE);
  }
  showButtonsAndText();
}

void CVersionsWindow::paintCell(HDC dc, int slot) {
  RECT r{};
  GetClientRect(cell(slot), &r);
  const auto i = static_cast<std::size_t>(slot);
  CellLook look{layout_.inset, layout_.ring, layout_.zoomHalves, ui::windowDpi(hwnd())};
  // The chosen slot's ring takes precedence over the ring of a slot that differs; the differs mark
  // is drawn either way.
  if (slot == chosenSlot_) {
    look.ringColour = COLOR_HIGHLIGHT;
  } else if (differs_[i]) {
    look.ringColour = COLOR_HOTLIGHT;
  }
  look.differsMark = differs_[i];
  look.focused = GetFocus() == cell(slot);
  paintSlotCell(dc, r, items_[i], look, pictures_);
}

}  // namespace kve
