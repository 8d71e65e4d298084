// Small helpers of the manager that nothing in the product calls.
#pragma once

#include "capabilities/capability_store.h"

struct FrameSize {
  double width;
  double height;
};

FrameSize GetFrameWidthHeightInMM(CapabilityStore& caps);
FrameSize GetFrameWidthHeightInInch(CapabilityStore& caps);

// Takes XCAP_IMAGETYPE for an image class, and sets pixel type and depth from it without the dependency rules.
int SetPixelTypeBitDepth(CapabilityStore& caps);

struct MemoryGranularity {
  uint32_t page;
  uint32_t allocation;
};

MemoryGranularity GetSystemMemoryInfo();
