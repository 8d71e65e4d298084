// Mirrors, turns, inverts and scales pixels with the enhancement library, which works on image objects of 1, 8 and
// 24 bits: 4-bit grey goes through it as 8.
#pragma once

#include "image/orientation.h"
#include "image/pixels.h"

struct PixelOperations {
  OrientActions actions = {};
  bool invert = false;

  bool Any() const { return actions.first != ENH_ORIENT_NONE || actions.second != ENH_ORIENT_NONE || invert; }
};

// The result is scaled to the size of the target, which may be the source. A failure has not been shown.
int TransformPixels(C_ImageEnhanceInterface& enhance, const Pixels& source, const PixelOperations& operations,
                    const Pixels& target);
