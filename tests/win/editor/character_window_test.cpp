// The character window driven as a user drives it: the real mouse and keys
// (SendInput), files dropped from the shell, the clipboard; a fake host
// notes what the window asks of the form.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character_window.h"
#include "clipboard.h"
#include "dialog_answerer.h"
#include "fake_character_host.h"
#include "graphics_library.h"
#include "item_tools_data.h"
#include "notice_dialog.h"
#include "real_input.h"
#include "registry.h"
#include "resource.h"
#include "slot_card.h"

namespace test {
namespace {

using kve::Field;
using kve::ItemRecord;
using Calls = std::vector<std::string>;

struct Made {
  const char* name;
  std::uint32_t graphic;
  std::uint8_t place, display;
  std::int32_t armor = 0;
};

// An item as the game makes it: its suffix "FF - None" (00 is no suffix, and
// would be a finding of the item check).
ItemRecord item(const Made& m) {
  // Starts from a default record and writes the suffix field directly, by the list's offset and
  // width, so the item does not carry the 00 suffix.
  ItemRecord r;
  r.setRaw(kve::lists::suffix.offset(), kve::lists::suffix.width(), 0xFF);
  r.setName(Field::identifiedName, m.name);
  r.setValue(Field::graphic, m.graphic);
  r.setValue(Field::place, m.place);
  r.setValue(Field::display, m.display);
  r.setSignedValue(Field::armor, m.armor);
  // Only items with display 1 get damage: the Long Sword gets 2-12, which its card shows as
  // "Damage: 2-12". Every other item has 0 to 0.
  r.setSignedValue(Field::minDamage, m.display == 1 ? 2 : 0);
  r.setSignedValue(Field::maxDamage, m.display == 1 ? 12 : 0);
  // Every item gets durability 20 of 40. The card test expects "Durability: 20/40", and the
  // findings test raises the current value to 50 to go above the maximum.
  r.setSignedValue(Field::currentDurability, 20);
  r.setSignedValue(Field::maxDurability, 40);
  return r;
}

// The character of the tests: a few filled slots across the three groups.
struct Filled {
  int slot;
  Made made;
};
// Slots 20 and 21 hold pictures the library does not have, for the marked-frame drawing test. Slot
// 30's name holds byte 0xE9 of the Western code page, which the window must show as UTF-8 C3 A9.
// Slot 12 is left out, so it starts empty.
const Filled kFilled[] = {
    {0, {"Full Helm", 0x4B, 4, 2, 15}},            // a 56 x 56 picture
    {2, {"Field Plate", 0x67, 3, 2, 40}},          // 56 x 84, the largest
    {9, {"Long Sword", 0x3C, 1, 1}},               // 28 x 84
    {20, {"Nameless Thing", 227, 7, 3}},           // a picture past the library
    {21, {"Stranger Thing", 0xFFFFFFFFu, 7, 3}},   // and far past it
    {30, {"Ep\xE9" "e", 0x33, 1, 1}},               // a Western letter in its name
    {47, {"Potion of Healing", 0x20, 7, 3}},       // 28 x 28
};

// The host's current slot at the start of each test, so the focus and the highlight ring begin
// here.
constexpr int kSword = 9;
// Not in kFilled, so this inventory cell is empty until a test fills it.
constexpr int kEmptyInventory = 12;

// Gives each fixture its own key: the process id keeps separate test processes apart, and the
// counter keeps tests in one process apart. The window's remembered place therefore never carries
// from one test to the next.
std::string settingsKey() {
  static std::atomic<int> counter{0};
  return "Software\\kve-tests\\character-window-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(counter++);
}

// The colour of a system colour as a 32-bit pixel reads (0x00RRGGBB).
DWORD pixelOf(int systemColour) {
  // GetSysColor returns 0x00BBGGRR. The shifts reorder it to 0x00RRGGBB, the layout of a 32-bit
  // BI_RGB pixel read as a DWORD. For example, pure red 0x000000FF becomes 0x00FF0000.
  const COLORREF c = GetSysColor(systemColour);
  return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
}

// Pixels are stored row by row, top row first, with size.cx entries per row. Nothing checks
// bounds, so callers must keep x below size.cx and y below size.cy.
struct Pixels {
  SIZE size{};
  std::vector<DWORD> at;  // top row first
  // The top byte of a 32-bit pixel is masked away, so comparisons look at red, green and blue
  // only.
  DWORD operator()(int x, int y) const {
    return at[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)] &
           0xFFFFFF;
  }
};

// What a window draws of its client area, as the window draws it.
Pixels rendered(HWND window) {
  // Paints the window into a memory bitmap rather than reading the screen, so windows overlapping
  // it cannot change the result.
  Pixels p;
  RECT r{};
  GetClientRect(window, &r);
  p.size = {r.right, r.bottom};
  BITMAPINFO format{};
  // A negative height makes the DIB top-down, so the first row in memory is the top row, as Pixels
  // expects.
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), p.size.cx, -p.size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The screen DC is needed only to make a compatible DC, so it is released straight away.
  ReleaseDC(nullptr, screen);
  HBITMAP canvas = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, canvas);
  // WM_PRINTCLIENT with PRF_CLIENT asks the window to draw its client area into this DC.
  // Non-client parts such as the frame are not drawn.
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // GDI may batch drawing calls, so the batch is flushed before the bits are read.
  GdiFlush();
  const auto* first = static_cast<const DWORD*>(bits);
  // Copies the bits before the bitmap is deleted, because the DIB section's memory goes with it.
  p.at.assign(first, first + p.size.cx * p.size.cy);
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  return p;
}

