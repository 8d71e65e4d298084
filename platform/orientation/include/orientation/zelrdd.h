// zelrdd.dll finds which way up a page of text lies. Its entry points are bound by name:
// "OcrRecognizeDirection_E" and "OcrRecognizeDirection_J", which share one method.
#pragma once

#include <cstdint>

namespace zelrdd {

// A 1-bit image: 1 is black, and the first pixel is in the high bit.
struct Request {
  const void* image;
  uint32_t bytesPerLine;
  uint32_t width;
  uint32_t lines;
  uint32_t dpi;
};
static_assert(sizeof(Request) == 20);

constexpr int kRecognized = 0;
constexpr int kUnsure = 1;
constexpr int kRefused = -1;

// The angle is how far the content lies turned clockwise: 0, 90, 180 or 270. It is 0 unless kRecognized is returned.
using RecognizeDirection = int(const Request* request, int* angle);

}  // namespace zelrdd
