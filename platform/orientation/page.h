// A 1-bit page, and boxes on it. Both can be transposed, so that what looks for level lines finds upright ones too.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace zelrdd {

// The right and bottom edges lie outside.
struct Box {
  int left;
  int top;
  int right;
  int bottom;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  float MiddleX() const { return (left + right) / 2.0f; }
  float MiddleY() const { return (top + bottom) / 2.0f; }
  Box Transposed() const { return {top, left, bottom, right}; }
};

struct Page {
  const uint8_t* pixels;
  size_t bytesPerLine;
  int width;
  int height;
  bool isTransposed = false;

  Page Transposed() const { return {pixels, bytesPerLine, height, width, !isTransposed}; }

  // All around the page is white.
  bool IsInk(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) return false;
    const size_t line = isTransposed ? x : y, column = isTransposed ? y : x;
    return pixels[line * bytesPerLine + column / CHAR_BIT] >> (CHAR_BIT - 1 - column % CHAR_BIT) & 1;
  }
};

}  // namespace zelrdd
