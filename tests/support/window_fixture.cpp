/*
 * Drives the source's settings window as a user would, with messages, posted keys and a few real
 * mouse events. OpenWindow comes first, since the other calls look their controls up under the
 * frame window by id. Actions end in Settle, which runs the queued messages and the window's idle
 * work, so that a test can read the resulting state at once. Await does the same for work that
 * takes longer, by pumping messages until a condition holds. The window shares the test's thread,
 * so nothing moves in it unless messages are pumped.
 */
#include "support/window_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "support/wait.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/handles.h"
#include "win/text.h"

namespace {

constexpr int kComboEdit = 1001;
constexpr UINT_PTR kIdleTimer = 345;
constexpr LPARAM kAltIsDown = 1 << 29;
// A context menu asked for by key rather than by mouse.
constexpr LPARAM kAtTheCaret = -1;

std::function<void()> g_modalWork;

// Runs on a thread timer, which the message loop of a modal dialog dispatches while the call that
// opened the dialog is still blocked.
void CALLBACK RunModalWork(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND frame = FindWindowA("Lumetra", nullptr);
  const HWND dialog = GetLastActivePopup(frame);
  // A modal dialog is up once the frame is disabled and its last active popup is another, visible
  // window. Until then the timer stays and tries again at its next tick.
  if (IsWindowEnabled(frame) || dialog == frame || !IsWindowVisible(dialog)) return;
  // Both steps come before the work, which may pump messages itself: another tick would otherwise
  // start it again. The emptied g_modalWork also tells InModalDialog that the work was reached.
  KillTimer(nullptr, timer);
  std::exchange(g_modalWork, nullptr)();
}

// Searches depth first. With visibleOnly, a hidden child is skipped together with everything
// inside it.
HWND FindControl(HWND parent, int id, bool visibleOnly) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (visibleOnly && !IsWindowVisible(child)) continue;
    if (GetDlgCtrlID(child) == id) return child;
    if (const HWND found = FindControl(child, id, visibleOnly)) return found;
  }
  return nullptr;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, const void* data = nullptr) {
  return SendMessageA(window, message, wParam, reinterpret_cast<LPARAM>(data));
}

void ClickMiddleOf(HWND window, const RECT& area) {
  const LPARAM point = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(window, WM_LBUTTONUP, 0, point);
}

// Changes the key table of this thread only, which is what GetKeyState reads; the high bit, 0x80,
// means that the key is down.
void HoldKey(int key, bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[key] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

}  // namespace

void WindowFixture::OpenWindow() {
  if (!twain) Open();
  if (twain->Enable(true) != kSuccess || !Frame()) throw std::runtime_error("the window did not open");
  Settle();
}

