/*
 * Turns a frame given on the upright page into the window the device must scan, and checks the
 * size that the device reports afterwards. For a feeder page, the rotation is found first, then
 * the frame is laid on the sheet as fed, and only then is each direction fitted to the bed.
 * Extents are in pixels at their own resolution, limits in the device's base units. PlanPage
 * records how far the start had to move, so that the frame can be found again in the scanned page.
 */
#include "scan/page_window.h"

#include <algorithm>

#include "errors/driver_error.h"

namespace {

constexpr int64_t kBitsPerWord = 32;

// The device cannot start closer to its origin than this, in base units, except at the origin itself.
constexpr int64_t kLeastMargin = 64;

// By feed orientation: bottom, top, left, right.
constexpr uint32_t kFrontRotations[] = {0, 180, 90, 270};
constexpr uint32_t kLongEdgeBackRotations[] = {0, 180, 270, 90};
constexpr uint32_t kShortEdgeBackRotations[] = {180, 0, 90, 270};

// One direction of a window, in pixels.
struct Extent {
  int64_t start;
  int64_t size;
  int64_t dpi;
  int64_t padding = 0;  // scanned beyond `size` and not part of the frame
};

// One direction of the device, in base units.
struct Limits {
  int64_t baseDpi;
  int64_t min;
  int64_t max;
  int64_t step = 1;  // a size must be a multiple of this
  bool roundsMinUp = false;
};

struct FittedExtent {
  uint32_t start;    // in base units
  uint32_t size;     // in the model's units
  uint32_t pixels;   // the same in pixels
  uint32_t movedBy;  // pixels by which the start had to give way, to the origin or to the edge of the bed
  bool tooSmall;
};

int64_t RoundUp(int64_t value, int64_t step) { return (value + step - 1) / step * step; }

uint32_t RotationOf(const ScanJob& job, uint32_t pageIndex) {
  if (!job.UsesFeeder()) return job.flatbedRotation;
  // Sides alternate: with firstSideFirst the even indexes are fronts, without it the odd ones.
  const bool front = job.feederMode.sides == Sides::One || (pageIndex % 2 == 0) == job.feederMode.firstSideFirst;
  if (front) return kFrontRotations[job.feedOrientation];
  // An unknown paper counts as fed long edge first, so an unflipped binding then takes the
  // long-edge table.
  const bool longEdge = job.bindingFlipped != (!job.paper || job.paper->longEdgeFirst);
  return (longEdge ? kLongEdgeBackRotations : kShortEdgeBackRotations)[job.feedOrientation];
}

// Without a known paper, the sheet is taken to end where the frame does.
void PlaceOnSheet(Extent& extent, std::optional<double> sheetInches, bool fromFarEdge) {
  const int64_t sheet = sheetInches ? static_cast<int64_t>(*sheetInches * extent.dpi) : extent.start + extent.size;
  // Measures the start from the opposite edge. On a sheet of 3300 pixels, a frame of 2000 at 300
  // starts at 1000.
  if (fromFarEdge) extent.start = sheet - extent.start - extent.size;
  if (extent.start < 0 || extent.start > sheet) extent.start = 0;
}

void PlaceInFeeder(const ScanJob& job, uint32_t rotation, Extent& across, Extent& along) {
  // The swap comes first because the sheet's sides below are those of the sheet as fed. Each
  // extent takes its resolution and padding along.
  if (IsQuarterTurn(rotation)) std::swap(across, along);
  const auto side = [&](double SheetSize::*side) {
    return job.paper ? std::optional(job.paper->AsFed().*side) : std::nullopt;
  };
  PlaceOnSheet(across, side(&SheetSize::width), rotation == 180 || rotation == 270);
  PlaceOnSheet(along, side(&SheetSize::height), rotation == 180 || rotation == 90);
}

// Works in base units or pixels, as the model wants, and keeps start plus size within the bed. For
// a limit of 2550 pixels and a step of 32, max is 2528. A frame of 2600 at 100 is then cut to 2428
// and rounded up to 2432, so its start gives way to 96 and movedBy is 4.
FittedExtent FitToBed(const Extent& extent, const Limits& limits, bool inBaseUnits) {
  const int64_t unitDpi = inBaseUnits ? limits.baseDpi : extent.dpi;
  const auto fromPixels = [&](int64_t pixels) { return pixels * unitDpi / extent.dpi; };
  const auto toPixels = [&](int64_t units) { return units * extent.dpi / unitDpi; };
  const int64_t max = limits.max * unitDpi / limits.baseDpi / limits.step * limits.step;
  const int64_t min = (limits.min * unitDpi + (limits.roundsMinUp ? limits.baseDpi - 1 : 0)) / limits.baseDpi;

  // With a base of 1200, a start of 15 pixels at 300 dpi is 60 base units and becomes 0, while 16
  // pixels make 64 and stay.
  const bool atOrigin = extent.start * limits.baseDpi / extent.dpi < kLeastMargin;
  const int64_t wanted = atOrigin ? 0 : fromPixels(extent.start);
  int64_t size = RoundUp(fromPixels(extent.size + extent.padding), limits.step);
  if (size > max) size = RoundUp(std::max<int64_t>(max - wanted, 0), limits.step);
  const int64_t start = std::min(wanted, max - size);
  return {.start = static_cast<uint32_t>(start * limits.baseDpi / unitDpi),
          .size = static_cast<uint32_t>(size),
          .pixels = static_cast<uint32_t>(toPixels(size)),
          .movedBy = static_cast<uint32_t>(toPixels(fromPixels(extent.start) - start)),
          .tooSmall = size < min};
}

}  // namespace

