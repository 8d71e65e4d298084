// An estimate of a scan's size that needs no device. The window itself shows the driver's exact figure.
#pragma once

#include <windows.h>

#include <cstdint>

#include "logic/preview_units.h"
#include "morlet/driver_api.h"
#include "ui/geometry.h"
#include "win/dib.h"

constexpr uint32_t BitsPerPixel(ImageType type) {
  switch (type) {
    case IMAGETYPE_GRAY4:
      return 4;
    case IMAGETYPE_GRAY8:
    case IMAGETYPE_PALETTE:
      return 8;
    case IMAGETYPE_COLOR:
      return 24;
    default:
      return 1;
  }
}

// The selection is in preview pixels.
constexpr uint32_t EstimateScanBytes(const RECT& selection, int xDpi, int yDpi, double scale, ImageType type) {
  const auto width = static_cast<uint32_t>(ui::Width(selection) * scale * xDpi / kPreviewDpi);
  const auto height = static_cast<uint32_t>(ui::Height(selection) * scale * yDpi / kPreviewDpi);
  return win::RowBytes(width, BitsPerPixel(type)) * height;
}
