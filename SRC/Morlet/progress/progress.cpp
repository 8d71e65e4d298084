#include "progress/progress.h"

#include <commctrl.h>

#include "errors/driver_error.h"
#include "resource.h"
#include "win/module.h"

namespace {

constexpr DWORD kAppearMs = 10'000;

}  // namespace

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
  m_closing = true;  // for a dialog that is still on its way
  if (const HWND dialog = m_dialog) SendMessageA(dialog, UWM_CLOSEPROGRESS, 0, 0);
  m_thread.Join();
  if (!m_thread.IsRunning()) m_self.Reset();
  m_state.scanCancelled = false;
  m_state.transferCancelled = false;
  m_state.cancelWaiting = false;
}

void Progress::Close() {
  CloseDialog();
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
  m_state.transferPercent = 0;
  const int resource = m_kind == Dialog::Transfer ? IDD_TRANSFER : IDD_SCAN_AND_TRANSFER;
  DialogBoxParamA(win::ThisModule(), MAKEINTRESOURCEA(resource), nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  m_settled.Set();
}

INT_PTR CALLBACK Progress::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  auto* self = reinterpret_cast<Progress*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return self && self->OnMessage(dialog, message, wParam);
} catch (...) {
  return FALSE;
}

bool Progress::OnMessage(HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return true;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wParam));
      return true;
    case WM_TIMER:
      if (m_cancelWait.IsOverdue(dialog, m_state) && !m_closing) m_client.Notify(SCANEVENT_CANCELLED);
      return true;
    case UWM_CLOSEPROGRESS:
    case WM_DESTROY:
      End(dialog);
      return true;
    default:
      return false;
  }
}

void Progress::OnInitDialog(HWND dialog) {
  SetWindowTextA(dialog, win::LoadText(m_kind == Dialog::Transfer ? IDS_TRANSFER : IDS_SCAN_AND_TRANSFER).c_str());
  SetDlgItemTextA(dialog, IDCANCEL, win::LoadText(IDS_CANCEL).c_str());
  SetDlgItemTextA(dialog, IDC_SCAN_LABEL, win::LoadText(IDS_SCANNING_PAGE).c_str());
  SetDlgItemTextA(dialog, IDC_TRANSFER_LABEL, win::LoadText(IDS_TRANSFERRING_PAGE).c_str());
  CenterWindowOnScreen(dialog);

  // Topmost for a moment is what gets it in front of another thread's windows.
  for (const HWND place : {HWND_TOPMOST, HWND_NOTOPMOST}) {
    SetWindowPos(dialog, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  SetForegroundWindow(dialog);

  m_window = dialog;
  m_dialog = dialog;
  if (m_closing) End(dialog);
  m_settled.Set();
}

void Progress::OnCommand(HWND dialog, WPARAM command) {
  if (ShowProgressNumber(dialog, command, m_state)) return;
  if (command == kHideProgress) {
    ShowWindow(dialog, SW_HIDE);
  } else if (command == kShowProgress) {
    ShowWindow(dialog, SW_SHOW);
    if (m_kind == Dialog::Transfer) SetForegroundWindow(dialog);
  } else if (command == IDCANCEL && m_kind == Dialog::Transfer) {
    m_cancelWait.OnCancel(dialog, m_state);
  } else if (command == IDCANCEL) {
    m_state.scanCancelled = true;
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  }
}

void Progress::End(HWND dialog) {
  if (!m_dialog.exchange(nullptr)) return;
  if (m_window == dialog) m_window = nullptr;
  EndDialog(dialog, IDCANCEL);
  PostMessageA(dialog, WM_NULL, 0, 0);  // a sent message alone does not wake the dialog's loop
  if (const HWND owner = m_client.ownerWindow; owner && m_kind == Dialog::Transfer) SetForegroundWindow(owner);
}
