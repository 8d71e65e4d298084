// The size of the image that a scan makes, worked out from the frame that the driver was given.
#pragma once

#include "image/orientation.h"
#include "image/pixels.h"
#include "scan_context.h"

// One direction of an image. The device scans as near to the wanted resolution as it can; the rest is scaled.
struct ImageAxis {
  uint32_t scanned = 0;  // pixels
  uint32_t scannedDpi = 0;
  uint32_t dpi = 0;

  bool IsScaled() const { return dpi != scannedDpi; }
  // Where a scanned position lies in the image. Bands placed by their two ends leave no gap.
  uint32_t Scaled(uint32_t position) const { return IsScaled() ? uint64_t{position} * dpi / scannedDpi : position; }
  uint32_t Size() const { return Scaled(scanned); }
  double Millimetres() const { return PixelsToMm(scanned, scannedDpi); }
};

// The axes are those of the image as it is shown or delivered, after any turn.
struct ImageGeometry {
  ImageAxis x;
  ImageAxis y;
  uint32_t bits = 0;
  PageLie lie = PageLie::Upright;
  uint32_t linesPerBand = 0;

  bool IsScaled() const { return x.IsScaled() || y.IsScaled(); }
  Pixels Shape(uint8_t* data = nullptr) const { return {data, x.Size(), y.Size(), bits}; }
};

struct Resolution {
  uint32_t x;
  uint32_t y;
};

// The resolution of the image: the chosen one times the chosen scale.
Resolution ScaledResolution(CapabilityStore& caps);

// The image that the driver's current scan settings give, lying so.
ImageGeometry ScanGeometry(const ScanContext& context, PageLie lie);
