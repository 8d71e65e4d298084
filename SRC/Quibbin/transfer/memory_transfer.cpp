// Memory transfers: the page goes to the application in strips of whole rows, top row first, read by the manager
// straight into the application's buffer.
#include <algorithm>

#include "triplets.h"
#include "win/memory.h"

namespace {

constexpr uint32_t kSmallBlock = 32768;
constexpr TW_SETUPMEMXFER kSizesWithoutPage{4096, kSmallBlock, kSmallBlock};

TW_SETUPMEMXFER StripSizes(Source& source) {
  const std::optional<S_IopImageInfo> page = source.batch.Describe();
  if (!page) return kSizesWithoutPage;
  const uint32_t row = win::RowBytes(page->width, page->bitsPerPixel);
  // A row wider than the small block still goes whole: a preferred strip of no rows could carry nothing.
  const uint32_t thunked = std::max(kSmallBlock / row, 1u) * row;
  return {row, 2 * page->bandBytes, source.behindThunker ? std::min(page->bandBytes, thunked) : page->bandBytes};
}

// The application's buffer, for as long as this lives. Empty when it is not what the record says.
class StripBuffer {
 public:
  explicit StripBuffer(const TW_MEMORY& memory) : m_view(memory.Flags & TWMF_HANDLE ? memory.TheMem : nullptr) {
    if (memory.Flags & TWMF_HANDLE) {
      if (m_view.Size() >= memory.Length) m_bytes = {m_view.Data(), memory.Length};
    } else if (memory.Flags & TWMF_POINTER && win::IsWritable(memory.TheMem, memory.Length)) {
      m_bytes = {static_cast<uint8_t*>(memory.TheMem), memory.Length};
    }
  }

  std::span<uint8_t> Bytes() const { return m_bytes; }

 private:
  win::GlobalView m_view;
  std::span<uint8_t> m_bytes;
};

// Cancel in the manager's progress window takes a memory transfer straight back to state 5.
void BeginStrips(Source& source) try {
  source.batch.BeginTransfer();
  source.session.state = TwainState::Transferring;
} catch (const TwError&) {
  if (source.batch.WasCancelledByUser()) {
    source.batch.Abort();
    source.batch.endOfTransferOwed = true;
  }
  throw;
}

TW_UINT16 TransferStrip(Source& source, const win::DibLayout& page, std::span<uint8_t> buffer,
                        TW_IMAGEMEMXFER& strip) try {
  const uint32_t firstRow = source.batch.RowsRead();
  if (firstRow == page.height) throw TwError{source.session.condition, TWRC_CANCEL};
  const uint32_t rows = source.batch.ReadRows(page, buffer);
  strip = {TWCP_NONE, page.Stride(), page.width, rows, 0, firstRow, rows * page.Stride(), strip.Memory};
  return firstRow + rows < page.height ? TWRC_SUCCESS : TWRC_XFERDONE;
} catch (const TwError&) {
  if (source.session.Needs(kFailedStripEndsBatch)) source.batch.Abort();
  throw;
}

}  // namespace

TW_UINT16 setupMemGet(Source& source, TW_SETUPMEMXFER& setup) {
  setup = StripSizes(source);
  source.largestStrip = setup.MaxBufSize;
  return TWRC_SUCCESS;
}

TW_UINT16 imageMemXferGet(Source& source, TW_IMAGEMEMXFER& strip) {
  const win::DibLayout page = source.batch.AwaitPage();
  const uint32_t largest = source.largestStrip ? source.largestStrip : StripSizes(source).MaxBufSize;
  const StripBuffer buffer(strip.Memory);
  Require(buffer.Bytes().size() >= page.Stride() && buffer.Bytes().size() <= largest, TWCC_BADVALUE);
  BeginStrips(source);
  return TransferStrip(source, page, buffer.Bytes(), strip);
}
