// What the capabilities ask for at the moment a scan starts. It is a copy, so the spool thread can go on from it
// while the client changes them.
#pragma once

#include "capabilities/capabilities.h"
#include "scsi/scanner_device.h"

struct ScanJob {
  bool UsesFeeder() const { return feederMode.sides != Sides::Flatbed; }
  bool IsGray() const { return window.composition == Composition::Gray; }

  const Model* model = nullptr;
  DrvCapFrame frame{};
  Resolution resolution;
  std::optional<PaperInfo> paper;
  ScanWindow window;      // all but its place, size and resolutions, which depend on the page
  uint32_t minWidth = 0;  // in base units
  uint32_t minLength = 0;
  uint32_t flatbedRotation = 0;  // in degrees
  FeederMode feederMode;

  // For the feeder only.
  uint32_t feedOrientation = FEED_BOTTOM;
  bool bindingFlipped = false;
  bool autoOrient = false;
  bool spooling = false;
  bool readInReverse = false;
  int pageCount = 0;  // negative: until the user has no more
};

ScanJob BuildScanJob(const Capabilities& capabilities);
