// Palette building by median cut. The image's distinct colours start in one box; the box with the most pixels spread
// over the longest side is cut in two until there are enough, and each box becomes its mean colour. An image with
// no more colours than the palette has room for therefore keeps them exactly.
#include <unordered_map>

#include "instance.h"

namespace imaging {
namespace {

struct Shade {
  Color color;
  uint32_t pixels;
};

struct Box {
  explicit Box(std::span<Shade> content) : shades(content) {
    for (const Shade& shade : shades) pixels += shade.pixels;
    for (int sample = 0; sample < kColorSamples; ++sample) {
      const auto level = [sample](const Shade& shade) { return shade.color[sample]; };
      const auto [low, high] = std::ranges::minmax(shades, {}, level);
      if (level(high) - level(low) <= length) continue;
      length = level(high) - level(low);
      axis = sample;
    }
  }

  uint64_t Urgency() const { return pixels * length; }

  Color Mean() const {
    Color mean{};
    for (int sample = 0; sample < kColorSamples; ++sample) {
      uint64_t sum = pixels / 2;
      for (const Shade& shade : shades) sum += uint64_t{shade.pixels} * shade.color[sample];
      mean[sample] = static_cast<uint8_t>(sum / pixels);
    }
    return mean;
  }

  // Keeps the lower half and returns the upper one. Neither is empty.
  Box Cut() {
    std::ranges::sort(shades, {}, [this](const Shade& shade) { return shade.color[axis]; });
    size_t lower = 1;
    for (uint64_t sum = shades[0].pixels; lower + 1 < shades.size() && sum < pixels / 2; ++lower) {
      sum += shades[lower].pixels;
    }
    const Box upper(shades.subspan(lower));
    *this = Box(shades.first(lower));
    return upper;
  }

  std::span<Shade> shades;
  uint64_t pixels = 0;
  int axis = 0;
  int length = 0;
};

COLORREF Key(const uint8_t* color) { return RGB(color[0], color[1], color[2]); }

std::vector<Shade> DistinctShades(const Raster& rgb) {
  std::unordered_map<COLORREF, uint32_t> counts;
  for (size_t i = 0; i < rgb.pixels.size(); i += kColorSamples) ++counts[Key(&rgb.pixels[i])];
  std::vector<Shade> shades;
  for (const auto& [key, count] : counts) shades.push_back({{GetRValue(key), GetGValue(key), GetBValue(key)}, count});
  return shades;
}

std::vector<Box> CutIntoBoxes(std::span<Shade> shades, size_t count) {
  std::vector<Box> boxes{Box(shades)};
  while (boxes.size() < count) {
    Box& next = *std::ranges::max_element(boxes, {}, &Box::Urgency);
    if (next.length == 0) break;
    boxes.push_back(next.Cut());
  }
  return boxes;
}

}  // namespace

Raster Quantized(const Raster& source, int firstIndex, int colors) {
  Require(firstIndex >= 0 && colors > 0 && colors <= kLevels - firstIndex, kBadArgument);
  const Raster rgb = Converted(source, ImageClass::Rgb);
  std::vector<Shade> shades = DistinctShades(rgb);

  Raster result = source.Blank(ImageClass::Palette, source.width, source.height);
  result.palette = {};
  std::unordered_map<COLORREF, uint8_t> indexes;
  int index = firstIndex;
  for (const Box& box : CutIntoBoxes(shades, colors)) {
    for (const Shade& shade : box.shades) indexes[Key(shade.color.data())] = static_cast<uint8_t>(index);
    result.palette[index++] = box.Mean();
  }
  for (size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = indexes[Key(&rgb.pixels[i * kColorSamples])];
  return result;
}

Handle ConvertToPalette(const Instance& instance, int firstIndex, int colors) {
  return Derive(instance, [&](const Raster& source) { return Quantized(source, firstIndex, colors); });
}

}  // namespace imaging
