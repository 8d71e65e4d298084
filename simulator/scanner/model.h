// How the three scanners differ, as their documents give it.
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
  Feeding flatbed;
  Feeding rdf;
  Feeding adf;

  bool HasDepth(int bits) const { return bits == 1 || bits == 8 || (bits == 4 && hasFourBits); }
  const Feeding& From(FeederKind feeder) const {
    return feeder == FeederKind::Rdf ? rdf : feeder == FeederKind::Adf ? adf : flatbed;
  }
};

inline constexpr Resolutions k600DpiRange{150, 600};
inline constexpr Resolutions k400DpiRange{100, 400};

// The RDF of the 600-dpi models: it turns sheets, starts from either end and pauses between pages when asked.
inline constexpr Feeding k600DpiRdf{.resolutions = k600DpiRange,
                                    .feedsFirstSideFirst = true,
                                    .feedsLastSideFirst = true,
                                    .turnsSheets = true,
                                    .pausesBetweenPages = true,
                                    .takesEveryPaper = false};

// The Zel70's feeders start only from the last side, never pause between pages, and take 11x17 as A3.
inline constexpr Feeding kZel70Adf{.resolutions = k400DpiRange,
                                   .feedsLastSideFirst = true,
                                   .spooledBatchReversible = true,
                                   .takesEveryPaper = false,
                                   .takes11x17 = false};

inline constexpr ModelTraits kModelTraits[] = {
    // Its ADF feeds one side from the first sheet, from 300 dpi, and takes every paper of the bed.
    {.productId = "Zel410 SCANNER  ",
     .baseResolution = 600,
     .maxWidth = 10200,
     .maxLength = 10200,
     .hasFourBits = true,
     .zel70Dialect = false,
     .flatbed = {.resolutions = k600DpiRange},
     .rdf = k600DpiRdf,
     .adf = {.resolutions = {300, 600},
             .feedsFirstSideFirst = true,
             .pausesBetweenPages = true,
             .spooledBatchReversible = true}},
    {.productId = "RTV SCANNER     ",
     .baseResolution = 400,
     .maxWidth = 6616,
     .maxLength = 6800,
     .hasFourBits = false,
     .zel70Dialect = true,
     .flatbed = {.resolutions = k400DpiRange},
     .rdf = {.resolutions = k400DpiRange,
             .feedsLastSideFirst = true,
             .turnsSheets = true,
             .spooledBatchReversible = true,
             .takesEveryPaper = false,
             .takes11x17 = false},
     .adf = kZel70Adf},
    // Its ADF turns sheets, and starts from the first.
    {.productId = "SCSI-K4 SCANNER ",
     .baseResolution = 600,
     .maxWidth = 10200,
     .maxLength = 10200,
     .hasFourBits = true,
     .zel70Dialect = false,
     .flatbed = {.resolutions = k600DpiRange},
     .rdf = k600DpiRdf,
     .adf = {.resolutions = k600DpiRange,
             .feedsFirstSideFirst = true,
             .turnsSheets = true,
             .pausesBetweenPages = true,
             .takesEveryPaper = false}},
};
static_assert(std::size(kModelTraits) == std::size(kModels), "every model has its traits");

constexpr const ModelTraits& TraitsOf(Model model) { return kModelTraits[size_t(model)]; }

}  // namespace sim
