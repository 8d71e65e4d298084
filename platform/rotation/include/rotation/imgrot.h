// imgrot.dll turns an image of 1, 4 or 8 bits a pixel counter-clockwise by whole quarters. Its entry points are
// bound by name: "img_rot<angle>_<bits>", with an angle of 0, 90, 180 or 270.
#pragma once

#include <cstdint>

namespace imgrot {

// An image whose first pixel is in the high bits of a byte, and the area of it that is to be turned.
struct Request {
  const void* source;
  uint32_t bytesPerLine;
  uint32_t lines;
  uint32_t left;
  uint32_t top;
  uint32_t width;
  uint32_t height;
};
static_assert(sizeof(Request) == 28);

constexpr int kTurned = 0;
constexpr int kRefused = -1;

// Writes only the bytes that hold pixels, with 0 in the spare bits of a line's last one.
using Turn = int(const Request* request, uint32_t destinationBytesPerLine, void* destination);

}  // namespace imgrot
