// Light falls from the top left.
#include "frame/view_decoration.h"

#include "ui/drawing.h"
#include "ui/geometry.h"

namespace {

// Draws the view's outline and the bevelled mount with GDI lines and arcs. DrawPreviewMount draws
// two rectangles, eight pixels apart, with opposite colours, so that the inner one looks sunken
// and the outer one raised. The outer one's sides stop short of its corners, and DrawCorner joins
// them with quarter circles.
constexpr int kOutlineWidth = 3;
constexpr int kOutlineCorner = 22;
constexpr int kMountWidth = 8;

// The left and top lines, each short of the corners by `inset`; then the right and bottom ones.
void DrawBevel(HDC dc, const RECT& edge, int inset, int topLeftPen, int bottomRightPen) {
  {
    const win::Selection pen(dc, GetStockObject(topLeftPen));
    // GDI lines leave out their end point, so each end is given one pixel further. With a top of 0
    // and an inset of 8 this line ends at 7, and 8 is the last pixel drawn.
    ui::DrawLine(dc, {edge.left, edge.bottom - inset}, {edge.left, edge.top + inset - 1});
    ui::DrawLine(dc, {edge.left + inset, edge.top}, {edge.right - inset + 1, edge.top});
  }
  const win::Selection pen(dc, GetStockObject(bottomRightPen));
  ui::DrawLine(dc, {edge.right, edge.top + inset}, {edge.right, edge.bottom - inset + 1});
  ui::DrawLine(dc, {edge.right - inset, edge.bottom}, {edge.left + inset - 1, edge.bottom});
}

// A quarter circle, counter-clockwise from the direction (dx, dy) as seen from its centre.
void DrawCorner(HDC dc, POINT centre, int dx, int dy, int stockPen) {
  const win::Selection pen(dc, GetStockObject(stockPen));
  const int r = kMountWidth;
  // Arc leaves out the right and bottom edges of its box, hence the + 1. Direction (0, -1) starts
  // above the centre and ends at its left, which is the top left quarter.
  Arc(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1, centre.x + dx * r, centre.y + dy * r,
      centre.x + dy * r, centre.y - dx * r);
}

}  // namespace

void DrawViewOutline(HDC dc, const RECT& client) {
  const win::Pen outline(CreatePen(PS_INSIDEFRAME, kOutlineWidth, RGB(0, 0, 0)));
  const win::Selection pen(dc, outline.Get());
  const win::Selection brush(dc, ui::StockBrush(HOLLOW_BRUSH));
  RoundRect(dc, client.left, client.top, client.right, client.bottom, kOutlineCorner, kOutlineCorner);
}

void DrawPreviewMount(HDC dc, const RECT& opening) {
  // The lines run just outside the opening, whose right and bottom are already exclusive: 10 to
  // 110 gives lines at 9 and 110.
  const RECT inner = {opening.left - 1, opening.top - 1, opening.right, opening.bottom};
  DrawBevel(dc, inner, 0, BLACK_PEN, WHITE_PEN);
  DrawBevel(dc, ui::Inflated(inner, kMountWidth, kMountWidth), kMountWidth, WHITE_PEN, BLACK_PEN);
  DrawCorner(dc, {inner.left, inner.top}, 0, -1, WHITE_PEN);
  DrawCorner(dc, {inner.left, inner.bottom}, -1, 0, BLACK_PEN);
  DrawCorner(dc, {inner.right, inner.bottom}, 0, 1, BLACK_PEN);
  DrawCorner(dc, {inner.right, inner.top}, 1, 0, BLACK_PEN);
}
