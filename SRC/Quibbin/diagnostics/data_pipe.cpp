#include "diagnostics/data_pipe.h"

#include <algorithm>

template <typename Action>
int TwDataPipe::Locked(Action action) const {
  if (WaitForSingleObject(m_mutex.Get(), INFINITE) == WAIT_FAILED) return kLockFailed;
  const win::OnExit release([this] { ReleaseMutex(m_mutex.Get()); });
  return action();
}

void TwDataPipe::Raise(std::atomic<bool>& flag) {
  flag = true;
  m_flagRaised.Set();
}

int TwDataPipe::Append(std::span<const uint8_t> bytes) {
  while (!m_attached && !m_ended && !m_aborted) m_flagRaised.Wait(kConsumerWaitMs);
  if (!m_attached) return kClosed;
  return Locked([&] {
    const size_t needed = m_bytes.size() + bytes.size();
    if (needed >= m_bytes.capacity()) m_bytes.reserve((needed / kGrowthBytes + 1) * kGrowthBytes);
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    m_hasData.Set();
    return kDone;
  });
}

int TwDataPipe::Take(std::span<uint8_t> target) {
  return Locked([&] {
    if (m_bytes.size() < target.size()) return kTooFewBytes;
    std::copy_n(m_bytes.begin(), target.size(), target.begin());
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + target.size());
    if (m_bytes.empty()) m_hasData.Clear();
    return kDone;
  });
}

int TwDataPipe::Length() const {
  return Locked([this] { return static_cast<int>(m_bytes.size()); });
}