void WindowFixture::CloseWindow() {
  // Posting returns at once, so the close is handled while the client waits for the request. The
  // window goes only when the application answers that request with Disable.
  PostMessageA(Frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(twain->WaitForRequest(), MSG_CLOSEDSREQ);
  EXPECT_EQ(twain->Disable(), kSuccess);
  EXPECT_EQ(Frame(), nullptr);
}

HWND WindowFixture::Frame() const { return FindWindowA("Lumetra", nullptr); }

void WindowFixture::Settle() {
  twain->PumpMessages();
  // Sent directly instead of waiting for the timer's next tick. The second pump handles whatever
  // the idle work has posted.
  Send(Frame(), WM_TIMER, kIdleTimer);
  twain->PumpMessages();
}

void WindowFixture::Await(const std::function<bool()>& condition) {
  ASSERT_TRUE(Eventually(condition, [this] { twain->PumpMessages(); }));
  Settle();
}

HWND WindowFixture::Control(int id) const {
  // A modal dialog disables the frame, and ids are then looked up in the dialog instead.
  const HWND top = IsWindowEnabled(Frame()) ? Frame() : GetLastActivePopup(Frame());
  // Several controls may share an id, so a visible one wins. A hidden one still serves for reading
  // its state, while the clicking and typing methods assert that their control is visible.
  const HWND visible = FindControl(top, id, true);
  return visible ? visible : FindControl(top, id, false);
}

std::string WindowFixture::TextOf(int id) const { return win::WindowText(Control(id)); }

bool WindowFixture::IsChecked(int id) const { return Send(Control(id), BM_GETCHECK) == BST_CHECKED; }

std::vector<std::string> WindowFixture::EntriesOf(int comboBox) const {
  std::vector<std::string> entries;
  // The number of entries so far is the next index to ask for. Past the last entry the message
  // returns CB_ERR, which is -1 and ends the loop.
  for (char text[256]; Send(Control(comboBox), CB_GETLBTEXT, entries.size(), text) > 0;) entries.push_back(text);
  return entries;
}

int WindowFixture::SliderPosition(int trackbar) const { return Send(Control(trackbar), TBM_GETPOS); }

std::string WindowFixture::StatusText(int pane) const {
  char text[256] = {};
  Send(Control(kStatusBar), SB_GETTEXTA, pane, text);
  return text;
}

void WindowFixture::Click(int id) {
  const HWND button = Control(id);
  ASSERT_TRUE(IsWindowVisible(button) && IsWindowEnabled(button)) << "Button " << id << " cannot be clicked";
  // As with a real click, the field that loses the focus commits before the button comes up.
  SetFocus(button);
  twain->PumpMessages();
  Send(button, BM_CLICK);
  Settle();
}

void WindowFixture::ClickWithMouse(int id) {
  const HWND button = Control(id);
  ASSERT_TRUE(IsWindowVisible(button) && IsWindowEnabled(button)) << "Button " << id << " cannot be clicked";
  RECT place = {};
  GetWindowRect(button, &place);
  // SendInput goes to whatever lies under the pointer on the screen, so the frame has to be in
  // front and the place in screen coordinates.
  SetForegroundWindow(Frame());
  SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  for (const DWORD action : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = action;
    SendInput(1, &input, sizeof input);
    Settle();
  }
  ParkPointer();
}

void WindowFixture::Choose(int comboBox, const std::string& entry) {
  const HWND combo = Control(comboBox);
  SetFocus(combo);
  twain->PumpMessages();
  // The -1 starts the search at the first entry. An entry that is missing gives CB_ERR, a negative
  // index, which the assertion reports.
  const int index = Send(combo, CB_FINDSTRINGEXACT, -1, entry.c_str());
  ASSERT_TRUE(index >= 0 && IsWindowEnabled(combo)) << entry << " cannot be chosen";
  Send(combo, CB_SETCURSEL, index);
  // CB_SETCURSEL does not notify the parent, so the notification that a user's choice would cause
  // is sent by hand.
  Send(GetParent(combo), WM_COMMAND, MAKEWPARAM(comboBox, CBN_SELCHANGE), combo);
  Settle();
}

HWND WindowFixture::FieldEdit(int id) const {
  // A combo box takes its typing in a child edit control; for a plain field there is no such child
  // and the control itself is used.
  const HWND comboEdit = GetDlgItem(Control(id), kComboEdit);
  return comboEdit ? comboEdit : Control(id);
}

void WindowFixture::Type(int id, const std::string& text, int lastKey) {
  const HWND edit = FieldEdit(id);
  ASSERT_TRUE(IsWindowVisible(edit) && IsWindowEnabled(edit)) << "Field " << id << " cannot be typed in";
  SetFocus(edit);
  twain->PumpMessages();
  SendMessageA(edit, EM_SETSEL, 0, -1);
  // Everything is selected, so the leading backspace clears the field: "12" arrives as backspace,
  // 1, 2, and an empty text just empties the field.
  for (const char character : "\b" + text) PostMessageA(edit, WM_CHAR, character, 1);
  Settle();
  if (lastKey) PressKey(lastKey);
}

void WindowFixture::Paste(int id, const std::string& text, PasteBy way) {
  {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Closes the clipboard on every way out of this block, a failed assertion included. It has to
    // be closed before the paste, because the edit control opens it for itself.
    const win::OnExit close([] { CloseClipboard(); });
    win::GlobalBlock copy = win::GlobalBlock::Allocate(text.size() + 1);
    ASSERT_TRUE(copy && EmptyClipboard());
    win::CopyText({copy.Lock().Data<char>(), text.size() + 1}, text);
    ASSERT_TRUE(SetClipboardData(CF_TEXT, copy.Get()));
    copy.Release();  // the clipboard owns it from here
  }
  const HWND edit = FieldEdit(id);
  ASSERT_TRUE(IsWindowVisible(edit) && IsWindowEnabled(edit)) << "Field " << id << " cannot be pasted in";
  SetFocus(edit);
  twain->PumpMessages();
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (way == PasteBy::ShiftInsert) {
    PressKey(VK_INSERT, VK_SHIFT);
  } else {
    // The menu takes the key that follows it from the queue: P for Paste.
    PostMessageA(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), kAtTheCaret);
    PostMessageA(edit, WM_CHAR, 'p', 1);
    Settle();
  }
  // Moves the focus on, so that the field commits what was pasted.
  PressKey(VK_TAB);
}

