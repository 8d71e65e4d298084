#include "scan/scan_control.h"

#include "errors/driver_error.h"
#include "errors/report_error.h"
#include "spool/spool_folders.h"

namespace {

bool IsFirstPage(const Driver& driver) { return driver.batch.pagesStarted == 0; }

// The user starts the next scan knowing why this one failed, and is told why that one fails, even for the same reason.
void ForgetFailureTold(Driver& driver) { driver.closingTold = 0; }

// The dialog follows the whole batch, so it opens with the first page, if the client has left it switched on.
bool OpensProgressDialog(const Driver& driver) {
  return IsFirstPage(driver) && driver.capabilities.engine.Current(XCAP_PROGRESSDIALOG);
}

int AnnouncePage(Driver& driver, Progress::Dialog dialog) {
  if (OpensProgressDialog(driver)) {
    if (const int error = driver.progress.Open(dialog)) return error;
  }
  driver.progress.ShowTransferringPage(driver.batch.pagesStarted + 1);
  return 0;
}

int ScanDirectPage(Driver& driver, const ScanJob& job, ScannedPage& page) {
  if (const int error = driver.device.SetFeederMode(job.feederMode)) return error;
  if (IsFirstPage(driver) && job.IsGray()) {
    if (const int error = driver.device.SendLookUpTable(driver.grayTable)) return error;
  }
  if (const int error = AnnouncePage(driver, Progress::Dialog::Transfer)) return error;
  driver.batch.scanActive = true;
  return ScanDirectly(driver.device, job, driver.batch.pagesStarted, page);
}

int TakeSpooledPage(Driver& driver, const ScanJob& job, ScannedPage& page) {
  if (const int error = AnnouncePage(driver, Progress::Dialog::ScanAndTransfer)) return error;
  if (!driver.spooler.IsGoing()) {
    const std::string folder = CurrentSpoolFolder(driver.config.key);
    if (const int error = driver.spooler.Start(job, driver.batch.pagesStarted, driver.grayTable, folder)) return error;
  }
  return driver.spooler.TakePage(page);
}

// A feeder page that needs no turning is left where it is when memory is short.
int LoadPage(Driver& driver, const ScanJob& job, const ScannedPage& page) {
  const bool detect = job.autoOrient && !job.spooling;
  if (job.UsesFeeder() && !detect && page.plan.rotation == 0 && !driver.memory.HasRoomFor(page.layout.Bytes())) {
    driver.pageLines.Stream(page.layout, page.source);
    return 0;
  }

  PageImage image = PageImage::Allocate(page.layout);
  if (!image) return DRVERR_MEMORY;
  if (const int error = page.source(0, image.Bytes())) return error;
  // What the recognizer cannot tell, the feeder settings do.
  const uint32_t rotation =
      detect ? driver.turner.DetectRotation(image, job.resolution.x).value_or(page.plan.rotation) : page.plan.rotation;
  const Selection& frame = page.plan.selection;
  const bool turned = driver.turner.Turn(image, rotation, frame);

  // Only in these cases may the page differ in shape from the frame. A page that was not turned still has the
  // padding of the device's window beside it, which is no part of the page.
  if (detect || (!job.UsesFeeder() && IsQuarterTurn(rotation))) {
    const PageLayout& layout = image.Layout();
    driver.capabilities.engine.SetBandFrame(turned ? layout.width : std::min(layout.width, frame.width),
                                            turned ? layout.lines : std::min(layout.lines, frame.lines));
  }
  driver.pageLines.Hold(std::move(image));
  return 0;
}

// Spooled pages are on disk, and are delivered even when the spool thread has lost the device since.
int StartPage(Driver& driver, const ScanJob& job) {
  if (!job.spooling) driver.spooler.Reset();
  if (!driver.spooler.IsGoing() && (driver.IsClosed() || !driver.device.IsConnected())) {
    if (const int error = OpenDevice(driver)) return error;
  }
  driver.state = DRVSTATE_SCANSETUP;
  ScannedPage page;
  if (const int error = job.spooling ? TakeSpooledPage(driver, job, page) : ScanDirectPage(driver, job, page)) {
    return error;
  }
  return LoadPage(driver, job, page);
}

int FailPageStart(Driver& driver, int error) {
  driver.handout.failed = true;
  if (!driver.IsClosed()) driver.state = DRVSTATE_OPEN;
  const bool firstPage = IsFirstPage(driver);
  if (firstPage) {
    driver.batch.scanActive = false;
    driver.progress.Close();
  }
  // The user has already answered the prompt for paper with Cancel.
  const int result = error == DRVERR_NOPAPER ? DRVRES_ABORTED : ReportError(driver, error);
  if (firstPage) ForgetFailureTold(driver);
  return result;
}

int EndBatch(Driver& driver) {
  const CapabilityEngine& engine = driver.capabilities.engine;
  const bool feeding = engine.Current(CAP_FEEDERENABLED) && engine.Current(CAP_AUTOFEED);
  if (!driver.IsClosed() && feeding && !driver.batch.spooled) driver.device.WaitForEject();
  return AbandonBatch(driver);
}

int FailRead(Driver& driver) {
  EndBatch(driver);
  driver.handout.failed = true;
  return ReportError(driver, DRVERR_READFAILED);
}

int CopyPageLines(Driver& driver, std::span<uint8_t> target, uint32_t bytesPerLine) {
  const uint32_t lines = target.size() / bytesPerLine;
  if (driver.pageLines.CopyLines(target.first(lines * bytesPerLine), bytesPerLine) != 0) return FailRead(driver);
  driver.progress.ShowTransferPercent(driver.pageLines.PercentDone());
  driver.handout.lines += lines;
  if (driver.pageLines.LinesLeft() == 0 || driver.handout.lines >= driver.handout.pageHeight) {
    DropPage(driver);
    driver.state = DRVSTATE_OPEN;
  }
  return lines;
}

// A client may read a little too far, but white lines must not stand in for a page that failed.
int CopyWhiteLines(Driver& driver, std::span<uint8_t> target, uint32_t bytesPerLine) {
  Handout& handout = driver.handout;
  if (handout.failed || handout.lines > handout.pageHeight) return ReportError(driver, DRVERR_PASTEND);
  std::ranges::fill(target, kWhite);
  handout.lines += target.size() / bytesPerLine;
  return target.size() / bytesPerLine;
}

}  // namespace

