// The values that the Adjust page works with, and their arithmetic. Nothing here needs a window.
#pragma once

#include <array>
#include <cstdint>
#include <numeric>

constexpr int kToneLevels = 256;
constexpr int kMaxToneLevel = kToneLevels - 1;
constexpr int kMidToneLevel = kToneLevels / 2;

// In the order of the Channel list and of the files.
enum ToneChannel : int { CHANNEL_MASTER, CHANNEL_RED, CHANNEL_GREEN, CHANNEL_BLUE };
inline constexpr std::array kToneChannels{CHANNEL_MASTER, CHANNEL_RED, CHANNEL_GREEN, CHANNEL_BLUE};
inline constexpr std::array kColourChannels{CHANNEL_RED, CHANNEL_GREEN, CHANNEL_BLUE};

template <typename Value>
using PerChannel = std::array<Value, kToneChannels.size()>;

using ToneCurve = std::array<uint8_t, kToneLevels>;
using ToneHistogram = std::array<unsigned long, kToneLevels>;

constexpr ToneCurve kIdentityCurve = [] {
  ToneCurve curve{};
  std::iota(curve.begin(), curve.end(), 0);
  return curve;
}();

// The gamma slider gives half of its length to the values below 1, where a step shows most.
constexpr int kNeutralGammaPosition = 900;
constexpr int kMaxGammaPosition = 1800;
constexpr double kMinGamma = 0.1;
constexpr double kMaxGamma = 10;

double GammaFromSliderPos(int position);
int SliderPosFromGamma(double gamma);
// Completes a step of one position, so that an arrow key changes gamma by 0.01 in both halves.
int FinishGammaLineStep(int position, bool upwards);

enum class LevelMarker { Black, Mid, White };
inline constexpr std::array kLevelMarkers{LevelMarker::Black, LevelMarker::Mid, LevelMarker::White};

// The input levels that become black, middle grey and white.
struct LevelPoints {
  static constexpr int kMinGap = 5;

  int& operator[](LevelMarker marker) {
    return marker == LevelMarker::Black ? black : marker == LevelMarker::Mid ? mid : white;
  }
  int operator[](LevelMarker marker) const { return LevelPoints(*this)[marker]; }
  bool operator==(const LevelPoints&) const = default;

  // Whether the marker may go to that level. The mid point gives way to the other two.
  bool Allows(LevelMarker marker, int level) const;

  // The whole range over the part below the mid point, and the mid point that keeps such a ratio.
  double MidRatio() const;
  int MidAtRatio(double ratio) const;

  int black = 0;
  int mid = kMidToneLevel;
  int white = kMaxToneLevel;
};

struct LevelRange {
  int black;
  int white;

  bool operator==(const LevelRange&) const = default;
};

// The range that holds all but the darkest and the lightest few pixels.
LevelRange ComputeAutoLevels(const ToneHistogram& histogram);
