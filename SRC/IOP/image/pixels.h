// Lines of packed pixels in memory that someone else owns, and the few things done to them without the
// enhancement library. Lines run from the top; the first pixel of a byte is in its high bits.
#pragma once

#include <cstdint>
#include <vector>

#include "win/dib.h"

constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kNibbleBits = 4;
constexpr uint32_t kColourBits = 24;
constexpr uint32_t kNibbleLevels = 16;
constexpr uint32_t kNibbleToLevel = 17;  // 15 becomes 255
constexpr uint8_t kWhite = 0xFF;         // at every depth

constexpr uint32_t PackedBytes(uint32_t width, uint32_t bits) {
  return (width * bits + kBitsPerByte - 1) / kBitsPerByte;
}

struct Pixels {
  uint8_t* data = nullptr;
  uint32_t width = 0;
  uint32_t lines = 0;
  uint32_t bits = 0;
  uint32_t stride = win::RowBytes(width, bits);

  uint32_t Bytes() const { return stride * lines; }
  uint8_t* Line(uint32_t index) const { return data + index * stride; }
  Pixels Lines(uint32_t first, uint32_t count) const { return {Line(first), width, count, bits, stride}; }
};

// Memory that is used again from band to band.
class PixelBuffer {
 public:
  // The shape, with room for it and whatever was here before in it.
  Pixels Hold(Pixels shape);

 private:
  std::vector<uint8_t> m_bytes;
};

// Into the target from that column on, which need not begin a byte.
void CopyPixels(const Pixels& source, const Pixels& target, uint32_t column = 0);

void putGray4to8(const Pixels& source, const Pixels& target);
void putGray8to4(const Pixels& source, const Pixels& target);
void SwapRGB(const Pixels& pixels);
