// Where a ruler's ticks and labels go. Ticks that would stand too close together are left out.
#pragma once

#include <vector>

#include "logic/preview_units.h"

struct RulerScale {
  RulerUnits units = RULER_PIXEL;
  // Screen pixels per inch of the original, before the zoom.
  double pixelsPerInch = 75.0;
  double zoom = 1.0;
  // The dots per inch that the pixel scale counts.
  int resolution = 96;
  // The scroll position along the ruler.
  int offset = 0;
};

struct RulerTick {
  int position;
  // In eighths of the ruler's thickness.
  int length;
  // 0: no label.
  int label;
};

// By how much to thin the labels out so that a ruler of this length shows about ten; 0 for not at all.
int LabelThinning(const RulerScale& scale, int rulerLength);

std::vector<RulerTick> RulerTicks(const RulerScale& scale, int rulerLength, int thinning);
