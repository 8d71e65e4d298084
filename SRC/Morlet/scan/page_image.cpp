/*
 * Allocates page bitmaps and edits their lines in place, shifting pixels and whitening what lies
 * beyond the width.
 */
#include "scan/page_image.h"

#include <algorithm>

PageImage PageImage::Allocate(const PageLayout& layout) {
  // The page libraries may work in whole blocks.
  constexpr size_t kSlackBytes = 4096;
  PageImage image;
  image.m_pixels.Reset(LocalAlloc(LPTR, layout.Bytes() + kSlackBytes));
  // A failed allocation keeps the zero layout, so Bytes() is empty.
  if (image) image.m_layout = layout;
  return image;
}

void PageImage::DropColumns(uint32_t count) {
  if (count == 0) return;
  const uint32_t bytes = count * m_layout.bits / CHAR_BIT;
  const uint32_t bits = count * m_layout.bits % CHAR_BIT;
  for (uint32_t y = 0; y < m_layout.lines; ++y) {
    const std::span<uint8_t> line = Line(y);
    const auto at = [&](size_t index) { return index < line.size() ? line[index] : kWhite; };
    // Reads never fall behind the byte being written, so the shift works in place. Dropping 3
    // pixels of 4 bits gives bytes 1 and bits 4.
    for (size_t i = 0; i < line.size(); ++i) line[i] = at(i + bytes) << bits | at(i + bytes + 1) >> (CHAR_BIT - bits);
  }
}

void PageImage::WhitenPadding() {
  const uint32_t usedBits = m_layout.width * m_layout.bits;
  for (uint32_t y = 0; y < m_layout.lines; ++y) {
    const std::span<uint8_t> padding = Line(y).subspan(usedBits / CHAR_BIT);
    if (padding.empty()) return;
    // With 10 pixels of 1 bit, the mask 0x3F spares the two highest bits of byte 1.
    padding[0] |= kWhite >> usedBits % CHAR_BIT;
    std::ranges::fill(padding.subspan(1), kWhite);
  }
}
