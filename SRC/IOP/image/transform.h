// Maps the scanner's bed to the preview, in millimetres. Each edit of the preview appends its step, and an area
// marked on the preview finds its way back through the inverse.
#pragma once

#include <array>

#include "salvent/image_enhance_interface.h"
#include "tarrock/iop_types.h"

class IopTransform {
 public:
  void Reset() { m_view = kIdentity; }
  void MirrorX(double width);
  void FlipY(double height);
  // To the left. The size is that before the turn.
  void Rotate(int quarters, double width, double height);
  void Orient(Enh_Orient_Type action, double width, double height);
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);

  // From the bed to the preview, and back. Each gives the bounding box of the four corners.
  IopFrame Apply(const IopFrame& rect) const { return BoundingBox(m_view, rect); }
  IopFrame MapRect(const IopFrame& rect) const;

 private:
  // Points are rows (x, y, 1), multiplied from the left.
  using Row = std::array<double, 3>;
  using Matrix = std::array<Row, 3>;
  static constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

  static Row Multiply(const Row& point, const Matrix& matrix);
  static Matrix Inverse(const Matrix& matrix);
  static IopFrame BoundingBox(const Matrix& matrix, const IopFrame& rect);
  void Append(const Matrix& step);

  Matrix m_view = kIdentity;
};
