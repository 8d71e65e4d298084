// Effects that change an instance's rectangle in place. A bilevel image is treated as grey and thresholded again;
// a palette image is refused.
#pragma once

#include <cstddef>

#include "imaging/operations.h"

namespace imaging {

enum class Kernel : int { Smooth = 0, Sharpen = 1, Edges = 2, Emboss = 3 };

// Adds that many percent of each pixel's difference from its neighbourhood.
int Sharpen(Instance& instance, int percent);
int Blur(Instance& instance, int radius);

// A pixel further than the tolerance from the median of the size x size square around it becomes that median.
int Despeckle(Instance& instance, int size, int tolerance);
int Filter(Instance& instance, Kernel kernel);
int Pixelize(Instance& instance, int size, Channels channels);
int Posterize(Instance& instance, int levels, Channels channels);

// Averages the second rectangle into the first, top left on top left, as far as both reach.
int Merge(Instance& instance, const Instance& second);

constexpr int kGrayChannel = 0;
constexpr int kRedChannel = 1;  // green and blue follow
constexpr int kToneChannels = 1 + kColorSamples;

// The tone channel of an image's first plane.
constexpr int FirstToneChannel(ImageClass imageClass) {
  return imageClass == ImageClass::Rgb ? kRedChannel : kGrayChannel;
}

// A tone change waiting to be applied to one channel. Fill it in, commit it (Property::CommitTone), then ApplyTone.
struct ToneRecord {
  struct Knot {
    int32_t input;
    int32_t output;
  };

  int16_t brightness = 0;  // levels to add
  int16_t contrast = 0;    // percent to add to the slope
  int16_t gamma = 0;       // hundredths; 0 is none
  std::array<uint8_t, 26> reserved1{};
  std::array<Knot, 3> shading{{{0, 0}, {kLevels / 2, kLevels / 2}, {kMaxLevel, kMaxLevel}}};
  std::array<uint8_t, 80> reserved2{};
  std::array<int16_t, kLevels> offsets{};  // by input level, added last
  std::array<uint8_t, kLevels> table{};
};
static_assert(offsetof(ToneRecord, shading) == 32 && offsetof(ToneRecord, offsets) == 136 &&
              offsetof(ToneRecord, table) == 648);

// Writes into the record of the instance's channel that many percent of the change that levels its histogram.
int Equalize(Instance& instance, int percent);

// Applies the committed tables and makes the records neutral again, so that no change is applied twice.
int ApplyTone(Instance& instance, Progress* progress);

}  // namespace imaging