void WindowFixture::Slide(int trackbar, int position) {
  const HWND slider = Control(trackbar);
  ASSERT_TRUE(IsWindowVisible(slider) && IsWindowEnabled(slider)) << "Trackbar " << trackbar << " cannot be moved";
  SendMessageA(slider, TBM_SETPOS, TRUE, position);
  // TBM_SETPOS moves the thumb without telling the parent. These are the notifications of a drag
  // in their order: moving, letting go, and the end of tracking.
  for (const int code : {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}) {
    Send(GetParent(slider), WM_HSCROLL, MAKEWPARAM(code, position), slider);
  }
  Settle();
}

std::string WindowFixture::HoverOver(int id) {
  POINT place = {4, 4};
  ClientToScreen(Control(id), &place);
  SetCursorPos(place.x, place.y);
  PostMessageA(Control(id), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  std::string text;
  Await([&] {
    for (const HWND window : VisibleWindows()) {
      char shown[256] = {};
      // Doubles as the buffer for the class name and then for the tip's text.
      TTTOOLINFOA tool = {};
      tool.cbSize = TTTOOLINFOA_V1_SIZE;
      GetClassNameA(window, shown, sizeof shown);
      if (shown != std::string(TOOLTIPS_CLASSA) || !Send(window, TTM_GETCURRENTTOOLA, 0, &tool)) continue;
      tool.lpszText = shown;
      Send(window, TTM_GETTEXTA, sizeof shown, &tool);
      text = shown;
    }
    return !text.empty();
  });
  ParkPointer();
  return text;
}

void WindowFixture::PressKey(int key, int modifier) {
  const bool alt = modifier == VK_MENU;
  // The modifier must be down while the key message is handled, since the message itself does not
  // say so except for Alt. It is let go before Settle, so that later messages do not see it.
  if (modifier) HoldKey(modifier, true);
  // The 1 is the repeat count. With Alt the key travels as WM_SYSKEYDOWN with bit 29 set, as
  // Windows itself sends it.
  PostMessageA(GetFocus(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | (alt ? kAltIsDown : 0));
  twain->PumpMessages();
  if (modifier) HoldKey(modifier, false);
  Settle();
}

std::vector<std::string> WindowFixture::Tabs() const {
  std::vector<std::string> titles;
  char text[256];
  TCITEMA tab = {TCIF_TEXT, 0, 0, text, sizeof text, 0, 0};
  while (Send(Control(kTabControl), TCM_GETITEMA, titles.size(), &tab)) titles.push_back(text);
  return titles;
}

void WindowFixture::SelectTab(const std::string& title) {
  const std::vector<std::string> titles = Tabs();
  RECT tab = {};
  // A title that is not found gives an index one past the last tab, for which TCM_GETITEMRECT
  // fails, and the assertion names the title.
  const size_t index = std::ranges::find(titles, title) - titles.begin();
  ASSERT_TRUE(Send(Control(kTabControl), TCM_GETITEMRECT, index, &tab)) << "There is no tab " << title;
  ClickMiddleOf(Control(kTabControl), tab);
  Settle();
}

void WindowFixture::ClickTool(int command) {
  ASSERT_TRUE(IsToolEnabled(command)) << "Tool " << command << " is disabled";
  RECT button = {};
  // TB_GETRECT takes the command id, not the button's position, and answers in the toolbar's
  // client coordinates, as ClickMiddleOf expects.
  Send(Control(kToolBar), TB_GETRECT, command, &button);
  ClickMiddleOf(Control(kToolBar), button);
  Settle();
}

bool WindowFixture::IsToolEnabled(int command) const { return Send(Control(kToolBar), TB_ISBUTTONENABLED, command); }

bool WindowFixture::IsToolChecked(int command) const { return Send(Control(kToolBar), TB_ISBUTTONCHECKED, command); }

// open blocks until the dialog closes, so work has to close it; the test's thread does not get
// past open before that.
void WindowFixture::InModalDialog(const std::function<void()>& open, const std::function<void()>& work) {
  g_modalWork = work;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunModalWork);
  open();
  // Work that is still here after open returned was never started, so no dialog came up and the
  // timer is still running.
  if (!std::exchange(g_modalWork, nullptr)) return;
  KillTimer(nullptr, timer);
  ADD_FAILURE() << "No modal dialog came up";
}

void WindowFixture::Preview() {
  Click(kPreviewButton);
  Await([this] { return IsEnabled(kScanButton); });
}

sim::Image WindowFixture::PictureOf(HWND window) {
  UpdateWindow(window);
  RECT client = {};
  GetClientRect(window, &client);
  const win::DibLayout layout = {.width = uint32_t(client.right), .height = uint32_t(client.bottom), .bits = 24};
  std::vector<uint8_t> dib(layout.TotalBytes());
  layout.WriteHeader(dib.data());

  const win::WindowDc screen(window);
  const win::Bitmap copy(CreateCompatibleBitmap(screen, client.right, client.bottom));
  {
    const win::MemoryDc memory(CreateCompatibleDC(screen));
    // The selection ends with this block because GetDIBits requires that the bitmap is not
    // selected into a device context.
    const win::Selection selection(memory.Get(), copy.Get());
    BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  }
  GetDIBits(screen, copy.Get(), 0, client.bottom, &dib[layout.HeaderBytes()], reinterpret_cast<BITMAPINFO*>(dib.data()),
            DIB_RGB_COLORS);
  return sim::Image::FromDib(dib.data());
}

void WindowFixture::Drag(POINT from, POINT to, int id) {
  const HWND pane = Control(id);
  SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  Settle();
}

std::vector<TwainPage> WindowFixture::ScanPages(const TransferPlan& plan) {
  Click(kScanButton);
  std::vector<TwainPage> pages;
  const TW_UINT16 request = twain->WaitForRequest();
  EXPECT_EQ(request, MSG_XFERREADY);
  // EXPECT_EQ only records the failure, so this return is what keeps the transfer from starting
  // without a page.
  if (request != MSG_XFERREADY) return pages;
  // Click left the focus on Scan. Moving it away first makes its return a sign that the scan has
  // ended.
  SetFocus(Control(kTabControl));
  twain->TransferPages(plan, [&](TwainPage page) { pages.push_back(std::move(page)); });
  // The window ends a scan by giving the focus to Scan.
  Await([this] { return GetFocus() == Control(kScanButton); });
  return pages;
}

sim::Image WindowFixture::ScanPage() {
  const std::vector<TwainPage> pages = ScanPages();
  EXPECT_EQ(pages.size(), 1u);
  return pages.empty() ? sim::Image() : ImageOf(pages.front());
}
