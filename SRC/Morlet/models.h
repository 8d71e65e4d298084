// The scanner models, and how their command sets differ.
#pragma once

#include <string_view>

#include "morlet/driver_api.h"
#include "resource.h"

struct Model {
  ScannerModel number;
  std::string_view productId;      // as INQUIRY gives it, blanks and all
  unsigned tabNames;               // a string of names, separated by semicolons
  bool windowInBaseUnits = false;  // SET WINDOW takes the size in base units rather than pixels
  bool lineSizeInBytes = false;    // the buffer status gives bytes per line rather than pixels
  bool reportsSizeLate = false;    // the buffer status may still be empty just after SCAN
};

inline constexpr Model kModels[] = {
    {.number = MODEL_ZEL410, .productId = "Zel410 SCANNER  ", .tabNames = IDS_TABS_ZEL410},
    {.number = MODEL_ZEL70,
     .productId = "RTV SCANNER     ",
     .tabNames = IDS_TABS_ZEL70,
     .windowInBaseUnits = true,
     .lineSizeInBytes = true,
     .reportsSizeLate = true},
    {.number = MODEL_QOR630, .productId = "SCSI-K4 SCANNER ", .tabNames = IDS_TABS_QOR630, .reportsSizeLate = true},
};

constexpr const Model* FindModel(std::string_view productId) {
  for (const Model& model : kModels) {
    if (model.productId == productId) return &model;
  }
  return nullptr;
}
