// The scanner as everyone above the driver sees it.
//
// Each call goes to the driver's export of the same name; the driver is loaded and started first when it is
// not yet. Objects have no state of their own: there is one driver and one device in a process.
#pragma once

#include <windows.h>

#include "morlet/driver_api.h"

#ifdef brannock_EXPORTS
#define BRANNOCK_API __declspec(dllexport)
#else
#define BRANNOCK_API __declspec(dllimport)
#endif

// The interface's own failures, which nobody has shown to the user.
constexpr int SCANIF_E_NOLIBRARY = -2;
constexpr int SCANIF_E_NOEXPORT = -3;

class BRANNOCK_API ScannerInterface {
 public:
  ScannerInterface(const char* deviceName, ScanEventCallback callback);

  int Open();
  int Close();
  int Reset();

  int GetCapabilityList(unsigned long** list, unsigned long* count);
  int GetCapability(unsigned long id, int* kind, void** value);
  int GetCapabilityValue(unsigned long id, unsigned long* value);
  int GetCapabilityFlags(unsigned long id, unsigned long* flags);
  int GetCapabilityUnits(unsigned long id);
  // For ICAP_FRAMES the value is the address of a DrvCapFrame.
  int SetCapability(unsigned long id, unsigned long value);
  int DeviceControl(int code, void* in, int inSize, void* out, int outSize);

  int GetScanInfo(DrvScanInfo* info);
  int StartScan();
  int GetData(char* buffer, int size);
  int StopScan();

  int GetLastErrorInfo(DrvErrorInfo* info);
  int GetDeviceName(char* name, int* size);
  char** GetDeviceTabNames();
  HWND CreateUserInterface(HWND parent, int index);

  char* GetDriverName();
  char* GetHelpFileName();
  char* GetDSFileName();
};

// The answer to a DeviceControl request that gives one number, or `fallback` when it fails.
inline uint32_t AskDriver(ScannerInterface& scanner, int code, uint32_t fallback = 0) {
  uint32_t answer = 0;
  return scanner.DeviceControl(code, nullptr, 0, &answer, sizeof answer) == 0 ? answer : fallback;
}

// A DeviceControl request that takes one number, or none.
inline int TellDriver(ScannerInterface& scanner, int code, uint32_t value = 0) {
  return scanner.DeviceControl(code, &value, sizeof value, nullptr, 0);
}

inline int SetDriverFrame(ScannerInterface& scanner, const DrvCapFrame& frame) {
  return scanner.SetCapability(ICAP_FRAMES, reinterpret_cast<unsigned long>(&frame));
}
