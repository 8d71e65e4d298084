// The layout of device-independent bitmaps and BMP files.
#pragma once

#include <windows.h>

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

}  // namespace win
