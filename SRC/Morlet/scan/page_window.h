// Where on the glass a page's frame lies, and what the device must be asked for to scan it.
//
// The frame is given on the page as it will be read, the right way up. A sheet in the feeder may lie any way round,
// and its back comes upside down, so the frame is turned into the device's coordinates here and the page is turned
// back after it has been read.
#pragma once

#include "scan/page_image.h"
#include "scan/scan_job.h"

struct PagePlan {
  ScanWindow window;
  uint32_t rotation = 0;  // clockwise degrees by which the page is turned after reading, unless it is recognized
  uint32_t pixels = 0;    // the least that the device must deliver for this window
  uint32_t lines = 0;
  Selection selection;  // the frame within that; the device's window is padded
};

// `pageIndex` counts the sides of the batch from 0. Fails when the window is smaller than the device allows.
int PlanPage(const ScanJob& job, uint32_t pageIndex, const VitalProductData& device, PagePlan& plan);

// The page that the device says it has scanned; nothing when its numbers contradict each other or the plan.
std::optional<PageLayout> CheckPageSize(const Model& model, const PagePlan& plan, const BufferStatus& status,
                                        uint32_t bitsPerPixel);
