// The bar is dragged by its strip or by its floating window's caption. An outline shows where it would land: along a
// side of the frame when the mouse is near one, else afloat. A double click changes between docked and afloat.
#include <cstdlib>

#include "ui/tool_bar.h"
#include "win/gdi.h"

namespace ui {
namespace {

// How near to a side the mouse has to be, in pixels.
constexpr int kDockingReach = 30;
constexpr int kGrabOffset = 8;

POINT ToScreen(WindowRef window, POINT point) {
  ClientToScreen(window.Handle(), &point);
  return point;
}

// What the floating window adds around its client area.
SIZE TrimOf(WindowRef palette) {
  RECT trim = {};
  AdjustWindowRectEx(&trim, palette.Style(), FALSE, WS_EX_TOOLWINDOW);
  return SizeOf(trim);
}

}  // namespace

LRESULT ToolBar::Host::OnMessage(const Message& message) {
  const std::optional<LRESULT> answer = m_bar.OnHostMessage(*this, message);
  return answer ? *answer : Window::OnMessage(message);
}

std::optional<LRESULT> ToolBar::OnHostMessage(Host& host, const Message& message) {
  switch (message.id) {
    case WM_PAINT:
      if (&host != &m_strip) return std::nullopt;
      PaintStrip();
      return 0;
    case WM_CLOSE:
      ShowBar(false);
      return 0;
    case WM_MOUSEACTIVATE:
      return &host == &m_palette ? std::optional<LRESULT>(MA_NOACTIVATE) : std::nullopt;
    case WM_SIZING:
      SnapFloatingSize(*reinterpret_cast<RECT*>(message.lParam), message.wParam);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      if (message.wParam != HTCAPTION) return std::nullopt;
      BeginDrag(host, message.Point());
      return 0;
    case WM_LBUTTONDOWN:
      BeginDrag(host, ToScreen(host, message.Point()));
      return 0;
    case WM_MOUSEMOVE:
      DragTo(ToScreen(host, message.Point()));
      return 0;
    case WM_LBUTTONUP:
      Drop(ToScreen(host, message.Point()));
      return 0;
    case WM_CAPTURECHANGED:
      ShowOutline(std::nullopt);
      m_drag.reset();
      return 0;
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
      ToggleFloating();
      return 0;
    default:
      return std::nullopt;
  }
}

void ToolBar::DockAt(Side side) {
  m_side = side;
  m_floating = false;
  SetParent(m_handle, m_strip.Handle());
  ShowBar(true);
}

void ToolBar::FloatAt(POINT screenPoint) {
  m_floating = true;
  SetParent(m_handle, m_palette.Handle());
  MoveTo({});
  m_palette.Move(RectAt(screenPoint, WrapAfloat()));
  ShowBar(true);
}

void ToolBar::ToggleFloating() {
  if (m_floating) return DockAt(m_side);
  const bool floatedBefore = !IsEmpty(m_palette.ClientRect());
  FloatAt(TopLeft(floatedBefore ? m_palette.ScreenRect() : Shifted(ScreenRect(), kDockingReach, kDockingReach)));
}

SIZE ToolBar::WrapAfloat() const {
  const SIZE buttons = WrapTo(m_floatingWidth + 1);
  const SIZE trim = TrimOf(m_palette);
  return {buttons.cx + trim.cx, buttons.cy + trim.cy};
}

void ToolBar::SnapFloatingSize(RECT& window, WPARAM edge) {
  if (edge != WMSZ_TOP && edge != WMSZ_BOTTOM) m_floatingWidth = Width(window) - TrimOf(m_palette).cx;
  const SIZE size = WrapAfloat();
  const bool byLeftEdge = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  window = RectAt({byLeftEdge ? window.right - size.cx : window.left, m_palette.ScreenRect().top}, size);
}

std::optional<ToolBar::Side> ToolBar::SideAt(POINT screenPoint) const {
  POINT point = screenPoint;
  ScreenToClient(m_frame.Handle(), &point);
  if (IsKeyDown(VK_CONTROL) || !Contains(m_dockArea, point)) return std::nullopt;
  if (point.y < m_dockArea.top + kDockingReach) return Side::Top;
  if (point.y >= m_dockArea.bottom - kDockingReach) return Side::Bottom;
  if (point.x < m_dockArea.left + kDockingReach) return Side::Left;
  if (point.x >= m_dockArea.right - kDockingReach) return Side::Right;
  return std::nullopt;
}

RECT ToolBar::OutlineAt(POINT screenPoint) const {
  const std::optional<Side> side = SideAt(screenPoint);
  if (side) return StripOf(RectAt(ToScreen(m_frame, TopLeft(m_dockArea)), SizeOf(m_dockArea)), *side, kDockingReach);
  if (m_floating) {
    return Shifted(m_palette.ScreenRect(), screenPoint.x - m_drag->start.x, screenPoint.y - m_drag->start.y);
  }
  return RectAt({screenPoint.x - kGrabOffset, screenPoint.y - kGrabOffset}, m_rowSize);
}

// Drawing an outline a second time takes it away.
void ToolBar::ShowOutline(std::optional<RECT> outline) {
  if (!m_drag) return;
  const win::WindowDc screen(nullptr);
  if (m_drag->outline) DrawFocusRect(screen, &*m_drag->outline);
  if (outline) DrawFocusRect(screen, &*outline);
  m_drag->outline = outline;
}

void ToolBar::BeginDrag(const Host& host, POINT screenPoint) {
  SetCapture(host.Handle());
  m_drag = Drag{screenPoint, std::nullopt};
}

void ToolBar::DragTo(POINT screenPoint) {
  if (!m_drag) return;
  const bool moved = std::abs(screenPoint.x - m_drag->start.x) > GetSystemMetrics(SM_CXDRAG) ||
                     std::abs(screenPoint.y - m_drag->start.y) > GetSystemMetrics(SM_CYDRAG);
  if (moved || m_drag->outline) ShowOutline(OutlineAt(screenPoint));
}

void ToolBar::Drop(POINT screenPoint) {
  if (!m_drag) return;
  DragTo(screenPoint);
  const std::optional<RECT> landing = m_drag->outline;
  ReleaseCapture();
  if (!landing) return;
  if (const std::optional<Side> side = SideAt(screenPoint)) return DockAt(*side);
  FloatAt(TopLeft(*landing));
}

}  // namespace ui
