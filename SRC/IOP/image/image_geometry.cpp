// Sizes come from the driver's pixel counts, never from millimetres again, so that nothing is rounded twice.
#include "image/image_geometry.h"

#include <algorithm>

namespace {

// Works out from the driver's scan frame how large the finished image is and how many lines go
// into a band. The band follows a memory budget that grows with resolution, and is counted in
// scanned lines, before any turn. The axes are then swapped for sideways pages, and the wanted
// resolution is filled in last.
struct BandBudget {
  uint32_t aboveDpi;
  uint32_t bytes;
};

constexpr uint32_t kKilobyte = 1024;
constexpr BandBudget kBandBudgets[] = {
    {500, 640 * kKilobyte},
    {400, 384 * kKilobyte},
    {200, 256 * kKilobyte},
    {0, 128 * kKilobyte},
};

// Also the most that the binarizer takes at once.
constexpr uint32_t kUsualBandLines = 64;
constexpr uint32_t kBandLineStep = 8;

// At 300 dpi and 7650 bytes a line, the 256 KB budget affords 34 lines, which round up to a band
// of 40.
uint32_t GetLinesInaBand(const ScanContext& context, const DrvScanInfo& info) {
  const BandBudget* budget = kBandBudgets;
  while (budget->aboveDpi != 0 && info.xResolution <= budget->aboveDpi) ++budget;
  const uint32_t affordable = budget->bytes / std::max(info.bytesPerLine, 1u);

  // A page within the budget goes as one band, unless it is binarized or in colour; then 64 lines
  // is the limit.
  if (info.height <= affordable) {
    const bool isLimited = context.Binarizes() || context.caps.Get(XCAP_IMAGETYPE) == IMAGETYPE_COLOR;
    return std::max(isLimited ? std::min(info.height, kUsualBandLines) : info.height, 1u);
  }
  // The lower bound matters when a single line exceeds the budget: 0 affordable lines still give a
  // band of 1.
  return std::clamp((affordable + kBandLineStep - 1) / kBandLineStep * kBandLineStep, 1u, kUsualBandLines);
}

}  // namespace

// Multiplies before dividing to keep precision: 300 dpi at 150 percent gives 450. A missing scale
// counts as 100.
Resolution ScaledResolution(CapabilityStore& caps) {
  constexpr uint32_t kFullScale = 100;
  return {caps.Get(ICAP_XRESOLUTION) * caps.Find(ICAP_XSCALING).value_or(kFullScale) / kFullScale,
          caps.Get(ICAP_YRESOLUTION) * caps.Find(ICAP_YSCALING).value_or(kFullScale) / kFullScale};
}

ImageGeometry ScanGeometry(const ScanContext& context, PageLie lie) {
  const DrvScanInfo info = context.ScanInfo();
  ImageGeometry geometry{.x = {info.width, std::max(info.xResolution, 1u)},
                         .y = {info.height, std::max(info.yResolution, 1u)},
                         .bits = context.caps.Get(ICAP_BITDEPTH),
                         .lie = lie,
                         .linesPerBand = GetLinesInaBand(context, info)};
  // Has to precede the dpi assignments, because the chosen resolutions belong to the axes of the
  // turned image, while the scanned values must move with their axis.
  if (IsSideways(lie)) std::swap(geometry.x, geometry.y);
  const Resolution resolution = ScaledResolution(context.caps);
  geometry.x.dpi = resolution.x;
  geometry.y.dpi = resolution.y;
  return geometry;
}
