// Every setting of a scanner, as one table. The tables of all models have the same rows in the same order.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "morlet/driver_api.h"

struct Capabilities;

// In the order of the DRVCAP_ kinds. Clients read these in place.
using Container = std::variant<DrvCapOneValue, DrvCapFrame, DrvCapRange, DrvCapEnum>;

// Run before a client's change is stored, and before a client reads. A result other than 0 refuses.
using SetProcedure = int (*)(Capabilities& capabilities, uint32_t value);
using GetProcedure = int (*)(Capabilities& capabilities);

enum class Access { Writable, ReadOnly };

struct CapabilityEntry {
  uint32_t id;
  Container value;
  int units;
  Access access;
  uint32_t flags;
  SetProcedure setProc = nullptr;
  GetProcedure getProc = nullptr;
};

// `feederType` is one of the three that exist.
std::vector<CapabilityEntry> BuildCapabilityTable(ScannerModel model, FeederType feederType);

// What changes as the feeder goes on (its type) and off (FEEDER_NONE).
DrvCapEnum PaperListFor(ScannerModel model, FeederType feeder);
DrvCapRange ResolutionRangeFor(ScannerModel model, FeederType feeder);
uint32_t BedLengthFor(ScannerModel model, FeederType feeder);
// Whether switching the fitted feeder on and off changes the resolution ranges.
bool FeederChangesResolutions(ScannerModel model, FeederType fitted);
// Whether the paper must give way when that feeder goes on: 11x17 then becomes A3.
bool FeederSwapsPaper(ScannerModel model, FeederType feeder, uint32_t paper);
