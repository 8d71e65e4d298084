/*
 * Brings the controls of a progress window up to date from ProgressState, and keeps watch after a
 * Cancel. One table gives each command its number and format. OnCancel starts a timer, and the
 * window passes its ticks to IsOverdue, which stops the timer once the wait is over.
 */
#include "progress/progress_view.h"

#include <commctrl.h>

#include "errors/driver_error.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kCancelTimer = 1;
constexpr UINT kCancelPollMs = 10;
constexpr DWORD kCancelPatienceMs = 15'000;
constexpr DWORD kCancelNoticeMs = 500;

struct Display {
  WPARAM control;
  std::atomic<uint32_t> ProgressState::*number;
  const char* format;  // null for a bar
};

constexpr Display kDisplays[] = {
    {IDC_SCAN_BAR, &ProgressState::scanPercent, nullptr},
    {IDC_TRANSFER_BAR, &ProgressState::transferPercent, nullptr},
    {IDC_SCAN_PERCENT, &ProgressState::scanPercent, "%d %%"},
    {IDC_TRANSFER_PERCENT, &ProgressState::transferPercent, "%d %%"},
    {IDC_SCAN_PAGE, &ProgressState::scanningPage, "%d"},
    {IDC_TRANSFER_PAGE, &ProgressState::transferringPage, "%d"},
};

}  // namespace

bool ShowProgressNumber(HWND window, WPARAM command, const ProgressState& state) {
  for (const Display& display : kDisplays) {
    if (display.control != command) continue;
    const uint32_t number = state.*display.number;
    if (display.format) {
      // The longest text, "-2147483648 %", takes 14 bytes with its null.
      char text[16];
      wsprintfA(text, display.format, number);
      SetDlgItemTextA(window, command, text);
    } else {
      SendDlgItemMessageA(window, command, PBM_SETPOS, number, 0);
    }
    return true;
  }
  return false;
}

void CancelWait::OnCancel(HWND window, ProgressState& state) {
  state.transferCancelled = true;
  if (state.transferPercent == 0) {
    state.cancelWaiting = true;
    m_watch = {};
    m_nextNoticeMs = kCancelPatienceMs;
    SetTimer(window, kCancelTimer, kCancelPollMs, nullptr);
  }
  // A second Cancel would restart the watch and put off the notice.
  EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
}

// The first notice is due at 15,000 ms; if it is given at 15,004, the next is due at 15,504. A
// driver error ends the wait only before the first notice, while m_nextNoticeMs still equals
// kCancelPatienceMs; after that, only a cleared cancelWaiting does.
bool CancelWait::IsOverdue(HWND window, const ProgressState& state) {
  const bool failedAnyway = m_nextNoticeMs == kCancelPatienceMs && GetDriverError() != 0;
  if (!state.cancelWaiting || failedAnyway) {
    KillTimer(window, kCancelTimer);
    return false;
  }
  if (m_watch.ElapsedMs() < m_nextNoticeMs) return false;
  m_nextNoticeMs = m_watch.ElapsedMs() + kCancelNoticeMs;
  return true;
}

// On a primary screen 1920 wide, a window 400 wide gets its left edge at 960 - 200 = 760.
void CenterWindowOnScreen(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  MoveWindow(window, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2,
             width, height, TRUE);
}
