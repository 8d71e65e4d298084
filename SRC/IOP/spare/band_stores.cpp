// Bands stay in memory while the page takes no more than two thirds of what is free.
#include "spare/band_stores.h"

#include <algorithm>
#include <cstring>

#include "tarrock/iop_results.h"

namespace {

// AllocImageBands refuses a page that would need more stores than this: 7000 lines in bands of 7
// make exactly 1000 and pass, 7001 lines do not.
constexpr uint32_t kMostStores = 1000;

// Rounds up, so that a short last band counts as well: 3300 lines in bands of 128 give 3427 / 128
// = 26, which is 25 full bands and one of 100 lines. The lines per band must not be 0.
uint32_t BandsIn(uint32_t lines, uint32_t linesPerBand) { return (lines + linesPerBand - 1) / linesPerBand; }

win::File CreateTemporaryFile() {
  char path[MAX_PATH];
  // With 0 as its number this call picks an unused name and creates the file in the current
  // directory. CREATE_ALWAYS then opens that same file, and it is deleted when its handle closes.
  if (!GetTempFileNameA(".", "iop", 0, path)) return {};
  return win::File(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_SEQUENTIAL_SCAN,
                               nullptr));
}

}  // namespace

int IopImageBand::Prepare(uint32_t bytes) {
  if (m_inMemory) {
    m_memory = CommitFromTop(bytes);
    return m_memory ? 0 : IOP_E_OUTOFMEMORY;
  }
  m_file = CreateTemporaryFile();
  return m_file ? 0 : IOP_E_DISKFULL;
}

int IopImageBand::Write(const Pixels& band) {
  if (const int failure = Prepare(band.Bytes())) return failure;
  m_shape = band;
  // The shape is the caller's, but its data must point into the block owned here, as the caller's
  // buffer may be reused for the next band.
  m_shape.data = static_cast<uint8_t*>(m_memory.Get());
  m_linesRead = 0;
  if (!m_inMemory) return m_file.Write(band.data, band.Bytes()) ? 0 : IOP_E_DISKFULL;
  std::memcpy(m_shape.data, band.data, band.Bytes());
  return 0;
}

int IopImageBand::Read(uint8_t* buffer, uint32_t lines) {
  if (!m_memory && !m_file) return IOP_E_LOWMEMORY;
  if (lines == 0 || m_linesRead == m_shape.lines) m_linesRead = 0;
  if (lines == 0) lines = m_shape.lines;
  if (lines > m_shape.lines - m_linesRead) return IOP_E_IMAGECORRUPT;

  const uint32_t bytes = lines * m_shape.stride;
  if (m_inMemory) {
    std::memcpy(buffer, m_shape.Line(m_linesRead), bytes);
  } else if (!m_file.Seek(m_linesRead * m_shape.stride) || !m_file.Read(buffer, bytes)) {
    return IOP_E_DISKFULL;
  }
  m_linesRead += lines;
  return lines;
}

int BandStores::AllocImageBands(const Pixels& page, uint32_t linesPerBand) {
  const uint32_t count = BandsIn(page.lines, linesPerBand);
  if (count > kMostStores) return IOP_E_OUTOFMEMORY;
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  // Widened before the multiplication, which could overflow 32 bits. With 90 MB free, a page of up
  // to 60 MB stays in memory; one choice holds for all bands of the page.
  const bool inMemory = uint64_t{status.dwAvailPhys} * 2 / 3 >= page.Bytes();

  m_stores.clear();
  while (m_stores.size() < count) m_stores.emplace_back(inMemory);
  m_linesPerBand = linesPerBand;
  return 0;
}

int BandStores::WriteBand(const Pixels& band, uint32_t linesDone) {
  // The lines stored before this band give its place: with 128 lines per band, 0 leads to store 0
  // and 128 to store 1.
  const uint32_t index = BandsIn(linesDone, m_linesPerBand);
  return index < m_stores.size() ? m_stores[index].Write(band) : IOP_E_IMAGECORRUPT;
}

int BandStores::ReadFirstBand(const Pixels& target, Enh_Orient_Type action) {
  m_readIndex = m_linesJoined = 0;
  return ReadNextBand(target, action);
}

int BandStores::ReadNextBand(const Pixels& target, Enh_Orient_Type action) {
  const int lines = ReadImageBand(m_readIndex, target, action);
  // Moves on only after a success, so a failed read leaves the index at the same band.
  if (lines > 0) ++m_readIndex;
  return lines;
}

int BandStores::ReadImageBand(uint32_t index, const Pixels& target, Enh_Orient_Type action) {
  // A quarter turn ignores the index, because each call takes some lines from every store;
  // m_linesJoined holds the progress instead.
  if (IsQuarterTurn(action)) return m_stores.empty() ? 0 : JoinStrips(target, action == ENH_ORIENT_ROT270);
  if (index >= m_stores.size() || (action != ENH_ORIENT_NONE && action != ENH_ORIENT_ROT180)) return 0;
  // Half a turn puts the last band first: of 26 stores, index 0 reads store 25.
  IopImageBand& store = m_stores[action == ENH_ORIENT_ROT180 ? m_stores.size() - 1 - index : index];
  return store.Shape().Bytes() <= target.Bytes() ? store.Read(target.data, 0) : IOP_E_BUFFERTOOSMALL;
}

int BandStores::JoinStrips(const Pixels& target, bool reversed) {
  // The first store's height stands for that of all strips. With 3300 lines and a target of 1000,
  // the calls give 1000, 1000, 1000, 300 and then 0.
  const uint32_t lines = std::min(target.lines, m_stores.front().Shape().lines - m_linesJoined);
  if (lines == 0) return 0;
  PixelBuffer buffer;
  uint32_t column = 0;
  for (size_t index = 0; index < m_stores.size(); ++index) {
    IopImageBand& store = m_stores[reversed ? m_stores.size() - 1 - index : index];
    const Pixels strip = buffer.Hold(store.Shape().Lines(0, lines));
    if (column + strip.width > target.width) return IOP_E_BUFFERTOOSMALL;
    // Each store remembers how far it was read, so the next call goes on below these lines in
    // every strip.
    if (const int result = store.Read(strip.data, lines); result < 0) return result;
    CopyPixels(strip, target, column);
    column += strip.width;
  }
  m_linesJoined += lines;
  return lines;
}
