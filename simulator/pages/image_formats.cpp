// Images from packed lines, DIBs and BMP files, and back to a BMP file. The layouts are worked out here a second
// time, without the product's helpers, because this is what judges the product's bitmaps.
#include <windows.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "simulator/pages/image.h"

namespace sim {
namespace {

// Decodes packed lines, DIBs and BMP files into 8-bit grey rows, top row first, and writes such an
// image as an 8-bit BMP. FromDib and FromBmpFile both end in FromBitmap, which takes the header
// and the rows as separate pointers; they differ in how they find the rows. ReadHeader rejects
// unsupported layouts before a size is computed from them. Unpack does the pixel work for bitmaps
// and device lines alike, through a 256-entry grey palette.
constexpr WORD kBmpSignature = 0x4D42;
constexpr double kInchesPerMetre = 39.37;
constexpr int kGreys = 256;

using Palette = std::array<uint8_t, kGreys>;

// Bitmap rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which take 8
// words or 32 bytes.
size_t Stride(int width, int bits) { return (size_t(width) * bits + 31) / 32 * 4; }

// The weights add up to 256, so white stays 255 and the sum needs no clamping. The bytes come as
// blue, green, red, both in the colour table and in 24 and 32 bit pixels.
uint8_t Luminance(const uint8_t* bgr) {
  constexpr int kBlueWeight = 29, kGreenWeight = 150, kRedWeight = 77;
  return (bgr[0] * kBlueWeight + bgr[1] * kGreenWeight + bgr[2] * kRedWeight) / kGreys;
}

// The first pixel sits in the highest bits: at 1 bit, x = 0 shifts by 7. The palette holds 256
// entries so that any 8-bit index stays inside it; 24 and 32 bit pixels bypass it.
void Unpack(const uint8_t* line, int bits, const Palette& palette, std::span<uint8_t> row) {
  const uint8_t* greys = palette.data();
  uint8_t* out = row.data();
  const size_t width = row.size();
  if (bits == 1) {
    for (size_t x = 0; x < width; ++x) out[x] = greys[line[x / 8] >> (7 - x % 8) & 1];
  } else if (bits == 4) {
    for (size_t x = 0; x < width; ++x) out[x] = greys[line[x / 2] >> (x % 2 ? 0 : 4) & 0x0F];
  } else if (bits == 8) {
    for (size_t x = 0; x < width; ++x) out[x] = greys[line[x]];
  } else {
    for (size_t x = 0; x < width; ++x) out[x] = Luminance(line + x * (bits / 8));
  }
}

BITMAPINFOHEADER ReadHeader(const void* info) {
  BITMAPINFOHEADER header;
  // Copied rather than cast, because the header need not be aligned: in a BMP file it follows a
  // 14-byte file header.
  std::memcpy(&header, info, sizeof header);
  const int bits = header.biBitCount;
  if (header.biSize < sizeof header || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biClrUsed > kGreys || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    throw std::runtime_error("not an uncompressed bitmap of 1, 4, 8, 24 or 32 bits");
  }
  return header;
}

// Zero in biClrUsed stands for a full table at up to 8 bits and for no table above that. A table
// given with 24 or 32 bits still counts, as the rows come after it.
size_t ColourCount(const BITMAPINFOHEADER& header) {
  if (header.biClrUsed != 0) return header.biClrUsed;
  return header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
}

size_t InfoBytes(const BITMAPINFOHEADER& header) { return header.biSize + ColourCount(header) * sizeof(RGBQUAD); }

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw std::runtime_error("cannot open " + path);
  // The file was opened at its end, so the position is its size.
  std::vector<uint8_t> bytes(size_t(file.tellg()));
  file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  return bytes;
}

}  // namespace

