// The preview as the window paints it: a packed bottom-up bitmap, with tone and colour matching applied.
#pragma once

#include "image/tone_curves.h"
#include "preview/preview_pixels.h"

class PreviewBitmap {
 public:
  // A white bitmap; 0 or IOP_E_OUTOFMEMORY.
  int Create(const ImageGeometry& geometry);
  bool Fits(const ImageGeometry& geometry) const;
  void* Data() const { return m_block.Get(); }

  void Render(C_ImageEnhanceInterface& enhance, const IopImage& image, const PixelArea& area, const ToneCurves& curves,
              bool matchColours) const;

 private:
  win::DibLayout m_layout;
  win::VirtualBlock m_block;
};
