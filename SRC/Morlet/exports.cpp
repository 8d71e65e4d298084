// The library's boundary: the one driver's life, and the fence that keeps exceptions inside.
#include "exports.h"

#include "device_control.h"
#include "driver.h"
#include "errors/driver_error.h"
#include "errors/error_table.h"
#include "errors/report_error.h"
#include "progress/progress_window_class.h"
#include "scan/scan_control.h"
#include "win/text.h"

namespace {

// Not a static object: when the process ends, the other threads are already dead and must not be waited for.
Driver* driver = nullptr;

// Running out of memory is the only exception that the driver meets.
template <typename Action, typename Result = std::invoke_result_t<Action>>
Result Fenced(std::type_identity_t<Result> outOfMemory, Action action) noexcept {
  // An exception must not cross into the client, so it becomes a recorded DRVERR_MEMORY and the
  // caller's fallback value.
  try {
    return action();
  } catch (...) {
    SetDriverError(DRVERR_MEMORY);
    return outOfMemory;
  }
}

// An unreported failure, which the client describes with GetLastErrorInfo.
constexpr int kOutOfMemoryWord = DRVRES_ERROR | DRVRES_FATAL;

// The inner fence turns an exception in the action into DRVERR_MEMORY, which ReportError then
// handles like any other failure. The outer one covers ReportError itself, which builds strings
// and can run out of memory too.
template <typename Action>
int Reported(Action action) {
  return Fenced(kOutOfMemoryWord, [&] { return ReportError(*driver, Fenced(DRVERR_MEMORY, action)); });
}

// Gives 0 even when the action threw; the failure is then seen only as the current error.
template <typename Action>
int Succeeding(Action action) {
  return Fenced(0, [&] {
    action();
    return 0;
  });
}

CapabilityEngine& Engine() { return driver->capabilities.engine; }

// Describes the error before opening the device, which may meet errors of its own.
int DescribeLastError(DrvErrorInfo* info) {
  if (!info) return DRVERR_NULLARG;
  // Taken first, because opening the device below can replace the current error.
  const int code = GetDriverError();
  info->size = sizeof *info;
  // Codes are negative inside the driver and positive here: DRVERR_DEVICE, -19, is reported as 19.
  info->errorNumber = -code;
  // Leaves a valid empty name if the open below fails.
  info->deviceName[0] = '\0';
  win::CopyText(info->message, GetErrorMessageText(FindErrorRow(code)));
  // Since the device is opened here, ReadDeviceName finds it open and does not close it
  // afterwards.
  if (const int error = driver->IsClosed() ? OpenDevice(*driver) : 0) return error;
  int size = sizeof info->deviceName;
  return ReadDeviceName(*driver, info->deviceName, &size);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Fenced takes its result type from the action alone, which is why a bare nullptr fits as the
    // fallback.
    driver = Fenced(nullptr, [] { return new Driver; });
    // FALSE makes the load of the library fail, so the exports can count on a driver being there.
    return driver != nullptr;
  }
  // The last argument is null when the library is unloaded from a process that goes on. The driver
  // is null here if its creation failed.
  if (reason == DLL_PROCESS_DETACH && driver && !processIsEnding) {
    // The driver is stopped first: a window class cannot be unregistered while a window of it
    // exists.
    StopDriver();
    UnregisterProgressClass();
    delete std::exchange(driver, nullptr);
  }
  return TRUE;
}

int StartDriver(char* deviceName, ScanEventCallback callback) {
  return Reported([&] { return StartDriver(*driver, deviceName, callback); });
}

int StopDriver() {
  return Succeeding([] { StopDriver(*driver); });
}

// Goes round ReportError, so a failed open shows no box, sends no event and leaves the page count
// alone.
int Open() {
  return Fenced(DRVERR_MEMORY, [] { return OpenDevice(*driver); });
}

int Close() {
  return Reported([] { return CloseDevice(*driver); });
}

int Reset() {
  return Reported([] { return ResetDevice(*driver); });
}

int GetDeviceName(char* buffer, int* size) {
  return Reported([&] { return ReadDeviceName(*driver, buffer, size); });
}

char** GetDeviceTabNames() {
  return Fenced(nullptr, [] { return DeviceTabNames(*driver); });
}

int GetLastErrorInfo(DrvErrorInfo* info) {
  return Reported([&] { return DescribeLastError(info); });
}

int DeviceControl(int code, void* in, int inSize, void* out, int) {
  return Reported([&] { return DeviceControl(*driver, code, in, inSize, out); });
}

// StartScan already gives a result word, which ReportError would mistake for a driver code, so
// only the fence is added. GetData is treated the same way.
int StartScan() {
  return Fenced(kOutOfMemoryWord, [] { return StartScan(*driver); });
}

int GetData(char* buffer, int size) {
  return Fenced(kOutOfMemoryWord, [&] { return GetData(*driver, buffer, size); });
}

int StopScan() {
  return Succeeding([] { StopScan(*driver); });
}

int GetScanInfo(DrvScanInfo* info) {
  *info = Engine().ScanInfo();
  return 0;
}

int GetCapabilityList(unsigned long** ids, unsigned long* count) {
  if (!ids || !count) return DRVERR_NULLARG;
  *ids = Engine().Ids().data();
  *count = Engine().Ids().size();
  return 0;
}

int GetCapabilityUnits(unsigned long id) {
  const CapabilityEntry* entry = Engine().Find(id);
  return entry ? entry->units : DRVERR_BADCAP;
}

// An unknown id leaves flags unwritten.
int GetCapabilityFlags(unsigned long id, unsigned long* flags) {
  const CapabilityEntry* entry = Engine().Find(id);
  if (!entry) return DRVERR_BADCAP;
  *flags = entry->flags;
  return 0;
}

int GetCapability(unsigned long id, int* kind, void** value) {
  return Fenced(DRVERR_MEMORY, [&] { return Engine().GetForClient(id, kind, value); });
}

int GetCapabilityValue(unsigned long id, unsigned long* value) {
  return Fenced(DRVERR_MEMORY, [&] { return Engine().GetValueForClient(id, value); });
}

int SetCapability(unsigned long id, unsigned long value) {
  return Fenced(DRVERR_MEMORY, [&] { return Engine().SetForClient(id, value); });
}

int HasUserInterface() { return 0; }

HWND CreateUserInterface(HWND, ScannerInterface*) { return nullptr; }
