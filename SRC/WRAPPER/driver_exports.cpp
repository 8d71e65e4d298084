/*
 * Looks up a device driver's entry points by their export names and stores them as typed function
 * pointers. The lookups form one chain of conditions, so a missing required export ends it and the
 * entries after it are not touched.
 */
#include "driver_exports.h"

bool DriverExports::Bind(const win::Library& driver) {
  // The signature is deduced from the field, so a field's declaration alone decides how its export
  // is called.
  const auto required = [&]<typename Signature>(const char* name, Signature*& entry) {
    entry = driver.Find<Signature>(name);
    return entry != nullptr;
  };
  // Stores null for a missing export and lets the chain go on, so callers must test such an entry
  // before use.
  const auto optional = [&](const char* name, auto& entry) {
    required(name, entry);
    return true;
  };
  // clang-format off
  return required("StartDriver", startDriver) &&
         required("StopDriver", stopDriver) &&
         required("Open", open) &&
         required("Close", close) &&
         required("Reset", reset) &&
         required("GetCapabilityList", getCapabilityList) &&
         required("GetCapabilityUnits", getCapabilityUnits) &&
         required("GetCapability", getCapability) &&
         required("GetCapabilityValue", getCapabilityValue) &&
         optional("GetCapabilityFlags", getCapabilityFlags) &&
         required("SetCapability", setCapability) &&
         required("DeviceControl", deviceControl) &&
         required("GetLastErrorInfo", getLastErrorInfo) &&
         required("GetScanInfo", getScanInfo) &&
         required("StartScan", startScan) &&
         required("StopScan", stopScan) &&
         required("GetData", getData) &&
         required("GetDeviceName", getDeviceName) &&
         required("GetDeviceTabNames", getDeviceTabNames);
  // clang-format on
}
