// The entry points of a device driver, found by name so that the driver can be exchanged.
#pragma once

#include "morlet/driver_api.h"
#include "win/handles.h"

struct DriverExports {
  // Stops at the first required export that is missing, and gives false then.
  bool Bind(const win::Library& driver);

  int (*startDriver)(char* deviceName, ScanEventCallback callback) = nullptr;
  int (*stopDriver)() = nullptr;
  int (*open)() = nullptr;
  int (*close)() = nullptr;
  int (*reset)() = nullptr;
  int (*getCapabilityList)(unsigned long** list, unsigned long* count) = nullptr;
  int (*getCapabilityUnits)(unsigned long id) = nullptr;
  int (*getCapability)(unsigned long id, int* kind, void** value) = nullptr;
  int (*getCapabilityValue)(unsigned long id, unsigned long* value) = nullptr;
  int (*getCapabilityFlags)(unsigned long id, unsigned long* flags) = nullptr;  // optional
  int (*setCapability)(unsigned long id, unsigned long value) = nullptr;
  int (*deviceControl)(int code, void* in, int inSize, void* out, int outSize) = nullptr;
  int (*getLastErrorInfo)(DrvErrorInfo* info) = nullptr;
  int (*getScanInfo)(DrvScanInfo* info) = nullptr;
  int (*startScan)() = nullptr;
  int (*stopScan)() = nullptr;
  int (*getData)(char* buffer, int size) = nullptr;
  int (*getDeviceName)(char* name, int* size) = nullptr;
  char** (*getDeviceTabNames)() = nullptr;
};
