// Someone else's driver and settings library in one: it lacks the optional export, and answers with what it was given.
#include <cstring>

#define EXPORT extern "C" __declspec(dllexport)
#define ANSWERS(name, result) \
  EXPORT int name() { return result; }

static int starts = 0;

EXPORT int StartDriver(const char* deviceName) {
  ++starts;
  return std::strcmp(deviceName, "Lumetra") == 0 ? 0 : 77;
}
EXPORT int SetCapability(int id, int value) { return id + value; }
EXPORT int CreateUserInterface(int parent, int index) { return parent + index; }

ANSWERS(Reset, starts)
ANSWERS(Close, 5)
ANSWERS(StopDriver, 0)
ANSWERS(Open, 0)
ANSWERS(GetCapabilityList, 0)
ANSWERS(GetCapabilityUnits, 0)
ANSWERS(GetCapability, 0)
ANSWERS(GetCapabilityValue, 0)
ANSWERS(DeviceControl, 0)
ANSWERS(GetLastErrorInfo, 0)
ANSWERS(GetScanInfo, 0)
ANSWERS(StartScan, 0)
ANSWERS(StopScan, 0)
ANSWERS(GetData, 0)
ANSWERS(GetDeviceTabNames, 0)
#ifndef WITHOUT_DEVICE_NAME
ANSWERS(GetDeviceName, 0)
#endif
