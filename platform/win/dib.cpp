/*
 * Writes what comes before a bitmap's pixels and finds the pixels behind such a header. The file
 * form is a BITMAPFILEHEADER followed by exactly what WriteHeader puts in memory.
 */
#include "win/dib.h"

#include <cstring>

namespace win {
namespace {

constexpr WORD kBmpSignature = 'B' | 'M' << 8;

// An inch is 0.0254 m, so 300 dpi gives 3000000 / 254 = 11811. The product is taken in 64 bits so
// that it cannot overflow.
LONG PixelsPerMetre(uint32_t dpi) { return uint64_t{dpi} * 10000 / 254; }

}  // namespace

void DibLayout::WriteHeader(void* bitmap) const {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bits;
  header.biSizeImage = PixelBytes();
  header.biXPelsPerMeter = PixelsPerMetre(xDpi);
  header.biYPelsPerMeter = PixelsPerMetre(yDpi);
  std::memcpy(bitmap, &header, sizeof header);

  auto* palette = reinterpret_cast<RGBQUAD*>(static_cast<uint8_t*>(bitmap) + sizeof header);
  for (uint32_t i = 0; i < colours; ++i) {
    // Spreads the levels over 0 to 255: 16 colours step by 17. Without a palette the loop never
    // runs, so nothing is divided by -1.
    const BYTE level = i * 255 / (colours - 1);
    palette[i] = {level, level, level, 0};
  }
}

std::vector<uint8_t> DibLayout::FileHeader() const {
  const BITMAPFILEHEADER file{kBmpSignature, FileHeaderBytes() + PixelBytes(), 0, 0, FileHeaderBytes()};
  std::vector<uint8_t> bytes(FileHeaderBytes());
  std::memcpy(bytes.data(), &file, sizeof file);
  WriteHeader(&bytes[sizeof file]);
  return bytes;
}

const uint8_t* DibPixels(const BITMAPINFOHEADER& header) {
  // A biClrUsed of 0 means the full palette for the bit depth, which is also how WriteHeader
  // leaves it.
  const uint32_t colours = header.biClrUsed ? header.biClrUsed : PaletteEntries(header.biBitCount);
  return reinterpret_cast<const uint8_t*>(&header) + header.biSize + colours * sizeof(RGBQUAD);
}

}  // namespace win
