// Layout, idle work and the way of commands and of the focus through a frame.
#include "ui/frame_window.h"

#include <commctrl.h>

#include "ui/resources.h"
#include "ui/tool_tip.h"

namespace ui {
namespace {

// The system's own timer, which makes the caret blink.
constexpr UINT kSystemTimer = 0x118;

bool IsQueueEmpty() {
  MSG waiting;
  return !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace

FrameWindow::FrameWindow() { InitCommonControls(); }

bool FrameWindow::OfferMessage(MSG& message) {
  if (IsIdleDueAfter(message) && IsQueueEmpty() && Exists()) OnIdle();
  return WalkPreTranslate(message);
}

bool FrameWindow::IsIdleDueAfter(const MSG& message) {
  if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
    const POINT last = std::exchange(m_lastMousePosition, message.pt);
    return last.x != message.pt.x || last.y != message.pt.y;
  }
  return message.message != WM_PAINT && message.message != kSystemTimer;
}

void FrameWindow::OnIdle() {
  for (const int command : m_toolBar.Commands()) m_toolBar.EnableButton(command, IsCommandEnabled(command));
}

LRESULT FrameWindow::OnMessage(const Message& message) {
  switch (message.id) {
    case WM_SIZE:
      if (message.wParam != SIZE_MINIMIZED) LayOut();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(message.wParam) == WA_INACTIVE) m_lastFocus = Focused();
      break;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_SYSCOLORCHANGE:
      m_toolBar.ReloadBitmap();
      m_toolBar.Send(message.id);
      m_statusBar.Send(message.id);
      break;
  }
  return Window::OnMessage(message);
}

bool FrameWindow::OnCommand(int id, int code) {
  if (IsCommandEnabled(id)) m_view.Send(WM_COMMAND, MAKEWPARAM(id, code));
  return true;
}

std::optional<LRESULT> FrameWindow::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA || header.code == TTN_NEEDTEXTW) {
    ToolTip::Answer(header, LoadPrompt(header.idFrom).tip);
    return 0;
  }
  if (header.code == TBN_HOTITEMCHANGE) {
    const auto& hot = reinterpret_cast<const NMTBHOTITEM&>(header);
    m_statusBar.SetMessage(hot.dwFlags & HICF_LEAVING ? "" : LoadPrompt(hot.idNew).status);
    return 0;
  }
  return std::nullopt;
}

void FrameWindow::SetPanes(WindowRef view, WindowRef panel, int panelWidth) {
  m_view = view;
  m_panel = panel;
  m_panelWidth = panelWidth;
  LayOut();
}

void FrameWindow::LayOut() {
  if (!m_view.Exists()) return;
  RECT area = ClientRect();
  area.bottom -= m_statusBar.Dock();
  m_panel.Move({area.right - m_panelWidth, area.top, area.right, area.bottom});
  area.right -= m_panelWidth;
  m_view.Move(m_toolBar.Dock(area));
}

void FrameWindow::RestoreFocus() const {
  const bool usable =
      IsChild(m_handle, m_lastFocus.Handle()) && m_lastFocus.IsEnabled() && IsWindowVisible(m_lastFocus.Handle());
  (usable ? m_lastFocus : m_view).Focus();
}

}  // namespace ui
