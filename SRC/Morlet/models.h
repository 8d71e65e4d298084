// The scanner models, and how their command sets and their feeding differ.
#pragma once

#include <iterator>
#include <string_view>

#include "morlet/model_traits.h"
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

  // Feeding, beside what the libraries above know of it (Traits). Without these, an ADF feeds from the first side.
  bool reversesSpooledAdfBatch = false;  // a descending ADF batch, spooled and counted, is handed out from its end
  bool adfKeepsBedPapers = false;        // its ADF takes every paper of the flatbed
  bool feederTakes11x17AsA3 = false;     // switching a feeder on turns 11x17 into A3

  constexpr const ModelTraits& Traits() const { return TraitsOfModel(number); }
};

inline constexpr Model kModels[] = {
    // The device's documents give the Zel410 an ADF that spooling can reverse, and that keeps every paper.
    {.number = MODEL_ZEL410,
     .productId = "Zel410 SCANNER  ",
     .tabNames = IDS_TABS_ZEL410,
     .reversesSpooledAdfBatch = true,
     .adfKeepsBedPapers = true},
    // Its documents give the Zel70 a dialect of the command set.
    {.number = MODEL_ZEL70,
     .productId = "RTV SCANNER     ",
     .tabNames = IDS_TABS_ZEL70,
     .windowInBaseUnits = true,
     .lineSizeInBytes = true,
     .reportsSizeLate = true,
     .takesPaperCode = true,
     .feederTakes11x17AsA3 = true},
    // Its documents have the Qor 630 hand out its spooled batches in scan order.
    {.number = MODEL_QOR630, .productId = "SCSI-K4 SCANNER ", .tabNames = IDS_TABS_QOR630, .reportsSizeLate = true},
};

constexpr const Model* FindModel(std::string_view productId) {
  for (const Model& model : kModels) {
    if (model.productId == productId) return &model;
  }
  return nullptr;
}

// The row of a model that FindModel has given.
constexpr const Model& ModelRow(ScannerModel number) { return kModels[number]; }
static_assert(IsInModelOrder(kModels, &Model::number) && std::size(kModels) == std::size(kModelTraits),
              "each model has its row here and its traits");
