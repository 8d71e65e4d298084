// Hands out the lines of the current page, from memory or band by band from wherever the page still is.
// It belongs to the client's thread: nothing that the spool thread does touches it.
#pragma once

#include <functional>
#include <optional>

#include "scan/page_image.h"

// Fills `data` with the bytes of a page from `offset` on. The offsets of successive calls follow one another.
using PageSource = std::function<int(uint32_t offset, std::span<uint8_t> data)>;

class PageLines {
 public:
  void Hold(PageImage page);
  void Stream(const PageLayout& layout, PageSource source);
  void Discard();

  // 0 reads all that is left of a streamed page at once.
  void SetLinesPerBand(uint32_t lines) { m_linesPerBand = lines; }

  // Fills `target` with lines of `bytesPerLine`; what lies beyond the page is white.
  int CopyLines(std::span<uint8_t> target, uint32_t bytesPerLine);

  uint32_t LinesLeft() const { return m_layout.lines - m_nextLine; }
  uint32_t PercentDone() const { return m_layout.lines ? uint64_t{m_nextLine} * 100 / m_layout.lines : 0; }

 private:
  int ReadBand();

  PageLayout m_layout;
  PageSource m_source;
  PageImage m_band;  // the whole page, unless it is streamed
  uint32_t m_bandStart = 0;
  uint32_t m_nextLine = 0;
  uint32_t m_linesPerBand = 0;
};

// Tells whether a feeder page can be read into memory at once, allowing for the client to take as much memory again
// as it has since the last page.
class MemoryWatch {
 public:
  bool HasRoomFor(uint32_t pageBytes);
  void Forget() { m_lastAvailable.reset(); }

 private:
  std::optional<int64_t> m_lastAvailable;
};
