// The band path of a final scan.
#include "scan/page_reader.h"

#include <algorithm>

#include "tarrock/page_handshake.h"

// The curves stay empty when the device applies tone, so that it is not applied twice. The page
// starts out with the requested geometry, which CurrentPage gives until BeginPage replaces it.
PageReader::PageReader(const ScanContext& context, const ImageGeometry& geometry, bool deviceAppliesTone)
    : m_context(context),
      m_frame(geometry),
      m_driverChoosesTurn(context.caps.Get(XCAP_AUTOORIENT) && context.caps.Get(CAP_AUTOFEED)),
      m_operations{{GetOrientActions(geometry.lie).first}, context.caps.Get(XCAP_INVERT) != 0},
      m_curves(deviceAppliesTone ? ToneCurves{} : ToneCurves::FromCapabilities(context)),
      m_source(context),
      m_page{geometry} {}

// Call it after the driver has started the page, whose size it asks for. The page is built anew,
// which also clears the failure of the one before. The lock covers only the assignment, not the
// question to the driver.
void PageReader::BeginPage() {
  const DrvScanInfo info = m_context.ScanInfo();
  Page page{m_frame, info.bytesPerLine};
  // A page that the driver could not turn comes whole, as it lies.
  const bool isUnturned = info.width < m_frame.x.scanned || info.height < m_frame.y.scanned;
  if (m_driverChoosesTurn || isUnturned) {
    page.geometry.x.scanned = info.width;
    page.geometry.y.scanned = info.height;
  }
  const win::Guard guard(m_lock);
  m_page = page;
}

void PageReader::FailPage(int failure) {
  const win::Guard guard(m_lock);
  m_page.failure = failure;
}

PageReader::Page PageReader::CurrentPage() const {
  const win::Guard guard(m_lock);
  return m_page;
}

// The inner minimum keeps the unsigned subtraction from wrapping. With 1000 lines, bands of 64 and
// 990 done, 10 are due; with 1000 done, none.
int PageReader::LinesDue() const {
  const Page page = CurrentPage();
  if (page.failure != 0) return page.failure;
  const uint32_t lines = page.geometry.y.Size();
  return std::min(page.geometry.linesPerBand, lines - std::min(lines, PageHandshake(m_context.manager).LinesDone()));
}

int PageReader::HandleBand(uint8_t* buffer, uint32_t bytes) {
  const int due = LinesDue();
  if (due <= 0) return due;
  const Page page = CurrentPage();
  Pixels band = page.geometry.Shape(buffer);
  if (band.stride == 0 || bytes < band.stride) return m_context.ErrorMessage(IOP_E_BUFFERTOOSMALL);
  // Only whole lines are delivered: 10,000 bytes at a stride of 3000 take 3 lines.
  band.lines = std::min<uint32_t>(due, bytes / band.stride);
  if (page.geometry.IsScaled()) return ReadScaled(page, band);

  const int lines = m_source.Read(band, page.driverStride);
  if (lines <= 0) return lines;
  // The source may give fewer lines than asked, and only those are processed, in place in the
  // caller's buffer.
  band.lines = lines;
  const int failure = ImageProcessing(band, band);
  return failure != 0 ? failure : lines;
}

int PageReader::ReadScaled(const Page& page, const Pixels& target) {
  const ImageGeometry& geometry = page.geometry;
  // No line handed out yet means a new page, so what is left of the previous one is dropped.
  if (PageHandshake(m_context.manager).LinesDone() == 0) m_linesScanned = m_waiting.lines = 0;

  while (m_waiting.lines == 0) {
    const uint32_t due = std::min(geometry.linesPerBand, geometry.y.scanned - m_linesScanned);
    const Pixels band = m_unscaled.Hold({nullptr, geometry.x.scanned, due, geometry.bits});
    const int lines = m_source.Read(band, page.driverStride);
    if (lines <= 0) return lines;
    // The height is the difference of two scaled positions, so rounding does not add up over the
    // page. At half size, rounded down, two bands of 5 lines give 2 and 3 lines; scaled one by one
    // they would give 2 and 2.
    const uint32_t first = geometry.y.Scaled(m_linesScanned);
    m_linesScanned += lines;
    m_waiting = m_scaled.Hold({nullptr, target.width, geometry.y.Scaled(m_linesScanned) - first, target.bits});
    // A short band can shrink to no line at all; then the next one is read.
    if (m_waiting.lines == 0) continue;
    if (const int failure = ImageProcessing(band.Lines(0, lines), m_waiting)) return failure;
  }

  // With 100 lines waiting and room for 30, 30 are copied and 70 stay. The next call serves those
  // without reading from the driver.
  const uint32_t lines = std::min(target.lines, m_waiting.lines);
  CopyPixels(m_waiting.Lines(0, lines), target);
  m_waiting = m_waiting.Lines(lines, m_waiting.lines - lines);
  return lines;
}

// Tone comes before inversion, as it does when the device applies it.
int PageReader::ImageProcessing(const Pixels& band, const Pixels& target) const {
  C_ImageEnhanceInterface& enhance = m_context.enhance;
  m_curves.ApplyToneOnImageBand(enhance, band);
  if (m_operations.Any() || band.data != target.data) {
    if (const int failure = TransformPixels(enhance, band, m_operations, target)) {
      return m_context.ErrorMessage(failure);
    }
  }
  if (m_source.MatchesColours()) enhance.ColorMatching(target.data, target.width, target.lines, target.stride);
  return 0;
}
