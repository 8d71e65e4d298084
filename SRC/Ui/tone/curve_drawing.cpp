// Each curve is one line through its 256 places, in the colour of its channel.
#include "tone/curve_drawing.h"

#include "win/gdi.h"

namespace {

constexpr PerChannel<COLORREF> kCurveColours{RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

void DrawCurve(HDC dc, ToneChannel channel, const CurvePlace& place) {
  // One point for each input level, already in the caller's drawing coordinates, so the curve is
  // as smooth as the window allows.
  std::array<POINT, kToneLevels> line;
  for (int level = 0; level < kToneLevels; ++level) line[level] = place(channel, level);
  const win::Pen pen(CreatePen(PS_SOLID, 1, kCurveColours[channel]));
  const win::Selection selection(dc, pen.Get());
  Polyline(dc, line.data(), line.size());
}

}  // namespace

void DrawToneCurves(HDC dc, ToneChannel current, const CurvePlace& place) {
  for (const ToneChannel channel : kColourChannels) {
    // The current curve is left for last, so it covers the others where they cross. With Master
    // current this loop draws nothing.
    if (current != CHANNEL_MASTER && channel != current) DrawCurve(dc, channel, place);
  }
  DrawCurve(dc, current, place);
}

void FillWithColour(HDC dc, const RECT& area, COLORREF colour) {
  // The temporary brush lives until the end of the statement, so it is still valid while FillRect
  // uses it.
  FillRect(dc, &area, win::Brush(CreateSolidBrush(colour)).Get());
}
