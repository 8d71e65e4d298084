// What the preview and the final scan work with. It exists while the manager is open.
#pragma once

#include <new>
#include <utility>

#include "capabilities/capability_store.h"
#include "common/settings.h"
#include "host/ui_host.h"
#include "salvent/image_enhance_interface.h"
#include "tarrock/iop_manager.h"

struct ScanContext {
  Iop_Manager& manager;  // for its public words
  ScannerInterface& scanner;
  CapabilityStore& caps;
  C_ImageEnhanceInterface& enhance;
  UiHost& ui;
  CapabilityHost& host;

  std::atomic<bool> cancelPage = false;
  // The driver keeps the band size that it was told last, and needs telling only of another one.
  mutable uint32_t linesPerBandTold = 0;

  void TellLinesPerBand(uint32_t lines) const {
    if (std::exchange(linesPerBandTold, lines) != lines) TellDriver(scanner, DRVCTL_SETLINESPERBAND, lines);
  }

  void Notify(unsigned long code, unsigned long parameter = 0) const { host.NotifyClients(code, parameter); }
  int ErrorMessage(int code) const { return host.ErrorMessage(code); }
  bool IsCamera() const { return DeviceHasMark(scanner.GetDriverName(), kCameraMark); }

  DrvScanInfo ScanInfo() const {
    DrvScanInfo info{};
    scanner.GetScanInfo(&info);
    return info;
  }

  // Whether the device scans grey, which we turn into black and white.
  bool Binarizes() const {
    return (caps.Get(ICAP_BITDEPTH) == 1 && caps.Get(XCAP_TEXTENHANCE) == 1) ||
           IsTextEnhanced(caps.Get(XCAP_IMAGETYPE));
  }
};

// Gives the result of the work, or IOP_E_OUTOFMEMORY, shown, when an allocation in it fails.
template <typename Work>
int ReportingLowMemory(CapabilityHost& host, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return host.ErrorMessage(IOP_E_OUTOFMEMORY);
  }
}
