/*
 * Starts and stops the driver and opens, closes and names its device, all on the one Driver that
 * callers pass in. StartDriver ends a running batch, loads the configuration, opens the device
 * around InitCapabilities and closes it again, then loads the page turner. Opening goes through
 * CloseDevice first, so a new connection begins with the spooler reset and the old page dropped.
 */
#include "driver.h"

#include <numeric>

#include "errors/driver_error.h"
#include "scan/device_queries.h"
#include "scan/scan_control.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr int kDeviceNameSize = 17;

int InitDriver(Driver& driver, const char* deviceName) {
  std::iota(driver.grayTable.begin(), driver.grayTable.end(), 0);
  driver.tabNames.reset();
  if (const int error = driver.config.Load(deviceName)) return error;
  if (const int error = OpenDevice(driver)) return error;
  // Reached only after a successful open, so an address that failed is not remembered here.
  driver.config.RememberAddress();
  const int error = InitCapabilities(driver.capabilities);
  // Closes even when the capabilities failed; their error is then the one returned.
  const int closeError = CloseDevice(driver);
  return error ? error : closeError;
}

int CopyDeviceName(const std::string& name, char* buffer, int* size) {
  // A caller that offers 10 gets 17 back in size and nothing in the buffer, and can call again.
  if (*size < kDeviceNameSize) {
    *size = kDeviceNameSize;
    return DRVERR_BUFFERSMALL;
  }
  win::CopyText({buffer, kDeviceNameSize}, name);
  return 0;
}

}  // namespace

Driver::Driver()
    : capabilities(client, config,
                   {[this] { return QueryDeviceOnline(*this); }, [this] { return QueryFeederLoaded(*this); }}) {}

int StartDriver(Driver& driver, const char* deviceName, ScanEventCallback callback) {
  AbandonBatch(driver);
  driver.client.callback = callback;
  if (const int error = InitDriver(driver, deviceName ? deviceName : "")) return error;
  return driver.turner.Load(driver.config.installDir, driver.config.key.DeviceName());
}

void StopDriver(Driver& driver) {
  AbandonBatch(driver);
  driver.turner.Unload();
}

int OpenDevice(Driver& driver) {
  if (!driver.config.model) return SetDriverError(DRVERR_CONFIG);
  if (const int error = CloseDevice(driver)) return error;
  if (const int error = driver.device.Connect(*driver.config.model, driver.config.address)) return error;
  driver.state = DRVSTATE_OPEN;
  driver.closingTold = 0;
  return 0;
}

int CloseDevice(Driver& driver) {
  // The spooler works on this device, so it is reset before the disconnect.
  driver.spooler.Reset();
  DropPage(driver);
  driver.memory.Forget();
  driver.state = DRVSTATE_CLOSED;
  return driver.device.Disconnect();
}

int ResetDevice(Driver& driver) {
  if (!driver.IsClosed()) return 0;
  if (const int error = OpenDevice(driver)) return error;
  return driver.device.Reconnect();
}

int ReadDeviceName(Driver& driver, char* buffer, int* size) {
  if (!buffer || !size) return DRVERR_NULLARG;
  std::string& name = driver.knownDeviceName;
  if (driver.IsScanning()) return name.empty() ? DRVERR_UNRECOVERABLE : CopyDeviceName(name, buffer, size);

  const bool wasClosed = driver.IsClosed();
  if (const int error = wasClosed ? OpenDevice(driver) : 0) {
    // The open failed, but a remembered name is still copied beside the error; a short buffer
    // leaves size as it was.
    if (!name.empty() && *size >= kDeviceNameSize) CopyDeviceName(name, buffer, size);
    return error;
  }
  name = driver.device.Inquiry()->Product();
  const int error = CopyDeviceName(name, buffer, size);
  const int closeError = wasClosed ? CloseDevice(driver) : 0;
  return error ? error : closeError;
}

char** DeviceTabNames(Driver& driver) {
  // Split once and kept until the next InitDriver, so the array belongs to the driver and the
  // client must not free it.
  if (!driver.tabNames && driver.config.model) {
    driver.tabNames.reset(SplitTokens(win::LoadText(driver.config.model->tabNames).c_str(), ";", nullptr));
  }
  return driver.tabNames.get();
}
