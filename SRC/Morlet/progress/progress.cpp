/*
 * Runs the progress dialog of a batch on its own thread and passes numbers to it. Open starts the
 * thread and waits for the dialog to settle. The Show methods store a number in the shared state
 * before they send the control's id, because the window reads the number from there. Cancel comes
 * back as flags in the same state, which CloseDialog clears after joining the thread.
 */
#include "progress/progress.h"

#include <commctrl.h>

#include "errors/driver_error.h"
#include "resource.h"
#include "win/module.h"

namespace {

constexpr DWORD kAppearMs = 10'000;

}  // namespace

// Resets m_closing and m_settled before the thread starts, since the new dialog reads the one and
// sets the other. If the wait runs out first, the result is DRVERR_NODIALOG although the dialog
// may still come up.
int Progress::Open(Dialog dialog) {
  if (m_dialog) return 0;
  m_thread.Join();
  m_self = win::Library::Retain(win::ThisModule());
  m_kind = dialog;
  m_closing = false;
  m_settled.Clear();
  if (m_thread.Start([this] { ProgressDialogThread(); })) win::WaitAnsweringSends(m_settled.Get(), kAppearMs);
  return m_dialog ? 0 : DRVERR_NODIALOG;
}

void Progress::CloseDialog() {
  // Set before m_dialog is read, while OnInitDialog stores m_dialog before it reads m_closing:
  // whichever side is later sees the other, and the dialog ends.
  m_closing = true;  // for a dialog that is still on its way
  if (const HWND dialog = m_dialog) SendMessageA(dialog, UWM_CLOSEPROGRESS, 0, 0);
  m_thread.Join();
  // Kept while the thread still runs, because its code lies in this module.
  if (!m_thread.IsRunning()) m_self.Reset();
  m_state.scanCancelled = false;
  m_state.transferCancelled = false;
  m_state.cancelWaiting = false;
}

void Progress::Close() {
  CloseDialog();
  // End clears m_window only where it holds the dialog itself, so a window set through SetWindow
  // is still here.
  if (const HWND window = m_window.exchange(nullptr)) SendMessageA(window, UWM_CLOSEPROGRESS, 0, 0);
}

void Progress::ShowTransferringPage(uint32_t page) {
  m_state.transferringPage = page;
  Send(IDC_TRANSFER_PAGE);
  ShowTransferPercent(0);
}

void Progress::ShowTransferPercent(uint32_t percent) {
  m_state.transferPercent = percent;
  Send(IDC_TRANSFER_BAR);
  Send(IDC_TRANSFER_PERCENT);
}

void Progress::ShowScanningPage(uint32_t page) {
  m_state.scanningPage = page;
  Send(IDC_SCAN_PAGE);
  ShowScanPercent(0);
}

void Progress::ShowScanPercent(uint32_t percent) {
  m_state.scanPercent = percent;
  Send(IDC_SCAN_BAR);
  Send(IDC_SCAN_PERCENT);
}

void Progress::Send(WPARAM command) const {
  if (const HWND window = m_window) SendMessageA(window, WM_COMMAND, command, 0);
}

void Progress::ProgressDialogThread() {
  InitCommonControls();
  // CancelWait takes zero to mean that nothing has been transferred; a 100 left from the last
  // batch would keep Cancel from waiting.
  m_state.transferPercent = 0;
  DialogWindow dialog(*this, m_kind == Dialog::Transfer ? IDD_TRANSFER : IDD_SCAN_AND_TRANSFER);
  dialog.RunModal(nullptr);
  // When the dialog cannot be created, OnInitDialog never sets this, and Open would wait out its
  // 10 seconds.
  m_settled.Set();
}

bool Progress::DialogWindow::OnInitDialog() {
  Progress& progress = m_progress;
  SetText(win::LoadText(progress.m_kind == Progress::Dialog::Transfer ? IDS_TRANSFER : IDS_SCAN_AND_TRANSFER));
  Item(IDCANCEL).SetText(win::LoadText(IDS_CANCEL));
  Item(IDC_SCAN_LABEL).SetText(win::LoadText(IDS_SCANNING_PAGE));
  Item(IDC_TRANSFER_LABEL).SetText(win::LoadText(IDS_TRANSFERRING_PAGE));
  CenterWindowOnScreen(m_handle);

  // Topmost for a moment is what gets it in front of another thread's windows.
  for (const HWND place : {HWND_TOPMOST, HWND_NOTOPMOST}) {
    SetWindowPos(m_handle, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  SetForegroundWindow(m_handle);

  progress.m_window = m_handle;
  progress.m_dialog = m_handle;
  // Has to follow the store to m_dialog, since End does nothing while that is null.
  if (progress.m_closing) End();
  progress.m_settled.Set();
  return true;
}

LRESULT Progress::DialogWindow::OnMessage(const ui::Message& message) {
  Progress& progress = m_progress;
  switch (message.id) {
    case WM_TIMER:
      if (progress.m_cancelWait.IsOverdue(m_handle, progress.m_state) && !progress.m_closing) {
        progress.m_client.Notify(SCANEVENT_CANCELLED);
      }
      return 0;
    case UWM_CLOSEPROGRESS:
      End();
      return 0;
    case WM_DESTROY:
      End();
      break;
  }
  return Dialog::OnMessage(message);
}

// Every command is the driver's: none closes the dialog by itself, Cancel included.
bool Progress::DialogWindow::OnCommand(int id, int) {
  Progress& progress = m_progress;
  const auto command = static_cast<WPARAM>(id);
  if (ShowProgressNumber(m_handle, command, progress.m_state)) return true;
  if (command == kHideProgress) {
    Show(false);
  } else if (command == kShowProgress) {
    ShowWindow(m_handle, SW_SHOW);
    if (progress.m_kind == Progress::Dialog::Transfer) SetForegroundWindow(m_handle);
  } else if (command == IDCANCEL && progress.m_kind == Progress::Dialog::Transfer) {
    progress.m_cancelWait.OnCancel(m_handle, progress.m_state);
  } else if (command == IDCANCEL) {
    progress.m_state.scanCancelled = true;
    Item(IDCANCEL).Enable(false);
  }
  return true;
}

void Progress::DialogWindow::End() {
  Progress& progress = m_progress;
  // Both UWM_CLOSEPROGRESS and WM_DESTROY lead here; the exchange lets only the first through.
  if (!progress.m_dialog.exchange(nullptr)) return;
  if (progress.m_window == m_handle) progress.m_window = nullptr;
  Close(IDCANCEL);
  PostMessageA(m_handle, WM_NULL, 0, 0);  // a sent message alone does not wake the dialog's loop
  if (const HWND owner = progress.m_client.ownerWindow; owner && progress.m_kind == Progress::Dialog::Transfer) {
    SetForegroundWindow(owner);
  }
}
