// Painting and dragging the level markers.
#include "tone/hist_ctrls.h"

#include <algorithm>
#include <cstdlib>

#include "ui/drawing.h"

namespace {

constexpr COLORREF kOutline = RGB(0, 0, 0);
// The markers are painted in this order, so where they overlap white covers mid and mid covers
// black.
constexpr std::pair<LevelMarker, COLORREF> kMarkerColours[] = {{LevelMarker::Black, RGB(0, 0, 0)},
                                                               {LevelMarker::Mid, RGB(192, 192, 192)},
                                                               {LevelMarker::White, RGB(255, 255, 255)}};

// In levels.
constexpr int kGrabDistance = 8;

// In pixels. A marker is a triangle inside a black one that is larger by a border all round.
constexpr int kMarkerTop = 1;
constexpr int kMarkerBorder = 1;

// Row i runs from tip.x - i to tip.x + i, which makes the rows 1, 3, 5 and so on pixels wide. The
// extra 1 is there because a GDI line leaves out its end point.
void DrawTriangle(HDC dc, POINT tip, int lines, COLORREF colour) {
  const win::Pen pen(CreatePen(PS_SOLID, 1, colour));
  const win::Selection selection(dc, pen.Get());
  for (int i = 0; i < lines; ++i) ui::DrawLine(dc, {tip.x - i, tip.y + i}, {tip.x + i + 1, tip.y + i});
}

}  // namespace

void CHistCtrls::ShowMarkers(const LevelPoints& points) {
  m_points = points;
  m_midRatio = points.MidRatio();
  Invalidate(false);
}

// The caller must have checked the level with Allows, as Drag and HistogramMode::SetPoint do. The
// ratio changes only when the mid marker itself is moved; taking it anew from a rounded mid level
// after each outer move would let the mid marker drift.
void CHistCtrls::MoveMarker(LevelMarker marker, int level) {
  m_points[marker] = level;
  if (marker == LevelMarker::Mid) {
    m_midRatio = m_points.MidRatio();
  } else {
    m_points.mid = m_points.MidAtRatio(m_midRatio);
  }
  Repaint(false);
  m_listener.OnMarkersMoved(m_points);
}

LRESULT CHistCtrls::OnMessage(const ui::Message& message) {
  if (message.id == WM_PAINT) {
    OnPaint();
  } else if (message.id == WM_LBUTTONDOWN) {
    Grab(LevelAt(message.Point().x));
  } else if (message.id == WM_MOUSEMOVE && HasCapture()) {
    Drag(LevelAt(message.Point().x));
  } else if (message.id == WM_LBUTTONUP && HasCapture()) {
    Release();
  } else {
    return Window::OnMessage(message);
  }
  return 0;
}

void CHistCtrls::OnPaint() const {
  const win::PaintDc dc(Handle());
  const RECT client = ClientRect();
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (const auto& [marker, colour] : kMarkerColours) {
    const int x = m_points[marker] * ScaleWidth() / kToneLevels + kOverhang;
    // The outline has 10 rows and the coloured triangle 8, starting one row lower, which leaves
    // one black pixel on every side.
    DrawTriangle(dc, {x, kMarkerTop}, kOverhang + kMarkerBorder, kOutline);
    DrawTriangle(dc, {x, kMarkerTop + kMarkerBorder}, kOverhang - kMarkerBorder, colour);
  }
}

// Of markers that overlap, the one drawn on top is taken.
void CHistCtrls::Grab(int level) {
  for (const LevelMarker marker : kLevelMarkers) {
    if (std::abs(m_points[marker] - level) > kGrabDistance) continue;
    m_dragged = marker;
    SetCapture(Handle());
  }
}

void CHistCtrls::Drag(int level) {
  // A level out of order with the other points is ignored, so the marker stays at the last level
  // allowed.
  if (m_points.Allows(m_dragged, level)) MoveMarker(m_dragged, level);
}

void CHistCtrls::Release() {
  ReleaseCapture();
  m_listener.OnMarkerReleased();
}

// LevelAt divides by this, so a very narrow strip still counts as 1 wide.
int CHistCtrls::ScaleWidth() const { return std::max(ui::Width(ClientRect()) - 2 * kOverhang, 1); }

int CHistCtrls::LevelAt(int x) const {
  // With the capture the mouse can be outside the strip, even at a negative x, hence the clamp.
  return std::clamp((x - kOverhang) * kToneLevels / ScaleWidth(), 0, kMaxToneLevel);
}
