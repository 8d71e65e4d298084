/*
 * Has the device scan one page and wraps what it then holds as a ScannedPage, whose source reads
 * the bytes later. The window must be sent before the scan, and the size is asked for after it,
 * since the device's own figures decide the layout.
 */
#include "scan/device_page.h"

#include <algorithm>

#include "errors/driver_error.h"
#include "win/module.h"

namespace {

constexpr size_t kChunkBytes = 65536;
constexpr size_t kChunkBytesOnNt = 32768;

// The first failing chunk ends the read. On NT, 100000 bytes go as three chunks of 32768 and one
// of 1696.
int ReadInChunks(ScannerDevice& device, std::span<uint8_t> data) {
  const size_t chunkBytes = win::IsWindowsNt() ? kChunkBytesOnNt : kChunkBytes;
  while (!data.empty()) {
    const size_t bytes = std::min(chunkBytes, data.size());
    if (const int error = device.Read(data.first(bytes))) return error;
    data = data.subspan(bytes);
  }
  return 0;
}

// Time passes between bands, so before each the device must still hold the rest of the page.
int ReadFromDevice(ScannerDevice& device, const PageLayout& layout, uint32_t offset, std::span<uint8_t> data) {
  // A read of the whole page skips this check. For a page of 1000000 bytes, a band at offset
  // 250000 needs 750000 bytes left.
  if (data.size() < layout.Bytes()) {
    BufferStatus status;
    if (const int error = device.ReadBufferStatus(status)) return error;
    if (status.bytesLeft != layout.Bytes() - offset) return DRVERR_READFAILED;
  }
  if (const int error = ReadInChunks(device, data)) return error;
  uint32_t bits = 0;
  if (const int error = device.ReadBitsPerPixel(bits)) return error;
  return bits == layout.bits ? 0 : DRVERR_READFAILED;
}

}  // namespace

int SendPageWindow(ScannerDevice& device, const ScanJob& job, uint32_t pageIndex, PagePlan& plan) {
  const auto product = device.ProductData();
  if (!product) return DRVERR_NOTCONNECTED;
  if (const int error = PlanPage(job, pageIndex, *product, plan)) return error;
  return device.SetWindow(plan.window);
}

int ScanDirectly(ScannerDevice& device, const ScanJob& job, uint32_t pageIndex, ScannedPage& page) {
  BufferStatus status;
  uint32_t bits = 0;
  if (const int error = SendPageWindow(device, job, pageIndex, page.plan)) return error;
  if (const int error = device.Scan()) return error;
  if (const int error = device.ReadBufferStatus(status)) return error;
  if (const int error = device.ReadBitsPerPixel(bits)) return error;

  const auto layout = CheckPageSize(*job.model, page.plan, status, bits);
  // Nothing has been read yet, so the device must hold exactly the whole page.
  if (!layout || status.bytesLeft != layout->Bytes()) return DRVERR_READFAILED;
  page.layout = *layout;
  // The layout is copied into the source but the device is only referred to, so it must outlive
  // the page.
  page.source = std::bind_front(ReadFromDevice, std::ref(device), *layout);
  return 0;
}