// A picture of the library as its pixels.
Pixels libraryPicture(HMODULE library, std::uint32_t graphic) {
  // A library picture's resource id is its graphic number plus kFirstGraphicBitmapId. If there is
  // no such bitmap, an empty Pixels of size 0 comes back, which the drawing test asserts against.
  Pixels p;
  HBITMAP b = static_cast<HBITMAP>(LoadImageW(library, MAKEINTRESOURCEW(graphic + kve::kFirstGraphicBitmapId),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!b) return p;
  BITMAP info{};
  GetObjectW(b, sizeof info, &info);
  p.size = {info.bmWidth, info.bmHeight};
  p.at.resize(static_cast<std::size_t>(info.bmWidth * info.bmHeight));
  BITMAPINFO format{};
  // Asks GetDIBits for the same 32-bit top-down layout that rendered() uses, so the two can be
  // compared pixel by pixel.
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, b, 0, static_cast<UINT>(info.bmHeight), p.at.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(b);
  return p;
}

// Counts the pixels of exactly `colour` in a half-open rectangle: left and top are included, right
// and bottom are not. The rectangle must lie inside the picture.
int countOf(const Pixels& p, DWORD colour, RECT within) {
  int n = 0;
  for (int y = within.top; y < within.bottom; ++y) {
    for (int x = within.left; x < within.right; ++x) n += p(x, y) == colour;
  }
  return n;
}

// The tooltip of the window: the one it owns.
HWND cardWindowOf(HWND window) {
  // The tooltip is a top-level window of this thread, so the thread's windows are searched for one
  // of the tooltip class whose owner is the given window. The result is null if there is none.
  struct Find {
    HWND owner, found;
  } find{window, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM l) -> BOOL {
        auto* f = reinterpret_cast<Find*>(l);
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        // Class names are compared without regard to case. The owner test keeps tooltips that
        // belong to other windows out of the result.
        if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == f->owner) f->found = w;
        // Returning FALSE stops the enumeration as soon as a match is found.
        return f->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// A tool's text as the tooltip holds it, UTF-8.
std::string toolText(HWND tooltip, HWND owner, UINT_PTR id, bool isWindow) {
  // TTM_GETTEXTW copies at most 1024 characters into this buffer, so a longer text is cut.
  wchar_t buffer[1024] = {};
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = owner;
  ti.uId = id;
  // With TTF_IDISHWND the id is a window handle; the cells' tools are registered that way. Id 1
  // without the flag is the tool that the keyboard card tests read.
  ti.uFlags = isWindow ? TTF_IDISHWND : 0;
  ti.lpszText = buffer;
  SendMessageW(tooltip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
  return utf8(buffer);
}

// Bytes of the Western code page as UTF-8.
std::string fromWestern(const std::string& western) {
  // Each byte of code page 1252 becomes at most one wide character, so the input's length is
  // enough room. The string is then cut to the count actually converted, which is 0 if the
  // conversion fails.
  std::wstring w(western.size(), L'\0');
  w.resize(static_cast<std::size_t>(MultiByteToWideChar(1252, 0, western.data(), static_cast<int>(western.size()),
                                                        w.data(), static_cast<int>(w.size()))));
  return utf8(w);
}

// The card's text as the window should show it, UTF-8.
std::string cardText(int slot, const ItemRecord& r) { return fromWestern(kve::slotCardText(slot, r)); }

class CharacterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A key of its own, deleted first in case an earlier run stopped before TearDown.
    key_ = settingsKey();
    ui::deleteRegistryTree(HKEY_CURRENT_USER, key_.c_str());
    // The host's items are set before the window exists, so its first showing reflects them.
    for (const Filled& f : kFilled) host_.items[static_cast<std::size_t>(f.slot)] = item(f.made);
    host_.current = kSword;
    // A plain visible popup stands in for the form that owns the window.
    owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    // The window is built here but not opened. Tests call open(), and one test opens a second
    // window of its own.
    window_ = std::make_unique<kve::CCharacterWindow>(host_, graphics_, key_, libraryPath_);
    host_.window = window_.get();
  }

  void TearDown() override {
    // Parks the mouse in a corner and lets pending messages run, so a card, a drag or a hover does
    // not reach the next test.
    mouseTo({1, 1});
    settle();
    // The window is destroyed before its owner, so it is not destroyed through the owner and left
    // behind as a dangling object.
    window_.reset();
    DestroyWindow(owner_);
    // The window loads the picture library into graphics_, so the fixture frees it. The no-library
    // test shows that graphicsLibrary stays null when loading fails.
    if (graphics_.graphicsLibrary) FreeLibrary(static_cast<HMODULE>(graphics_.graphicsLibrary));
    ui::deleteRegistryTree(HKEY_CURRENT_USER, key_.c_str());
  }

  void open() {
    // An ASSERT inside a helper only returns from the helper, so a failure here is recorded but
    // the test body goes on.
    ASSERT_NE(window_->open(owner_), nullptr);
    // Synthetic keys go to the foreground window, so the window must be brought forward before a
    // test types.
    SetForegroundWindow(window_->hwnd());
    settle(100);
  }
  HWND window() const { return window_->hwnd(); }
  HWND cell(int slot) const { return GetDlgItem(window(), IDC_FIRST_SLOT_CELL + slot); }
  int focusedSlot() const {
    HWND f = GetFocus();
    // Gives -1 when the focus is nowhere or on a window that is not a child of this one. Otherwise
    // the slot is the control id minus IDC_FIRST_SLOT_CELL.
    return f && GetParent(f) == window() ? GetDlgCtrlID(f) - IDC_FIRST_SLOT_CELL : -1;
  }

  // Lets the window have its messages, its keys first, as a program's own
  // loop does.
  void settle(int ms = 60) {
    // Each message is offered to the window's translate() first, which is how its keyboard
    // shortcuts are seen.
    pump(ms, [this](MSG& m) { return window_ && window_->translate(m); });
  }
  // Settles between moving, pressing and releasing, so the window handles each input on its own.
  // Passing left as false clicks with the right button, which opens the cell menu.
  void click(int slot, bool left = true) {
    mouseTo(centreOf(cell(slot)));
    settle();
    mouseButton(left, true);
    settle();
    mouseButton(left, false);
    settle();
  }
  void key(WORD vk, std::initializer_list<WORD> held = {}) {
    pressKey(vk, held);
    settle();
  }
  // Presses on `from`, moves to `to` in steps, runs `midway` and lets go
  // with `held` down.
  void drag(int from, POINT to, std::initializer_list<WORD> held = {}, const std::function<void()>& midway = {}) {
    const POINT a = centreOf(cell(from));
    mouseTo(a);
    settle();
    mouseButton(true, true);
    settle();
    // Moves in four steps so the window sees a real movement past the drag threshold. From
    // (100,100) to (200,140) the pointer visits (125,110), (150,120), (175,130) and (200,140).
    for (int i = 1; i <= 4; ++i) {
      mouseTo({a.x + (to.x - a.x) * i / 4, a.y + (to.y - a.y) * i / 4});
      settle(30);
    }
    // Held keys go down only after the pointer arrives and come up after the button is released,
    // so Ctrl is down at the drop, as a user would press it.
    for (WORD h : held) keyDown(h);
    settle();
    if (midway) midway();
    mouseButton(true, false);
    settle();
    for (WORD h : held) keyUp(h);
    settle();
  }
  const ItemRecord& at(int slot) const { return host_.items[static_cast<std::size_t>(slot)]; }

  FakeCharacterHost host_;
  // Filled in by the window, not by the fixture; TearDown frees the library recorded here.
  kve::GraphicSelectorState graphics_;
  std::filesystem::path libraryPath_ = kve::graphicsLibraryPath();
  std::string key_;
  HWND owner_ = nullptr;
  std::unique_ptr<kve::CCharacterWindow> window_;
};

// ---- The window ----------------------------------------------------------------

TEST_F(CharacterWindowTest, OpensOwnedByTheFormWithTheHostsTitleAndACellForEverySlot) {
  open();
  ASSERT_TRUE(window_->isOpen());
  EXPECT_EQ(GetWindow(window(), GW_OWNER), owner_);
  EXPECT_EQ(windowText(window()), "Character");
  EXPECT_EQ(focusedSlot(), kSword) << "the current slot has the focus";
  // Control ids of the three group frames, in the same order as kve::kSlotGroups.
  const int groups[] = {IDC_EQUIPMENT_GROUP, IDC_INVENTORY_GROUP, IDC_BELT_GROUP};
  for (std::size_t g = 0; g < kve::kSlotGroups.size(); ++g) {
    HWND frame = GetDlgItem(window(), groups[g]);
    EXPECT_EQ(windowText(frame), kve::kSlotGroups[g].name);
    RECT inside{};
    // The frame's screen rectangle serves as the bounds that every cell of its group must fit
    // inside.
    GetWindowRect(frame, &inside);
    const kve::SlotGroup& group = kve::kSlotGroups[g];
    for (int slot = group.first; slot < group.first + group.count; ++slot) {
      ASSERT_NE(cell(slot), nullptr) << slot;
      EXPECT_TRUE(IsWindowVisible(cell(slot))) << slot;
      RECT r{}, both{};
      GetWindowRect(cell(slot), &r);
      // A cell lies wholly inside its frame when its intersection with the frame equals the cell
      // itself.
      EXPECT_TRUE(IntersectRect(&both, &r, &inside) && EqualRect(&both, &r)) << "slot " << slot << " in its group";
    }
  }
  // Open again: the same window, brought forward.
  EXPECT_EQ(window_->open(owner_), window());
  // The title is the host's, in any letters.
  host_.title = L"Character - *\u0413\u0435\u0440\u043e\u0439.KVC";
  // showCharacter re-reads the host, the title included.
  window_->showCharacter();
  // The expected title is the UTF-8 encoding of the Cyrillic letters set just above.
  EXPECT_EQ(windowText(window()), "Character - *\xD0\x93\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.KVC");
}

TEST_F(CharacterWindowTest, EachCellNamesItsSlotAndItemForScreenReaders) {
  open();
  struct Case {
    int slot;
    const char* name;  // UTF-8
  };
  const Case cases[] = {
      {0, "Equipment 1: Full Helm"}, {1, "Equipment 2: Empty"},     {9, "Inventory 3: Long Sword"},
      {30, "Inventory 24: Ep\xC3\xA9" "e"}, {46, "Inventory 40: Empty"}, {48, "Belt 2: Empty"},
      {47, "Belt 1: Potion of Healing"},
  };
  // Each cell's window text is the name a screen reader speaks: group, number within the group,
  // then the item or "Empty".
  for (const Case& c : cases) EXPECT_EQ(windowText(cell(c.slot)), c.name) << c.slot;
  // They follow the host.
  host_.items[48] = item({"Potion of Mana", 0x27, 7, 3});
  // Clearing the host's item turns the cell's name into "Empty" after the next showCharacter.
  host_.items[0].clear();
  window_->showCharacter();
  EXPECT_EQ(windowText(cell(48)), "Belt 2: Potion of Mana");
  EXPECT_EQ(windowText(cell(0)), "Equipment 1: Empty");
  // Tab reaches cells: each group's way in is a cell that takes the focus.
  for (int first : {0, 7, 47}) EXPECT_TRUE(GetWindowLongW(cell(first), GWL_STYLE) & WS_GROUP) << first;
}

// ---- Mouse ---------------------------------------------------------------------

TEST_F(CharacterWindowTest, AClickEnterOrADoubleClickShowsTheSlot) {
  open();
  // One left click on a cell asks the host to show that slot and moves the focus there.
  click(kEmptyInventory);
  EXPECT_EQ(host_.calls, (Calls{"show 12"}));
  EXPECT_EQ(focusedSlot(), kEmptyInventory);
  // A hand that shakes a little within the drag distance still clicks.
  host_.calls.clear();
  const POINT c = centreOf(cell(kSword));
  mouseTo(c);
  settle();
  mouseButton(true, true);
  settle();
  // A 1-pixel move while the button is down stays inside the drag threshold, so the press still
  // counts as a click.
  mouseTo({c.x + 1, c.y + 1});
  settle();
  mouseButton(true, false);
  settle();
  EXPECT_EQ(host_.calls, (Calls{"show 9"}));
  host_.calls.clear();
  // Enter shows the focused slot, which after the click above is the sword's.
  key(VK_RETURN);
  EXPECT_EQ(host_.calls, (Calls{"show 9"}));
  host_.calls.clear();
  // Two quick clicks may reach the window as a click and a double-click. Either way the host is
  // asked once for each.
  click(47);
  click(47);
  EXPECT_EQ(host_.calls, (Calls{"show 47", "show 47"}));
  EXPECT_TRUE(window_->isOpen()) << "Enter does not close the window";
}

TEST_F(CharacterWindowTest, ADragMovesSwapsOrWithCtrlCopies) {
  struct Case {
    int from, to;
    bool ctrl;
    const char* call;
  };
  const Case cases[] = {
      {kSword, kEmptyInventory, false, "move 9 12"},  // onto an empty cell
      {47, 0, false, "move 47 0"},                    // onto a filled one: the host swaps
      {2, 50, true, "copy 2 50"},                     // Ctrl at the drop
      {30, 6, true, "copy 30 6"},
  };
  open();
  for (const Case& c : cases) {
    // Copies of both records are taken before the drag, so the result can be checked against the
    // values from before the drop.
    const ItemRecord from = at(c.from), to = at(c.to);
    host_.calls.clear();
    drag(c.from, centreOf(cell(c.to)), c.ctrl ? std::initializer_list<WORD>{VK_CONTROL} : std::initializer_list<WORD>{});
    EXPECT_EQ(host_.calls, (Calls{c.call}));
    EXPECT_EQ(at(c.to), from) << c.call;
    // A copy leaves the source as it was. A move leaves at the source whatever the target held
    // before: empty for an empty target, the other item for a filled one.
    EXPECT_EQ(at(c.from), c.ctrl ? from : to) << c.call;
    // The window shows what the host made.
    EXPECT_EQ(windowText(cell(c.to)), fromWestern(kve::slotCellName(c.to, from))) << c.call;
  }
}

TEST_F(CharacterWindowTest, TheCursorTellsWhereADropWouldLand) {
  open();
  // Both cursors are sampled in the middle of the drag, while the button is still down.
  HCURSOR overCell = nullptr, overNothing = nullptr;
  RECT frame{};
  GetWindowRect(window(), &frame);
  // A point just inside the window's lower-left edge, where no cell is.
  const POINT margin{frame.left + 2, frame.bottom - 4};  // the frame's edge: no cell
  drag(kSword, centreOf(cell(kEmptyInventory)), {}, [&] {
    overCell = GetCursor();
    mouseTo(margin);
    settle();
    overNothing = GetCursor();
    // The pointer goes back over the cell before release, so the drop still lands and the drag
    // ends as a move.
    mouseTo(centreOf(cell(kEmptyInventory)));
    settle();
  });
  EXPECT_EQ(overCell, LoadCursorA(nullptr, IDC_SIZEALL));
  EXPECT_EQ(overNothing, LoadCursorA(nullptr, IDC_NO));
  EXPECT_EQ(host_.calls, (Calls{"move 9 12"}));
}

TEST_F(CharacterWindowTest, EscTheRightButtonADropOnNoCellOrOnItselfCancelTheDrag) {
  open();
  const ItemRecord sword = at(kSword);
  struct Case {
    const char* name;
    std::function<POINT()> to;
    std::function<void()> midway;
  };
  RECT frame{};
  GetWindowRect(window(), &frame);
  // Every case starts on the sword. The Esc and right-button cases aim at another cell, the next
  // two at no cell at all, and the last leaves the sword and comes back to it.
  const std::vector<Case> cases = {
      {"Esc", [&] { return centreOf(cell(20)); }, [] { pressKey(VK_ESCAPE); }},
      {"right button", [&] { return centreOf(cell(20)); },
       [] {
         mouseButton(false, true);
         mouseButton(false, false);
       }},
      {"between the cells", [&] { return POINT{frame.left + 3, (frame.top + frame.bottom) / 2}; }, {}},
      {"outside the window", [&] { return POINT{frame.right + 40, frame.top + 40}; }, {}},
      {"back on itself", [&] { return centreOf(cell(kEmptyInventory)); },
       [&] {
         mouseTo(centreOf(cell(kSword)));
         settle();
       }},
  };
  for (const Case& c : cases) {
    host_.calls.clear();
    drag(kSword, c.to(), {}, [&] {
      if (c.midway) c.midway();
      settle();
    });
    // A longer wait, so anything a cancelled drag might still post is seen before the checks.
    settle(150);
    EXPECT_EQ(host_.calls, Calls{}) << c.name;
    EXPECT_EQ(at(kSword), sword) << c.name;
    EXPECT_TRUE(window_->isOpen()) << c.name << ": Esc ends the drag, not the window";
    // Each way of ending the drag must also release the mouse capture, or later clicks would go
    // astray.
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
  }
  // A click after a cancelled drag is a click again.
  click(kSword);
  EXPECT_EQ(host_.calls, (Calls{"show 9"}));
}

// ---- Keys ----------------------------------------------------------------------

TEST_F(CharacterWindowTest, CtrlCCopiesCtrlVPastesDelClears) {
  open();
  const UINT format = ui::clipboardFormat(kve::kItemClipboardFormat);
  ASSERT_NE(format, 0u);
  // Emptying the clipboard first means the later checks see only what the window puts there.
  ASSERT_TRUE(OpenClipboard(window()));  // something else there first
  EmptyClipboard();
  CloseClipboard();
  SetFocus(cell(kSword));
  key('C', {VK_CONTROL});
  const auto bytes = ui::clipboardBytes(window(), format);
  ASSERT_TRUE(bytes.has_value());
  // 368 bytes, a whole item record, as the paste test also needs.
  EXPECT_EQ(bytes->size(), 368u);
  EXPECT_EQ(*bytes, std::vector<std::uint8_t>(at(kSword).bytes().begin(), at(kSword).bytes().end()));
  ASSERT_TRUE(OpenClipboard(window()));
  // Alongside the record, the window puts the item's name on the clipboard as Unicode text.
  HANDLE line = GetClipboardData(CF_UNICODETEXT);
  const auto* text = static_cast<const wchar_t*>(line ? GlobalLock(line) : nullptr);
  EXPECT_EQ(text ? utf8(text) : "", "Long Sword") << "a line for other programs";
  if (text) GlobalUnlock(line);
  CloseClipboard();
  EXPECT_EQ(host_.calls, Calls{});

  SetFocus(cell(kEmptyInventory));
  key('V', {VK_CONTROL});
  EXPECT_EQ(host_.calls, (Calls{"paste 12"}));
  // The fake host carries out the paste, so the empty cell now holds a copy of the sword.
  EXPECT_EQ(at(kEmptyInventory), at(kSword));
  EXPECT_EQ(windowText(cell(kEmptyInventory)), "Inventory 6: Long Sword");

  host_.calls.clear();
  key(VK_DELETE);
  EXPECT_EQ(host_.calls, (Calls{"clear 12"}));
  EXPECT_EQ(at(kEmptyInventory), ItemRecord{});
  // An empty cell has nothing to clear or copy.
  host_.calls.clear();
  // Delete and Ctrl+C on the now empty cell ask nothing of the host and leave the clipboard as it
  // was.
  key(VK_DELETE);
  key('C', {VK_CONTROL});
  EXPECT_EQ(host_.calls, Calls{});
  EXPECT_EQ(*ui::clipboardBytes(window(), format), *bytes) << "the clipboard keeps the sword";
  // C and V alone are no commands.
  key('C');
  key('V');
  EXPECT_EQ(host_.calls, Calls{});
}

TEST_F(CharacterWindowTest, PasteTakesOnlyAWholeItemRecord) {
  open();
  const UINT format = ui::clipboardFormat(kve::kItemClipboardFormat);
  SetFocus(cell(kEmptyInventory));
  // Sizes on both sides of a whole record and at double its length. Each is put on the clipboard
  // under the item format and must be refused.
  for (std::size_t size : {std::size_t{1}, kve::kItemRecordSize - 1, kve::kItemRecordSize + 8, std::size_t{2} * kve::kItemRecordSize}) {
    const std::vector<std::uint8_t> bytes(size, 0x41);
    // The text part is left empty; only the record's size is under test.
    ASSERT_TRUE(ui::putOnClipboard(window(), format, bytes, L"")) << size;
    key('V', {VK_CONTROL});
    EXPECT_EQ(host_.calls, Calls{}) << size << " bytes";
  }
  // Text alone is no item either.
  ASSERT_TRUE(OpenClipboard(window()));
  // An empty clipboard has no item format at all, so Ctrl+V does nothing.
  EmptyClipboard();
  CloseClipboard();
  key('V', {VK_CONTROL});
  EXPECT_EQ(host_.calls, Calls{});
  // Exactly 368 bytes, from any program, are.
  std::vector<std::uint8_t> whole(kve::kItemRecordSize, 0x41);
  ASSERT_TRUE(ui::putOnClipboard(window(), format, whole, L""));
  key('V', {VK_CONTROL});
  EXPECT_EQ(host_.calls, (Calls{"paste 12"}));
  EXPECT_EQ(std::vector<std::uint8_t>(at(kEmptyInventory).bytes().begin(), at(kEmptyInventory).bytes().end()), whole);
}

TEST_F(CharacterWindowTest, ArrowsHomeAndEndMoveTheFocusAcrossRowsAndGroups) {
  struct Case {
    int from;
    WORD key;
    int to;
  };
  // Left and right run on across groups (6 to 7, 46 to 47) and stop at the ends (0 and 54). Up and
  // down move by rows of the layout: 9 goes down to 19, and 7 goes up to 0. Keys that would leave
  // the whole grid change nothing (0 up, 50 down). Home and End go to slots 0 and 54.
  const Case cases[] = {
      {6, VK_RIGHT, 7},   {7, VK_LEFT, 6},    {46, VK_RIGHT, 47}, {0, VK_LEFT, 0},   {54, VK_RIGHT, 54},
      {9, VK_DOWN, 19},   {19, VK_UP, 9},     {7, VK_UP, 0},      {16, VK_UP, 6},    {3, VK_DOWN, 11},
      {37, VK_DOWN, 47},  {46, VK_DOWN, 54},  {47, VK_UP, 38},    {54, VK_UP, 45},   {0, VK_UP, 0},
      {50, VK_DOWN, 50},  {20, VK_HOME, 0},   {20, VK_END, 54},
  };
  open();
  for (const Case& c : cases) {
    // Starts each case from its own focus, so the cases do not depend on one another.
    SetFocus(cell(c.from));
    settle(20);
    key(c.key);
    EXPECT_EQ(focusedSlot(), c.to) << "from " << c.from << " key " << c.key;
  }
  EXPECT_EQ(host_.calls, Calls{}) << "moving the focus asks nothing of the host";
}

TEST_F(CharacterWindowTest, TabGoesFromGroupToGroupBackToTheCellLastFocused) {
  open();
  ASSERT_EQ(focusedSlot(), kSword);
  // Tab from the inventory goes to the belt's first cell when the belt has not been focused
  // before.
  key(VK_TAB);
  EXPECT_EQ(focusedSlot(), 47);
  key(VK_RIGHT);
  // Tab from the belt goes on to equipment, wrapping round.
  key(VK_TAB);
  EXPECT_EQ(focusedSlot(), 0);
  // Back in the inventory, the focus returns to the cell last focused there, the sword.
  key(VK_TAB);
  EXPECT_EQ(focusedSlot(), kSword);
  key(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(focusedSlot(), 0);
  // Shift+Tab goes the other way round and returns to Belt 2, where the Right arrow left the
  // belt's focus.
  key(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(focusedSlot(), 48) << "Belt 2, where the focus last was in the belt";
}

// ---- The cell's menu ---------------------------------------------------------------

struct MenuSeen {
  // Filled in by readMenu while the menu is open, and read by the test once the menu has closed.
  bool opened = false;
  std::vector<std::string> entries;  // "&Copy" or "&Copy (grey)"
};

// A TIMERPROC gets no user data, so the menu record and the key to press are passed to it through
// globals.
MenuSeen* gMenu = nullptr;
WORD gMenuAnswer = 0;

void CALLBACK readMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // "#32768" is the class of the system's popup menu window. Until that window is visible the
  // timer keeps firing and this returns early.
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup) || !gMenu) return;
  // The timer is killed as soon as the menu is seen, so the menu is read and answered only once.
  KillTimer(nullptr, timer);
  // MN_GETHMENU gives the HMENU behind the popup window, so its entries can be listed.
  auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  gMenu->opened = true;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    // Separators have no text, so they are skipped and do not appear in `entries`.
    if (GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) <= 0) continue;
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    gMenu->entries.push_back(std::string(text) + (state & MF_GRAYED ? " (grey)" : ""));
  }
  // The answer is a mnemonic letter, such as 'I' for "&Import Item..." or 'L' for "C&lear", or Esc
  // to close the menu.
  pressKey(gMenuAnswer);
}

