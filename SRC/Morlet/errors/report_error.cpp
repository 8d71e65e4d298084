#include "errors/report_error.h"

#include "driver.h"
#include "errors/driver_error.h"
#include "errors/error_table.h"
#include "win/module.h"

namespace {

constexpr int kClosingAndShown = DRVRES_FATAL | DRVRES_REPORTED;

HWND OwnerOfBox(const Driver& driver) {
  if (const HWND progress = driver.progress.Window()) return progress;
  return driver.batch.scanActive ? nullptr : driver.client.ownerWindow.load();
}

int ShowBox(const Driver& driver, const ErrorTableRow& row) {
  const std::string text = row.word & DRVRES_REPORTED ? GetErrorBoxText(row) : "";
  if (text.empty()) return IDCANCEL;
  return MessageBoxA(OwnerOfBox(driver), text.c_str(), win::LoadText(IDS_CAPTION).c_str(), row.style);
}

}  // namespace

int ReportError(Driver& driver, int code) {
  if (code == 0) return 0;
  const ErrorTableRow& row = FindErrorRow(code);
  if (IsPrompt(code)) {
    SetDriverError(code);
    return ShowBox(driver, row);
  }

  driver.spooler.Reset();
  SetDriverError(code);  // only now, when the spool thread can record nothing more
  driver.batch.pagesStarted = 0;
  if (!driver.device.IsConnected()) driver.state = DRVSTATE_CLOSED;  // after a reconnect that failed

  // A device that stops answering fails every call until it answers again, and a client may ask the same thing for
  // seconds on end (whether there is paper, above all). Saying the same thing each time would bury the user in boxes.
  const bool closing = (row.word & kClosingAndShown) == kClosingAndShown;
  if (!closing || driver.closingTold != row.text) ShowBox(driver, row);
  if (closing) driver.closingTold = row.text;
  driver.progress.Close();
  if (row.word & DRVRES_FATAL) driver.client.Notify(SCANEVENT_FATALERROR);
  if (row.word & DRVRES_REPORTED && row.word != DRVRES_ABORTED) driver.client.Notify(SCANEVENT_ERROR);
  return row.word;
}