int PlanPage(const ScanJob& job, uint32_t pageIndex, const VitalProductData& device, PagePlan& plan) {
  const int64_t pixelsPerWord = kBitsPerWord / job.window.bitsPerPixel;
  Extent across{job.frame.left, job.frame.width, job.resolution.x};
  Extent along{job.frame.top, job.frame.height, job.resolution.y};
  // The padding is kept apart from the size so that the selection below leaves it out. At 1 bit a
  // pixel, a width of 2550 gets 10 more to reach 2560.
  if (job.spooling && job.model->windowInBaseUnits) across.padding = RoundUp(across.size, pixelsPerWord) - across.size;

  plan.rotation = RotationOf(job, pageIndex);
  if (job.UsesFeeder()) PlaceInFeeder(job, plan.rotation, across, along);

  const Limits xLimits{device.baseXResolution, job.minWidth, device.maxWidth, pixelsPerWord, true};
  const Limits yLimits{device.baseYResolution, job.minLength, device.maxLength};
  const FittedExtent x = FitToBed(across, xLimits, job.model->windowInBaseUnits);
  const FittedExtent y = FitToBed(along, yLimits, job.model->windowInBaseUnits);
  if (x.tooSmall) return DRVERR_TOONARROW;
  if (y.tooSmall) return DRVERR_TOOSHORT;

  plan.window = job.window;
  // Taken from the extents and not from the job, because a quarter turn has swapped them.
  plan.window.xResolution = across.dpi;
  plan.window.yResolution = along.dpi;
  plan.window.left = x.start;
  plan.window.top = y.start;
  plan.window.width = x.size;
  plan.window.length = y.size;
  plan.pixels = x.pixels;
  plan.lines = y.pixels;
  // Describes the page as it is scanned, before it is turned back.
  plan.selection = {x.movedBy, static_cast<uint32_t>(across.size), static_cast<uint32_t>(along.size)};
  return 0;
}

std::optional<PageLayout> CheckPageSize(const Model& model, const PagePlan& plan, const BufferStatus& status,
                                        uint32_t bitsPerPixel) {
  if (bitsPerPixel != plan.window.bitsPerPixel) return std::nullopt;
  const uint64_t pixels = model.lineSizeInBytes ? uint64_t{status.lineSize} * CHAR_BIT / bitsPerPixel : status.lineSize;
  // The device may deliver more than was planned but not less.
  if (pixels < plan.pixels || status.lines < plan.lines || pixels > INT32_MAX) return std::nullopt;
  const PageLayout layout{static_cast<uint32_t>(pixels), status.lines, bitsPerPixel};
  // Multiplied in 64 bits, since PageLayout::Bytes() has only 32 and must not wrap for a layout
  // that is accepted here.
  const uint64_t bytes = uint64_t{layout.Stride()} * layout.lines;
  return bytes > 0 && bytes <= INT32_MAX ? std::optional(layout) : std::nullopt;
}