TEST_F(CharacterWindowTest, TheCellMenuOffersWhatTheCellAndTheClipboardAllow) {
  open();
  ASSERT_TRUE(OpenClipboard(window()));
  // With the clipboard empty, Paste starts out grey.
  EmptyClipboard();
  CloseClipboard();
  auto withMenu = [&](const std::function<void()>& openIt, WORD answer) {
    MenuSeen seen;
    gMenu = &seen;
    gMenuAnswer = answer;
    // A thread timer with a null window, firing every 50 ms while the menu's own modal loop runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, readMenu);
    openIt();
    // The menu is opened, read, answered and closed, all within this wait.
    settle(300);
    KillTimer(nullptr, timer);
    gMenu = nullptr;
    return seen;
  };
  const std::vector<std::string> onEmpty = {"&Show",  "&Copy (grey)",    "&Paste (grey)",
                                            "C&lear (grey)", "&Import Item...", "&Export Item... (grey)"};
  // A right click on an empty cell greys everything that needs an item. Import stays available,
  // and it is the answer given.
  MenuSeen seen = withMenu([&] { click(kEmptyInventory, false); }, 'I');
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(seen.entries, onEmpty);
  EXPECT_EQ(host_.calls, (Calls{"import 12"}));

  host_.calls.clear();
  // On the sword, Copy, Clear and Export are enabled. Choosing Copy asks nothing of the host but
  // fills the clipboard.
  seen = withMenu([&] { click(kSword, false); }, 'C');
  EXPECT_EQ(seen.entries, (std::vector<std::string>{"&Show", "&Copy", "&Paste (grey)", "C&lear", "&Import Item...",
                                                    "&Export Item..."}));
  EXPECT_EQ(host_.calls, Calls{});
  EXPECT_TRUE(ui::clipboardHas(ui::clipboardFormat(kve::kItemClipboardFormat))) << "Copy put the item there";

  // From the keyboard: Shift+F10 and the menu key, at the focused cell.
  SetFocus(cell(kEmptyInventory));
  // The sword is now on the clipboard, so Paste is enabled. Shift+F10 opens the menu at the
  // focused cell.
  seen = withMenu([&] { key(VK_F10, {VK_SHIFT}); }, 'P');
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(seen.entries.at(2), "&Paste") << "an item on the clipboard";
  EXPECT_EQ(host_.calls, (Calls{"paste 12"}));
  host_.calls.clear();
  // The Apps key opens the same menu. Choosing Export asks the host to export slot 12, which holds
  // the pasted sword.
  seen = withMenu([&] { key(VK_APPS); }, 'E');
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(host_.calls, (Calls{"export 12"}));
  host_.calls.clear();
  seen = withMenu([&] { key(VK_APPS); }, 'L');
  EXPECT_EQ(host_.calls, (Calls{"clear 12"}));
  host_.calls.clear();
  seen = withMenu([&] { click(47, false); }, 'S');
  EXPECT_EQ(host_.calls, (Calls{"show 47"}));
  host_.calls.clear();
  // Esc closes the menu without choosing anything and leaves the window open.
  seen = withMenu([&] { click(47, false); }, VK_ESCAPE);
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(host_.calls, Calls{});
  EXPECT_TRUE(window_->isOpen()) << "Esc closes the menu only";
}

