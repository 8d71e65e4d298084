// Painting the editor and following the mouse. The points are sorted only between drags, so the dragged one keeps its
// index, and an end point stays an end point however far it goes.
#include "tone/curve_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "frame/messages.h"
#include "tone/curve_drawing.h"
#include "ui/drawing.h"

namespace {

constexpr COLORREF kGround = RGB(255, 255, 255);
constexpr COLORREF kGridDots = RGB(128, 128, 128);
constexpr COLORREF kGridGaps = RGB(192, 192, 192);
constexpr COLORREF kHandles = RGB(255, 0, 0);
constexpr int kGridCells = 4;
constexpr int kHandleReach = 2;
// OnDrag gives this height to a point that is to go; EndDrag then erases the points that IsMarked
// picks out.
constexpr int kMarkedY = -100;

void DrawGrid(HDC dc, SIZE size) {
  const win::Pen pen(CreatePen(PS_DOT, 1, kGridDots));
  const win::Selection selection(dc, pen.Get());
  // A dotted pen fills its gaps with the background colour.
  SetBkColor(dc, kGridGaps);
  // Only the inner lines are drawn: in a width of 256 they stand at 64, 128 and 192.
  for (int line = 1; line < kGridCells; ++line) {
    const int x = size.cx * line / kGridCells, y = size.cy * line / kGridCells;
    ui::DrawLine(dc, {x, 0}, {x, size.cy});
    ui::DrawLine(dc, {0, y}, {size.cx, y});
  }
}

}  // namespace

CCurveWnd::CCurveWnd(const ToneContext& tone) : m_tone(tone) { Reset(); }

void CCurveWnd::Reset() {
  for (const ToneChannel channel : kToneChannels) SetCurvePoints(channel, kStraightLine);
}

void CCurveWnd::SetCurvePoints(ToneChannel channel, std::span<const CurvePoint> points) {
  // The index of a dragged point means nothing in the new list, so the drag is dropped first.
  m_dragged.reset();
  m_points[channel].assign(points.begin(), points.end());
  RebuildCurveLut(channel);
}

LRESULT CCurveWnd::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(message.Point());
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(message.Point());
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      EndDrag();
      return 0;
    case WM_RBUTTONDOWN:
      OnRightButtonDown(message.Point());
      return 0;
    case WM_SETCURSOR:
      // Away from a point the message goes on to the base class, which sets the usual cursor.
      if (!HitTestCurvePoint(CursorPosition())) break;
      SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
      return TRUE;
  }
  return Window::OnMessage(message);
}

void CCurveWnd::OnPaint() const {
  const win::PaintDc dc(Handle());
  FillWithColour(dc, ClientRect(), kGround);
  DrawGrid(dc, ui::SizeOf(ClientRect()));
  DrawToneCurves(dc, m_tone.channel, [this](ToneChannel channel, int level) {
    return CurveToClient({level, m_tables[channel][level]});
  });
  for (const CurvePoint point : CurrentPoints()) {
    // An empty rectangle grown by 2 on each side makes a handle 4 pixels square.
    FillWithColour(dc, ui::Inflated(ui::RectAt(CurveToClient(point), {}), kHandleReach, kHandleReach), kHandles);
  }
}

// A press takes the point it hits or adds one there, and the drag begins with that point moved to
// the mouse. It does nothing when the curve has no room for another point.
void CCurveWnd::OnLeftButtonDown(POINT place) {
  std::optional<size_t> index = HitTestCurvePoint(place);
  if (!index) index = AddCurvePoint(ClientToCurve(place));
  if (!index) return;
  SetCapture(Handle());
  m_dragged = index;
  MoveCurvePoint(*index, ClientToCurve(place));
  Parent().Send(UWM_CURVEEDITED);
}

void CCurveWnd::OnDrag(POINT place) {
  if (!m_dragged || *m_dragged >= CurrentPoints().size()) return;
  CurvePoint point = ClientToCurve(place);
  const bool inside = ui::Contains(ClientRect(), place);
  // Inside the window a point is marked while it stands on another's x; outside, any but an end
  // point is marked. The mark is not final: moving on to a free place before the button is
  // released brings the point back.
  if (inside ? IsTakenByAnother(*m_dragged, point.x) : !IsEndPoint(*m_dragged)) point.y = kMarkedY;
  MoveCurvePoint(*m_dragged, point);
}

