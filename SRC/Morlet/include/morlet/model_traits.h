// What the libraries above the driver know of each scanner model's feeding, by the number that DRVCTL_GETMODEL answers
// and the feeder that DRVCTL_GETFEEDERTYPE answers. The driver's own table of models takes these facts from here, so
// that the window, the device page and the driver cannot disagree, and none of them compares model numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "morlet/driver_api.h"

struct ModelTraits {
  ScannerModel model;
  bool feedsLastSideFirst = false;  // every feeder gives the last side first, and cannot be told otherwise
  bool adfTurnsSheets = false;      // its ADF turns a sheet over for the back, as every RDF does
  bool alwaysContinuous = false;    // it feeds without a pause between pages, whatever the client asks
  bool hasPreferencesPage = false;  // the scanning window offers its Preferences page

  // Whether that feeder gives a batch in either order by itself. Any other needs the whole batch spooled to reverse it.
  constexpr bool FeedsFromEitherEnd(uint32_t feeder) const { return feeder == FEEDER_RDF && !feedsLastSideFirst; }
  // Whether that feeder is the simple kind, which cannot turn a sheet over and holds it the other way round.
  constexpr bool IsSimpleFeeder(uint32_t feeder) const { return feeder == FEEDER_ADF && !adfTurnsSheets; }
};

// The devices' documents give the Zel70 feeders that run from the last side, always continuously, and give the
// Qor 630 an ADF that turns sheets over.
inline constexpr ModelTraits kModelTraits[] = {
    {.model = MODEL_ZEL410},
    {.model = MODEL_ZEL70, .feedsLastSideFirst = true, .alwaysContinuous = true},
    {.model = MODEL_QOR630, .adfTurnsSheets = true, .hasPreferencesPage = true},
};

// A driver that knows no model answers DRVCTL_GETMODEL with a number beyond the table. Its model has none of the
// traits.
inline constexpr ModelTraits kUnknownModelTraits{.model = ScannerModel(UINT32_MAX)};

constexpr const ModelTraits& TraitsOfModel(uint32_t model) {
  return model < std::size(kModelTraits) ? kModelTraits[model] : kUnknownModelTraits;
}

// Whether a table of rows by model holds them in the models' order, so that a model's number finds its row.
template <class Row, size_t count>
constexpr bool IsInModelOrder(const Row (&rows)[count], ScannerModel Row::*model) {
  for (size_t index = 0; index < count; ++index) {
    if (rows[index].*model != index) return false;
  }
  return true;
}
static_assert(IsInModelOrder(kModelTraits, &ModelTraits::model));
