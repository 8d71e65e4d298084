// Keeps the application's thread answering while it waits. A scan thread may need it: the message boxes of a scan
// are owned by this thread's windows.
#pragma once

#include "win/sync.h"

// Handles one message for `window` and its children, or for any window when that is null; false when none waits.
bool PumpOneMessage(HWND window, HWND dialog = nullptr);

// Waits for the end of the thread, calling `pump` for as long as it finds a message. What is dispatched may
// itself join the thread.
void JoinPumping(win::Thread& thread, const std::function<bool()>& pump);
