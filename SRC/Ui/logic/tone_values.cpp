// The gamma scale, the rules between the three level points, and automatic levels.
#include "logic/tone_values.h"

#include <algorithm>

namespace {

constexpr double kPositionsPerGammaBelowOne = 1000;
constexpr double kPositionsPerGammaAboveOne = 100;

// How many levels lie, from one end of the histogram, before the one that takes the count past that share of it.
template <typename Iterator>
int LevelsWithin(Iterator first, uint32_t total, double share) {
  const auto allowed = static_cast<uint32_t>(total * share);
  uint32_t sum = 0;
  for (int levels = 0; levels < kToneLevels; ++levels) {
    if ((sum += first[levels]) > allowed) return levels;
  }
  return 0;
}

// A small margin is not worth cutting off, and a large one is more likely the picture's character than a fault.
template <typename Iterator>
int Margin(Iterator first, uint32_t total) {
  constexpr double kOutliers = 0.005;
  constexpr double kFewerOutliers = 0.0025;
  constexpr int kSmallest = 10;
  constexpr int kLargest = 100;
  const int margin = LevelsWithin(first, total, kOutliers);
  if (margin < kSmallest) return 0;
  return margin <= kLargest ? margin : std::min(LevelsWithin(first, total, kFewerOutliers), kLargest);
}

}  // namespace

double GammaFromSliderPos(int position) {
  if (position <= kNeutralGammaPosition) return position / kPositionsPerGammaBelowOne + kMinGamma;
  return (position - kNeutralGammaPosition) / kPositionsPerGammaAboveOne + 1;
}

int SliderPosFromGamma(double gamma) {
  if (gamma > 1) return static_cast<int>((gamma - 1) * kPositionsPerGammaAboveOne + kNeutralGammaPosition);
  return static_cast<int>((gamma - kMinGamma) * kPositionsPerGammaBelowOne);
}

int FinishGammaLineStep(int position, bool upwards) {
  constexpr int kRest = static_cast<int>(kPositionsPerGammaBelowOne / kPositionsPerGammaAboveOne) - 1;
  if (position < kNeutralGammaPosition) position += upwards ? kRest : -kRest;
  return std::clamp(position, 0, kMaxGammaPosition);
}

bool LevelPoints::Allows(LevelMarker marker, int level) const {
  if (level < 0 || level > kMaxToneLevel) return false;
  if (marker == LevelMarker::Black) return level <= white - 2 * kMinGap;
  if (marker == LevelMarker::White) return level >= black + 2 * kMinGap;
  return level >= black + kMinGap && level <= white - kMinGap;
}

// Points from a file may be in any order.
double LevelPoints::MidRatio() const {
  if (mid <= black || white < black) return LevelPoints{}.MidRatio();
  return static_cast<double>(white - black + 1) / (mid - black);
}

int LevelPoints::MidAtRatio(double ratio) const {
  const int level = black + static_cast<int>((white - black) / ratio + 0.5);
  return std::clamp(level < black + kMinGap ? black + kMinGap : std::min(level, white - kMinGap), 0, kMaxToneLevel);
}

LevelRange ComputeAutoLevels(const ToneHistogram& histogram) {
  const uint32_t total = std::accumulate(histogram.begin(), histogram.end(), uint32_t{0});
  return {Margin(histogram.begin(), total), kMaxToneLevel - Margin(histogram.rbegin(), total)};
}
