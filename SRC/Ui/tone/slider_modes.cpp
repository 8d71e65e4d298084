// A slider sends its curve when it comes to rest, not while it is dragged: each send redraws the whole preview.
#include "tone/slider_modes.h"

#include <commctrl.h>

#include <algorithm>

#include "logic/number_text.h"
#include "salvent/image_enhance_interface.h"
#include "win/text.h"

namespace {

// The capabilities run from 0 to 100, the formulas from -100 to 100.
constexpr int FormulaValue(int position) {
  // Position 0 gives -100, 50 gives 0, which is the middle, and 100 gives 100.
  constexpr int kFormulaLimit = 100;
  return 2 * position - kFormulaLimit;
}

void InitSlider(ui::Trackbar slider, int minimum, int maximum, int step) {
  slider.SetRange(minimum, maximum);
  // Ticks and page steps share one distance, so paging from a tick lands on the next tick.
  slider.SetTickFrequency(step);
  slider.SetPageSize(step);
}

void InitCapabilitySlider(const ToneContext& tone, int id, long capability) {
  constexpr int kSteps = 10;
  // When the range cannot be read, the slider is left as it is. A range of 0 to 100 gives a step
  // of 10.
  if (const auto range = tone.dispatch.ReadRange(capability)) {
    InitSlider(tone.page.Item<ui::Trackbar>(id), range->minimum, range->maximum,
               (range->maximum - range->minimum) / kSteps);
  }
}

}  // namespace

// This runs before the page has a window, so it touches no controls. Only the master is filled
// here; InitControls copies its values to the colour channels.
BrightnessMode::BrightnessMode(ToneContext& tone) : ToneMode(tone) {
  ChannelTone& master = tone.channels[CHANNEL_MASTER];
  master.brightness = tone.dispatch.Read(ICAP_BRIGHTNESS);
  master.contrast = tone.dispatch.Read(ICAP_CONTRAST);
}

void BrightnessMode::InitControls() {
  InitCapabilitySlider(m_tone, IDC_BRIGHTNESS, ICAP_BRIGHTNESS);
  InitCapabilitySlider(m_tone, IDC_CONTRAST, ICAP_CONTRAST);
  for (const ToneChannel channel : kColourChannels) {
    m_tone.channels[channel].brightness = m_tone.channels[CHANNEL_MASTER].brightness;
    m_tone.channels[channel].contrast = m_tone.channels[CHANNEL_MASTER].contrast;
  }
}

void BrightnessMode::ShowChannelSettings() {
  m_tone.page.Item<ui::Trackbar>(IDC_BRIGHTNESS).SetPosition(m_tone.Current().brightness);
  m_tone.page.Item<ui::Trackbar>(IDC_CONTRAST).SetPosition(m_tone.Current().contrast);
}

void BrightnessMode::ComputeChannelCurve(ToneChannel channel) {
  ChannelTone& tone = m_tone.channels[channel];
  // The curve is written straight into the channel, so the display and SendChannelCurve both use
  // the new one.
  ToneContext::Formulas().CurveFromBC(tone.curve.data(), FormulaValue(tone.brightness), FormulaValue(tone.contrast));
  m_tone.SendChannelCurve(channel);
}

void BrightnessMode::RestoreDefaults() {
  // SetPositions stores the defaults for the current channel and sends the curve; the sliders then
  // follow from the stored values.
  SetPositions(m_tone.dispatch.ReadDefault(ICAP_BRIGHTNESS), m_tone.dispatch.ReadDefault(ICAP_CONTRAST));
  ShowChannelSettings();
}

void BrightnessMode::OnScroll(int code) {
  // While the thumb is dragged nothing is stored or sent. TB_ENDTRACK only follows a movement
  // already reported by another code, so acting on it would send the same curve twice.
  if (code == TB_THUMBTRACK || code == TB_ENDTRACK) return;
  SetPositions(m_tone.page.Item<ui::Trackbar>(IDC_BRIGHTNESS).Position(),
               m_tone.page.Item<ui::Trackbar>(IDC_CONTRAST).Position());
}

