// The page loop of one batch. It moves no pixels: it waits until the application has ended the transfer of a page,
// then looks at the feeder and the disk and starts the next.
//
// The two threads hand pages to each other through the page handshake. Whatever ends the loop refuses the page with
// its reason and lets go of the driver, so that nobody waits for a page that will not come.
#pragma once

#include "scan/page_checks.h"
#include "scan/page_reader.h"
#include "tarrock/page_handshake.h"

class ScanPagesThread {
 public:
  ScanPagesThread(const ScanContext& context, PageReader& reader, bool usesFeeder);

  // Gives the driver's result.
  int StartPage();
  // Once for each page that was started.
  int StopDevice();

  bool Start();
  bool IsRunning() const { return m_thread.IsRunning(); }
  bool IsCurrent() const { return m_thread.IsCurrent(); }
  void Stop(const std::function<bool()>& pump);

 private:
  void RunScanPages();
  int ScanPages();
  int StartNextPage();
  int WaitForEndOfTransfer();
  int RefusePage(int error);
  bool IsStopRequested() const { return m_stopScan || m_handshake.IsWaitCalledOff(); }
  bool IsCanceled() const { return IsStopRequested() || m_context.cancelPage; }
  bool CanFeed() const;

  const ScanContext& m_context;
  PageReader& m_reader;
  const bool m_usesFeeder;
  const PageHandshake m_handshake;
  uint32_t m_pagesRemaining;  // kAllPages is never reached
  std::atomic<bool> m_stopScan = false;
  std::atomic<bool> m_deviceRunning = false;
  win::Thread m_thread;
};
