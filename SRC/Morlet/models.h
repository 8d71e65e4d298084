// The scanner models, and how their command sets and their feeding differ.
#pragma once

#include <iterator>
#include <string_view>

#include "morlet/driver_api.h"
#include "resource.h"

struct Model {
  ScannerModel number;
  std::string_view productId;  // as INQUIRY gives it, blanks and all
  unsigned tabNames;           // a string of names, separated by semicolons

  // The command set.
  bool windowInBaseUnits = false;  // SET WINDOW takes the size in base units rather than pixels
  bool lineSizeInBytes = false;    // the buffer status gives bytes per line rather than pixels
  bool reportsSizeLate = false;    // the buffer status may still be empty just after SCAN
  bool takesPaperCode = false;     // the feeder mode names the paper

  // Feeding. Without these, an RDF feeds from either end and an ADF from the first side, one side of each sheet.
  bool feedsLastSideFirst = false;       // every feeder gives the last side first, and cannot be told otherwise
  bool adfTurnsSheets = false;           // its ADF turns a sheet over for the back, as every RDF does
  bool alwaysContinuous = false;         // it feeds without a pause between pages, whatever the client asks
  bool reversesSpooledAdfBatch = false;  // a descending ADF batch, spooled and counted, is handed out from its end
  bool adfKeepsBedPapers = false;        // its ADF takes every paper of the flatbed, but at no less than 300 dpi
  bool feederTakes11x17AsA3 = false;     // switching a feeder on turns 11x17 into A3

  // The scanning window offers its Preferences page.
  bool hasPreferencesPage = false;
};

inline constexpr Model kModels[] = {
    // The device's documents give the Zel410 an ADF that spooling can reverse, and that keeps every paper.
    {.number = MODEL_ZEL410,
     .productId = "Zel410 SCANNER  ",
     .tabNames = IDS_TABS_ZEL410,
     .reversesSpooledAdfBatch = true,
     .adfKeepsBedPapers = true},
    // Its documents give the Zel70 a dialect of the command set, and feeders that run from the last side, always
    // continuously.
    {.number = MODEL_ZEL70,
     .productId = "RTV SCANNER     ",
     .tabNames = IDS_TABS_ZEL70,
     .windowInBaseUnits = true,
     .lineSizeInBytes = true,
     .reportsSizeLate = true,
     .takesPaperCode = true,
     .feedsLastSideFirst = true,
     .alwaysContinuous = true,
     .feederTakes11x17AsA3 = true},
    // Its documents give the Qor 630 an ADF that turns sheets over, and hand out its spooled batches in scan order.
    {.number = MODEL_QOR630,
     .productId = "SCSI-K4 SCANNER ",
     .tabNames = IDS_TABS_QOR630,
     .reportsSizeLate = true,
     .adfTurnsSheets = true,
     .hasPreferencesPage = true},
};

constexpr const Model* FindModel(std::string_view productId) {
  for (const Model& model : kModels) {
    if (model.productId == productId) return &model;
  }
  return nullptr;
}

// Whether a table of rows by model holds them in the models' order, so that a model's number finds its row.
template <class Row, size_t count>
constexpr bool IsInModelOrder(const Row (&rows)[count], ScannerModel Row::*model) {
  for (size_t index = 0; index < count; ++index) {
    if (rows[index].*model != index) return false;
  }
  return true;
}

// The row of a model that FindModel has given.
constexpr const Model& ModelRow(ScannerModel number) { return kModels[number]; }
static_assert(IsInModelOrder(kModels, &Model::number));

// What DRVCTL_GETMODELTRAITS tells the window.
constexpr uint32_t TraitsOf(const Model& model) {
  return (model.feedsLastSideFirst ? MODELTRAIT_LASTSIDEFIRST : 0) |
         (model.adfTurnsSheets ? MODELTRAIT_ADFTURNSSHEETS : 0) |
         (model.alwaysContinuous ? MODELTRAIT_ALWAYSCONTINUOUS : 0) |
         (model.hasPreferencesPage ? MODELTRAIT_PREFERENCESPAGE : 0);
}