// The settings must be stored before ComputeChannelCurve reads them. Each capability holds one
// value for all channels, so it keeps that of the channel set last.
void BrightnessMode::SetPositions(int brightness, int contrast) {
  m_tone.Current().brightness = brightness;
  m_tone.Current().contrast = contrast;
  m_tone.dispatch.Write(ICAP_BRIGHTNESS, brightness);
  m_tone.dispatch.Write(ICAP_CONTRAST, contrast);
  ComputeChannelCurve(m_tone.channel);
}

GammaMode::GammaMode(ToneContext& tone) : ToneMode(tone), m_edit(tone.dispatch) {}

void GammaMode::InitControls() {
  constexpr int kStep = 200;
  m_edit.Subclass(m_tone.page.Item(IDC_GAMMA_EDIT));
  m_edit.AllowDecimal();
  InitSlider(Slider(), 0, kMaxGammaPosition, kStep);
  // Every channel needs its neutral position before ShowChannelSettings reads the current one.
  for (ChannelTone& tone : m_tone.channels) tone.gamma = kNeutralGammaPosition;
  ShowChannelSettings();
}

void GammaMode::ShowChannelSettings() {
  Slider().SetPosition(m_tone.Current().gamma);
  ShowValue(GammaFromSliderPos(m_tone.Current().gamma));
}

void GammaMode::ComputeChannelCurve(ToneChannel channel) {
  SendGamma(channel, GammaFromSliderPos(m_tone.channels[channel].gamma));
}

void GammaMode::RestoreDefaults() {
  m_tone.Current().gamma = kNeutralGammaPosition;
  ShowChannelSettings();
  ComputeChannelCurve(m_tone.channel);
}

void GammaMode::OnScroll(int code) {
  if (code == TB_ENDTRACK) return;
  // This refers to the channel's own setting, so the assignments below also change what
  // ComputeChannelCurve reads.
  int& position = m_tone.Current().gamma;
  position = Slider().Position();
  // The trackbar has already moved when a line step is reported. FinishGammaLineStep works out the
  // final position from there, and the thumb has to be moved to it.
  if (code == TB_LINEUP || code == TB_LINEDOWN) {
    position = FinishGammaLineStep(position, code == TB_LINEDOWN);
    Slider().SetPosition(position);
  }
  ShowValue(GammaFromSliderPos(position));
  // The number follows the thumb during a drag, while the curve waits for the release.
  if (code != TB_THUMBTRACK) ComputeChannelCurve(m_tone.channel);
}

void GammaMode::CommitText() {
  // The user's decimal separator becomes a point before parsing, so with a comma as separator
  // "1,8" is read as 1.8.
  const std::string text = WithDecimalPoint(m_edit.Text(), win::UserDecimalSeparator());
  const double gamma = win::ParseDecimal(text);
  // A value out of range, or one such as "1.2.3" with two points, is dropped, and the stored
  // setting is shown again.
  if (gamma < kMinGamma || gamma > kMaxGamma || std::ranges::count(text, '.') > 1) return ShowChannelSettings();

  ShowValue(gamma);
  // The channel keeps a slider position, not the typed number. The curve below is made from the
  // exact gamma, but a later ComputeChannelCurve starts from the position.
  m_tone.Current().gamma = SliderPosFromGamma(gamma);
  Slider().SetPosition(m_tone.Current().gamma);
  // The commit is posted, and may arrive after the click that chose another mode.
  if (m_tone.mode == IDC_MODE_GAMMA) SendGamma(m_tone.channel, gamma);
}

void GammaMode::ShowValue(double gamma) const {
  constexpr int kDecimals = 2;
  m_edit.SetText(win::FormatDecimal(gamma, kDecimals, win::UserDecimalSeparator()));
}

// Both ways to a gamma curve end here: from a slider position through ComputeChannelCurve, and
// from typed text through CommitText.
void GammaMode::SendGamma(ToneChannel channel, double gamma) {
  ToneContext::Formulas().CurveFromGamma(m_tone.channels[channel].curve.data(), gamma);
  m_tone.SendChannelCurve(channel);
}
