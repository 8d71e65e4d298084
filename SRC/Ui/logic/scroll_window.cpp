// The scroll bars hold the position; everything else is worked out from them.
#include "logic/scroll_window.h"

#include <cstdlib>
#include <utility>

#include "win/gdi.h"

namespace {

constexpr int kStepsPerLargerStep = 10;
// Asks a parent that arranges its children's scroll bars for the room that it gives. lParam: a RECT to fill.
constexpr UINT kAskParentForRoom = 0x368;

class Mapping {
 public:
  explicit Mapping(int mode) { SetMapMode(m_screen, mode); }

  POINT ToPixels(POINT point) const {
    LPtoDP(m_screen, &point, 1);
    return point;
  }
  SIZE ToPixels(SIZE size) const {
    const POINT corner = ToPixels(POINT{size.cx, size.cy});
    // In the metric and English mapping modes y grows upwards, so a positive height comes out
    // negative in device pixels.
    return {corner.x, std::abs(corner.y)};
  }
  POINT ToLogical(POINT point) const {
    DPtoLP(m_screen, &point, 1);
    return point;
  }

 private:
  win::WindowDc m_screen{nullptr};
};

// Each direction is filled in by itself, where the step given is 0.
SIZE OrTenthOf(SIZE step, SIZE larger) {
  return {step.cx ? step.cx : larger.cx / kStepsPerLargerStep, step.cy ? step.cy : larger.cy / kStepsPerLargerStep};
}

SIZE BarThickness() { return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }

}  // namespace

void CScrollWnd::SetScrollExtent(int mappingMode, SIZE total, SIZE page, SIZE line) {
  const bool modeChanged = mappingMode != m_extent.mappingMode;
  {
    const Mapping mapping(mappingMode);
    m_totalPixels = mapping.ToPixels(total);
    // The page must be settled before the line, which may be derived from it: a total of 2000
    // pixels with neither given makes a page of 200 and a line of 20. In m_extent the total stays
    // logical, while page and line are in pixels.
    page = OrTenthOf(mapping.ToPixels(page), m_totalPixels);
    m_extent = {mappingMode, total, page, OrTenthOf(mapping.ToPixels(line), page)};
  }
  UpdateBars();
  if (modeChanged) Invalidate();
}

POINT CScrollWnd::GetScrollOrigin() const {
  // This mode is answered before a Mapping is made, and its origin is 0.
  if (m_extent.mappingMode == kScaleToFit) return {};
  return Mapping(m_extent.mappingMode).ToLogical(GetPixelScrollOrigin());
}

POINT CScrollWnd::GetPixelScrollOrigin() const {
  return {GetScrollPos(m_handle, SB_HORZ), GetScrollPos(m_handle, SB_VERT)};
}

void CScrollWnd::ScrollToOrigin(POINT logical) {
  const POINT origin = Mapping(m_extent.mappingMode).ToPixels(logical);
  ScrollToPixelOrigin(WithinLimits(origin));
}

// The origin must already be within the limits, as both callers here see to. The system would
// limit the bar's position but not the distance that the picture is moved.
void CScrollWnd::ScrollToPixelOrigin(POINT origin) {
  const POINT previous = GetPixelScrollOrigin();
  if (previous.x == origin.x && previous.y == origin.y) return;
  SetScrollPos(m_handle, SB_HORZ, origin.x, TRUE);
  SetScrollPos(m_handle, SB_VERT, origin.y, TRUE);
  // The picture moves against the position: going from 100 to 140 shifts it by -40.
  ScrollWindow(m_handle, previous.x - origin.x, previous.y - origin.y, nullptr, nullptr);
}

// Takes the point in pixels of the whole picture: 500 in a client area 400 wide gives an origin of
// 300, if the limits allow. The bars alone are set; the picture is neither moved nor invalidated
// here.
void CScrollWnd::ScrollToCentre(POINT point) {
  const SIZE client = ui::SizeOf(ClientRect());
  const POINT origin = WithinLimits({point.x - client.cx / 2, point.y - client.cy / 2});
  SetScrollPos(m_handle, SB_HORZ, origin.x, TRUE);
  SetScrollPos(m_handle, SB_VERT, origin.y, TRUE);
}

LRESULT CScrollWnd::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_SIZE:
      if (m_extent.mappingMode == kScaleToFit) {
        SetFitExtent(m_extent.total);
      } else {
        UpdateBars();
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A scroll bar control sends its own handle here; the window's own bars send 0.
      if (message.lParam != 0) break;
      HandleScroll(message.id == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wParam), HIWORD(message.wParam), true);
      return 0;
  }
  return Window::OnMessage(message);
}

