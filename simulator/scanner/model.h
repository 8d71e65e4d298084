// How the three scanners differ.
#pragma once

#include <cstddef>

#include "simulator/scanner_control.h"

namespace sim {

struct ModelTraits {
  const char* productId;
  uint32_t baseResolution;
  uint32_t maxWidth;  // base units
  uint32_t maxLength;
  bool hasFourBits;
  // The Zel70 speaks a dialect: it takes a window's size in base units instead of pixels, reports a line in
  // bytes instead of pixels, and wants a paper code and a vendor flag of its own.
  bool zel70Dialect;
};

inline constexpr ModelTraits kModelTraits[] = {
    {"Zel410 SCANNER  ", 600, 10200, 10200, true, false},
    {"RTV SCANNER     ", 400, 6616, 6800, false, true},
    {"SCSI-K4 SCANNER ", 600, 10200, 10200, true, false},
};

constexpr const ModelTraits& TraitsOf(Model model) { return kModelTraits[size_t(model)]; }

}  // namespace sim
