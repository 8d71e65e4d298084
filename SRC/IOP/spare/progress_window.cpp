// A caption, a percentage, a bar and Cancel, laid out in cells of a quarter of the letter W.
#include "spare/progress_window.h"

#include <commctrl.h>

#include <cstring>

#include "morlet/driver_api.h"
#include "ui/controls.h"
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

constexpr int kCellsPerLetter = 4;
// A letter W of 12 by 16 pixels makes a cell of 3 by 4, and so a window of 240 by 128.
constexpr SIZE kWindowCells{80, 32};
constexpr Box kLabelCells{8, 3, 64, 5};
constexpr Box kBarCells{8, 8, 64, 6};
constexpr Box kButtonCells{0, 16, 0, 7};  // centred, and as wide as its text asks

SIZE TextSize(HWND window, const char* text) {
  SIZE size{};
  GetTextExtentPoint32A(win::WindowDc(window), text, std::strlen(text), &size);
  return size;
}

// Turns sizes into edges: the label's box {8, 3, 64, 5} becomes left 8, top 3, right 72 and bottom
// 8.
RECT RectOf(const Box& box) { return {box.left, box.top, box.left + box.width, box.top + box.height}; }

}  // namespace

ProgressWindow::ProgressWindow(HWND owner, std::function<void()> onCancel) : m_onCancel(std::move(onCancel)) {
  // Windows takes a system colour in place of a class brush when it is given as its index plus
  // one.
  const ui::OwnClass ownClass = {.name = "JorvProgressWindow",
                                 .cursor = LoadCursor(nullptr, IDC_ARROW),
                                 .background = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)};
  if (!Create(ownClass, {.name = "Scanning...", .style = WS_POPUP | WS_CAPTION, .parent = owner})) return;
  // Layout and the first percentage come before ShowWindow, so the window appears complete. The
  // focus goes to Cancel last; m_formerFocus was initialised before this body ran and still names
  // the window that had it.
  LayOut(owner);
  SetPercent(0);
  ShowWindow(m_handle, SW_SHOW);
  m_cancel.Focus();
}

void ProgressWindow::LayOut(HWND owner) {
  const SIZE letter = TextSize(m_handle, "W");
  const SIZE cell{letter.cx / kCellsPerLetter, letter.cy / kCellsPerLetter};
  const auto inPixels = [&](const Box& cells) {
    return Box{cells.left * cell.cx, cells.top * cell.cy, cells.width * cell.cx, cells.height * cell.cy};
  };

  RECT around{};
  GetWindowRect(owner ? owner : GetDesktopWindow(), &around);
  const SIZE size{kWindowCells.cx * cell.cx, kWindowCells.cy * cell.cy};
  // Half the sum of the edges less the size centres the window. Around an owner from 100 to 900, a
  // width of 240 starts at (1000 - 240) / 2 = 380.
  MoveWindow(m_handle, (around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2, size.cx,
             size.cy, FALSE);

  Box button = inPixels(kButtonCells);
  // Two and two thirds times the text's width, multiplied before dividing to lose less: a text of
  // 36 pixels gives 36 * 2 * 4 / 3 = 96.
  button.width = TextSize(m_handle, kCancelText).cx * 2 * 4 / 3;
  button.left = (size.cx - button.width) / 2;
  const auto child = [&](const char* kind, const char* text, DWORD style, int id, const Box& box) {
    return ui::WindowSpec{.className = kind,
                          .name = text,
                          .style = WS_CHILD | WS_VISIBLE | style,
                          .rect = RectOf(box),
                          .parent = *this,
                          .id = id};
  };
  m_label.Create(child(WC_STATICA, "", SS_CENTER, kLabelId, inPixels(kLabelCells)));
  m_bar.Create(child(PROGRESS_CLASSA, "", 0, kBarId, inPixels(kBarCells)));
  // The button's id is IDCANCEL, the one id that OnCommand answers.
  m_cancel.Create(child(WC_BUTTONA, kCancelText, BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, button));
}

void ProgressWindow::SetPercent(int percent) const {
  ui::ProgressBar(m_bar.Handle()).SetPosition(percent);
  // The doubled sign prints a single one, so 40 shows as "40 %".
  m_label.SetText(win::Format("%d %%", percent));
}

// Asks the window to destroy itself through its own message, handled in OnMessage, as Windows lets
// only the thread that created a window destroy it. The test lets the destructor call this after
// an earlier Close.
void ProgressWindow::Close() const {
  if (Exists()) Send(UWM_CLOSEPROGRESS);
}

bool ProgressWindow::OnCommand(int id, int) {
  if (id != IDCANCEL) return false;
  // A copy, as the cancel may end the scan and this object with it.
  const std::function<void()> cancel = m_onCancel;
  // Nothing after this call may touch a member.
  cancel();
  return true;
}

LRESULT ProgressWindow::OnMessage(const ui::Message& message) {
  if (message.id == UWM_CLOSEPROGRESS) {
    Destroy();
    return 0;
  }
  // The focus returns on any destruction, not only through Close. The handle is null if no window
  // of this thread had the focus at construction.
  if (message.id == WM_DESTROY && m_formerFocus) SetFocus(m_formerFocus);
  return Window::OnMessage(message);
}
