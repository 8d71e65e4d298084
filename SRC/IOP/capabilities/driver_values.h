// A capability's container in the driver, read in place.
#pragma once

#include <optional>

#include "brannock/scanner_interface.h"

struct DriverValue {
  int container;
  const void* value;

  template <typename T>
  const T& As() const {
    return *static_cast<const T*>(value);
  }
  bool IsFrame() const { return container == DRVCAP_FRAME; }

  // Of any container but a frame.
  uint32_t Current() const {
    if (container == DRVCAP_RANGE) return As<DrvCapRange>().current;
    return container == DRVCAP_ENUM ? As<DrvCapEnum>().current : As<DrvCapOneValue>().current;
  }
};

// Nothing when the driver fails, or answers with a container that we do not know.
inline std::optional<DriverValue> ReadDriverValue(ScannerInterface& scanner, long cap) {
  int container = 0;
  void* value = nullptr;
  if (scanner.GetCapability(cap, &container, &value) != 0 || container < DRVCAP_ONEVALUE || container > DRVCAP_ENUM) {
    return std::nullopt;
  }
  return DriverValue{container, value};
}