int StartScan(Driver& driver) {
  SetDriverError(0);
  DropPage(driver);
  driver.handout = {};
  if (!driver.config.model || !driver.capabilities.engine.HasTable()) return FailPageStart(driver, DRVERR_CONFIG);

  const ScanJob job = BuildScanJob(driver.capabilities);
  if (!job.UsesFeeder()) driver.batch.pagesStarted = 0;
  if (IsFirstPage(driver)) driver.progress.CloseDialog();
  driver.batch.spooled = job.spooling;

  int error = StartPage(driver, job);
  while (error == DRVERR_NOPAPER && ReportError(driver, error) == IDOK) error = StartPage(driver, job);
  if (error) return FailPageStart(driver, error);

  SetDriverError(0);  // what was overcome on the way is no failure of this page
  ++driver.batch.pagesStarted;
  driver.state = DRVSTATE_DATAREADY;
  return 0;
}

int GetData(Driver& driver, char* buffer, int size) {
  if (driver.progress.State().cancelWaiting.exchange(false)) return ReportError(driver, DRVERR_CANCELLED);

  const DrvScanInfo info = driver.capabilities.engine.ScanInfo();
  if (!driver.handout.pageHeight) driver.handout.pageHeight = info.height;
  const bool ready = driver.state == DRVSTATE_DATAREADY;
  if (info.bytesPerLine == 0 || size < 0 || (ready && std::cmp_less(size, info.bytesPerLine))) {
    return ReportError(driver, DRVERR_LINETOOLONG);
  }
  if (!buffer) return FailRead(driver);
  const std::span target(reinterpret_cast<uint8_t*>(buffer), size);
  return ready ? CopyPageLines(driver, target, info.bytesPerLine) : CopyWhiteLines(driver, target, info.bytesPerLine);
}

// The device is let go of even when it refuses the release, and the next open reserves it again and reports what is
// wrong then; so a batch whose pages all arrived ends as quietly as a question about paper does.
void StopScan(Driver& driver) { EndBatch(driver); }

int AbandonBatch(Driver& driver) {
  const int error = CloseDevice(driver);
  driver.progress.Close();
  driver.batch = {};
  ForgetFailureTold(driver);
  return error;
}

void DropPage(Driver& driver) {
  driver.pageLines.Discard();
  driver.capabilities.engine.RestoreBandFrame();
}
