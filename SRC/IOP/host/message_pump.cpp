// Pumping on behalf of the host's own message loop.
#include "host/message_pump.h"

bool PumpOneMessage(HWND window, HWND dialog) {
  MSG message;
  if (!PeekMessageA(&message, window, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    // Only the host's loop can act on it.
    PostQuitMessage(message.wParam);
    return false;
  }
  if (!dialog || !IsDialogMessageA(dialog, &message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

void JoinPumping(win::Thread& thread, const std::function<bool()>& pump) {
  constexpr DWORD kStepMs = 100;
  if (thread.IsCurrent()) return thread.Join();
  while (thread.IsRunning() && !win::WaitAnsweringSends(thread.Get(), kStepMs)) {
    while (thread.IsRunning() && pump()) continue;
  }
  thread.Join();
}
