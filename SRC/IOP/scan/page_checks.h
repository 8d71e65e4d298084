// What is asked before each page of a final scan: is there paper, and is there room on the disk.
#pragma once

#include <functional>

#include "scan_context.h"

struct FeederState {
  bool selected = false;
  bool loaded = false;
  int result = 0;  // of the last question to the driver: a capability code, never a result word

  bool CanFeed() const { return selected && loaded; }
  // The driver could not say. Starting the page asks the device again, and the driver reports what it meets then,
  // so an unread feeder is never taken for an empty one.
  bool IsUnread() const { return selected && result != 0; }
};

// A feeder that is still moving paper does not answer, so it is asked for a while, unless `giveUp` says otherwise.
FeederState GetADFPaperState(ScannerInterface& scanner, const std::function<bool()>& giveUp);

// Gives 0, IOP_E_SETUP, IOP_E_DISKFULL or IOP_E_INTERNAL.
int CheckDiskFreeSpace(const ScanContext& context);
