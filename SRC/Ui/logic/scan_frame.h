// The frame to scan when no area is marked. All lengths are millimetres.
#pragma once

#include "logic/real_size.h"
#include "tarrock/iop_types.h"

struct PageFacts {
  // What the preview area stands for: the paper, or the part of it that was previewed, as it is turned now.
  RealSize shown;
  // The chosen paper as it lies in the scanner.
  RealSize orientedPaper;
  // The preview has been turned.
  bool turned = false;
  IopFrame currentFrame = {};
};

IopFrame WholePageFrame(const PageFacts& facts);

bool SameSizeEitherWay(const IopFrame& a, const IopFrame& b);