void CCurveWnd::OnLeftButtonUp() {
  // Ending the drag drops a marked point and rebuilds the table, so it has to come before
  // SendTable.
  EndDrag();
  if (HasCapture()) ReleaseCapture();
  SendTable(m_tone.channel);
}

void CCurveWnd::OnRightButtonDown(POINT place) {
  const std::optional<size_t> index = HitTestCurvePoint(place);
  // Removal shifts the indexes behind it, so it is refused during a drag. The end points cannot be
  // removed.
  if (m_dragged || !index || IsEndPoint(*index)) return;
  RemoveCurvePoint(*index);
  Parent().Send(UWM_CURVEEDITED);
  SendTable(m_tone.channel);
}

// Runs on button up and on loss of capture, and may run twice for one drag; the second time finds
// nothing to erase. It tidies every channel and restores the order by x that AddCurvePoint relies
// on.
void CCurveWnd::EndDrag() {
  m_dragged.reset();
  for (CurvePoints& points : m_points) {
    std::erase_if(points, [](CurvePoint point) { return point.IsMarked(); });
    std::ranges::sort(points, {}, &CurvePoint::x);
  }
  RebuildCurveLut(m_tone.channel);
}

// Returns the index of the point to drag: the new one, put in its sorted place, or the one already
// at that level. The result is empty when the curve holds kMaxCurvePoints.
std::optional<size_t> CCurveWnd::AddCurvePoint(CurvePoint point) {
  CurvePoints& points = CurrentPoints();
  const auto next = std::ranges::lower_bound(points, point.x, {}, &CurvePoint::x);
  const size_t index = next - points.begin();
  // In a wide window two columns may be one level.
  if (next != points.end() && next->x == point.x) return index;
  if (points.size() >= kMaxCurvePoints) return {};
  points.insert(next, point);
  return index;
}

void CCurveWnd::RemoveCurvePoint(size_t index) {
  CurrentPoints().erase(CurrentPoints().begin() + index);
  RebuildCurveLut(m_tone.channel);
}

// A point that stays never shares its x: the file could not be loaded again.
void CCurveWnd::MoveCurvePoint(size_t index, CurvePoint point) {
  // The point then stays at its last free place. This matters for an end point dragged outside the
  // window, whose x is held at the edge and which OnDrag does not mark.
  if (!point.IsMarked() && IsTakenByAnother(index, point.x)) return;
  CurrentPoints()[index] = point;
  RebuildCurveLut(m_tone.channel);
}

// Every change of the points must end here, because painting reads the curves from m_tables and
// not from the points.
void CCurveWnd::RebuildCurveLut(ToneChannel channel) {
  m_tables[channel] = CCurveSpline::BuildCurveLut(m_points[channel]);
  Repaint(false);
}

std::optional<size_t> CCurveWnd::HitTestCurvePoint(POINT place) const {
  for (size_t i = 0; i < CurrentPoints().size(); ++i) {
    // Only x is compared, so a press anywhere above or below a point within 2 pixels takes hold of
    // it.
    if (std::abs(CurveToClient(CurrentPoints()[i]).x - place.x) <= kHandleReach) return i;
  }
  return {};
}

bool CCurveWnd::IsTakenByAnother(size_t index, int x) const {
  for (size_t i = 0; i < CurrentPoints().size(); ++i) {
    if (i != index && CurrentPoints()[i].x == x) return true;
  }
  return false;
}

POINT CCurveWnd::CurveToClient(CurvePoint point) const {
  const auto [width, height] = ui::SizeOf(ClientRect());
  // Levels grow upwards and pixels downwards. In a height of 256, level 0 falls on row 255 and
  // level 255 on row 0.
  return {width * point.x / kToneLevels, height - height * point.y / kToneLevels - 1};
}

// A place outside the window counts as the nearest one on its edge.
CurvePoint CCurveWnd::ClientToCurve(POINT place) const {
  const auto toLevel = [](int pixel, int pixels) {
    // Holding the pixel to pixels - 1 keeps the level below kToneLevels. In a width of 512, pixels
    // 200 and 201 both give level 100. A window without size gives 0 instead of dividing by zero.
    return pixels > 0 ? std::clamp(pixel, 0, pixels - 1) * kToneLevels / pixels : 0;
  };
  const auto [width, height] = ui::SizeOf(ClientRect());
  return {toLevel(place.x, width), toLevel(height - place.y - 1, height)};
}
