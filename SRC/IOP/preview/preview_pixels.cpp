// Placing bands, and the edits of the whole image.
#include "preview/preview_pixels.h"

#include <cstring>

// Holds the pixels together with the geometry that says how they lie. During a scan PlaceOfBand
// finds the rectangle for a band and ImageTransform turns, inverts and scales the band into it;
// Reorient and Invert work on the whole image afterwards. Create clears the geometry before it
// allocates, so a failure does not leave the old measures behind.
int IopImage::Create(const ImageGeometry& geometry) {
  const uint32_t bytes = geometry.Shape().Bytes();
  m_geometry = {};
  if (const int failure = m_memory.AllocImageMemory(bytes)) return failure;
  std::memset(m_memory.Data(), kWhite, bytes);
  m_geometry = geometry;
  return 0;
}

int IopImage::Reorient(C_ImageEnhanceInterface& enhance, Enh_Orient_Type action) {
  ImageGeometry geometry = m_geometry;
  geometry.lie = LieAfter(geometry.lie, action);
  if (IsQuarterTurn(action)) std::swap(geometry.x, geometry.y);

  // Built apart, so a failure leaves the old pixels and geometry as they were.
  IopImage result;
  if (const int failure = result.Create(geometry)) return failure;
  if (const int failure = TransformPixels(enhance, GetPixels(), {{action}}, result.GetPixels())) return failure;
  *this = std::move(result);
  return 0;
}

int IopImage::Invert(C_ImageEnhanceInterface& enhance) {
  return TransformPixels(enhance, GetPixels(), {.invert = true}, GetPixels());
}

PixelArea IopImage::PlaceOfBand(uint32_t linesDone, uint32_t lines) const {
  const Enh_Orient_Type turn = GetOrientActions(m_geometry.lie).second;
  const ImageAxis& along = IsQuarterTurn(turn) ? m_geometry.x : m_geometry.y;
  // Both ends are scaled from the running total, so each band starts where the last one ended and
  // rounding leaves no gap.
  const uint32_t start = along.Scaled(linesDone);
  const uint32_t end = along.Scaled(linesDone + lines);
  // These turns fill from the far end: of 100 unscaled lines, the first 10 belong at 90.
  const uint32_t first = turn == ENH_ORIENT_ROT270 || turn == ENH_ORIENT_ROT180 ? along.Size() - end : start;
  if (IsQuarterTurn(turn)) return {first, 0, end - start, m_geometry.y.Size()};
  return {0, first, m_geometry.x.Size(), end - start};
}

int IopImage::ImageTransform(C_ImageEnhanceInterface& enhance, const Pixels& band, bool invert,
                             const PixelArea& place) {
  // Scaling down can leave a thin band without a line of its own.
  if (place.width == 0 || place.lines == 0) return 0;
  const PixelOperations operations{GetOrientActions(m_geometry.lie), invert};
  PixelBuffer buffer;
  Pixels result = band;
  if (operations.Any() || m_geometry.IsScaled()) {
    result = buffer.Hold({nullptr, place.width, place.lines, band.bits});
    if (const int failure = TransformPixels(enhance, band, operations, result)) return failure;
  }
  CopyPixels(result, GetPixels().Lines(place.top, place.lines), place.left);
  return 0;
}