// ---- The card --------------------------------------------------------------------

TEST_F(CharacterWindowTest, EveryCellsCardIsItsSlotsTextAndFollowsTheHost) {
  open();
  HWND tooltip = cardWindowOf(window());
  ASSERT_NE(tooltip, nullptr);
  // Every slot's card must equal what slotCardText gives for the host's record, converted from the
  // Western code page to UTF-8.
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    EXPECT_EQ(toolText(tooltip, window(), reinterpret_cast<UINT_PTR>(cell(slot)), true), cardText(slot, at(slot)))
        << slot;
  }
  EXPECT_EQ(toolText(tooltip, window(), reinterpret_cast<UINT_PTR>(cell(kSword)), true),
            "Inventory 3\nLong Sword\nItem Place: 1 Hand Weapon\nItem Display: Weapon\nDamage: 2-12\nDurability: 20/40");
  // "Inventory 24\n" is 13 bytes and "Ep\xC3\xA9e\n" is 6, so the first 19 bytes cover the slot
  // line and the name.
  EXPECT_EQ(toolText(tooltip, window(), reinterpret_cast<UINT_PTR>(cell(30)), true).substr(0, 19),
            "Inventory 24\nEp\xC3\xA9" "e\n");
  // Cleared, the card shrinks to the slot line and "Empty".
  host_.items[kSword].clear();
  window_->showCharacter();
  EXPECT_EQ(toolText(tooltip, window(), reinterpret_cast<UINT_PTR>(cell(kSword)), true), "Inventory 3\nEmpty");
}

