// Class conversion and dithering. Every class can tell the colour of a pixel, and every class but the palette can be
// written from one, so no pair of classes needs code of its own.
#include <cstring>

#include "instance.h"

namespace imaging {
namespace {

Color ColorAt(const Raster& raster, int x, int y) {
  const uint8_t* row = raster.Row(y);
  switch (raster.imageClass) {
    case ImageClass::Bilevel:
      return BitAt(row, x) ? Color{kMaxLevel, kMaxLevel, kMaxLevel} : Color{};
    case ImageClass::Gray:
      return {row[x], row[x], row[x]};
    case ImageClass::Palette:
      return raster.palette[row[x]];
    case ImageClass::Rgb:
      break;
  }
  row += x * kColorSamples;
  return {row[0], row[1], row[2]};
}

uint8_t Luminance(Color color) {
  constexpr int kRed = 77, kGreen = 150, kBlue = 29, kTotal = kRed + kGreen + kBlue;
  return static_cast<uint8_t>((kRed * color[0] + kGreen * color[1] + kBlue * color[2] + kTotal / 2) / kTotal);
}

void PutColor(Raster& raster, int x, int y, Color color) {
  if (raster.imageClass == ImageClass::Rgb) {
    std::memcpy(raster.Row(y) + x * kColorSamples, color.data(), color.size());
  } else if (!raster.IsBilevel()) {
    raster.Row(y)[x] = Luminance(color);
  } else if (Luminance(color) >= kMidLevel) {
    SetBit(raster.Row(y), x);
  }
}

// Each pixel's rounding error goes to the neighbours still to come, in sixteenths.
void DiffuseErrors(const Raster& gray, Raster& bilevel) {
  constexpr int kRight = 7, kBelowLeft = 3, kBelow = 5, kBelowRight = 1, kTotal = 16;
  std::vector<int> errors(gray.width + 2);  // column x is entry x + 1
  for (int y = 0; y < gray.height; ++y) {
    std::vector<int> below(errors.size());
    for (int x = 0; x < gray.width; ++x) {
      int error = gray.Row(y)[x] + errors[x + 1] / kTotal;
      if (error >= kMidLevel) {
        SetBit(bilevel.Row(y), x);
        error -= kMaxLevel;
      }
      errors[x + 2] += kRight * error;
      below[x] += kBelowLeft * error;
      below[x + 1] += kBelow * error;
      below[x + 2] += kBelowRight * error;
    }
    errors = std::move(below);
  }
}

void DitherInOrder(const Raster& gray, Raster& bilevel) {
  constexpr int kSide = 4;
  constexpr uint8_t kThresholds[kSide][kSide] = {
      {8, 136, 40, 168}, {200, 72, 232, 104}, {56, 184, 24, 152}, {248, 120, 216, 88}};
  for (int y = 0; y < gray.height; ++y) {
    for (int x = 0; x < gray.width; ++x) {
      if (gray.Row(y)[x] >= kThresholds[y % kSide][x % kSide]) SetBit(bilevel.Row(y), x);
    }
  }
}

}  // namespace

Raster Converted(const Raster& source, ImageClass imageClass) {
  if (imageClass == source.imageClass) return source;
  if (imageClass == ImageClass::Palette && source.imageClass == ImageClass::Rgb) return Quantized(source, 0, kLevels);

  // A new palette is the grey ramp, so the other classes keep their levels as indexes.
  Raster result = source.Blank(imageClass, source.width, source.height);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) PutColor(result, x, y, ColorAt(source, x, y));
  }
  return result;
}

Handle ConvertClass(const Instance& instance, ImageClass imageClass) {
  return Derive(instance, [&](const Raster& source) { return Converted(source, imageClass); });
}

Handle Dither(const Instance& instance, Dithering method) {
  if (method != Dithering::ErrorDiffusion && method != Dithering::Ordered) return kBadArgument;
  return Derive(instance, [&](const Raster& source) {
    Raster result = source.Blank(ImageClass::Bilevel, source.width, source.height);
    const auto dither = method == Dithering::Ordered ? DitherInOrder : DiffuseErrors;
    dither(Converted(source, ImageClass::Gray), result);
    return result;
  });
}

}  // namespace imaging
