#include "scan/device_queries.h"

#include "driver.h"
#include "errors/driver_error.h"
#include "errors/report_error.h"

namespace {

// Why the feeder cannot give a page, or 0.
int PaperReason(const Driver& driver, const FeederStatus& status) {
  if (status.jammed) return SetDriverError(DRVERR_PAPERJAM);
  if (status.unusable) return SetDriverError(DRVERR_FEEDERUNUSABLE);
  if (status.deviceError) return SetDriverError(DRVERR_DEVICE);
  const bool present = status.paperPresent && (driver.batch.pagesStarted == 0 || !status.nextPageNotReady);
  return present ? 0 : SetDriverError(DRVERR_NOPAPER);
}

// 1, 0, or the error of a status read that failed: a device that cannot say whether it has paper has not said that
// it has none. The client asks again, and the page start meets the failure and reports it.
int WaitForPaper(Driver& driver, uint32_t pageCount) {
  const uint32_t scanned = driver.batch.pagesStarted;
  int prompt = scanned == 0 ? DRVERR_NOPAPER : pageCount == kAllPages ? DRVERR_PAGESDONE : DRVERR_FEEDEREMPTY;
  for (;;) {
    SetDriverError(0);
    FeederStatus status;
    if (const int error = driver.device.ReadFeederStatus(status)) return error;
    const int reason = PaperReason(driver, status);
    if (reason == 0 || pageCount == 0) return reason == 0;
    if (reason == DRVERR_DEVICE || reason == DRVERR_PAPERJAM || reason == DRVERR_FEEDERUNUSABLE) {
      ReportError(driver, reason);
    }
    if (reason != DRVERR_NOPAPER || pageCount <= scanned || ReportError(driver, prompt) != IDOK) return false;
    if (prompt == DRVERR_PAGESDONE) prompt = DRVERR_FEEDEREMPTY;
  }
}

}  // namespace

bool QueryDeviceOnline(Driver& driver) {
  if (driver.IsScanning()) return driver.capabilities.engine.Current(CAP_DEVICEONLINE);
  if (!driver.IsClosed()) return driver.device.IsOnline();
  if (OpenDevice(driver) != 0) return false;
  const bool online = driver.device.IsOnline();
  CloseDevice(driver);
  return online;
}

int QueryFeederLoaded(Driver& driver) {
  const CapabilityEngine& engine = driver.capabilities.engine;
  if (engine.Current(XCAP_SPOOLING)) return driver.batch.pagesStarted == 0 || driver.spooler.HasPagesPending();
  if (driver.progress.State().transferCancelled || driver.IsScanning()) return DRVERR_DEVICE;

  const bool wasClosed = driver.IsClosed();
  if (const int error = wasClosed ? OpenDevice(driver) : 0) {
    ReportError(driver, error);
    return error;
  }
  const int loaded = WaitForPaper(driver, engine.Current(XCAP_PAGECOUNT));
  if (wasClosed) CloseDevice(driver);
  return loaded;
}
