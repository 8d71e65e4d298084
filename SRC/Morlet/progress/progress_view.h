// What every kind of progress window does: shows the numbers of the batch on command, and answers Cancel.
#pragma once

#include <atomic>
#include <functional>

#include "client.h"
#include "win/sync.h"

// Beside these, a command is the id of the control to bring up to date.
constexpr WPARAM kHideProgress = 0;
constexpr WPARAM kShowProgress = 1;

// Shared by the scanning threads and the window's.
struct ProgressState {
  std::atomic<uint32_t> scanningPage = 0;
  std::atomic<uint32_t> scanPercent = 0;
  std::atomic<uint32_t> transferringPage = 0;
  std::atomic<uint32_t> transferPercent = 0;

  std::atomic<bool> scanCancelled = false;      // spooling stops after the current page
  std::atomic<bool> transferCancelled = false;  // the feeder gives no further page
  std::atomic<bool> cancelWaiting = false;      // the next read fails; it acknowledges by clearing this
};

// False when the command is none of the numbers'.
bool ShowProgressNumber(HWND window, WPARAM command, const ProgressState& state);

// Cancel before any line of a page has been transferred: the window waits for the next read to take notice.
// It waits on a timer, because that read may well be sending it a command at this very moment.
class CancelWait {
 public:
  void OnCancel(HWND window, ProgressState& state);

  // For WM_TIMER. True, time and again, once no read has come for so long that the client must be told.
  bool IsOverdue(HWND window, const ProgressState& state);

 private:
  win::Stopwatch m_watch;
  DWORD m_nextNoticeMs = 0;
};

void CenterWindowOnScreen(HWND window);
