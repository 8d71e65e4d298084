// Waiting for something to happen, with this thread's windows kept alive.
#pragma once

#include "win/sync.h"

inline void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// False when the condition has not come true within a time that only a hang takes.
template <typename Condition, typename Pump = void()>
[[nodiscard]] bool Eventually(Condition condition, const Pump& pump = DispatchWaitingMessages) {
  constexpr DWORD kHangMs = 60'000;
  constexpr DWORD kPollMs = 5;
  for (const win::Stopwatch watch; watch.ElapsedMs() < kHangMs; Sleep(kPollMs)) {
    pump();
    if (condition()) return true;
  }
  return false;
}
