/*
 * Takes the mutex over the pending count at a page's last band and gives it back when the page is
 * done.
 */
#include "transfer/pushed_bands.h"

namespace {

constexpr DWORD kHoldPollMs = 100;

}  // namespace

void PushedBands::OnBand(const IopBandInfo& band) {
  if ((m_bytes += band.bandBytes) == band.pageBytes) WaitForSingleObject(m_pendingMutex.Get(), INFINITE);
}

void PushedBands::OnPageDone() {
  m_bytes = 0;
  Release();
}

// Anything but a timeout counts as held.
bool PushedBands::TryHold() { return WaitForSingleObject(m_pendingMutex.Get(), kHoldPollMs) != WAIT_TIMEOUT; }

void PushedBands::Release() { ReleaseMutex(m_pendingMutex.Get()); }
