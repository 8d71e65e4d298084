// The paper sizes: their measures from paper.ini, and the codes by which the device knows them.
#pragma once

#include <optional>
#include <string>

#include "capabilities/saved_settings.h"

struct SheetSize {
  SheetSize Turned() const { return {height, width}; }
  DrvCapFrame FrameAt(Resolution resolution) const {
    return {0, 0, static_cast<uint32_t>(width * resolution.x), static_cast<uint32_t>(height * resolution.y)};
  }

  double width;  // in inches
  double height;
};

struct PaperInfo {
  // As it lies on the bed or in the feeder.
  SheetSize AsFed() const { return longEdgeFirst ? upright.Turned() : upright; }

  SheetSize upright;
  bool longEdgeFirst;
};

// Nothing when the file lacks the paper.
std::optional<PaperInfo> ReadPaper(const std::string& folder, uint32_t paper);

uint8_t DevicePaperCode(uint32_t paper);
