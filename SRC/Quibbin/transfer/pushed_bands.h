// The manager can push a page band by band with IOPN_BANDREADY instead of letting the application fetch it. No scan
// of this source delivers its pages so, but a page pushed to the end must not have its pending count read while it
// is in doubt: from its last band until IOPN_PAGEDONE the pushing thread holds the count.
#pragma once

#include <atomic>

#include "tarrock/iop_types.h"
#include "win/handles.h"

class PushedBands {
 public:
  // On the pushing thread.
  void OnBand(const IopBandInfo& band);
  // Does nothing unless this thread took the count for a band.
  void OnPageDone();
  void Forget() { m_bytes = 0; }

  // Holds the pending count for as long as the result lives, pumping while another thread has it.
  template <typename Pump>
  auto HoldPendingCount(Pump pump) {
    while (!TryHold()) pump();
    return win::OnExit([this] { Release(); });
  }

 private:
  bool TryHold();
  void Release();

  win::Handle m_pendingMutex{CreateMutexA(nullptr, FALSE, nullptr)};
  std::atomic<uint32_t> m_bytes = 0;
};
