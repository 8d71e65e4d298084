// Copying and repacking.
#include "image/pixels.h"

#include <cstring>

namespace {

// Reads and writes pixels that are packed several to a byte, copies blocks of lines, and converts
// grey between 4 and 8 bits. The shift counts from the low end of the byte: at 4 bits, column 0
// shifts by 4 and column 1 by 0. Copies move whole bytes where the target column allows it and
// handle the remaining pixels singly.
uint32_t ShiftOf(uint32_t column, uint32_t bits) { return kBitsPerByte - bits - column * bits % kBitsPerByte; }

uint8_t PackedPixel(const uint8_t* line, uint32_t column, uint32_t bits) {
  return line[column * bits / kBitsPerByte] >> ShiftOf(column, bits) & ((1 << bits) - 1);
}

// Clears the pixel's own bits before setting them. The value must fit in `bits`, or it would spill
// into the neighbouring pixel.
void SetPackedPixel(uint8_t* line, uint32_t column, uint32_t bits, uint8_t value) {
  uint8_t& byte = line[column * bits / kBitsPerByte];
  const uint32_t shift = ShiftOf(column, bits);
  byte = (byte & ~(((1 << bits) - 1) << shift)) | value << shift;
}

// Of at most 8 bits each. Fills a part of a byte without touching the rest.
void CopyPackedPixels(const uint8_t* from, uint32_t first, uint32_t end, uint8_t* to, uint32_t column, uint32_t bits) {
  for (uint32_t x = first; x < end; ++x) SetPackedPixel(to, column + x, bits, PackedPixel(from, x, bits));
}

}  // namespace

Pixels PixelBuffer::Hold(Pixels shape) {
  // The binarization library may write a little past the last line.
  constexpr size_t kSlack = 16;
  // Only ever grows, filling new bytes with white. Growing can move the memory, so pointers from
  // an earlier Hold are then invalid.
  if (m_bytes.size() < shape.Bytes() + kSlack) m_bytes.resize(shape.Bytes() + kSlack, kWhite);
  shape.data = m_bytes.data();
  return shape;
}

void CopyPixels(const Pixels& source, const Pixels& target, uint32_t column) {
  const uint32_t bits = source.bits;
  const bool beginsByte = column * bits % kBitsPerByte == 0;
  // With 13 pixels of 1 bit going to column 16, one byte is copied whole and pixels 8 to 12 follow
  // singly. If the column falls inside a byte, all pixels go singly, which spares the neighbours'
  // bits. At 24 bits nothing is left over.
  const uint32_t wholeBytes = beginsByte ? source.width * bits / kBitsPerByte : 0;
  for (uint32_t y = 0; y < source.lines; ++y) {
    std::memcpy(target.Line(y) + column * bits / kBitsPerByte, source.Line(y), wholeBytes);
    CopyPackedPixels(source.Line(y), wholeBytes * kBitsPerByte / bits, source.width, target.Line(y), column, bits);
  }
}

void putGray4to8(const Pixels& source, const Pixels& target) {
  for (uint32_t y = 0; y < source.lines; ++y) {
    const uint8_t* from = source.Line(y);
    uint8_t* to = target.Line(y);
    for (uint32_t x = 0; x < source.width; ++x) to[x] = PackedPixel(from, x, kNibbleBits) * kNibbleToLevel;
  }
}

// Division by 16 exactly undoes the widening by 17: 9 becomes 153 and then 9 again.
void putGray8to4(const Pixels& source, const Pixels& target) {
  for (uint32_t y = 0; y < source.lines; ++y) {
    const uint8_t* from = source.Line(y);
    uint8_t* to = target.Line(y);
    for (uint32_t x = 0; x < source.width; ++x) SetPackedPixel(to, x, kNibbleBits, from[x] / kNibbleLevels);
  }
}

void SwapRGB(const Pixels& pixels) {
  for (uint32_t y = 0; y < pixels.lines; ++y) win::SwapRedAndBlue(pixels.Line(y), pixels.Line(y), pixels.width);
}
