// Automatic levels from the preview's histograms.
#include "tone/auto_mode.h"

#include "tarrock/iop_manager.h"

// With black at 20 and white at 200, the line runs from (20, 0) to (200, kMaxToneLevel).
std::array<CurvePoint, 2> AutoLevelPoints(const ToneHistogram& histogram) {
  const auto [black, white] = ComputeAutoLevels(histogram);
  return {{{black, 0}, {white, kMaxToneLevel}}};
}

void AutoMode::ApplyAutoLevels(bool send) {
  if (m_tone.dispatch.ReadBackCapability(XCAP_IMAGETYPE) != IMAGETYPE_COLOR) return;
  m_tone.SelectChannel(CHANNEL_RED);
  if (Iop_Manager* manager = m_tone.dispatch.GetManager()) manager->EnableTone(true);
  // Without histograms the curves stay as they were and nothing is sent, but the display is still
  // repainted.
  if (m_tone.ReadHistograms()) {
    for (const ToneChannel channel : kColourChannels) {
      m_tone.channels[channel].curve = CCurveSpline::BuildCurveLut(AutoLevelPoints(m_tone.histograms[channel]));
    }
    // Without `send` the new curves are only kept in m_tone.
    if (send) m_tone.SendInTurn(kColourChannels, [this](ToneChannel channel) { m_tone.SendChannelCurve(channel); });
  }
  m_tone.RepaintDisplay();
}
