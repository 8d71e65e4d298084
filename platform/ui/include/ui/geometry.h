// Arithmetic on the system's rectangles, as functions of values.
#pragma once

#include <windows.h>

#include <algorithm>

namespace ui {

constexpr int Width(const RECT& rect) { return rect.right - rect.left; }
constexpr int Height(const RECT& rect) { return rect.bottom - rect.top; }
constexpr SIZE SizeOf(const RECT& rect) { return {Width(rect), Height(rect)}; }
constexpr POINT TopLeft(const RECT& rect) { return {rect.left, rect.top}; }
constexpr POINT BottomRight(const RECT& rect) { return {rect.right, rect.bottom}; }
constexpr bool IsEmpty(const RECT& rect) { return Width(rect) <= 0 || Height(rect) <= 0; }

constexpr bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr RECT RectAt(POINT topLeft, SIZE size) {
  return {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

constexpr RECT Inflated(const RECT& rect, int dx, int dy) {
  return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

constexpr RECT Shifted(const RECT& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

constexpr RECT CentredIn(const RECT& area, SIZE size) {
  return RectAt({area.left + (Width(area) - size.cx) / 2, area.top + (Height(area) - size.cy) / 2}, size);
}

// The left and the top win when the rectangle is larger than the bounds.
constexpr RECT ShiftedInto(const RECT& rect, const RECT& bounds) {
  return RectAt({std::max(std::min(rect.left, bounds.right - Width(rect)), bounds.left),
                 std::max(std::min(rect.top, bounds.bottom - Height(rect)), bounds.top)},
                SizeOf(rect));
}

constexpr RECT Normalized(const RECT& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

}  // namespace ui
