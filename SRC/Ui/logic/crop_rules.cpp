// The rules are the same across and down, so each is written for the width, and the height is handled by exchanging
// the axes.
#include "logic/crop_rules.h"

#include <algorithm>

#include "logic/preview_units.h"
#include "ui/geometry.h"

namespace {

using ui::Grip;
using ui::Height;
using ui::Width;

// A changed selection that overshoots a limit stops this far short of it.
constexpr int kLimitGap = 2;

// Applying this twice gives the rectangle back, which is what lets the width rules serve for the
// height.
RECT Transposed(const RECT& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }
POINT Transposed(POINT point) { return {point.y, point.x}; }
// An unlocked ratio stays 0, so it remains unlocked after the axes are exchanged.
double Inverse(double ratio) { return ratio > 0 ? 1 / ratio : 0; }
LONG Rounded(double value) { return static_cast<LONG>(value + 0.5); }

// Keeps the low edge unless the limit is in the way: low 1200, length 150 and limit 1275 give 1125
// to 1275. If the limit is less than the length, the result is shorter.
void PlaceFromLow(LONG& low, LONG& high, LONG length, LONG limit) {
  high = std::min(low + length, limit);
  low = std::max<LONG>(high - length, 0);
}

RECT ClampedInto(const RECT& rect, const RECT& bounds) {
  return {std::clamp(rect.left, bounds.left, bounds.right), std::clamp(rect.top, bounds.top, bounds.bottom),
          std::clamp(rect.right, bounds.left, bounds.right), std::clamp(rect.bottom, bounds.top, bounds.bottom)};
}

// Moves one side edge to suit the height. When the bounds stop it, the top or the bottom gives way.
RECT WidthFromHeight(RECT rect, bool movesLeft, bool topGivesWay, const RECT& bounds, double ratio) {
  // Divides by the ratio further down, so the ratio must be above 0; ConstrainDrag returns earlier
  // when it is not.
  const auto width = static_cast<LONG>(Height(rect) * ratio);
  LONG& edge = movesLeft ? rect.left : rect.right;
  const LONG wanted = movesLeft ? rect.right - width : rect.left + width;
  edge = std::clamp(wanted, bounds.left, bounds.right);
  if (edge == wanted) return rect;
  // From left 100, a height of 300 at ratio 2 wants the right edge at 700. Bounds ending at 500
  // leave a width of 400, so the height shrinks to 200.
  const auto height = static_cast<LONG>(Width(rect) / ratio);
  if (topGivesWay) {
    rect.top = rect.bottom - height;
  } else {
    rect.bottom = rect.top + height;
  }
  return rect;
}

RECT WidenNew(RECT rect, POINT mouse, POINT limits, double ratio) {
  if (Width(rect) >= kMinimumSelection) return rect;
  // A mouse at or beyond the left edge means that the drag went left, so the right edge is the one
  // to hold. A band from 400 to 430 becomes 280 to 430.
  if (rect.left >= mouse.x) rect.left = std::max<LONG>(rect.right - kMinimumSelection, 0);
  PlaceFromLow(rect.left, rect.right, kMinimumSelection, limits.x);
  if (ratio > 0) PlaceFromLow(rect.top, rect.bottom, Rounded(kMinimumSelection / ratio), limits.y);
  return rect;
}

RECT WidenChanged(RECT rect, const RECT& previous, POINT limits, double ratio) {
  if (Width(rect) >= kMinimumSelection) return rect;
  // The left edge is pushed back if it moved inwards while the right edge did not move outwards.
  // Otherwise the right edge gives the room.
  const bool leftEdgeMoved = rect.right <= previous.right && rect.left > previous.left;
  if (leftEdgeMoved) rect.left = std::max<LONG>(rect.right - kMinimumSelection, 0);
  rect.right = rect.left + kMinimumSelection;

  if (ratio > 0) {
    const LONG height = Rounded(kMinimumSelection / ratio);
    if (rect.top > previous.top) rect.top = std::max<LONG>(rect.bottom - height, 0);
    // At ratio 1.5 the least width would give a height of 100, which is too low, so the height
    // becomes 150 and the width 225.
    if (height < kMinimumSelection) PlaceFromLow(rect.left, rect.right, Rounded(kMinimumSelection * ratio), limits.x);
    rect.bottom = rect.top + std::max<LONG>(height, kMinimumSelection);
    if (rect.bottom > limits.y) {
      rect.bottom = limits.y;
      rect.top = std::max<LONG>(limits.y - height, 0);
    }
  }
  if (rect.right > limits.x) PlaceFromLow(rect.left, rect.right, kMinimumSelection, limits.x - kLimitGap);
  return rect;
}

}  // namespace

RECT ConstrainDrag(RECT rect, Grip grip, const RECT& bounds, double ratio) {
  // The body is shifted before the clamp, which would otherwise cut off whatever overhangs and
  // change the size.
  if (grip == Grip::Body) rect = ui::ShiftedInto(rect, bounds);
  rect = ClampedInto(rect, bounds);
  if (grip == Grip::Body || ratio <= 0) return rect;

  if (grip == Grip::Left || grip == Grip::Right) {
    // These two grips set the width, so the height has to follow. With the axes exchanged the
    // bottom edge moves, and "top" stands for the left edge, which gives way when the left grip is
    // held.
    return Transposed(WidthFromHeight(Transposed(rect), false, grip == Grip::Left, Transposed(bounds), Inverse(ratio)));
  }
  const bool movesLeft = grip == Grip::TopLeft || grip == Grip::BottomLeft;
  const bool topGivesWay = grip == Grip::TopLeft || grip == Grip::TopRight || grip == Grip::Top;
  return WidthFromHeight(rect, movesLeft, topGivesWay, bounds, ratio);
}

RECT EnlargeNewSelection(const RECT& band, POINT mouse, POINT limits, double ratio) {
  const RECT wide = WidenNew(band, mouse, limits, ratio);
  // The second pass sees the result of the first. At ratio 1.5 that may be 150 by 100, which
  // becomes 225 by 150 here.
  return Transposed(WidenNew(Transposed(wide), Transposed(mouse), Transposed(limits), Inverse(ratio)));
}

RECT EnlargeChangedSelection(const RECT& changed, const RECT& previous, POINT limits, double ratio) {
  const RECT wide = WidenChanged(changed, previous, limits, ratio);
  return Transposed(WidenChanged(Transposed(wide), Transposed(previous), Transposed(limits), Inverse(ratio)));
}

RECT TurnedLeft(const RECT& selection, SIZE image) { return Transposed(Mirrored(selection, image)); }

// Once transposed, the image is as wide as it was high, hence the exchanged size. In an image of
// 100 by 200, the selection (10, 20, 30, 60) becomes (140, 10, 180, 30).
RECT TurnedRight(const RECT& selection, SIZE image) { return Mirrored(Transposed(selection), {image.cy, image.cx}); }

RECT Mirrored(const RECT& selection, SIZE image) {
  return {image.cx - selection.right, selection.top, image.cx - selection.left, selection.bottom};
}
