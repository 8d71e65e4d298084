// A dotted rectangle with handles inside, which the mouse moves, resizes or draws anew. It runs no message loop of its
// own: the window that has the capture feeds it the mouse positions.
#pragma once

#include <windows.h>

#include <optional>

namespace ui {

enum class Grip { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left, Body };

class RectTracker {
 public:
  virtual ~RectTracker() = default;

  // Always normalised.
  RECT Rect() const;
  void SetRect(const RECT& rect) { m_rect = rect; }

  void Draw(HDC dc) const;
  std::optional<Grip> HitTest(POINT point) const;
  // Null when the point is not on the rectangle.
  HCURSOR CursorAt(POINT point) const;

  // Takes hold of the grip under the point, or starts a rubber band there.
  void BeginDrag(POINT point);
  void DragTo(POINT point);
  // True when the drag changed the rectangle.
  bool EndDrag();

  bool IsDragging() const { return m_drag.has_value(); }
  bool IsRubberBand() const { return m_drag && m_drag->rubberBand; }
  bool IsMovingBody() const { return m_drag && m_drag->grip == Grip::Body; }

 protected:
  // Corrects each step of a drag. This one keeps an edge from crossing its opposite, except in a rubber band.
  virtual RECT AdjustRect(Grip grip, RECT rect) const;

 private:
  struct Drag {
    Grip grip;
    bool rubberBand;
    POINT start;
    RECT startRect;
  };

  std::optional<RECT> HandleRect(Grip grip) const;

  RECT m_rect = {};
  std::optional<Drag> m_drag;
};

}  // namespace ui
