// The pixels of the preview as they were scanned and then edited, without tone: the bitmap for the window is made
// from them again whenever the tone changes.
#pragma once

#include "image/image_geometry.h"
#include "image/image_memory.h"
#include "image/pixel_operations.h"

// A rectangle of pixels.
struct PixelArea {
  uint32_t left;
  uint32_t top;
  uint32_t width;
  uint32_t lines;
};

class IopImage {
 public:
  // A white image. These give 0 or a failure that has not been shown.
  int Create(const ImageGeometry& geometry);
  int Reorient(C_ImageEnhanceInterface& enhance, Enh_Orient_Type action);
  int Invert(C_ImageEnhanceInterface& enhance);

  // Where that many lines from the device belong, after `linesDone` others: a turned preview grows from a side.
  PixelArea PlaceOfBand(uint32_t linesDone, uint32_t lines) const;
  int ImageTransform(C_ImageEnhanceInterface& enhance, const Pixels& band, bool invert, const PixelArea& place);

  const ImageGeometry& Geometry() const { return m_geometry; }
  Pixels GetPixels() const { return m_geometry.Shape(m_memory.Data()); }

 private:
  ImageGeometry m_geometry;
  ImageMemory m_memory;
};
