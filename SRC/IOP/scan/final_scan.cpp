// Starting and ending a batch, and the operations that read its pages.
#include "scan/final_scan.h"

#include "host/message_pump.h"
#include "scan/progress_choice.h"

namespace {

constexpr int kNoPage = IOP_E_IMAGENOTREADY;
constexpr uint32_t kAllPercent = 100;

}  // namespace

// A batch still held is stopped first and the handshake reset, so the new page begins with nothing
// left over. Up to the end of StartFirstPage a failure leaves only the scan mode and the busy
// state to put back. After Occupy there are disabled windows and a running device as well, so a
// failure there goes through Stop.
int FinalScanner::Start(HWND owner, const IopFrame& area, PageLie lie) {
  Stop();
  ClearHandshake();
  if (const int failure = ReportingLowMemory(m_context.host, [&] { return StartFirstPage(area, lie); })) {
    RestoreScanMode(m_context);
    m_context.ui.SetBusy(false);
    return failure;
  }
  Occupy(owner);
  if (const int failure = m_batch->reader.StartJobs()) {
    Stop();
    return failure;
  }
  // Clients get the address of a member, not of a local, so it stays valid after this call
  // returns, until a later start overwrites it.
  m_context.Notify(IOPN_SCANSTARTED, reinterpret_cast<unsigned long>(&m_start));
  return 0;
}

void FinalScanner::ClearHandshake() const {
  m_handshake.Reset();
  m_context.cancelPage = false;
}

// Without a count of pages the driver looks at the feeder without asking the user for paper.
void FinalScanner::RefreshFeederState() const {
  CapabilityStore& caps = m_context.caps;
  const std::optional<uint32_t> pages = caps.Find(XCAP_PAGECOUNT);
  // With no count to put back afterwards, the question is not asked at all.
  if (!pages) return;
  caps.Set(XCAP_PAGECOUNT, 0u);
  caps.Get(CAP_FEEDERLOADED);
  caps.Set(XCAP_PAGECOUNT, *pages);
}

// The driver's dialog is dealt with before the parameters are written, and the batch is built once
// parameters and frame are set. The batch stays local until its page runs, so any failure on the
// way destroys it and leaves m_batch empty.
int FinalScanner::StartFirstPage(const IopFrame& area, PageLie lie) {
  RefreshFeederState();
  QuietDriverDialogIfAsked(m_context);
  const bool deviceAppliesTone = SetDeviceParameters(m_context, ScanKind::Final, lie);
  SetDeviceFrame(m_context, area);
  m_context.caps.Set(XCAP_ROTATION, QuarterTurnsRight(lie));

  FeederState feeder;
  if (const int failure = CheckReadiness(feeder)) return failure;
  auto batch =
      std::make_shared<RunningBatch>(m_context, ScanGeometry(m_context, lie), deviceAppliesTone, feeder.selected);
  const int result = batch->loop.StartPage();
  // Comes before the test of the result, so a start that failed lets go of the driver too.
  m_handshake.LetGoOfDriver();
  if (result != 0) return m_context.ErrorMessage(result);

  m_batch = std::move(batch);
  // A page that came from the feeder is paper that was there, whatever the feeder said before.
  m_start = {feeder.selected, feeder.selected, feeder.selected};
  return 0;
}

// Gives 0 when the page may start. The feeder's state goes back to the caller, which needs
// `selected` to decide whether the page loop feeds.
int FinalScanner::CheckReadiness(FeederState& feeder) const {
  if (AskDriver(m_context.scanner, DRVCTL_CHECKDEVICEMEMORY, TRUE) == FALSE) {
    return m_context.ErrorMessage(IOP_W_DEVICEMEMORY);
  }

  // Nothing calls off this wait, so a feeder that keeps failing to answer can hold up the start
  // for about five seconds.
  feeder = GetADFPaperState(m_context.scanner, [] { return false; });
  // A selected feeder that answers "no paper" ends the start here. One that gave no answer passes,
  // and so does the flatbed, where `selected` is false.
  if (feeder.selected && !feeder.loaded && !feeder.IsUnread()) return IOP_W_NOFEEDER;
  return m_context.ErrorMessage(CheckDiskFreeSpace(m_context));
}

// Release undoes this. The callback may refer to the batch because the progress window is a member
// of it.
void FinalScanner::Occupy(HWND owner) {
  RunningBatch& batch = *m_batch;
  const HWND application = m_context.ui.ApplicationWindow();
  if (ShowsOwnProgressWindow(m_context)) {
    batch.progress.emplace(owner ? owner : application, [this, &batch] {
      // Kept apart from cancelPage, which StartPageLoop sets anew. A press before the loop starts
      // would otherwise be lost.
      batch.cancelPressed = true;
      m_context.cancelPage = true;
      m_context.Notify(IOPN_USERCANCEL, 1);
    });
  }
  m_context.ui.SetBusy(true);
  batch.owner = owner;
  // The application window may be a child, so its root is disabled, which blocks input to the
  // whole top-level window.
  batch.application = application ? GetAncestor(application, GA_ROOT) : nullptr;
  for (const HWND window : {batch.owner, batch.application}) {
    if (window) EnableWindow(window, FALSE);
  }
}