TEST_F(CharacterWindowTest, RestingTheMouseOnACellShowsItsCard) {
  open();
  HWND tooltip = cardWindowOf(window());
  ASSERT_NE(tooltip, nullptr);
  for (int slot : {0, kEmptyInventory}) {
    mouseTo(centreOf(cell(slot)));
    settle(30);
    // A 1-pixel nudge after the pause makes the mouse rest over the cell, which the tooltip needs
    // before it shows the card.
    mouseTo({centreOf(cell(slot)).x + 1, centreOf(cell(slot)).y});
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(tooltip) != FALSE; }, 4000,
                          [this](MSG& m) { return window_->translate(m); }))
        << "no card over slot " << slot;
    TTTOOLINFOW current{};
    current.cbSize = sizeof current;
    // TTM_GETCURRENTTOOLW names the tool whose card is showing, which must be this cell.
    ASSERT_TRUE(SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(cell(slot)));
    EXPECT_EQ(toolText(tooltip, window(), current.uId, true), cardText(slot, at(slot)));
    mouseTo({1, 1});
    // The card is hidden before the next slot is tried, so a card left over is not taken for a new
    // one.
    pumpUntil([&] { return !IsWindowVisible(tooltip); }, 2000);
  }
}

TEST_F(CharacterWindowTest, ReachingACellByKeyboardShowsItsCardBesideIt) {
  open();
  HWND tooltip = cardWindowOf(window());
  ASSERT_NE(tooltip, nullptr);
  // Opening puts the focus on the sword but shows no card; only moving by key does.
  EXPECT_FALSE(IsWindowVisible(tooltip)) << "opening shows no card";
  key(VK_RIGHT);
  ASSERT_EQ(focusedSlot(), 10);
  EXPECT_TRUE(IsWindowVisible(tooltip));
  // The keyboard card is tool id 1 of the window, not a cell's own tool.
  EXPECT_EQ(toolText(tooltip, window(), 1, false), cardText(10, at(10)));
  RECT tip{}, under{};
  GetWindowRect(tooltip, &tip);
  GetWindowRect(cell(10), &under);
  // The card sits below the cell, so it does not hide the cell that has the focus.
  EXPECT_GE(tip.top, under.bottom) << "below the cell, not over it";
  key(VK_LEFT);
  EXPECT_EQ(toolText(tooltip, window(), 1, false), cardText(kSword, at(kSword)));
  // The card of the focused cell follows the host.
  host_.items[kSword].setName(Field::identifiedName, "Short Sword");
  window_->showCharacter();
  // Renaming in the host and calling showCharacter updates the card already showing.
  EXPECT_EQ(toolText(tooltip, window(), 1, false), cardText(kSword, at(kSword)));
  // A click hides it.
  click(kEmptyInventory);
  EXPECT_FALSE(IsWindowVisible(tooltip));
}

