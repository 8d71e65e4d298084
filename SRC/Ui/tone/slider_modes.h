// The two modes that users meet: Contrast/Brightness and Gamma.
#pragma once

#include "pages/input_controls.h"
#include "tone/tone_mode.h"

// Has no data of its own beyond the base's reference to the shared ToneContext, so whatever must
// survive a change of channel or window belongs there.
class BrightnessMode : public ToneMode {
 public:
  explicit BrightnessMode(ToneContext& tone);

  void InitControls() override;
  void ShowChannelSettings() override;
  void ComputeChannelCurve(ToneChannel channel) override;
  void RestoreDefaults() override;

  void OnScroll(int code);

 private:
  void SetPositions(int brightness, int contrast);
};

class GammaMode : public ToneMode {
 public:
  explicit GammaMode(ToneContext& tone);

  void InitControls() override;
  void ShowChannelSettings() override;
  void ComputeChannelCurve(ToneChannel channel) override;
  void RestoreDefaults() override;

  void OnScroll(int code);
  void CommitText();

 private:
  // Looked up at each call instead of being kept, because the page's window comes and goes while
  // the settings live on.
  ui::Trackbar Slider() const { return m_tone.page.Item<ui::Trackbar>(IDC_GAMMA); }
  void ShowValue(double gamma) const;
  void SendGamma(ToneChannel channel, double gamma);

  CNumEdit m_edit;
};
