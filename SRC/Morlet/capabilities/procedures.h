// The set and get procedures of the capability table. A set procedure runs before its value is stored.
#pragma once

#include "capabilities/capabilities.h"

// Only writes the value to the device key.
template <uint32_t id>
int Store(Capabilities& capabilities, uint32_t value) {
  static_assert(FindSchema(id) && FindSchema(id)->savedAs, "the capability needs a saved name in the schema");
  return capabilities.saved.Write(id, value);
}

int ChangeFeeder(Capabilities& capabilities, uint32_t autoFeed);
int EnableFeeder(Capabilities& capabilities, uint32_t enabled);
int ChangePaper(Capabilities& capabilities, uint32_t paper);
int ChangeXResolution(Capabilities& capabilities, uint32_t dpi);
int ChangeYResolution(Capabilities& capabilities, uint32_t dpi);
int ChangeFrame(Capabilities& capabilities, uint32_t frameAddress);
int ChangeBitDepth(Capabilities& capabilities, uint32_t bitDepth);

int CheckAutoFeed(Capabilities& capabilities);
int RefreshDeviceOnline(Capabilities& capabilities);
int RefreshFeederLoaded(Capabilities& capabilities);
