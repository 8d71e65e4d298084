// The tone tables that the capabilities ask for at one moment: sent to the device for a final scan, applied here
// for a preview.
#pragma once

#include "image/pixels.h"
#include "scan_context.h"

struct ToneCurves {
  // Brightness, contrast and gamma make one curve, which is also stored as the master curve capability.
  static ToneCurves FromCapabilities(const ScanContext& context);

  void Invert();

  // Does nothing to packed pixels: 4-bit grey gets its tone from its palette.
  void ApplyToneOnImageBand(const C_ImageEnhanceInterface& enhance, const Pixels& pixels) const;
  void Get4BitGrayTab(RGBQUAD* greys) const;

  IopLut master = IopCapLut::Identity();
  IopLut red = master;
  IopLut green = master;
  IopLut blue = master;
  bool inForce = false;
};
