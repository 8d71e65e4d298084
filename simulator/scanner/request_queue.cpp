// Completes requests at once, or in order from a thread of its own at the set speed.
#include "simulator/scanner/request_queue.h"

#include <algorithm>

namespace sim {

// The flags and the notification are read before the block's status is written, because a sender
// that polls may free the block as soon as it sees that status. From then on the block's address
// is passed on, but its fields are not read.
void Request::Complete(AspiStatus status) const {
  const uint8_t flags = block->flags;
  void* const notify = block->postProcedure;
  record->status = status;
  // Whoever sees the block's final status must also find the one in the record.
  MemoryBarrier();
  block->status = uint8_t(status);
  if (!notify) return;
  if (flags & SRB_EVENT_NOTIFY) {
    SetEvent(notify);
  } else if (flags & SRB_POSTING) {
    reinterpret_cast<void(__cdecl*)(void*)>(notify)(block);
  }
}

void RequestQueue::SetTiming(Timing timing) {
  StopThread();
  const win::Guard guard(m_lock);
  m_timing = timing;
  m_stopping = false;
  // The first waiting request is timed anew under the new timing.
  m_dueTime.reset();
  if (timing.fromAnotherThread) {
    m_thread.Start([this] { Serve(); });
  } else {
    for (const Request& request : std::exchange(m_waiting, {})) Finish(request);
  }
}

void RequestQueue::Reset() {
  {
    // The lists are emptied first, since SetTiming({}) would otherwise carry out what still waits.
    const win::Guard guard(m_lock);
    m_waiting.clear();
    m_held.clear();
    m_holding.Clear();
  }
  SetTiming({});
}

void RequestQueue::StopThread() {
  {
    const win::Guard guard(m_lock);
    m_stopping = true;
  }
  m_wake.Set();
  m_thread.Join();
}

AspiStatus RequestQueue::Submit(Request request) {
  const win::Guard guard(m_lock);
  // This comes before Start, which may already write the final status.
  request.block->status = SS_PENDING;
  if (!request.fault || request.fault->effect != Fault::Effect::Hold) return Start(std::move(request));
  m_held.push_back(std::move(request));
  m_holding.Set();
  return AspiStatus::Pending;
}

AspiStatus RequestQueue::Start(Request request) {
  if (!m_timing.fromAnotherThread) return Finish(request);
  m_waiting.push_back(std::move(request));
  m_wake.Set();
  return AspiStatus::Pending;
}

AspiStatus RequestQueue::Finish(const Request& request) {
  const AspiStatus status = m_execute(request);
  request.Complete(status);
  return status;
}

bool RequestQueue::Abort(const void* block) {
  const win::Guard guard(m_lock);
  for (std::deque<Request>* list : {&m_waiting, &m_held}) {
    const auto found = std::ranges::find(*list, block, &Request::block);
    if (found == list->end()) continue;
    if (found->fault && !found->fault->abortable) return false;
    // The due time belonged to this request, and the next one needs its own.
    if (list == &m_waiting && found == list->begin()) m_dueTime.reset();
    const Request aborted = *found;
    list->erase(found);
    if (m_held.empty()) m_holding.Clear();
    m_wake.Set();
    aborted.Complete(AspiStatus::Aborted);
    return true;
  }
  return false;
}

void RequestQueue::ResumeHeld() {
  const win::Guard guard(m_lock);
  m_holding.Clear();
  // Start is called rather than Submit, which would hold the request again for the same fault.
  for (Request& request : std::exchange(m_held, {})) Start(std::move(request));
}

void RequestQueue::Serve() {
  for (;;) {
    DWORD idleMs;
    {
      const win::Guard guard(m_lock);
      if (m_stopping) return;
      idleMs = ServeDueRequests();
    }
    // The wait is outside the lock, so that others can submit, abort or stop meanwhile.
    m_wake.Wait(idleMs);
  }
}

// Answers the time until the next one is due.
DWORD RequestQueue::ServeDueRequests() {
  while (!m_waiting.empty()) {
    const DWORD now = GetTickCount();
    if (!m_dueTime) m_dueTime = now + DurationMs(*m_waiting.front().record);
    // The signed difference survives the wrap of the tick count: due at 5 with the clock at
    // 0xFFFFFFFB is 10 ms early.
    if (const int32_t earlyMs = *m_dueTime - now; earlyMs > 0) return earlyMs;
    const Request request = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_dueTime.reset();
    Finish(request);
  }
  return INFINITE;
}

DWORD RequestQueue::DurationMs(const Command& command) {
  constexpr uint64_t kMsPerSecond = 1000;
  if (command.op == Op::Scan) return m_timing.scanMs;
  if (command.op != Op::Read || m_timing.bytesPerSecond == 0) return 0;
  // The remainder is carried over, so that many short reads keep the set speed. At 3000 bytes a
  // second, three reads of 1000 bytes take 333, 333 and 334 ms, together one second.
  const uint64_t scaled = m_bytesNotTimed + command.length * kMsPerSecond;
  m_bytesNotTimed = scaled % m_timing.bytesPerSecond;
  return scaled / m_timing.bytesPerSecond;
}

}  // namespace sim
