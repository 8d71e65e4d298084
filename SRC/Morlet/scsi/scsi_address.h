// Where a device sits on the SCSI buses.
#pragma once

#include <cstdint>

struct ScsiAddress {
  uint32_t adapter = 0;
  uint32_t target = 0;
  uint32_t unit = 0;
};
