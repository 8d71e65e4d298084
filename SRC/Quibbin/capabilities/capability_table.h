// The capabilities of TWAIN 1.6, and what an application may do with each. Whether the scanner has one is the
// manager's business.
#pragma once

#include "morlet/driver_api.h"
#include "twain/twain.h"

using Access = CapAccess;

struct CapabilityRow {
  TW_UINT16 id;
  const char* name;
  Access access;
  TW_UINT16 itemType;
  bool oneValueOnly = false;  // even MSG_GET answers a single value
};

// Null for an id that TWAIN does not define.
const CapabilityRow* FindCapabilityRow(TW_UINT16 id);
