// The tone records of an image: turning them into tables, filling one from a histogram, and applying the tables.
#include <cmath>

#include "instance.h"

namespace imaging {
namespace {

// Follows two straight lines through the three points. With shadow 0 to 0 and midtone 100 to 150,
// level 50 gives 75. Levels beyond the outer points continue the line, so Toned clamps the result.
// Where two inputs coincide, the upper output is taken rather than dividing by zero.
double Shaded(const ToneRecord& record, double level) {
  const auto& [shadow, midtone, highlight] = record.shading;
  const auto& from = level < midtone.input ? shadow : midtone;
  const auto& to = level < midtone.input ? midtone : highlight;
  if (to.input <= from.input) return to.output;
  return from.output + (level - from.input) * (to.output - from.output) / (to.input - from.input);
}

uint8_t Toned(const ToneRecord& record, int input) {
  double level = input;
  // Gamma is in percent: 100 changes nothing, while 200 gives an exponent of 0.5 and lightens the
  // middle levels. Zero skips the step.
  if (record.gamma > 0) level = kMaxLevel * std::pow(level / kMaxLevel, double{kPercent} / record.gamma);
  level = (level - kMidLevel) * (kPercent + record.contrast) / kPercent + kMidLevel + record.brightness;
  level = Shaded(record, std::clamp<double>(level, 0, kMaxLevel));
  // The offset is looked up by the original input, because Equalize works it out for the level
  // found in the pixels.
  return ClampLevel(std::lround(level) + record.offsets[input]);
}

}  // namespace

std::vector<ToneRecord>& Image::ToneRecords() {
  if (toneRecords.empty()) {
    toneRecords.resize(kToneChannels);
    CommitTone();
  }
  return toneRecords;
}

// ApplyTone reads only the tables, so a changed setting does not reach its pixels until this has
// rebuilt them.
void Image::CommitTone() {
  for (ToneRecord& record : toneRecords) {
    for (int level = 0; level < kLevels; ++level) record.table[level] = Toned(record, level);
  }
}

int Equalize(Instance& instance, int percent) {
  if (percent < 0 || percent > kPercent) return kBadArgument;
  return ModifyLevels(instance, [&](const Raster& raster) {
    const int sample = instance.channel - FirstToneChannel(raster.imageClass);
    Require(sample >= 0 && sample < raster.Samples(), kBadChannel);
    std::array<int64_t, kLevels> counts{};
    for (size_t i = sample; i < raster.pixels.size(); i += raster.Samples()) ++counts[raster.pixels[i]];

    // The darkest level present becomes black and the lightest white; a flat image has nothing to spread.
    const int64_t darkest = *std::ranges::find_if(counts, [](int64_t count) { return count != 0; });
    const int64_t lighter = int64_t{raster.width} * raster.height - darkest;
    ToneRecord& record = instance.image->ToneRecords()[instance.channel];
    // Starting below zero brings the sum to 0 at the darkest level present. With 10, 30 and 10
    // pixels at three levels, the sums are 0, 30 and 40 and `lighter` is 40, so the targets are 0,
    // three quarters of kMaxLevel and all of it.
    int64_t passed = -darkest;
    for (int level = 0; level < kLevels && lighter != 0; ++level) {
      passed += counts[level];
      const int64_t target = std::max<int64_t>(passed, 0) * kMaxLevel / lighter;
      record.offsets[level] = static_cast<int16_t>((target - level) * percent / kPercent);
    }
  });
}

int ApplyTone(Instance& instance, Progress* progress) {
  const ProgressScope scope(progress, instance);
  return ModifyLevels(instance, [&](Raster& raster) {
    std::vector<ToneRecord>& records = instance.image->ToneRecords();
    for (int sample = 0; sample < raster.Samples(); ++sample) {
      const auto& table = records[FirstToneChannel(raster.imageClass) + sample].table;
      for (size_t i = sample; i < raster.pixels.size(); i += raster.Samples()) {
        raster.pixels[i] = table[raster.pixels[i]];
      }
    }
    // The corrections are now in the pixels, and a second call must not add the same ones again.
    // The fill overwrites the tables too, hence the rebuild.
    std::ranges::fill(records, ToneRecord{});
    instance.image->CommitTone();
  });
}

}  // namespace imaging
