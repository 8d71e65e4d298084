// What is behind Iop_Manager.
#pragma once

#include "host/clients.h"
#include "preview/preview.h"
#include "scan/final_scan.h"

// It is also the host that the capability store calls back for notifications, error boxes and
// refreshes.
struct Iop_Manager::Parts final : CapabilityHost {
  // All that exists only while the device is open.
  struct OpenDevice {
    // The scanner must already have been emplaced, as both members take a reference to it.
    explicit OpenDevice(Parts& parts)
        : caps(*parts.scanner, parts), context{parts.manager, *parts.scanner, caps, parts.enhance, parts.ui, parts} {}

    // The order of these members matters: the context is built from caps, and both scans from the
    // context. They are destroyed in reverse, so the scans go first.
    CapabilityStore caps;
    ScanContext context;
    Previewer preview{context};
    FinalScanner finalScan{context};
  };

  explicit Parts(Iop_Manager& owner) : manager(owner), ui(owner) {}

  void NotifyClients(unsigned long code, unsigned long parameter) override { clients.Notify(code, parameter); }
  int ErrorMessage(int code) override;
  // Goes through the manager, so that EnableRefresh applies here too.
  int RefreshPreview() override { return manager.RefreshPreview(); }

  int Open(const char* deviceName);
  void OpenColourMatching(const char* deviceName);
  void EndScans() const;
  HWND MessageOwner();

  // Gives `whenClosed` without an open device. No exception gets past.
  template <typename Work>
  int WithDevice(int whenClosed, Work work) {
    // The work gets a reference that is good only for the length of the call.
    return device ? ReportingLowMemory(*this, [&] { return work(*device); }) : whenClosed;
  }
  template <typename Operation, typename... Arguments>
  int AskStore(Operation operation, Arguments... arguments) {
    // Calls the given member function of the store, with the arguments passed by value.
    return WithDevice(IOP_CAP_NOTSUPPORTED, [&](OpenDevice& open) { return (open.caps.*operation)(arguments...); });
  }

  Iop_Manager& manager;
  char applicationName[256] = {};
  Clients clients;
  UiHost ui;
  C_ImageEnhanceInterface enhance;
  // Declared before the device, so that it outlives it even when the manager is destroyed without
  // having been closed.
  std::optional<ScannerInterface> scanner;
  std::unique_ptr<OpenDevice> device;
  std::atomic<bool> closing = false;
};
