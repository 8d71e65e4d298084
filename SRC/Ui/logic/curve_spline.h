// Turns a few control points into a tone curve: a natural cubic spline through three or more, a straight line through
// two. Outside the outermost points the curve is level.
#pragma once

#include <cstddef>
#include <span>

#include "logic/tone_values.h"

constexpr size_t kMaxCurvePoints = 15;

struct CurvePoint {
  // The editor marks a point that is being dragged off with a negative y.
  bool IsMarked() const { return y < 0; }
  bool operator==(const CurvePoint&) const = default;

  int x;
  int y;
};

class CCurveSpline {
 public:
  // The points may come in any order. Marked ones are left out, and so is a second one on the same x.
  // With none left the curve is the identity.
  static ToneCurve BuildCurveLut(std::span<const CurvePoint> points);

 private:
  using Knots = std::array<double, kMaxCurvePoints>;

  explicit CCurveSpline(std::span<const CurvePoint> points);
  void SolveBends();
  double Width(int segment) const { return m_x[segment + 1] - m_x[segment]; }
  double Slope(int segment) const { return (m_y[segment + 1] - m_y[segment]) / Width(segment); }
  double ValueAt(int level) const;

  int m_count = 0;
  Knots m_x{};
  Knots m_y{};
  Knots m_bends{};  // a sixth of the second derivative at each knot
};
