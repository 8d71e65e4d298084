// Turns are whole quarters, so their matrices are exact.
#include "image/transform.h"

#include <algorithm>

// Gathers mirrors, turns, shifts and scalings of a page into one 3 by 3 matrix and maps rectangles
// back through its inverse. Points are rows ending in 1, so each step is multiplied on the right,
// steps act in the order they are appended, and shifts sit in the third row.
IopTransform::Row IopTransform::Multiply(const Row& point, const Matrix& matrix) {
  Row product{};
  for (size_t column = 0; column < product.size(); ++column) {
    for (size_t row = 0; row < point.size(); ++row) product[column] += point[row] * matrix[row][column];
  }
  return product;
}

// Divides by the determinant, which must not be zero; a scale factor of 0 would make it so.
IopTransform::Matrix IopTransform::Inverse(const Matrix& matrix) {
  const auto cofactor = [&](size_t row, size_t column) {
    const auto at = [&](size_t down, size_t right) {
      // Wrapping the indexes round gives each cofactor its sign, so no alternating factor is
      // needed.
      return matrix[(row + down) % matrix.size()][(column + right) % matrix.size()];
    };
    return at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
  };
  double determinant = 0;
  for (size_t column = 0; column < matrix.size(); ++column) determinant += matrix[0][column] * cofactor(0, column);

  Matrix inverse;
  for (size_t row = 0; row < matrix.size(); ++row) {
    for (size_t column = 0; column < matrix.size(); ++column) {
      // Row and column are exchanged on purpose: the inverse is built from the transposed
      // cofactors.
      inverse[column][row] = cofactor(row, column) / determinant;
    }
  }
  return inverse;
}

// Sides stay parallel to the axes, so two opposite corners tell all.
IopFrame IopTransform::BoundingBox(const Matrix& matrix, const IopFrame& rect) {
  const Row a = Multiply({rect.left, rect.top, 1}, matrix);
  const Row b = Multiply({rect.right, rect.bottom, 1}, matrix);
  // A turn or mirror can exchange the corners, hence the sorting. Right and bottom are also kept
  // from falling below 0, while left and top may be negative.
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max({0.0, a[0], b[0]}), std::max({0.0, a[1], b[1]})};
}

void IopTransform::Append(const Matrix& step) {
  for (Row& row : m_view) row = Multiply(row, step);
}

void IopTransform::MirrorX(double width) { Append({{{-1, 0, 0}, {0, 1, 0}, {width, 0, 1}}}); }
void IopTransform::FlipY(double height) { Append({{{1, 0, 0}, {0, -1, 0}, {0, height, 1}}}); }
void IopTransform::Translate(double dx, double dy) { Append({{{1, 0, 0}, {0, 1, 0}, {dx, dy, 1}}}); }
void IopTransform::Scale(double sx, double sy) { Append({{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}}); }

void IopTransform::Rotate(int quarters, double width, double height) {
  for (int turn = 0; turn < quarters; ++turn) {
    // One quarter turn to the left sends (x, y) to (y, width - x): on a page 200 wide, the corner
    // (200, 0) lands at (0, 0).
    Append({{{0, -1, 0}, {1, 0, 0}, {0, width, 1}}});
    // The turned page is as wide as it was high, and the next turn needs that width.
    std::swap(width, height);
  }
}

// The width and height are those of the page before this action. Actions not listed leave the
// matrix unchanged.
void IopTransform::Orient(Enh_Orient_Type action, double width, double height) {
  if (action == ENH_ORIENT_FLIPH) MirrorX(width);
  if (action == ENH_ORIENT_FLIPV) FlipY(height);
  if (action == ENH_ORIENT_ROT90) Rotate(1, width, height);
  if (action == ENH_ORIENT_ROT180) Rotate(2, width, height);
  if (action == ENH_ORIENT_ROT270) Rotate(3, width, height);
}

// The matrix runs from the page to the view, so a rectangle in the view needs the inverse to get
// back.
IopFrame IopTransform::MapRect(const IopFrame& rect) const { return BoundingBox(Inverse(m_view), rect); }
