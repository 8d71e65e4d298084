// The requests that ASPI owns: those that wait their turn at the device, and those that a fault holds back.
//
// A request's memory is touched only under the lock and only while it is in one of the two lists, so that after an
// abort nothing is written to it any more.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "aspi/aspi.h"
#include "simulator/scanner_control.h"
#include "win/sync.h"

namespace sim {

struct Request {
  SRB_ExecSCSICmd* block;
  std::shared_ptr<Command> record;
  std::optional<Fault> fault;

  // Hands the request back to its sender, who may free it at once.
  void Complete(AspiStatus status) const;
};

class RequestQueue {
 public:
  using Execute = std::function<AspiStatus(const Request&)>;

  // `execute` runs under the lock.
  RequestQueue(win::Lock& lock, Execute execute) : m_lock(lock), m_execute(std::move(execute)) {}
  ~RequestQueue() { StopThread(); }

  // These two wait for the thread, so the caller must not hold the lock.
  void SetTiming(Timing timing);
  void Reset();  // forgets the requests untouched: their senders may be gone

  // The request's status when this call ended it, else pending.
  AspiStatus Submit(Request request);
  bool Abort(const void* block);
  void ResumeHeld();
  bool WaitUntilHeld(uint32_t timeoutMs) const { return m_holding.Wait(timeoutMs); }

 private:
  AspiStatus Start(Request request);
  AspiStatus Finish(const Request& request);
  void Serve();
  DWORD ServeDueRequests();
  DWORD DurationMs(const Command& command);
  void StopThread();

  win::Lock& m_lock;
  Execute m_execute;
  Timing m_timing;
  std::deque<Request> m_waiting;
  std::deque<Request> m_held;
  std::optional<DWORD> m_dueTime;  // of the first waiting request, once the device has begun it
  uint64_t m_bytesNotTimed = 0;    // times 1000: what was too little to make a whole millisecond
  bool m_stopping = false;
  win::Event m_wake;
  win::Event m_holding{win::Event::Kind::ManualReset};
  win::Thread m_thread;
};

}  // namespace sim
