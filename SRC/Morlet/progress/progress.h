// The progress dialog of a batch. It runs on a thread of its own, so that it stays alive while the client's thread
// waits for the scanner. Without a dialog, everything here does no harm.
#pragma once

#include "progress/progress_view.h"
#include "ui/dialog.h"

class Progress {
 public:
  enum class Dialog { Transfer, ScanAndTransfer };

  explicit Progress(const Client& client) : m_client(client) {}

  // Does nothing while a dialog is up.
  int Open(Dialog dialog);
  // Ends the dialog and its thread, and forgets a Cancel.
  void CloseDialog();
  // The same, and a window that the client put in its place is told to close too.
  void Close();

  HWND Window() const { return m_window; }
  void SetWindow(HWND window) { m_window = window; }
  ProgressState& State() { return m_state; }

  void ShowTransferringPage(uint32_t page);
  void ShowTransferPercent(uint32_t percent);
  void ShowScanningPage(uint32_t page);
  void ShowScanPercent(uint32_t percent);
  void SetVisible(bool visible) { Send(visible ? kShowProgress : kHideProgress); }

 private:
  // The dialog itself, on the dialog's thread.
  class DialogWindow : public ui::Dialog {
   public:
    DialogWindow(Progress& progress, int templateId) : Dialog(templateId), m_progress(progress) {}

    void End();

   protected:
    bool OnInitDialog() override;
    LRESULT OnMessage(const ui::Message& message) override;
    bool OnCommand(int id, int code) override;

   private:
    Progress& m_progress;
  };

  void ProgressDialogThread();
  void Send(WPARAM command) const;

  const Client& m_client;
  ProgressState m_state;
  CancelWait m_cancelWait;
  Dialog m_kind = Dialog::Transfer;
  std::atomic<HWND> m_window = nullptr;  // where the commands go
  std::atomic<HWND> m_dialog = nullptr;
  std::atomic<bool> m_closing = false;
  win::Event m_settled;  // the dialog is up, or will never be
  win::Library m_self;   // a window cannot be closed while a library unloads, so the driver stays until it is
  win::Thread m_thread;
};
