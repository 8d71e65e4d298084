/*
 * Serves a page line by line from m_band, which is either the whole page or the current part of a
 * streamed one. A held page never needs its source, because its band runs out only with the page
 * itself.
 */
#include "scan/page_lines.h"

#include <algorithm>
#include <cstring>

#include "errors/driver_error.h"

void PageLines::Hold(PageImage page) {
  Discard();
  m_layout = page.Layout();
  m_band = std::move(page);
}

void PageLines::Stream(const PageLayout& layout, PageSource source) {
  Discard();
  m_layout = layout;
  m_source = std::move(source);
}

void PageLines::Discard() {
  m_layout = {};
  m_source = nullptr;
  m_band = {};
  m_bandStart = 0;
  m_nextLine = 0;
}

int PageLines::CopyLines(std::span<uint8_t> target, uint32_t bytesPerLine) {
  const uint32_t copied = std::min(bytesPerLine, m_layout.Stride());
  for (; target.size() >= bytesPerLine && LinesLeft() > 0; target = target.subspan(bytesPerLine)) {
    if (m_nextLine == m_bandStart + m_band.Layout().lines) {
      if (const int error = ReadBand()) return error;
    }
    std::memcpy(target.data(), m_band.Line(m_nextLine++ - m_bandStart).data(), copied);
    if (copied < bytesPerLine) std::memset(&target[copied], kWhite, bytesPerLine - copied);
  }
  // Also covers a remainder shorter than a line.
  std::ranges::fill(target, kWhite);
  if (LinesLeft() == 0) m_band = {};
  return 0;
}

int PageLines::ReadBand() {
  const uint32_t lines = m_linesPerBand ? std::min(m_linesPerBand, LinesLeft()) : LinesLeft();
  if (lines != m_band.Layout().lines) {
    // The old band is freed before the new one is allocated, so the two never take memory
    // together. 2500 lines in bands of 1000 use one buffer twice, then one of 500 lines.
    m_band = {};
    m_band = PageImage::Allocate({m_layout.width, lines, m_layout.bits});
  }
  m_bandStart = m_nextLine;
  return m_band ? m_source(m_nextLine * m_layout.Stride(), m_band.Bytes()) : DRVERR_MEMORY;
}

bool MemoryWatch::HasRoomFor(uint32_t pageBytes) {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  const int64_t available = status.dwAvailPhys;
  // The first call has nothing to compare with and counts 0. If 50 MB were available last time and
  // 40 MB now, a page of 25 MB needs 35 MB and fits.
  const int64_t taken = std::exchange(m_lastAvailable, available).value_or(available) - available;
  return available >= taken + pageBytes;
}
