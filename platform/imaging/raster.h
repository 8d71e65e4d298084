// The pixels behind a handle, as a plain value. The algorithms are functions of rasters and know nothing of handles,
// rectangles or statuses; they report a refusal by throwing Failure.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "imaging/operations.h"

namespace imaging {

constexpr int kBitsPerByte = 8;
constexpr uint8_t kFirstBit = 0x80;
constexpr int kMidLevel = kLevels / 2;
constexpr int kPercent = 100;

struct Failure {
  Status status;
};

inline void Require(bool condition, Status otherwise) {
  if (!condition) throw Failure{otherwise};
}

inline uint8_t ClampLevel(int level) { return static_cast<uint8_t>(std::clamp(level, 0, kMaxLevel)); }

inline bool BitAt(const uint8_t* row, int x) {
  return (row[x / kBitsPerByte] & (kFirstBit >> (x % kBitsPerByte))) != 0;
}

inline void SetBit(uint8_t* row, int x) {
  row[x / kBitsPerByte] |= static_cast<uint8_t>(kFirstBit >> (x % kBitsPerByte));
}

// Copies a run of bits and leaves the destination's other bits alone.
void CopyBits(uint8_t* to, int toBit, const uint8_t* from, int fromBit, int count);

struct Area {
  int left;
  int top;
  int width;
  int height;
};

struct Raster {
  Raster(ImageClass ofClass, int columns, int rows);

  // A black raster with this one's palette and resolution.
  Raster Blank(ImageClass ofClass, int columns, int rows) const;
  Raster Crop(const Area& area) const;
  void Paste(const Raster& part, const Area& area);

  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * stride; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * stride; }
  bool IsBilevel() const { return imageClass == ImageClass::Bilevel; }
  int Samples() const { return imageClass == ImageClass::Rgb ? kColorSamples : 1; }
  int BitsPerPixel() const { return IsBilevel() ? 1 : Samples() * kBitsPerByte; }
  bool IsSelected(Channels channels, int sample) const;

  ImageClass imageClass;
  int width;
  int height;
  int stride;
  std::vector<uint8_t> pixels;
  Palette palette{};
  uint32_t xPixelsPerMetre = 0;
  uint32_t yPixelsPerMetre = 0;
};

Raster Converted(const Raster& source, ImageClass imageClass);
Raster Quantized(const Raster& source, int firstIndex, int colors);

}  // namespace imaging
