// A caption, a percentage, a bar and Cancel, laid out in cells of a quarter of the letter W.
#include "scan/progress_window.h"

#include <commctrl.h>

#include <cstring>

#include "morlet/driver_api.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr char kCancelText[] = "Cancel";
constexpr int kBarId = 1000;
constexpr int kLabelId = 1001;

struct Box {
  int left;
  int top;
  int width;
  int height;
};

// A W of 12 by 16 pixels gives cells of 3 by 4, so the window measures 240 by 128.
constexpr int kCellsPerLetter = 4;
constexpr SIZE kWindowCells{80, 32};
constexpr Box kLabelCells{8, 3, 64, 5};
constexpr Box kBarCells{8, 8, 64, 6};
constexpr Box kButtonCells{0, 16, 0, 7};  // centred, and as wide as its text asks

SIZE TextSize(HWND window, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(win::WindowDc(window), text, std::strlen(text), &size);
  return size;
}

// For a child window the menu argument carries the control's identifier, by which GetDlgItem and
// the dialog item calls find it later.
HWND AddControl(HWND parent, const char* kind, const char* text, DWORD style, int id, const Box& box) {
  return CreateWindowA(kind, text, WS_CHILD | WS_VISIBLE | style, box.left, box.top, box.width, box.height, parent,
                       reinterpret_cast<HMENU>(id), win::ThisModule(), nullptr);
}

}  // namespace

WNDCLASSA ProgressWindow::Description() {
  WNDCLASSA description{};
  description.lpfnWndProc = Procedure;
  description.hInstance = win::ThisModule();
  description.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Windows takes a system colour as a class brush only with 1 added, so that colour 0 differs
  // from no brush.
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  description.lpszClassName = "JorvProgressWindow";
  return description;
}

// The former focus is noted by the member's initializer, before this window takes the focus for
// Cancel. If the window cannot be created, Handle gives null and Close does nothing.
ProgressWindow::ProgressWindow(HWND owner, std::function<void()> onCancel)
    : m_onCancel(std::move(onCancel)), m_class(Description()) {
  // Created hidden and without size, because measuring the text for the layout needs a window.
  m_window = CreateWindowA(Description().lpszClassName, "Scanning...", WS_POPUP | WS_CAPTION, 0, 0, 0, 0, owner,
                           nullptr, win::ThisModule(), nullptr);
  if (!m_window) return;
  // Messages sent during creation arrive before this is set, so Procedure has to cope with a null
  // `self`.
  SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  LayOut(owner);
  SetPercent(0);
  ShowWindow(m_window, SW_SHOW);
  SetFocus(GetDlgItem(m_window, IDCANCEL));
}

void ProgressWindow::LayOut(HWND owner) const {
  const SIZE letter = TextSize(m_window, "W");
  const SIZE cell{letter.cx / kCellsPerLetter, letter.cy / kCellsPerLetter};
  const auto inPixels = [&](const Box& cells) {
    return Box{cells.left * cell.cx, cells.top * cell.cy, cells.width * cell.cx, cells.height * cell.cy};
  };

  RECT around{};
  GetWindowRect(owner ? owner : GetDesktopWindow(), &around);
  const SIZE size{kWindowCells.cx * cell.cx, kWindowCells.cy * cell.cy};
  // Centred on the owner, or on the desktop without one: an owner from 100 to 900 and a width of
  // 240 give a left edge of (1000 - 240) / 2 = 380.
  MoveWindow(m_window, (around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2, size.cx,
             size.cy, FALSE);

  Box button = inPixels(kButtonCells);
  // Eight thirds of the text's width, multiplied first to lose less in the division: 36 pixels of
  // text make a button of 96.
  button.width = TextSize(m_window, kCancelText).cx * 2 * 4 / 3;
  button.left = (size.cx - button.width) / 2;
  AddControl(m_window, WC_STATICA, "", SS_CENTER, kLabelId, inPixels(kLabelCells));
  AddControl(m_window, PROGRESS_CLASSA, "", 0, kBarId, inPixels(kBarCells));
  AddControl(m_window, WC_BUTTONA, kCancelText, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, button);
}

void ProgressWindow::SetPercent(int percent) const {
  // A progress bar runs from 0 to 100 unless told otherwise, so the percentage is its position.
  SendDlgItemMessageA(m_window, kBarId, PBM_SETPOS, percent, 0);
  SetDlgItemTextA(m_window, kLabelId, win::Format("%d %%", percent).c_str());
}

// Sent as a message because a window can be destroyed only by the thread that created it, and
// SendMessage runs the procedure on that thread.
void ProgressWindow::Close() const {
  if (m_window) SendMessageA(m_window, UWM_CLOSEPROGRESS, 0, 0);
}

LRESULT CALLBACK ProgressWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // A copy, as the cancel may end the scan and this object with it.
    std::function(self->m_onCancel)();
    return 0;
  }
  if (message == UWM_CLOSEPROGRESS) return DestroyWindow(window);
  if (self && message == WM_DESTROY) {
    // Cleared here, so that a later Close, such as the destructor's, finds nothing left to
    // destroy. The focus then goes back to where it was.
    self->m_window = nullptr;
    if (self->m_formerFocus) SetFocus(self->m_formerFocus);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