// ---- Drawing -------------------------------------------------------------------

// The pixels of a cell's edge, where no picture ever is: the ring of the
// current slot.
int ringPixels(HWND cell, int colour) {
  // The top three rows of the cell are counted; no picture reaches them, so a highlight pixel
  // there can only be the ring.
  const Pixels p = rendered(cell);
  return countOf(p, pixelOf(colour), {0, 0, p.size.cx, 3});
}

TEST_F(CharacterWindowTest, TheCurrentSlotIsFramedAndTheFrameFollowsTheHost) {
  open();
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    // Only the host's current slot has the ring.
    EXPECT_EQ(ringPixels(cell(slot), COLOR_HIGHLIGHT) > 0, slot == kSword) << slot;
  }
  host_.current = 47;
  window_->showCharacter();
  EXPECT_EQ(ringPixels(cell(kSword), COLOR_HIGHLIGHT), 0);
  EXPECT_GT(ringPixels(cell(47), COLOR_HIGHLIGHT), 0);
  // A current slot of -1 means no slot is current, so no cell has a ring.
  host_.current = -1;  // no character
  window_->showCharacter();
  for (int slot = 0; slot < kve::kSlotCount; ++slot) EXPECT_EQ(ringPixels(cell(slot), COLOR_HIGHLIGHT), 0) << slot;
}

// The cells that waited to be painted again.
std::vector<int> cellsToPaint(HWND window) {
  // GetUpdateRect with a null rectangle tells whether a cell has a region waiting to be painted,
  // that is, whether it was invalidated and not yet painted.
  std::vector<int> slots;
  for (int slot = 0; slot < kve::kSlotCount; ++slot) {
    if (GetUpdateRect(GetDlgItem(window, IDC_FIRST_SLOT_CELL + slot), nullptr, FALSE)) slots.push_back(slot);
  }
  return slots;
}

