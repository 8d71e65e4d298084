// Auto Tone: each colour of the preview is stretched over the whole range. Its button is hidden.
#pragma once

#include "logic/curve_spline.h"
#include "tone/tone_mode.h"

class AutoMode : public ToneMode {
 public:
  using ToneMode::ToneMode;

  void ComputeChannelCurve(ToneChannel channel) override { m_tone.SendChannelCurve(channel); }

  // Does nothing unless the image type is colour.
  void ApplyAutoLevels(bool send);
};

// The two points of the line that stretches a histogram over the whole range.
std::array<CurvePoint, 2> AutoLevelPoints(const ToneHistogram& histogram);
