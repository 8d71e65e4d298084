// The layout of device-independent bitmaps and BMP files, and the order of the bits and colours in their pixels.
#pragma once

#include <windows.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {

// Rows are padded to whole 32-bit words.
constexpr uint32_t RowBytes(uint32_t width, uint32_t bits) { return (uint64_t{width} * bits + 31) / 32 * 4; }

constexpr uint32_t PaletteEntries(uint32_t bits) { return bits <= 8 ? 1u << bits : 0; }

// A packed bitmap whose palette, if it has one, is a ramp from black to white.
struct DibLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bits = 0;
  uint32_t xDpi = 0;
  uint32_t yDpi = 0;
  uint32_t colours = PaletteEntries(bits);

  constexpr uint32_t Stride() const { return RowBytes(width, bits); }
  constexpr uint32_t PixelBytes() const { return Stride() * height; }
  constexpr uint32_t HeaderBytes() const { return sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD); }
  constexpr uint32_t TotalBytes() const { return HeaderBytes() + PixelBytes(); }
  constexpr uint32_t FileHeaderBytes() const { return sizeof(BITMAPFILEHEADER) + HeaderBytes(); }

  // Writes the HeaderBytes() that come before the pixels in memory.
  void WriteHeader(void* bitmap) const;

  // All that comes before the pixels in a file.
  std::vector<uint8_t> FileHeader() const;
};

// Where the pixels of any packed bitmap start.
const uint8_t* DibPixels(const BITMAPINFOHEADER& header);

// Each byte with its bits in the other order: the eight pixels of a bilevel byte, mirrored.
inline constexpr auto kReversedBits = [] {
  std::array<uint8_t, 1 << CHAR_BIT> table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    for (int bit = 0; bit < CHAR_BIT; ++bit) table[byte] = table[byte] << 1 | (byte >> bit & 1);
  }
  return table;
}();

// A bitmap keeps its colours as blue, green, red, and the scanner and the imaging layer as red, green, blue. The
// target may be the source itself.
inline void SwapRedAndBlue(uint8_t* to, const uint8_t* from, size_t pixels) {
  constexpr size_t kPixelBytes = 3;
  for (; pixels > 0; --pixels, to += kPixelBytes, from += kPixelBytes) {
    const uint8_t first = from[0];
    to[0] = from[2];
    to[1] = from[1];
    to[2] = first;
  }
}

}  // namespace win