// A change of the host repaints the cells that show something else, and no
// other: each repaint costs the platform a millisecond.
TEST_F(CharacterWindowTest, AChangeRepaintsOnlyTheCellsThatShowSomethingElse) {
  open();
  // RDW_UPDATENOW with RDW_ALLCHILDREN paints every pending region now, so afterwards nothing is
  // waiting.
  auto paintAll = [this] { RedrawWindow(window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
  paintAll();
  ASSERT_EQ(cellsToPaint(window()), std::vector<int>{});
  window_->showCharacter();
  // showCharacter with nothing changed must invalidate no cell.
  EXPECT_EQ(cellsToPaint(window()), std::vector<int>{}) << "nothing changed";
  host_.items[48] = item({"Potion of Mana", 0x27, 7, 3});
  // Swapping slots 0 and 1 changes what both show, while 48 gains a potion. Exactly those three
  // cells are invalidated.
  std::swap(host_.items[0], host_.items[1]);
  window_->showCharacter();
  EXPECT_EQ(cellsToPaint(window()), (std::vector<int>{0, 1, 48}));
  EXPECT_EQ(windowText(cell(48)), "Belt 2: Potion of Mana");
  paintAll();
  host_.current = 47;
  window_->showCharacter();
  // Moving the current slot repaints only the cell losing the ring and the cell gaining it.
  EXPECT_EQ(cellsToPaint(window()), (std::vector<int>{kSword, 47})) << "the frame moved";
}

TEST_F(CharacterWindowTest, EveryCellDrawsItsItemsPictureWithEveryPixelWhole) {
  open();
  auto library = static_cast<HMODULE>(graphics_.graphicsLibrary);
  ASSERT_NE(library, nullptr) << "kvegfx.dll beside the tests";
  for (const Filled& f : kFilled) {
    // Graphics past the library have no picture to compare, so slots 20 and 21 are skipped here
    // and covered by the marked-frame test.
    if (f.made.graphic >= kve::kGraphicCount) continue;
    SCOPED_TRACE(f.made.name);
    const Pixels want = libraryPicture(library, f.made.graphic);
    ASSERT_GT(want.size.cx, 0);
    const Pixels shown = rendered(cell(f.slot));
    // At 96 dpi, each picture at its own size, centred.
    const int left = (shown.size.cx - want.size.cx) / 2, top = (shown.size.cy - want.size.cy) / 2;
    int wrong = 0;
    for (int y = 0; y < want.size.cy; ++y) {
      // Every pixel must match exactly, so any scaling, blending or shift of the picture fails the
      // test.
      for (int x = 0; x < want.size.cx; ++x) wrong += shown(left + x, top + y) != want(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
}

// An item the item check finds something amiss in is marked in its cell, by
// an "!" in the window's text colour in the top right corner, and its card
// says what; mended, the mark goes.
TEST_F(CharacterWindowTest, AnItemWithFindingsIsMarkedAndItsCardSaysWhy) {
  open();
  // The pixels that differ between two pictures of the cell, in its top
  // right corner and elsewhere.
  struct Differ {
    int corner = 0, elsewhere = 0;
  };
  // The corner is the right third and the top third of the cell. In a 60 by 90 cell that means x
  // from 40 and y below 30.
  auto differ = [](const Pixels& a, const Pixels& b) {
    Differ d;
    for (int y = 0; y < a.size.cy; ++y)
      for (int x = 0; x < a.size.cx; ++x)
        if (a(x, y) != b(x, y)) ++(x >= a.size.cx * 2 / 3 && y < a.size.cy / 3 ? d.corner : d.elsewhere);
    return d;
  };
  const Pixels sound = rendered(cell(kSword));
  // A current durability of 50 above the maximum of 40 is a finding of the item check.
  host_.items[kSword].setSignedValue(Field::currentDurability, 50);  // above its maximum of 40
  window_->showCharacter();
  const Pixels marked = rendered(cell(kSword));
  const Differ mark = differ(sound, marked);
  EXPECT_GT(mark.corner, 20) << "an \"!\" in a box";
  EXPECT_EQ(mark.elsewhere, 0) << "only the corner";
  // The mark adds pixels of the window colour to the corner, so the marked cell has more of them
  // there than the sound one.
  EXPECT_GT(countOf(marked, pixelOf(COLOR_WINDOW), {marked.size.cx * 2 / 3, 0, marked.size.cx, marked.size.cy / 3}),
            countOf(sound, pixelOf(COLOR_WINDOW), {sound.size.cx * 2 / 3, 0, sound.size.cx, sound.size.cy / 3}));
  HWND tooltip = cardWindowOf(window());
  ASSERT_NE(tooltip, nullptr);
  const std::string card = toolText(tooltip, window(), reinterpret_cast<UINT_PTR>(cell(kSword)), true);
  EXPECT_NE(card.find("\n! Current Durability: 50 is above Maximum Durability: 40."), std::string::npos) << card;
  // Setting the current value back to the maximum clears the finding. The cell must then match its
  // first drawing exactly.
  host_.items[kSword].setSignedValue(Field::currentDurability, 40);
  window_->showCharacter();
  const Differ mended = differ(sound, rendered(cell(kSword)));
  EXPECT_EQ(mended.corner + mended.elsewhere, 0) << "mended, the mark goes";
}

TEST_F(CharacterWindowTest, AnEmptyCellIsEmptyAndAPicturePastTheLibraryIsAMarkedFrame) {
  open();
  const DWORD mark = pixelOf(COLOR_GRAYTEXT);
  const Pixels empty = rendered(cell(kEmptyInventory));
  // Inset 6 pixels from every edge, which leaves the ring and the border out of the count.
  const RECT well{6, 6, empty.size.cx - 6, empty.size.cy - 6};
  EXPECT_EQ(countOf(empty, 0x000000, well), (well.right - well.left) * (well.bottom - well.top)) << "all black";
  for (int slot : {20, 21}) {
    const Pixels marked = rendered(cell(slot));
    // The two items whose graphics lie past the library each show more than 40 grey-text pixels in
    // the well.
    EXPECT_GT(countOf(marked, mark, well), 40) << slot;
  }
  EXPECT_EQ(countOf(empty, mark, well), 0);
}

TEST_F(CharacterWindowTest, WithoutThePictureLibraryEveryItemIsAMarkedFrame) {
  kve::GraphicSelectorState noLibrary;
  // A second window with its own selector state and a path to a library that does not exist, so
  // loading must fail.
  kve::CCharacterWindow without(host_, noLibrary, key_, L"C:\\nowhere\\kvegfx.dll");
  // The host is pointed at the second window while it is in use, and pointed back before the
  // fixture tears down.
  host_.window = &without;
  ASSERT_NE(without.open(owner_), nullptr);
  settle();
  // The failed load leaves graphicsLibrary null, and the frame drawing below comes from that.
  EXPECT_EQ(noLibrary.graphicsLibrary, nullptr);
  HWND sword = GetDlgItem(without.hwnd(), IDC_FIRST_SLOT_CELL + kSword);
  const Pixels p = rendered(sword);
  EXPECT_GT(countOf(p, pixelOf(COLOR_GRAYTEXT), {6, 6, p.size.cx - 6, p.size.cy - 6}), 40);
  without.close();
  host_.window = window_.get();
}

// ---- Files from the shell ----------------------------------------------------------

// A drop of `files` at `point` (client coordinates of the window), as the
// shell hands it over: the window takes it and frees it.
HDROP dropOf(const std::vector<std::wstring>& files, POINT point, bool onFrame = false) {
  // A DROPFILES header is followed by the names, each ending in a null, and one more null after
  // the last. The count starts at 1 for that closing null: names of 10 and 6 characters need 1 +
  // 11 + 7 = 19 characters. GMEM_ZEROINIT supplies every null.
  std::size_t chars = 1;
  for (const auto& f : files) chars += f.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = point;
  // fNC set means the point lies in the non-client area, such as the title bar.
  drop->fNC = onFrame;
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(drop + 1);
  for (const auto& f : files) {
    std::memcpy(names, f.c_str(), f.size() * sizeof(wchar_t));
    names += f.size() + 1;
  }
  GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

TEST_F(CharacterWindowTest, FilesDroppedOnACellGoToItsSlotAndElsewhereToNoSlot) {
  open();
  // A DROPFILES point is in client coordinates, so the cell centre is converted from screen
  // coordinates.
  auto clientCentre = [&](int slot) {
    POINT p = centreOf(cell(slot));
    ScreenToClient(window(), &p);
    return p;
  };
  // Names with accented and Cyrillic letters check that the wide paths reach the host unchanged.
  const std::vector<std::wstring> files = {L"C:\\Temp\\\u00c9p\u00e9e \u0413\u0435\u0440\u043e\u0439.KVE",
                                           L"C:\\Temp\\second.ITM"};
  struct Case {
    const char* name;
    POINT at;
    bool onFrame;
    const char* call;
  };
  const Case cases[] = {
      {"on Inventory 3", clientCentre(kSword), false, "drop 9"},
      {"on Belt 8", clientCentre(54), false, "drop 54"},
      {"on an empty cell", clientCentre(kEmptyInventory), false, "drop 12"},
      {"beside the cells", {2, 2}, false, "drop -1"},
      {"on the title bar", clientCentre(kSword), true, "drop -1"},
  };
  for (const Case& c : cases) {
    host_.calls.clear();
    host_.drops.clear();
    // SendMessageW hands the drop over synchronously, so the host's record of the call is complete
    // when it returns.
    SendMessageW(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(files, c.at, c.onFrame)), 0);
    EXPECT_EQ(host_.calls, (Calls{c.call})) << c.name;
    // Whatever the point, the host gets one drop with both files in order. Only the slot differs,
    // -1 meaning no slot.
    ASSERT_EQ(host_.drops.size(), 1u) << c.name;
    ASSERT_EQ(host_.drops[0].size(), 2u) << c.name;
    EXPECT_EQ(host_.drops[0][0].wstring(), files[0]) << c.name;
    EXPECT_EQ(host_.drops[0][1].wstring(), files[1]) << c.name;
  }
  EXPECT_TRUE(GetWindowLongW(window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "the shell may drop on it";
}

// ---- Its place -------------------------------------------------------------------

TEST_F(CharacterWindowTest, ItsPlaceIsRememberedAndTakenAgainOnlyOnAWorkArea) {
  open();
  RECT r{};
  GetWindowRect(window(), &r);
  const SIZE size{r.right - r.left, r.bottom - r.top};
  // Moves the window to a chosen place without changing its size. Closing must save the new place.
  SetWindowPos(window(), nullptr, 37, 21, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  window_->close();
  EXPECT_EQ(ui::readRegistryDword(HKEY_CURRENT_USER, key_.c_str(), kve::kCharacterWindowLeft), 37u);
  EXPECT_EQ(ui::readRegistryDword(HKEY_CURRENT_USER, key_.c_str(), kve::kCharacterWindowTop), 21u);
  open();
  GetWindowRect(window(), &r);
  EXPECT_EQ(r.left, 37);
  EXPECT_EQ(r.top, 21);
  window_->close();

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // The work area of the monitor nearest the owner is what a restored place is checked against.
  GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  struct Case {
    const char* name;
    LONG left, top;
  };
  // Each remembered place would put the window wholly or partly outside the work area.
  const Case offScreen[] = {
      {"far away", 5000, 5000},
      {"partly off the right", work.right - size.cx / 2, work.top},
      {"above the top", work.left, work.top - 10},
      {"left of the screen", static_cast<LONG>(-size.cx), 100},
  };
  for (const Case& c : offScreen) {
    // A negative left is stored as its 32-bit two's complement, for example -300 as 0xFFFFFED4.
    ui::setRegistryDword(HKEY_CURRENT_USER, key_.c_str(), kve::kCharacterWindowLeft, static_cast<std::uint32_t>(c.left));
    ui::setRegistryDword(HKEY_CURRENT_USER, key_.c_str(), kve::kCharacterWindowTop, static_cast<std::uint32_t>(c.top));
    open();
    GetWindowRect(window(), &r);
    EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
        << c.name << ": at " << r.left << "," << r.top;
    // The window lies within the work area and not at the remembered place, so the saved place was
    // not used as it stood.
    EXPECT_FALSE(r.left == c.left && r.top == c.top) << c.name;
    window_->close();
  }
  // With nothing remembered: beside its owner.
  ui::deleteRegistryTree(HKEY_CURRENT_USER, key_.c_str());
  open();
  GetWindowRect(window(), &r);
  RECT owner{};
  GetWindowRect(owner_, &owner);
  // With no place remembered, the window opens with its left edge at the owner's right edge and
  // its top level with the owner's top.
  EXPECT_EQ(r.left, owner.right);
  EXPECT_EQ(r.top, owner.top);
}

// ---- Closing ---------------------------------------------------------------------

TEST_F(CharacterWindowTest, EscTheCloseBoxAndAltF4CloseItAndTellTheHostButCloseDoesNot) {
  struct Case {
    const char* name;
    std::function<void(HWND)> close;
  };
  const std::vector<Case> cases = {
      {"Esc", [&](HWND) { key(VK_ESCAPE); }},
      {"Alt+F4", [&](HWND) { key(VK_F4, {VK_MENU}); }},
      {"close box", [&](HWND w) {
         // The close box sends WM_SYSCOMMAND with SC_CLOSE, so the test sends the same.
         SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
         settle();
       }},
  };
  for (const Case& c : cases) {
    open();
    host_.calls.clear();
    c.close(window());
    EXPECT_FALSE(window_->isOpen()) << c.name;
    // Each user's way of closing tells the host once, with "closed".
    EXPECT_EQ(host_.calls, (Calls{"closed"})) << c.name;
  }
  open();
  host_.calls.clear();
  HWND was = window();
  // Closing from code destroys the window without telling the host.
  window_->close();
  EXPECT_FALSE(window_->isOpen());
  EXPECT_FALSE(IsWindow(was));
  EXPECT_EQ(host_.calls, Calls{});
  // With the window closed, showCharacter asks nothing of the host.
  window_->showCharacter();  // nothing to show, nothing asked
  EXPECT_EQ(host_.calls, Calls{});
}

TEST_F(CharacterWindowTest, ItClosesWithItsOwner) {
  open();
  HWND was = window();
  // Windows destroys an owned window along with its owner.
  DestroyWindow(owner_);
  owner_ = nullptr;
  EXPECT_FALSE(IsWindow(was));
  EXPECT_FALSE(window_->isOpen());
  EXPECT_EQ(host_.calls, Calls{}) << "the form itself is going";
}

// ---- Beside a modal form -----------------------------------------------------------

// The form runs in the dialog manager's modal loop, which hands a modeless
// window beside it none of its keys: the window's own filter does.
TEST_F(CharacterWindowTest, ItsKeysWorkBesideAModalOwner) {
  // The notice dialog's modal loop blocks the test, so results are gathered inside the timer steps
  // and checked after doModal returns.
  struct Seen {
    int afterRight = -1, afterTab = -1;
    bool copied = false, closedByEsc = false, ownerStillOpen = false;
  } seen;
  HWND modal = nullptr;
  const UINT format = ui::clipboardFormat(kve::kItemClipboardFormat);
  ASSERT_TRUE(OpenClipboard(window()));
  EmptyClipboard();
  CloseClipboard();
  // The steps without a case only return true, which leaves time for each pressed key to be
  // handled before the next step looks.
  TimerScript script([&](int step) {
    switch (step) {
      case 0: {
        // "#32770" is the dialog class; the title picks out the notice dialog, whose modal loop is
        // now running.
        modal = FindWindowW(L"#32770", L"Hello New User!");
        window_->open(modal);
        SetForegroundWindow(window());
        // The focus starts on Inventory 3, so Right should reach slot 10.
        pressKey(VK_RIGHT);  // from Inventory 3
        return true;
      }
      case 2:
        seen.afterRight = focusedSlot();
        // Tab from the inventory goes to the belt's first cell, 47, which holds the potion.
        pressKey(VK_TAB);
        return true;
      case 4:
        seen.afterTab = focusedSlot();
        pressKey('C', {VK_CONTROL});  // Belt 1: the potion
        return true;
      case 6:
        seen.copied = ui::clipboardBytes(window(), format) ==
                      std::vector<std::uint8_t>(at(47).bytes().begin(), at(47).bytes().end());
        pressKey(VK_ESCAPE);
        return true;
      case 8:
        seen.closedByEsc = !window_->isOpen();
        // The modal form must still be up: Esc went to the character window and not to the dialog.
        seen.ownerStillOpen = IsWindow(modal) && IsWindowVisible(modal);
        // Posting Cancel ends the dialog's modal loop, and returning false ends the script.
        PostMessageW(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return false;
      default:
        return true;
    }
  });
  kve::CNoticeDialog notice;
  notice.doModal(owner_);
  EXPECT_EQ(seen.afterRight, 10);
  EXPECT_EQ(seen.afterTab, 47);
  EXPECT_TRUE(seen.copied);
  EXPECT_TRUE(seen.closedByEsc) << "Esc closes the character window";
  EXPECT_TRUE(seen.ownerStillOpen) << "and only it";
  // The host hears only the one "closed", from the Esc.
  EXPECT_EQ(host_.calls, (Calls{"closed"}));
}

}  // namespace
}  // namespace test
