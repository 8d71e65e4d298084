// The driver's exports. Clients bind them by name.
#pragma once

#include <windows.h>

#include "morlet/driver_api.h"

class ScannerInterface;

#define MORLET_EXPORT extern "C" __declspec(dllexport)

// These give a result word, and have shown what the user needs to see.
MORLET_EXPORT int StartDriver(char* deviceName, ScanEventCallback callback);
MORLET_EXPORT int Close();
MORLET_EXPORT int Reset();
MORLET_EXPORT int GetDeviceName(char* buffer, int* size);
MORLET_EXPORT int GetLastErrorInfo(DrvErrorInfo* info);
MORLET_EXPORT int DeviceControl(int code, void* in, int inSize, void* out, int outSize);
MORLET_EXPORT int StartScan();
MORLET_EXPORT int GetData(char* buffer, int size);  // or the number of lines

// These give a driver code and show nothing.
MORLET_EXPORT int Open();
MORLET_EXPORT int GetCapabilityList(unsigned long** ids, unsigned long* count);
MORLET_EXPORT int GetCapabilityUnits(unsigned long id);  // or the units
MORLET_EXPORT int GetCapabilityFlags(unsigned long id, unsigned long* flags);
MORLET_EXPORT int GetCapability(unsigned long id, int* kind, void** value);
MORLET_EXPORT int GetCapabilityValue(unsigned long id, unsigned long* value);
MORLET_EXPORT int SetCapability(unsigned long id, unsigned long value);

// These cannot fail.
MORLET_EXPORT int StopDriver();
MORLET_EXPORT int StopScan();
MORLET_EXPORT int GetScanInfo(DrvScanInfo* info);
MORLET_EXPORT char** GetDeviceTabNames();

// The settings page is a library of its own.
MORLET_EXPORT int HasUserInterface();
MORLET_EXPORT HWND CreateUserInterface(HWND parent, ScannerInterface* scanner);
