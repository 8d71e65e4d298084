#include "scsi/scan_window.h"

#include <algorithm>

#include "scsi/big_endian.h"

namespace {

constexpr size_t kHeaderBytes = 8;
constexpr Field kDescriptorLength{6, 2};
constexpr Field kXResolution{10, 2};
constexpr Field kYResolution{12, 2};
constexpr Field kLeft{14, 4};
constexpr Field kTop{18, 4};
constexpr Field kWidth{22, 4};
constexpr Field kLength{26, 4};
constexpr Field kThreshold{31, 1};
constexpr Field kComposition{33, 1};
constexpr Field kBitsPerPixel{34, 1};
constexpr Field kHalftonePattern{35, 2};
constexpr Field kImageFormat{37, 1};
constexpr Field kVendorFlags{50, 1};

constexpr uint32_t kGrayThreshold = 5;
constexpr uint32_t kDitherPattern = 0x1001;
constexpr uint32_t kWhiteIsOne = 0x80;
constexpr uint32_t kAutoExposureFlag = 0x01;
constexpr uint32_t kLookUpTableFlag = 0x08;
constexpr uint32_t kBaseUnitsFlag = 0x80;

// The device has nine steps, and counts them from the other end.
uint32_t ThresholdCode(int threshold) {
  constexpr int kSteps = 9;
  constexpr int kLevelsPerStep = 28;
  return std::max(1, kSteps - threshold / kLevelsPerStep);
}

}  // namespace

std::vector<uint8_t> EncodeWindow(const ScanWindow& window, uint32_t descriptorLength) {
  const bool gray = window.composition == Composition::Gray;
  std::vector<uint8_t> list(kWindowListBytes);
  kDescriptorLength.Put(list, descriptorLength);
  kXResolution.Put(list, window.xResolution);
  kYResolution.Put(list, window.yResolution);
  kLeft.Put(list, window.left);
  kTop.Put(list, window.top);
  kWidth.Put(list, window.width);
  kLength.Put(list, window.length);
  kThreshold.Put(list, gray ? kGrayThreshold : ThresholdCode(window.threshold));
  kComposition.Put(list, static_cast<uint32_t>(window.composition));
  kBitsPerPixel.Put(list, window.bitsPerPixel);
  kHalftonePattern.Put(list, window.composition == Composition::Halftone ? kDitherPattern : 0);
  kImageFormat.Put(list, window.bitsPerPixel == 1 ? kWhiteIsOne : 0);
  kVendorFlags.Put(list, (window.autoExposure && !gray ? kAutoExposureFlag : 0) |
                             (window.useLookUpTable ? kLookUpTableFlag : 0) |
                             (window.sizeInBaseUnits ? kBaseUnitsFlag : 0));
  list.resize(kHeaderBytes + descriptorLength);
  return list;
}

uint32_t BitsPerPixelIn(std::span<const uint8_t, kWindowListBytes> list) { return kBitsPerPixel.In(list); }
