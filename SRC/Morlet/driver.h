// The driver's parts and its state. There is one in a process: one device, one client, one scan at a time.
//
// The exports are called by one thread at a time. The progress dialog and the spool thread see only the parts
// that they are handed. Whatever gives an int here gives 0 or a driver code, unless it says "result word".
#pragma once

#include "capabilities/capabilities.h"
#include "common/split_tokens.h"
#include "progress/progress.h"
#include "scan/page_lines.h"
#include "scan/page_turner.h"
#include "spool/spooler.h"

enum DriverState {
  DRVSTATE_CLOSED,  // ASPI is unloaded and the unit is not reserved
  DRVSTATE_OPEN,
  DRVSTATE_DEVICECONTROL,
  DRVSTATE_SCANSETUP,
  DRVSTATE_DATAREADY,  // a page has been started and has lines left
};

// What the driver counts over one batch of pages.
struct BatchCounters {
  uint32_t pagesStarted = 0;
  bool scanActive = false;  // a direct page has been started
  bool spooled = false;
};

// What the client has had of the current page.
struct Handout {
  std::optional<uint32_t> pageHeight;  // as the client saw it at its first read
  uint32_t lines = 0;
  bool failed = false;
};

struct Driver {
  Driver();

  bool IsClosed() const { return state == DRVSTATE_CLOSED; }
  bool IsScanning() const { return state == DRVSTATE_SCANSETUP || state == DRVSTATE_DATAREADY; }

  std::atomic<DriverState> state = DRVSTATE_CLOSED;
  Client client;
  DeviceConfig config;
  ScannerDevice device;
  Capabilities capabilities;
  Progress progress{client};
  Spooler spooler{device, progress};
  PageTurner turner;
  PageLines pageLines;
  MemoryWatch memory;
  BatchCounters batch;
  Handout handout;
  LookUpTable grayTable{};
  std::string knownDeviceName;  // for when the device cannot be asked
  // The text of the last box that said the driver must be closed, while the device has not answered since and the
  // scan that met it goes on; or 0.
  UINT closingTold = 0;
  Tokens tabNames;
};

int StartDriver(Driver& driver, const char* deviceName, ScanEventCallback callback);
// Leaves no thread, window, file, library or reservation behind.
void StopDriver(Driver& driver);

int OpenDevice(Driver& driver);
// The driver is closed afterwards even when the device does not answer.
int CloseDevice(Driver& driver);
int ResetDevice(Driver& driver);

int ReadDeviceName(Driver& driver, char* buffer, int* size);
char** DeviceTabNames(Driver& driver);
