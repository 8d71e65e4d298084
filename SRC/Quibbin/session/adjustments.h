// What the source does differently for applications that it knows.
#pragma once

#include "twain/twain.h"

enum Adjustment : uint32_t {
  kFeederAtOpen = 1 << 0,
  kFeederWithWindow = 1 << 1,
  kFlatbedWhenFeederIsEmpty = 1 << 2,  // without the window, and until the source is disabled
  kMemoryTransferAtOpen = 1 << 3,
  kMemoryTransferAlways = 1 << 4,
  kNoIndicators = 1 << 5,
  kOnePageAlways = 1 << 6,
  kOnePageUnlessAsked = 1 << 7,
  kFailedStripEndsBatch = 1 << 8,  // the application sends no MSG_ENDXFER then
  kCloseAtQuit = 1 << 9,           // the application quits without closing the source
};

// The adjustments of every row that matches, as bits.
uint32_t AdjustmentsFor(const TW_IDENTITY& application);
