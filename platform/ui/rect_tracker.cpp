// Each grip is described by the edges that it moves; where it lies and what a drag does both follow from those.
#include "ui/rect_tracker.h"

#include "ui/drawing.h"
#include "ui/geometry.h"

namespace ui {
namespace {

constexpr int kHandleSize = 4;
// A handle is easier to catch than it is big.
constexpr int kHandleReach = 2;
constexpr SIZE kLeastSize = {1, 0};

enum class Edge { Low, None, High };

struct GripRule {
  Grip grip;
  Edge horizontal;
  Edge vertical;
  LPCTSTR cursor;
};

// In the order of Grip.
const GripRule kGrips[] = {
    {Grip::TopLeft, Edge::Low, Edge::Low, IDC_SIZENWSE},
    {Grip::TopRight, Edge::High, Edge::Low, IDC_SIZENESW},
    {Grip::BottomRight, Edge::High, Edge::High, IDC_SIZENWSE},
    {Grip::BottomLeft, Edge::Low, Edge::High, IDC_SIZENESW},
    {Grip::Top, Edge::None, Edge::Low, IDC_SIZENS},
    {Grip::Right, Edge::High, Edge::None, IDC_SIZEWE},
    {Grip::Bottom, Edge::None, Edge::High, IDC_SIZENS},
    {Grip::Left, Edge::Low, Edge::None, IDC_SIZEWE},
    {Grip::Body, Edge::None, Edge::None, IDC_SIZEALL},
};

const GripRule& RuleOf(Grip grip) { return kGrips[static_cast<int>(grip)]; }

LONG HandleStart(Edge edge, LONG low, LONG high) {
  if (edge == Edge::None) return (low + high - kHandleSize) / 2;
  return edge == Edge::Low ? low : high - kHandleSize;
}

void MoveEdge(Edge edge, LONG& low, LONG& high, int distance) {
  if (edge == Edge::Low) low += distance;
  if (edge == Edge::High) high += distance;
}

void KeepApart(Edge edge, LONG& low, LONG& high, int least) {
  if (edge == Edge::Low) low = std::min(low, high - least);
  if (edge == Edge::High) high = std::max(high, low + least);
}

}  // namespace

RECT RectTracker::Rect() const { return Normalized(m_rect); }

std::optional<RECT> RectTracker::HandleRect(Grip grip) const {
  const RECT rect = Rect();
  const GripRule& rule = RuleOf(grip);
  const bool crowded = (rule.horizontal == Edge::None && Width(rect) <= 3 * kHandleSize) ||
                       (rule.vertical == Edge::None && Height(rect) <= 3 * kHandleSize);
  if (grip == Grip::Body || crowded) return std::nullopt;
  return RectAt(
      {HandleStart(rule.horizontal, rect.left, rect.right), HandleStart(rule.vertical, rect.top, rect.bottom)},
      {kHandleSize, kHandleSize});
}

void RectTracker::Draw(HDC dc) const {
  const RECT rect = Rect();
  if (IsEmpty(rect)) return;

  // Black on white, so that it shows on any picture.
  const win::Pen dotted(CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
  const win::Selection pen(dc, dotted.Get());
  const win::Selection brush(dc, StockBrush(NULL_BRUSH));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 255));
  Rectangle(dc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);

  for (const GripRule& rule : kGrips) {
    if (const auto handle = HandleRect(rule.grip)) {
      const RECT rim = Inflated(*handle, 1, 1);
      FillRect(dc, &rim, StockBrush(WHITE_BRUSH));
      FillRect(dc, &*handle, StockBrush(BLACK_BRUSH));
    }
  }
}

std::optional<Grip> RectTracker::HitTest(POINT point) const {
  if (IsEmpty(Rect())) return std::nullopt;
  for (const GripRule& rule : kGrips) {
    const auto handle = HandleRect(rule.grip);
    if (handle && Contains(Inflated(*handle, kHandleReach, kHandleReach), point)) return rule.grip;
  }
  if (Contains(Rect(), point)) return Grip::Body;
  return std::nullopt;
}

HCURSOR RectTracker::CursorAt(POINT point) const {
  const auto grip = HitTest(point);
  return grip ? LoadCursor(nullptr, RuleOf(*grip).cursor) : nullptr;
}

void RectTracker::BeginDrag(POINT point) {
  const auto grip = HitTest(point);
  m_rect = grip ? Rect() : RectAt(point, {});
  m_drag = Drag{grip.value_or(Grip::BottomRight), !grip, point, m_rect};
}

void RectTracker::DragTo(POINT point) {
  if (!m_drag) return;
  const int dx = point.x - m_drag->start.x;
  const int dy = point.y - m_drag->start.y;
  RECT rect = m_drag->startRect;
  if (m_drag->grip == Grip::Body) rect = Shifted(rect, dx, dy);
  MoveEdge(RuleOf(m_drag->grip).horizontal, rect.left, rect.right, dx);
  MoveEdge(RuleOf(m_drag->grip).vertical, rect.top, rect.bottom, dy);
  m_rect = dx == 0 && dy == 0 ? rect : AdjustRect(m_drag->grip, rect);
}

bool RectTracker::EndDrag() {
  const bool changed = m_drag && !SameRect(m_rect, m_drag->startRect);
  m_drag.reset();
  return changed;
}

RECT RectTracker::AdjustRect(Grip grip, RECT rect) const {
  if (IsRubberBand()) return rect;
  KeepApart(RuleOf(grip).horizontal, rect.left, rect.right, kLeastSize.cx);
  KeepApart(RuleOf(grip).vertical, rect.top, rect.bottom, kLeastSize.cy);
  return rect;
}

}  // namespace ui