// Works from the batch it is given, since Stop has emptied m_batch by then.
void FinalScanner::Release(const RunningBatch& batch) const {
  m_context.Notify(IOPN_USERCANCEL, 0);
  m_context.ui.SetBusy(false);
  for (const HWND window : {batch.owner, batch.application}) {
    if (window) EnableWindow(window, TRUE);
  }
  if (batch.owner) SetFocus(batch.owner);
}

int FinalScanner::StartPageLoop() {
  if (!m_batch) return IOP_E_CREATETHREAD;
  m_handshake.AllowWaiting();
  // Drops a cancellation left from elsewhere but keeps a press on this batch's own Cancel button.
  m_context.cancelPage = m_batch->cancelPressed;
  return m_batch->loop.Start() ? 0 : m_context.ErrorMessage(IOP_E_CREATETHREAD);
}

// Without a batch this does nothing and gives 0. Pumped messages may call Stop again while the
// loop is being joined. That inner call then clears up and empties m_batch, and the outer one sees
// the difference and returns, so Release does not run twice for one batch.
int FinalScanner::Stop() {
  const std::shared_ptr<RunningBatch> batch = m_batch;
  if (!batch) return 0;
  batch->loop.Stop([] { return PumpOneMessage(nullptr); });
  // A client may ask from the loop's own thread, which cannot clear up after itself.
  if (batch->loop.IsCurrent() || batch != m_batch) return 0;

  // Emptied before the window closes and clients are notified, so whatever calls back from there
  // finds no batch.
  m_batch.reset();
  m_context.cancelPage = false;
  batch->progress.reset();
  const int result = batch->loop.StopDevice();
  RestoreScanMode(m_context);
  Release(*batch);
  return result;
}

HWND FinalScanner::ProgressWindowHandle() const {
  return m_batch && m_batch->progress ? m_batch->progress->Handle() : nullptr;
}

S_IopImageInfo FinalScanner::GetImageInfo() const {
  S_IopImageInfo info{};
  info.size = sizeof info;
  // Without a batch only the size field is filled in.
  if (!m_batch) return info;

  const ImageGeometry geometry = m_batch->reader.CurrentPage().geometry;
  const Pixels shape = geometry.Shape();
  info.xResolution = geometry.x.dpi;
  info.yResolution = geometry.y.dpi;
  info.width = shape.width;
  info.length = shape.lines;
  info.bitsPerPixel = shape.bits;
  info.samplesPerPixel = PackedBytes(1, shape.bits);
  // A sample has at most 8 bits: a 24-bit pixel is entered as samples of 8, a one-bit pixel as a
  // sample of 1.
  std::fill_n(info.bitsPerSample, info.samplesPerPixel, std::min(shape.bits, kBitsPerByte));
  info.planar = m_context.caps.Get(ICAP_PLANARCHUNKY);
  info.pixelType = m_context.caps.Get(ICAP_PIXELTYPE);
  info.compression = m_context.caps.Get(ICAP_COMPRESSION);
  // The size of a full band; the last one of a page may hold fewer lines.
  info.bandBytes = shape.stride * geometry.linesPerBand;
  return info;
}

int FinalScanner::GetDeviceHasImage() const {
  if (!m_batch) return kNoPage;
  // A failure on record answers before the driver is asked.
  if (const int failure = m_batch->reader.CurrentPage().failure) return failure;
  uint32_t ready = 0;
  const int result = m_context.scanner.DeviceControl(DRVCTL_HASIMAGEDATA, nullptr, 0, &ready, sizeof ready);
  return result == 0 ? ready : result;
}

// Splits one number in two: 120 lines due gives *lines = 120 and a return of 0, while a negative
// code gives *lines = 0 and returns the code.
int FinalScanner::GetLines(int* lines) const {
  const int due = m_batch ? m_batch->reader.LinesDue() : kNoPage;
  *lines = std::max(due, 0);
  return std::min(due, 0);
}

// The page keeps the geometry that it started with: the driver's frame is not written during a page, which would
// move the user's saved frame and the band frame of a turned page.
int FinalScanner::GetData(char* buffer, int bytes) {
  const std::shared_ptr<RunningBatch> batch = m_batch;
  if (!batch) return kNoPage;
  if (const int failure = batch->reader.CurrentPage().failure) return failure;

  const int result = ReportingLowMemory(m_context.host, [&] { return ReadBand(*batch, buffer, bytes); });
  if (result < 0) {
    // The reader remembers the failure, so later calls get it without touching the driver. The
    // handshake carries it to the page loop, where WaitForEndOfTransfer picks it up and ends the
    // batch.
    batch->reader.FailPage(result);
    batch->loop.StopDevice();
    m_handshake.FailBand(result);
  }
  return result;
}

int FinalScanner::ReadBand(RunningBatch& batch, char* buffer, int bytes) const {
  if (m_context.cancelPage) return IOP_W_CANCELED;
  // A negative size would turn into a huge unsigned one. As 0 it is refused as too small a buffer
  // while lines are due.
  const int lines = batch.reader.HandleBand(reinterpret_cast<uint8_t*>(buffer), std::max(bytes, 0));
  if (lines <= 0) return lines;
  const uint32_t linesDone = m_handshake.AddLines(lines);
  if (batch.progress) {
    // With 150 of 600 lines done this shows 25. The divisor is not 0 here, since lines are handed
    // out only while the page has some due.
    batch.progress->SetPercent(linesDone * kAllPercent / batch.reader.CurrentPage().geometry.y.Size());
  }
  return lines;
}
