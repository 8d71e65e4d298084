// One way of arriving at the tone curves. The page shows one mode's controls at a time and passes its work to that
// mode.
#pragma once

#include "tone/tone_context.h"

class ToneMode {
 public:
  explicit ToneMode(ToneContext& tone) : m_tone(tone) {}
  virtual ~ToneMode() = default;

  // Sets up the mode's controls in a new window of the page.
  virtual void InitControls() {}
  // Shows the current channel's settings in them.
  virtual void ShowChannelSettings() {}
  // Builds a channel's curve from its settings and sends it.
  virtual void ComputeChannelCurve(ToneChannel channel) = 0;
  // Gives the current channel its default settings and sends its curve.
  virtual void RestoreDefaults() {}

 protected:
  ToneContext& m_tone;
};
