// The operations of the preview and of the final scan. The two meet only here: the preview tells a final scan
// which area of the bed is meant, and which way up.
#include <algorithm>

#include "manager_parts.h"

int Iop_Manager::Preview() {
  return m_parts->WithDevice(IOP_E_INTERNAL, [](Parts::OpenDevice& device) { return device.preview.Start(); });
}

int Iop_Manager::RefreshPreview() {
  // The store's own requests come through here too, by way of Parts::RefreshPreview, so this
  // switch holds back both. A refresh held back counts as a success.
  if (m_enableRefresh == 0) return 0;
  return m_parts->WithDevice(0, [](Parts::OpenDevice& device) { return device.preview.Refresh(); });
}

void Iop_Manager::ResetPreviewFrame() {
  m_parts->WithDevice(0, [](Parts::OpenDevice& device) {
    device.preview.Reset();
    // WithDevice needs a result to pass on; nobody reads this one.
    return 0;
  });
}

// Each table must have room for 256 counters. They are filled in either case, even when the result
// is 0.
int Iop_Manager::GetHistogram(unsigned long* grey, unsigned long* red, unsigned long* green, unsigned long* blue,
                              unsigned long* maximum) {
  Histogram histogram;
  // Here 1 means success and 0 failure, the reverse of the result codes. Without a device nothing
  // is asked of the preview and the answer is 1.
  const bool made = !m_parts->device || m_parts->device->preview.GetHistogram(histogram);
  std::ranges::copy(histogram.grey, grey);
  std::ranges::copy(histogram.red, red);
  std::ranges::copy(histogram.green, green);
  std::ranges::copy(histogram.blue, blue);
  *maximum = histogram.Maximum();
  return made;
}

int Iop_Manager::FinalScan(HWND owner) {
  return m_parts->WithDevice(IOP_E_INTERNAL, [&](Parts::OpenDevice& device) {
    // The preview has to end before its area and its lie are read, or the final scan could start
    // from values that are still changing.
    device.preview.Join();
    return device.finalScan.Start(owner, device.preview.GetFrameOnDevice(), device.preview.DeliveredLie());
  });
}

int Iop_Manager::StartFinalScanThread() {
  return m_parts->WithDevice(IOP_E_INTERNAL,
                             [](Parts::OpenDevice& device) { return device.finalScan.StartPageLoop(); });
}

int Iop_Manager::StopFinalScanThread() {
  // Stopping without a device is a success, as there is nothing to stop.
  return m_parts->WithDevice(0, [](Parts::OpenDevice& device) { return device.finalScan.Stop(); });
}

bool Iop_Manager::IsPageLoopRunning() const {
  return m_parts->device && m_parts->device->finalScan.IsPageLoopRunning();
}

void Iop_Manager::CancelPage() {
  // Only raises a flag and does not wait for the page to end.
  if (m_parts->device) m_parts->device->context.cancelPage = true;
}

// Without a progress window of ours, a final scan ends at its next band or page.
void Iop_Manager::Cancel() {
  // Raised before Stop or Join, so that whichever of them waits does so for work that has already
  // been told to end.
  CancelPage();
  m_parts->WithDevice(0, [](Parts::OpenDevice& device) {
    if (device.finalScan.ProgressWindowHandle()) return device.finalScan.Stop();
    device.preview.Join();
    return 0;
  });
}

// The call inside needs its leading colons: without them the name would mean this member, which
// takes no argument.
int Iop_Manager::CheckDiskFreeSpace() {
  return m_parts->WithDevice(IOP_E_INTERNAL,
                             [](Parts::OpenDevice& device) { return ::CheckDiskFreeSpace(device.context); });
}

// A closed manager gives a record of zeros, its size field included, so info is always
// overwritten.
void Iop_Manager::GetImageInfo(S_IopImageInfo* info) {
  *info = m_parts->device ? m_parts->device->finalScan.GetImageInfo() : S_IopImageInfo{};
}

// IOP_E_INTERNAL, 0xC000FFD2, is negative as an int, so a closed manager looks to the caller like
// one without a page. GetLines and GetData rely on the same.
int Iop_Manager::GetDeviceHasImage() {
  return m_parts->WithDevice(IOP_E_INTERNAL,
                             [](Parts::OpenDevice& device) { return device.finalScan.GetDeviceHasImage(); });
}

int Iop_Manager::GetLines(int* lines) {
  return m_parts->WithDevice(IOP_E_INTERNAL,
                             [&](Parts::OpenDevice& device) { return device.finalScan.GetLines(lines); });
}

void Iop_Manager::SetLines(int lines) {
  // Dropped without a word when closed, since there is no result to tell it by.
  if (m_parts->device) m_parts->device->context.TellLinesPerBand(lines);
}

int Iop_Manager::GetData(char* buffer, int bytes) {
  return m_parts->WithDevice(IOP_E_INTERNAL,
                             [&](Parts::OpenDevice& device) { return device.finalScan.GetData(buffer, bytes); });
}
