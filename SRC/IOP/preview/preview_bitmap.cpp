// Each line is finished before it goes into the bitmap, which the window may be painting meanwhile.
#include "preview/preview_bitmap.h"

#include <cstring>

// Keeps header and pixels in one block and redraws rectangles of it from the image. Create must
// succeed before Render, which copies each line aside, applies tone and matching there and stores
// it in bottom-up order. The white fill also covers the header's place, so the header is written
// after it.
int PreviewBitmap::Create(const ImageGeometry& geometry) {
  m_layout = {geometry.x.Size(), geometry.y.Size(), geometry.bits, geometry.x.dpi, geometry.y.dpi};
  m_block = CommitFromTop(m_layout.TotalBytes());
  if (!m_block) return IOP_E_OUTOFMEMORY;
  std::memset(Data(), kWhite, m_layout.TotalBytes());
  m_layout.WriteHeader(Data());
  return 0;
}

bool PreviewBitmap::Fits(const ImageGeometry& geometry) const {
  return m_block && m_layout.width == geometry.x.Size() && m_layout.height == geometry.y.Size() &&
         m_layout.xDpi == geometry.x.dpi && m_layout.yDpi == geometry.y.dpi;
}

void PreviewBitmap::Render(C_ImageEnhanceInterface& enhance, const IopImage& image, const PixelArea& area,
                           const ToneCurves& curves, bool matchColours) const {
  const Pixels source = image.GetPixels();
  const Pixels target = image.Geometry().Shape(static_cast<uint8_t*>(Data()) + m_layout.HeaderBytes());
  // The curves for 4-bit pixels go into the colour table, so they change the whole bitmap,
  // whatever the area.
  if (source.bits == kNibbleBits) curves.Get4BitGrayTab(static_cast<BITMAPINFO*>(Data())->bmiColors);

  // In whole bytes: packed pixels that share one with the area are simply copied again.
  const uint32_t offset = area.left * source.bits / kBitsPerByte;
  // At 4 bits, left 3 and width 2 give offset 1 and 2 bytes, which hold pixels 2 to 5.
  const uint32_t bytes = PackedBytes(area.left + area.width, source.bits) - offset;
  PixelBuffer buffer;
  const Pixels line = buffer.Hold({nullptr, area.width, 1, source.bits, bytes});
  for (uint32_t y = area.top; y < area.top + area.lines; ++y) {
    std::memcpy(line.data, source.Line(y) + offset, bytes);
    curves.ApplyToneOnImageBand(enhance, line);
    if (matchColours) enhance.ColorMatching(line.data, line.width, line.lines, line.stride);
    // Bitmaps want blue first; matching comes before the swap, while red still leads.
    if (line.bits == kColourBits) SwapRGB(line);
    std::memcpy(target.Line(source.lines - 1 - y) + offset, line.data, bytes);
  }
}
