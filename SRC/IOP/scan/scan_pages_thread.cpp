// The loop, and how each failure ends it.
#include "scan/scan_pages_thread.h"

#include "host/message_pump.h"

namespace {

constexpr DWORD kHandshakePollMs = 10;

// A failure that the driver has shown and does not call fatal is the user's or the paper's doing.
int AsLoopResult(int failure) {
  if (!IsReportedByDriver(failure)) return IOP_E_DEVICEWINDOW;
  return failure & DRVRES_FATAL ? failure : IOP_W_CANCELED;
}

}  // namespace

ScanPagesThread::ScanPagesThread(const ScanContext& context, PageReader& reader, bool usesFeeder)
    : m_context(context),
      m_reader(reader),
      m_usesFeeder(usesFeeder),
      m_handshake(context.manager),
      m_pagesRemaining(context.caps.Get(CAP_XFERCOUNT)) {}

// The device counts as running only after a successful start, so StopDevice does not stop one that
// never ran. BeginPage follows the start because it reads the size of the started page.
int ScanPagesThread::StartPage() {
  m_handshake.StartLines();
  const int result = m_context.scanner.StartScan();
  if (result < 0) return result;
  m_deviceRunning = true;
  m_reader.BeginPage();
  return 0;
}

// Either thread may ask; the exchange lets just one of them through to StopScan.
int ScanPagesThread::StopDevice() { return m_deviceRunning.exchange(false) ? m_context.scanner.StopScan() : 0; }

// A loop that is already running counts as success, and no second thread is started.
bool ScanPagesThread::Start() {
  return IsRunning() || m_thread.Start([this] { RunScanPages(); });
}

void ScanPagesThread::Stop(const std::function<bool()>& pump) {
  // Set before joining, as a loop waiting for the application would otherwise not end.
  m_stopScan = true;
  JoinPumping(m_thread, pump);
}

void ScanPagesThread::RunScanPages() {
  const int result = ReportingLowMemory(m_context.host, [&] { return ScanPages(); });
  if (result == 0) return;
  // A failure already on record is kept. The page is refused before clients are notified, so one
  // that asks for it from the notification gets the reason.
  if (m_reader.CurrentPage().failure == 0) RefusePage(result);
  m_context.Notify(result == IOP_W_CANCELED ? IOPN_SCANCANCELED : IOPN_SCANERROR);
  m_handshake.LetGoOfDriver();
}

// The first page is running already.
int ScanPagesThread::ScanPages() {
  for (;;) {
    // A count of 1 drops to 0 and allows no further page; a count of 3 leaves 2. The test keeps 0
    // from wrapping round.
    if (m_pagesRemaining != 0) --m_pagesRemaining;
    bool more = false;
    // Without the feeder there is nothing to wait for: the page is announced as the last and the
    // loop ends.
    if (m_usesFeeder) {
      if (const int interruption = WaitForEndOfTransfer()) return interruption;
      more = CanFeed() && m_pagesRemaining != 0;
    }
    m_context.Notify(IOPN_PAGEDONE, more);
    m_handshake.FinishPage();
    if (!more) return 0;
    if (const int failure = StartNextPage()) return failure;
  }
}

int ScanPagesThread::StartNextPage() {
  // Cancellation is tested again after each slow step, since the user may cancel during any of
  // them.
  if (IsCanceled() || !CanFeed()) return IOP_W_CANCELED;
  if (const int failure = CheckDiskFreeSpace(m_context)) return RefusePage(m_context.ErrorMessage(failure));
  if (IsCanceled()) return IOP_W_CANCELED;
  if (const int failure = StartPage()) return RefusePage(failure);
  if (IsCanceled()) {
    // The page was started but nobody will read it, so the device is stopped here.
    StopDevice();
    return IOP_W_CANCELED;
  }
  m_handshake.LetGoOfDriver();
  return 0;
}

int ScanPagesThread::WaitForEndOfTransfer() {
  for (;; Sleep(kHandshakePollMs)) {
    const bool ended = m_handshake.TakeEndOfTransfer();
    // A band failure goes before a cancellation, so the real cause is reported. A stop ends the
    // wait at once, while a cancelled page is waited for until its transfer has ended.
    if (const int failure = m_handshake.BandFailure()) return failure;
    if (IsStopRequested() || (ended && IsCanceled())) return IOP_W_CANCELED;
    if (ended) return 0;
  }
}

// The page and the handshake keep the error itself; only the loop's own result is simplified.
int ScanPagesThread::RefusePage(int error) {
  m_reader.FailPage(error);
  m_handshake.RefusePage(error);
  return AsLoopResult(error);
}

bool ScanPagesThread::CanFeed() const {
  const FeederState feeder = GetADFPaperState(m_context.scanner, [this] { return IsCanceled(); });
  // An unread feeder is worth a try, unless the silence came from a wait that was cancelled.
  return feeder.CanFeed() || (feeder.IsUnread() && !IsCanceled());
}
