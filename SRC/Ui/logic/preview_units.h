// The window keeps every length in preview pixels: pixels of the preview, which is always scanned at 150 dpi.
#pragma once

#include "common/paper_ini.h"

constexpr int kPreviewDpi = 150;
// The smallest scan area is one inch each way.
constexpr int kMinimumSelection = kPreviewDpi;

constexpr double ToMillimetres(double previewPixels) { return previewPixels * kMmPerInch / kPreviewDpi; }
constexpr double ToPreviewPixels(double millimetres) { return millimetres / kMmPerInch * kPreviewDpi; }

// The numbers are those of the Units list and of the stored setting.
enum RulerUnits { RULER_INCH, RULER_CM, RULER_PIXEL };

constexpr RulerUnits ToRulerUnits(unsigned number) {
  return number <= RULER_PIXEL ? static_cast<RulerUnits>(number) : RULER_INCH;
}
