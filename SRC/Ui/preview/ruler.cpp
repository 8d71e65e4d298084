// Draws a ruler. The marker is drawn with XOR, so drawing it again takes it away without a repaint.
#include "preview/ruler.h"

#include "ui/drawing.h"

namespace {

constexpr int kTickUnitsAcross = 8;
constexpr int kFontPoints = 6;
constexpr int kPointsPerInch = 72;
constexpr int kLabelGap = 2;
constexpr COLORREF kMarkerColour = RGB(0, 255, 255);

// A negative height asks for the size of the characters without their leading. At 96 dpi, 6 points
// give 6 * 96 / 72 = 8, so -8.
win::Font MakeLabelFont(HDC dc) {
  LOGFONTA font = {};
  font.lfHeight = -MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpyA(font.lfFaceName, "Arial");
  return win::Font(CreateFontIndirectA(&font));
}

}  // namespace

void CRulerWnd::SetUnits(RulerUnits units) { Change(m_scale.units, units); }

void CRulerWnd::SetZoom(double zoom) { Change(m_scale.zoom, zoom); }

void CRulerWnd::SetResolution(int dpi) { Change(m_scale.resolution, dpi); }

void CRulerWnd::SetPixelsPerInch(double pixels) { Change(m_scale.pixelsPerInch, pixels); }

// Updates at once, so that the ruler keeps pace with the scrolled picture.
void CRulerWnd::SetScrollOffset(int position) {
  Change(m_scale.offset, position);
  Update();
}

void CRulerWnd::SetMarker(POINT point) {
  if (!Exists()) return;
  const win::WindowDc dc(m_handle);
  // The first toggle must run with the old m_marker, as it wipes that line; the second draws the
  // new one.
  ToggleMarker(dc);
  m_marker = point;
  ToggleMarker(dc);
}

LRESULT CRulerWnd::OnMessage(const ui::Message& message) {
  if (message.id != WM_PAINT) return Window::OnMessage(message);
  OnPaint();
  return 0;
}

POINT CRulerWnd::At(int along, int across) const { return IsVertical() ? POINT{across, along} : POINT{along, across}; }

int CRulerWnd::Length() const { return IsVertical() ? ui::Height(ClientRect()) : ui::Width(ClientRect()); }

void CRulerWnd::OnPaint() {
  const win::PaintDc dc(m_handle);
  if (!m_font) m_font = MakeLabelFont(dc);
  const win::Selection font(dc, m_font.Get());
  const RECT client = ClientRect();
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));

  ui::DrawLine(dc, At(0, kThickness - 1), At(Length(), kThickness - 1));
  // The vertical ruler's scale and length are used whichever ruler is painting.
  const int thinning = LabelThinning(m_vertical.m_scale, m_vertical.Length());
  for (const RulerTick& tick : RulerTicks(m_scale, Length(), thinning)) DrawTick(dc, tick);
  // The fill above has wiped the marker. It must be put back, or the next SetMarker would draw the
  // old line instead of removing it.
  ToggleMarker(dc);
}

void CRulerWnd::DrawTick(HDC dc, const RulerTick& tick) const {
  // One tick unit is 24 / 8 = 3 pixels, so a tick of length 4 reaches 12 pixels in from the edge.
  const int length = tick.length * (kThickness / kTickUnitsAcross);
  ui::DrawLine(dc, At(tick.position, kThickness - 1), At(tick.position, kThickness - 1 - length));
  // Zero means a tick without a number.
  if (tick.label == 0) return;

  const std::string label = std::to_string(tick.label);
  const SIZE size = ui::TextSize(dc, label);
  // The label sits before its tick: above it on the vertical ruler, to its left on the horizontal
  // one. A label 10 wide at tick 100 starts at 100 - 10 - 2 = 88.
  const POINT at = IsVertical() ? POINT{1, tick.position - size.cy} : POINT{tick.position - size.cx - kLabelGap, 0};
  TextOutA(dc, at.x, at.y, label.c_str(), label.size());
}

void CRulerWnd::ToggleMarker(HDC dc) const {
  const win::Pen markerPen(CreatePen(PS_SOLID, 1, kMarkerColour));
  const win::Selection pen(dc, markerPen.Get());
  // XOR with the same pen at the same place restores the pixels, so calls have to come in pairs
  // around a change of m_marker.
  const int previousMode = SetROP2(dc, R2_XORPEN);
  const int along = IsVertical() ? m_marker.y : m_marker.x;
  ui::DrawLine(dc, At(along, 0), At(along, kThickness));
  SetROP2(dc, previousMode);
}