Image Image::FromLines(const void* lines, ptrdiff_t stride, int width, int height, int bits) {
  Palette palette{};
  const int brightest = (1 << bits) - 1;
  // Spreads the values evenly from black to white: at 4 bits, 7 becomes 7 * 255 / 15 = 119, the
  // same grey that Reduced gives.
  for (int value = 0; value <= brightest && value < kGreys; ++value) palette[value] = value * kWhite / brightest;
  Image image(width, height);
  for (int y = 0; y < height; ++y) Unpack(static_cast<const uint8_t*>(lines) + y * stride, bits, palette, image.Row(y));
  return image;
}

Image Image::FromBitmap(const uint8_t* info, const uint8_t* rows) {
  const BITMAPINFOHEADER header = ReadHeader(info);
  Palette palette{};
  for (size_t i = 0; i < ColourCount(header); ++i) palette[i] = Luminance(info + header.biSize + i * sizeof(RGBQUAD));

  Image image(header.biWidth, std::abs(header.biHeight));
  // 11811 pixels per metre come out as 300 dpi. Zero stays zero, which means that no resolution is
  // known.
  image.m_dpi = std::lround(header.biXPelsPerMeter / kInchesPerMetre);
  for (int y = 0; y < image.m_height; ++y) {
    // A positive height means that the bottom row is stored first, a negative one that the top row
    // is.
    const int stored = header.biHeight < 0 ? y : image.m_height - 1 - y;
    Unpack(rows + stored * Stride(image.m_width, header.biBitCount), header.biBitCount, palette, image.Row(y));
  }
  return image;
}

Image Image::FromDib(const void* packedDib) {
  if (!packedDib) throw std::runtime_error("no bitmap");
  const auto* info = static_cast<const uint8_t*>(packedDib);
  return FromBitmap(info, info + InfoBytes(ReadHeader(info)));
}

Image Image::FromBmpFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  BITMAPFILEHEADER file{};
  // A file too short for both headers leaves the signature at zero and fails the next test.
  if (bytes.size() >= sizeof file + sizeof(BITMAPINFOHEADER)) std::memcpy(&file, bytes.data(), sizeof file);
  if (file.bfType != kBmpSignature) throw std::runtime_error(path + " is not a BMP file");

  const uint8_t* info = bytes.data() + sizeof file;
  const BITMAPINFOHEADER header = ReadHeader(info);
  const uint64_t rowBytes = (uint64_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  // The colour table must end before the rows start, and the last row must end within the file,
  // since FromBitmap gets bare pointers and cannot check either.
  if (header.biSize > bytes.size() || sizeof file + InfoBytes(header) > file.bfOffBits ||
      file.bfOffBits + rowBytes * std::llabs(header.biHeight) > bytes.size()) {
    throw std::runtime_error(path + " is shorter than its header says");
  }
  return FromBitmap(info, bytes.data() + file.bfOffBits);
}

void Image::SaveBmp(const std::string& path) const {
  const size_t stride = Stride(m_width, 8);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = m_width;
  header.biHeight = m_height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biXPelsPerMeter = header.biYPelsPerMeter = std::lround(m_dpi * kInchesPerMetre);
  // biClrUsed is still 0, so InfoBytes counts the 256 greys written below: the rows start at 14 +
  // 40 + 1024 = 1078.
  const DWORD offset = sizeof(BITMAPFILEHEADER) + InfoBytes(header);
  const BITMAPFILEHEADER fileHeader{kBmpSignature, DWORD(offset + stride * m_height), 0, 0, offset};

  std::ofstream file(path, std::ios::binary);
  const auto write = [&file](const void* data, size_t size) { file.write(static_cast<const char*>(data), size); };
  write(&fileHeader, sizeof fileHeader);
  write(&header, sizeof header);
  for (int grey = 0; grey < kGreys; ++grey) {
    const RGBQUAD colour{BYTE(grey), BYTE(grey), BYTE(grey), 0};
    write(&colour, sizeof colour);
  }
  const DWORD padding = 0;
  // Bottom row first, to agree with the positive height in the header.
  for (int y = m_height - 1; y >= 0; --y) {
    write(Row(y).data(), m_width);
    write(&padding, stride - m_width);
  }
  // Flushing here brings a late write error to light; the stream's destructor would swallow it.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace sim
