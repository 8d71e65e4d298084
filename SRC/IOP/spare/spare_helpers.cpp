// The frame's size, the scan mode of an image class, and the units in which memory comes.
#include "spare/spare_helpers.h"

#include "common/paper_ini.h"

FrameSize GetFrameWidthHeightInMM(CapabilityStore& caps) {
  const auto frame = caps.Get<IopFrame>(ICAP_FRAMES);
  return {frame.Width(), frame.Height()};
}

// Converts both sides of the millimetre frame: a width of 210 mm comes out as about 8.27 inches.
FrameSize GetFrameWidthHeightInInch(CapabilityStore& caps) {
  const FrameSize size = GetFrameWidthHeightInMM(caps);
  return {size.width / kMmPerInch, size.height / kMmPerInch};
}

// Stops at the first failure. If the image class has no translation, neither capability changes;
// if only the depth is refused, the new pixel type stays set.
int SetPixelTypeBitDepth(CapabilityStore& caps) {
  uint32_t pixelType = 0;
  uint32_t bitDepth = 0;
  if (const int failure = TranslateClassToCompBpp(caps.Get(XCAP_IMAGETYPE), &pixelType, &bitDepth)) return failure;
  if (const int failure = caps.SetNoSyn(ICAP_PIXELTYPE, pixelType)) return failure;
  return caps.SetNoSyn(ICAP_BITDEPTH, bitDepth);
}

// Reservations of address space start at multiples of the allocation granularity, while memory is
// committed in whole pages.
MemoryGranularity GetSystemMemoryInfo() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return {info.dwPageSize, info.dwAllocationGranularity};
}
