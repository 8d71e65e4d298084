// Making rasters and moving rectangles between them. Every class is a run of bits, so one copy serves them all.
#include "raster.h"

#include <cstring>

namespace imaging {
namespace {

// Up to 8 bits from any position, left-aligned. The next byte is read only when the run reaches into it.
unsigned TakeBits(const uint8_t* from, int bit, int count) {
  const uint8_t* first = from + bit / kBitsPerByte;
  const int skip = bit % kBitsPerByte;
  unsigned bits = first[0] << skip;
  // Without the condition, a run ending in the last byte of a row could read past the buffer. Four
  // bits from bit 5 need both bytes; three need only the first.
  if (skip + count > kBitsPerByte) bits |= first[1] >> (kBitsPerByte - skip);
  return bits & UINT8_MAX;
}

}  // namespace

// Bits count from the high end of each byte. The two ranges must not overlap, and target bits
// outside the range are left alone.
void CopyBits(uint8_t* to, int toBit, const uint8_t* from, int fromBit, int count) {
  int done = 0;
  // Classes with whole bytes per pixel are finished here; for aligned bilevel rows only the last
  // count % 8 bits are left to the loop.
  if (toBit % kBitsPerByte == 0 && fromBit % kBitsPerByte == 0) {
    std::memcpy(to + toBit / kBitsPerByte, from + fromBit / kBitsPerByte, count / kBitsPerByte);
    done = count - count % kBitsPerByte;
  }
  while (done < count) {
    const int skip = (toBit + done) % kBitsPerByte;
    // Each step stays within one target byte. Ten bits to bit 3 go as five under mask 0x1F, then
    // five under mask 0xF8 in the next byte.
    const int run = std::min(kBitsPerByte - skip, count - done);
    const unsigned mask = ((UINT8_MAX << (kBitsPerByte - run)) & UINT8_MAX) >> skip;
    uint8_t& byte = to[(toBit + done) / kBitsPerByte];
    byte = static_cast<uint8_t>((byte & ~mask) | ((TakeBits(from, fromBit + done, run) >> skip) & mask));
    done += run;
  }
}

unsigned RowBytes(ImageClass imageClass, unsigned width) {
  switch (imageClass) {
    case ImageClass::Bilevel:
      // Rounds up, so 10 pixels take 2 bytes.
      return (width + kBitsPerByte - 1) / kBitsPerByte;
    case ImageClass::Gray:
    case ImageClass::Palette:
      return width;
    case ImageClass::Rgb:
      return width * kColorSamples;
  }
  return 0;
}

Raster::Raster(ImageClass ofClass, int columns, int rows)
    : imageClass(ofClass), width(columns), height(rows), stride(static_cast<int>(RowBytes(ofClass, columns))) {
  const auto isSide = [](int side) { return side > 0 && static_cast<unsigned>(side) <= kMaxSide; };
  // The sides are checked first: once the width is known to be positive, a zero stride can only
  // mean an unknown class, and the division below needs a stride that is not zero.
  Require(isSide(width) && isSide(height), kBadSize);
  Require(stride != 0, kBadClass);
  // Dividing the limit avoids a product that could overflow.
  Require(static_cast<size_t>(height) <= pixels.max_size() / stride, kNoMemory);
  pixels.resize(static_cast<size_t>(stride) * height);
  // The default palette is a grey ramp, where each index shows its own level.
  for (int level = 0; level < kLevels; ++level) palette[level].fill(static_cast<uint8_t>(level));
}

Raster Raster::Blank(ImageClass ofClass, int columns, int rows) const {
  Raster blank(ofClass, columns, rows);
  // A blank of another class keeps the grey ramp, since the source's palette has no meaning there.
  if (ofClass == imageClass) blank.palette = palette;
  blank.xPixelsPerMetre = xPixelsPerMetre;
  blank.yPixelsPerMetre = yPixelsPerMetre;
  return blank;
}

Raster Raster::Crop(const Area& area) const {
  Raster part = Blank(imageClass, area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    CopyBits(part.Row(y), 0, Row(area.top + y), area.left * BitsPerPixel(), area.width * BitsPerPixel());
  }
  return part;
}

// Copies pixels only; palette and resolution stay as they were. The part must have this raster's
// class and the area's size.
void Raster::Paste(const Raster& part, const Area& area) {
  for (int y = 0; y < area.height; ++y) {
    CopyBits(Row(area.top + y), area.left * BitsPerPixel(), part.Row(y), 0, area.width * BitsPerPixel());
  }
}

bool Raster::IsSelected(Channels channels, int sample) const {
  return imageClass == ImageClass::Rgb ? channels[sample] : channels != Channels{};
}

}  // namespace imaging
