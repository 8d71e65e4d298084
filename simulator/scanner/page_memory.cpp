// Packs the grey rows of an original into device lines of 1, 4 or 8 bits. The lines start out white, and that is
// also their padding.
#include "simulator/scanner/page_memory.h"

#include <algorithm>
#include <cstring>

namespace sim {
namespace {

using Row = std::span<const uint8_t>;
using Thresholds = std::array<uint8_t, 8>;

constexpr uint8_t kWhiteBits = 0xFF;

// An ordered dither. No entry is 0, so black stays black.
constexpr Thresholds kDither[] = {
    {8, 136, 40, 168, 8, 136, 40, 168},
    {200, 72, 232, 104, 200, 72, 232, 104},
    {56, 184, 24, 152, 56, 184, 24, 152},
    {248, 120, 216, 88, 248, 120, 216, 88},
};

// The first pixel of eight lands in the highest bit, and a grey that reaches its threshold gives a
// 1, which is white. The eight thresholds belong to the columns within a byte, so a pattern starts
// again at each byte. Greys 40 and 140 against 8 and 136 both give 1, against 136 and 168 both 0.
void PackOneBit(Row row, const Thresholds& thresholds, uint8_t* line) {
  const auto pack = [&thresholds](const uint8_t* greys) {
    unsigned bits = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < 8; ++i) bits = bits << 1 | (greys[i] >= thresholds.data()[i]);
    return uint8_t(bits);
  };
  const size_t wholeBytes = row.size() / 8;
  for (size_t i = 0; i < wholeBytes; ++i) line[i] = pack(row.data() + i * 8);
  if (row.size() % 8 == 0) return;

  // The pixels that the last byte lacks are filled with kWhite and packed like the others.
  std::array<uint8_t, 8> last;
  last.fill(kWhite);
  std::ranges::copy(row.subspan(wholeBytes * 8), last.begin());
  line[wholeBytes] = pack(last.data());
}

void PackFourBits(Row row, uint8_t* line) {
  const uint8_t* greys = row.data();
  // The upper half of each grey is kept, the left pixel in front: 0x12 and 0xAB become 0x1A.
  for (size_t i = 0; i < row.size() / 2; ++i) line[i] = (greys[2 * i] & 0xF0) | greys[2 * i + 1] >> 4;
  // A lone last pixel shares its byte with white: 0x12 becomes 0x1F.
  if (row.size() % 2 != 0) line[row.size() / 2] = row.back() | 0x0F;
}

}  // namespace

void PageMemory::Scan(const Original& original, const Window& window, const GreyTable& table) {
  const Subject subject{original, window, table};
  // The table is compared even when the window does not use it, so a new table forces a new
  // drawing. Either way reading starts again at the first byte.
  if (m_subject != subject) Draw(subject);
  m_subject = subject;
  m_read = 0;
}

void PageMemory::Draw(const Subject& subject) {
  const Window& window = subject.window;
  m_lines.assign(window.Stride() * window.area.height, kWhiteBits);
  Thresholds flat;
  flat.fill(window.threshold);
  std::vector<uint8_t> mapped(window.area.width);

  subject.original.Draw(window.area, window.xResolution, window.yResolution, [&](int y, Row row) {
    if (window.useTable) {
      std::ranges::transform(row, mapped.data(), [table = subject.table.data()](uint8_t v) { return table[v]; });
      row = mapped;
    }
    uint8_t* line = m_lines.data() + y * window.Stride();
    if (window.bits == 1) {
      // The row within the page picks one of the four dither rows.
      PackOneBit(row, window.halftone ? kDither[y % std::size(kDither)] : flat, line);
    } else if (window.bits == 4) {
      PackFourBits(row, line);
    } else {
      std::ranges::copy(row, line);
    }
  });
}

bool PageMemory::Read(std::span<uint8_t> buffer) {
  // At the end of the page the rest of the buffer stays as it was.
  const size_t count = std::min(buffer.size(), BytesLeft());
  std::copy_n(m_lines.data() + m_read, count, buffer.data());
  m_read += count;
  return count == buffer.size();
}

}  // namespace sim
