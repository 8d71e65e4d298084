// Locks, events and threads.
#pragma once

#include <functional>

#include "win/handles.h"

namespace win {

// A recursive lock within the process.
class Lock {
 public:
  Lock() { InitializeCriticalSection(&m_section); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() { DeleteCriticalSection(&m_section); }

  void Enter() { EnterCriticalSection(&m_section); }
  bool TryEnter() { return TryEnterCriticalSection(&m_section); }
  void Leave() { LeaveCriticalSection(&m_section); }

 private:
  CRITICAL_SECTION m_section;
};

class [[nodiscard]] Guard {
 public:
  explicit Guard(Lock& lock) : m_lock(lock) { m_lock.Enter(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  ~Guard() { m_lock.Leave(); }

 private:
  Lock& m_lock;
};

inline bool IsSignalled(HANDLE object, DWORD waitMs = 0) {
  return WaitForSingleObject(object, waitMs) == WAIT_OBJECT_0;
}

// Waits for an object while answering messages that other threads send to this one, but no posted message.
bool WaitAnsweringSends(HANDLE object, DWORD waitMs = INFINITE);

class Event : public Handle {
 public:
  enum class Kind { AutoReset, ManualReset };
  explicit Event(Kind kind = Kind::AutoReset)
      : Handle(CreateEventA(nullptr, kind == Kind::ManualReset, FALSE, nullptr)) {}

  void Set() const { SetEvent(Get()); }
  void Clear() const { ResetEvent(Get()); }
  bool Wait(DWORD waitMs = INFINITE) const { return IsSignalled(Get(), waitMs); }
};

// A thread that is never killed and never left behind: its owner asks the body to end, then joins it.
class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread() { Join(); }

  // Joins an earlier run first. An exception ends the thread, not the process.
  bool Start(std::function<void()> body);

  // Answers sent messages while it waits. Does nothing when the thread itself calls it.
  void Join();

  // The same kind of wait, for the body alone. True when it has returned, or was never started.
  bool WaitForEnd(DWORD waitMs) const;

  bool IsRunning() const { return m_handle && !IsSignalled(m_handle.Get()); }
  bool IsCurrent() const { return m_handle && m_id == GetCurrentThreadId(); }
  HANDLE Get() const { return m_handle.Get(); }
  DWORD Id() const { return m_id; }

 private:
  static unsigned __stdcall Run(void* self);

  std::function<void()> m_body;
  Event m_bodyEnded{Event::Kind::ManualReset};
  Handle m_handle;
  unsigned m_id = 0;
};

// Safe across the wrap of the tick count.
class Stopwatch {
 public:
  DWORD ElapsedMs() const { return GetTickCount() - m_start; }

 private:
  DWORD m_start = GetTickCount();
};

}  // namespace win
