// Fitting a scroll window's total and its window to each other. The preview needs none of it.
#include "logic/scroll_window.h"

void CScrollWnd::SetFitExtent(SIZE total) {
  m_extent.mappingMode = kScaleToFit;
  m_extent.total = total;
  m_totalPixels = SizeWithoutBars();
  UpdateBars();
  Invalidate();
}

void CScrollWnd::ResizeParentToFit() const {
  const SIZE room = SizeWithoutBars();
  const SIZE parent = ui::SizeOf(Parent().ScreenRect());
  Parent().Resize({parent.cx + m_totalPixels.cx - room.cx, parent.cy + m_totalPixels.cy - room.cy});
}

void CScrollWnd::FillOutsideTotal(HDC dc, HBRUSH brush) const {
  const RECT client = ClientRect();
  const RECT beside = {m_totalPixels.cx, 0, client.right, client.bottom};
  const RECT below = {0, m_totalPixels.cy, m_totalPixels.cx, client.bottom};
  for (const RECT& part : {beside, below}) {
    if (!ui::IsEmpty(part)) FillRect(dc, &part, brush);
  }
}
