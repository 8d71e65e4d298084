// The spline's bends come from one tridiagonal system. Two knots have no bend, so the same formula gives their line.
#include "logic/curve_spline.h"

#include <algorithm>

ToneCurve CCurveSpline::BuildCurveLut(std::span<const CurvePoint> points) {
  const CCurveSpline spline(points);
  if (spline.m_count == 0) return kIdentityCurve;
  ToneCurve curve;
  for (int level = 0; level < kToneLevels; ++level) {
    // The curve can swing past its knots, so it is clamped before the cast, which drops the
    // fraction.
    curve[level] = static_cast<uint8_t>(std::clamp<double>(spline.ValueAt(level), 0, kMaxToneLevel));
  }
  return curve;
}

CCurveSpline::CCurveSpline(std::span<const CurvePoint> points) {
  while (m_count < std::ssize(m_x)) {
    const CurvePoint* next = nullptr;
    for (const CurvePoint& point : points) {
      // Each pass takes the smallest x beyond the last knot, which sorts the points and keeps
      // every segment wider than 0, as Slope needs. Of two points on one x the earlier in the list
      // stays.
      const bool usable = !point.IsMarked() && (m_count == 0 || point.x > m_x[m_count - 1]);
      if (usable && (!next || point.x < next->x)) next = &point;
    }
    if (!next) break;
    m_x[m_count] = next->x;
    m_y[m_count++] = next->y;
  }
  if (m_count > 2) SolveBends();
}

// Eliminates downwards, then substitutes back. The bends at both ends stay 0, which makes the
// spline a natural one.
void CCurveSpline::SolveBends() {
  const int last = m_count - 2;
  Knots diagonal{}, right{};
  for (int k = 1; k <= last; ++k) {
    const double factor = k > 1 ? Width(k - 1) / diagonal[k - 1] : 0;
    right[k] = (Slope(k) - Slope(k - 1)) - right[k - 1] * factor;
    diagonal[k] = 2 * (m_x[k + 1] - m_x[k - 1]) - Width(k - 1) * factor;
  }
  for (int k = last; k >= 1; --k) m_bends[k] = (right[k] - Width(k) * m_bends[k + 1]) / diagonal[k];
}

double CCurveSpline::ValueAt(int level) const {
  if (level <= m_x[0]) return m_y[0];
  if (level >= m_x[m_count - 1]) return m_y[m_count - 1];
  // Finds the segment whose right knot is the first at or above the level. The two returns above
  // keep k within the knots.
  const int k = static_cast<int>(std::lower_bound(m_x.begin(), m_x.begin() + m_count, level) - m_x.begin()) - 1;
  const double t = level - m_x[k];
  const double bend = m_bends[k], nextBend = m_bends[k + 1];
  return m_y[k] + t * (Slope(k) - Width(k) * (2 * bend + nextBend) + t * (3 * bend + t * (nextBend - bend) / Width(k)));
}
