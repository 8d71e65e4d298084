// Painting the curve display.
#include "tone/gamma_wnd.h"

#include <algorithm>

#include "preview/pic_view.h"
#include "tone/curve_drawing.h"
#include "ui/drawing.h"

namespace {

constexpr COLORREF kGround = RGB(192, 192, 192);
constexpr COLORREF kBars = RGB(92, 92, 92);

// A level that holds one pixel in so many reaches the top.
constexpr int kFullBarShare = 50;

// Multiplying before dividing keeps the precision of the integer arithmetic. The result stays left
// of the last column, since level is below kToneLevels.
int ColumnOf(int level, SIZE size) { return (size.cx - 1) * level / kToneLevels; }

}  // namespace

LRESULT CGammaWnd::OnMessage(const ui::Message& message) {
  if (message.id != WM_PAINT) return Window::OnMessage(message);
  OnPaint();
  return 0;
}

void CGammaWnd::OnPaint() const {
  const win::PaintDc dc(Handle());
  const SIZE size = ui::SizeOf(ClientRect());
  FillWithColour(dc, ClientRect(), kGround);
  // The bars are drawn before the curves, so that the curves stay visible on top of them.
  if (m_tone.mode == IDC_MODE_HISTOGRAM && m_tone.highestCount != 0 && m_tone.HasPreview()) DrawHistogram(dc, size);
  DrawToneCurves(dc, m_tone.channel, [&](ToneChannel channel, int level) {
    // Rows count downwards, so the height is taken from the bottom: a value of 0 lands on row cy -
    // 1 and kMaxToneLevel on row 0.
    const int height = (size.cy - 1) * m_tone.channels[channel].curve[level] / kMaxToneLevel;
    return POINT{ColumnOf(level, size), size.cy - height - 1};
  });
}

void CGammaWnd::DrawHistogram(HDC dc, SIZE size) const {
  const SIZE preview = m_tone.dispatch.Preview().PreviewSize();
  // A 400 by 300 preview has 120000 pixels, so a level with 2400 of them fills the height. Under
  // 50 pixels this is 0, and the division below must not be reached.
  const int64_t fullBar = int64_t{preview.cx} * preview.cy / kFullBarShare;
  if (fullBar == 0) return;
  const win::Pen pen(CreatePen(PS_SOLID, 1, kBars));
  const win::Selection selection(dc, pen.Get());
  for (int level = 0; level < kToneLevels; ++level) {
    const int64_t count = m_tone.histograms[m_tone.channel][level];
    const auto height = static_cast<int>(std::min<int64_t>((size.cy - 1) * count / fullBar, size.cy));
    ui::DrawLine(dc, {ColumnOf(level, size), size.cy}, {ColumnOf(level, size), size.cy - height - 1});
  }
}
