#include "win/sync.h"

#include <process.h>

#include <algorithm>

namespace win {

bool WaitAnsweringSends(HANDLE object, DWORD waitMs) {
  const Stopwatch watch;
  for (;;) {
    const DWORD left = waitMs == INFINITE ? INFINITE : waitMs - std::min(waitMs, watch.ElapsedMs());
    const DWORD woken = MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
    if (woken != WAIT_OBJECT_0 + 1) return woken == WAIT_OBJECT_0;
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (left == 0) return IsSignalled(object);
  }
}

bool Thread::Start(std::function<void()> body) {
  Join();
  m_body = std::move(body);
  m_bodyEnded.Clear();
  // Suspended, so that the body finds the handle and the id in place.
  m_handle.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, CREATE_SUSPENDED, &m_id)));
  if (m_handle) ResumeThread(m_handle.Get());
  return static_cast<bool>(m_handle);
}

void Thread::Join() {
  if (IsCurrent() && IsRunning()) return;
  // While a library is being unloaded no thread can exit, but by then this one has long left our code.
  constexpr DWORD kExitMs = 3000;
  WaitForEnd(INFINITE);
  if (IsRunning()) WaitAnsweringSends(m_handle.Get(), kExitMs);
  m_handle.Reset();
}

bool Thread::WaitForEnd(DWORD waitMs) const { return !IsRunning() || WaitAnsweringSends(m_bodyEnded.Get(), waitMs); }

unsigned __stdcall Thread::Run(void* self) {
  const OnExit ended([self] { static_cast<Thread*>(self)->m_bodyEnded.Set(); });
  try {
    static_cast<Thread*>(self)->m_body();
    return 0;
  } catch (...) {
    return 1;
  }
}

}  // namespace win
