#include "errors/report_error.h"

#include "driver.h"
#include "errors/driver_error.h"
#include "errors/error_table.h"
#include "win/module.h"

namespace {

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

  ShowBox(driver, row);
  driver.progress.Close();
  if (row.word & DRVRES_FATAL) driver.client.Notify(SCANEVENT_FATALERROR);
  if (row.word & DRVRES_REPORTED && row.word != DRVRES_ABORTED) driver.client.Notify(SCANEVENT_ERROR);
  return row.word;
}