// With doScroll false this moves nothing and just tells whether the command would. Codes without a
// case, such as the end of a scroll, give a delta of 0 and so false.
bool CScrollWnd::HandleScroll(int bar, int code, int position, bool doScroll) {
  const auto along = [bar](SIZE size) { return bar == SB_HORZ ? size.cx : size.cy; };
  const int current = GetScrollPos(m_handle, bar);
  const int delta = [&]() -> int {
    switch (code) {
      case SB_LINEUP:
        return -along(m_extent.line);
      case SB_LINEDOWN:
        return along(m_extent.line);
      case SB_PAGEUP:
        return -along(m_extent.page);
      case SB_PAGEDOWN:
        return along(m_extent.page);
      case SB_THUMBTRACK:
        return position - current;
      case SB_TOP:
        return -current;
      case SB_BOTTOM:
        return ScrollLimit(bar) - current;
      default:
        return 0;
    }
  }();
  const bool moves = ScrollByDelta(bar == SB_HORZ ? SIZE{delta, 0} : SIZE{0, delta}, doScroll);
  // A stretched picture does not join up exactly where it was scrolled.
  if (moves && doScroll) Repaint(false);
  return moves;
}

bool CScrollWnd::ScrollByDelta(SIZE delta, bool doScroll) {
  const POINT current = GetPixelScrollOrigin();
  const POINT origin = WithinLimits({current.x + delta.cx, current.y + delta.cy});
  if (origin.x == current.x && origin.y == current.y) return false;
  if (doScroll) ScrollToPixelOrigin(origin);
  return true;
}

bool CScrollWnd::HasBar(int bar) const { return Style() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL); }

int CScrollWnd::ScrollLimit(int bar) const {
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (!HasBar(bar) || !GetScrollInfo(m_handle, bar, &info)) return 0;
  // The last position still shows a full page: a total of 1000 in a room of 400 has nMax 999 and
  // nPage 400, which gives 600. A hidden bar has the limit 0, so WithinLimits puts that direction
  // at 0.
  return std::max(info.nMax - std::max<int>(info.nPage - 1, 0), 0);
}

POINT CScrollWnd::WithinLimits(POINT origin) const {
  return {std::clamp<LONG>(origin.x, 0, ScrollLimit(SB_HORZ)), std::clamp<LONG>(origin.y, 0, ScrollLimit(SB_VERT))};
}

// The room must not depend on which bars are showing now, or UpdateBars would decide differently
// each time. So the parent's answer is used if it gives one, and otherwise the visible bars are
// added back to the client area.
SIZE CScrollWnd::SizeWithoutBars() const {
  RECT room = {};
  if (Parent().Send(kAskParentForRoom, 0, &room) != 0) return ui::SizeOf(room);
  const SIZE client = ui::SizeOf(ClientRect());
  const SIZE bars = BarThickness();
  return {client.cx + (HasBar(SB_VERT) ? bars.cx : 0), client.cy + (HasBar(SB_HORZ) ? bars.cy : 0)};
}

void CScrollWnd::UpdateBars() {
  // Showing or hiding a bar changes the client size, which leads here again.
  if (!Exists() || std::exchange(m_insideUpdate, true)) return;
  const SIZE room = SizeWithoutBars();
  const SIZE bars = BarThickness();
  // A room no larger than the bars themselves gets none, whatever the size of the picture.
  const SIZE total = room.cx > bars.cx && room.cy > bars.cy ? m_totalPixels : SIZE{};

  const bool tooWide = total.cx > room.cx;
  const bool vertical = total.cy > room.cy - (tooWide ? bars.cy : 0) && total.cy > 0;
  // One bar takes room from the other direction and may call for the second. In a room of 400 by
  // 300 with bars of 17, a picture of 390 by 500 needs the vertical bar, which leaves 383 across,
  // so the horizontal one is needed too.
  const bool horizontal = tooWide || (vertical && total.cx > room.cx - bars.cx);
  const POINT previous = GetPixelScrollOrigin();
  SetBar(SB_HORZ, horizontal, total.cx, room.cx - (vertical ? bars.cx : 0));
  SetBar(SB_VERT, vertical, total.cy, room.cy - (horizontal ? bars.cy : 0));
  const POINT origin = GetPixelScrollOrigin();
  // A new range may have pulled the position back, and the picture on the screen would then no
  // longer match it.
  if (origin.x != previous.x || origin.y != previous.y) Invalidate(false);
  m_insideUpdate = false;
}

// The system keeps the position within the new range, and hides a bar that has none.
void CScrollWnd::SetBar(int bar, bool needed, int total, int available) const {
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (needed) {
    // The range includes its last value, hence one less than the total; ScrollLimit relies on
    // this.
    info.nMax = total - 1;
    info.nPage = available;
  }
  SetScrollInfo(m_handle, bar, &info, TRUE);
  ShowScrollBar(m_handle, bar, needed);
}
