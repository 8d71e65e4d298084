// An estimate of a scan's size that needs no device. The window itself shows the driver's exact figure.
#pragma once

#include <windows.h>

#include <cstdint>

#include "logic/preview_units.h"
#include "morlet/driver_api.h"
#include "ui/geometry.h"
#include "win/dib.h"

// The selection is in preview pixels.
constexpr uint32_t EstimateScanBytes(const RECT& selection, int xDpi, int yDpi, double scale, ImageType type) {
  const auto width = static_cast<uint32_t>(ui::Width(selection) * scale * xDpi / kPreviewDpi);
  const auto height = static_cast<uint32_t>(ui::Height(selection) * scale * yDpi / kPreviewDpi);
  const ImageTypeMeaning* meaning = FindImageType(type);
  return win::RowBytes(width, meaning ? meaning->depth : 1) * height;
}
