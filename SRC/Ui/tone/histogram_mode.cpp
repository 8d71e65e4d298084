// Every change of a point goes through the marker strip, which moves the mid point along and reports all three back.
#include "tone/histogram_mode.h"

#include "frame/main_frame.h"
#include "logic/number_text.h"
#include "logic/tone_formats.h"
#include "tone/tone_files.h"
#include "tone/tone_layout.h"

HistogramMode::HistogramMode(ToneContext& tone)
    : ToneMode(tone),
      m_strip(*this),
      m_edits{CNumEdit(tone.dispatch), CNumEdit(tone.dispatch), CNumEdit(tone.dispatch)} {}

void HistogramMode::InitControls() {
  constexpr int kLevelDigits = 3;
  m_strip.Create(MarkerStripSpec(m_tone.page));
  // Edit i belongs to entry i of kPointControls, whose size also sets the size of m_edits.
  for (size_t i = 0; i < m_edits.size(); ++i) {
    const auto edit = m_tone.page.Item<ui::Edit>(kPointControls[i].edit);
    edit.LimitText(kLevelDigits);
    m_edits[i].Subclass(edit);
  }
  ShowChannelSettings();
}

void HistogramMode::ShowChannelSettings() {
  m_strip.ShowMarkers(m_tone.Current().points);
  ShowPoints();
}

// The three points become the knots of a spline. With points 20, 110 and 240, level 20 maps to 0,
// 110 to kMidToneLevel and 240 to kMaxToneLevel.
void HistogramMode::ComputeChannelCurve(ToneChannel channel) {
  ChannelTone& tone = m_tone.channels[channel];
  const CurvePoint knots[] = {
      {tone.points.black, 0}, {tone.points.mid, kMidToneLevel}, {tone.points.white, kMaxToneLevel}};
  tone.curve = CCurveSpline::BuildCurveLut(knots);
  m_tone.SendChannelCurve(channel);
  m_tone.RepaintDisplay();
}

void HistogramMode::RestoreDefaults() {
  m_tone.Current().points = {};
  ShowChannelSettings();
  ComputeChannelCurve(m_tone.channel);
}

bool HistogramMode::OnCommand(int id, int code) {
  for (const PointControls& controls : kPointControls) {
    if (id == controls.pickButton && code == BN_CLICKED) {
      StartPicking(controls);
      return true;
    }
    // A typed level is taken when the field loses the focus, not at each keystroke.
    if (id == controls.edit && code == EN_KILLFOCUS) {
      SetPoint(controls.marker, LeadingNumber(m_tone.page.Item(id).Text()));
      return true;
    }
  }
  return false;
}

// MoveMarker calls back into OnMarkersMoved, which stores all three points in the current channel,
// so the curve computed next already uses them. It has to be computed here because no mouse
// release follows.
bool HistogramMode::SetPoint(LevelMarker marker, int level) {
  const LevelPoints& points = m_tone.Current().points;
  const bool allowed = points.Allows(marker, level);
  // Leaving a field without changing its level sends nothing.
  if (allowed && level != points[marker]) {
    m_strip.MoveMarker(marker, level);
    ComputeChannelCurve(m_tone.channel);
  }
  // This also runs after a refusal, to put the stored level back in place of the one typed.
  ShowPoints();
  return allowed;
}

bool HistogramMode::ReadHstFile() {
  const std::optional<std::string> text = LoadToneFile(m_tone, kHistogramFiles);
  if (!text) return false;
  const auto points = ParseHistogramFile(*text);
  if (!points) {
    ShowToneMessage(m_tone, IDS_INVALID_FILE);
    return false;
  }
  // The points of every channel are replaced, but no curve is computed here; CPageTone sends them
  // all when this returns true.
  for (const ToneChannel channel : kToneChannels) m_tone.channels[channel].points = (*points)[channel];
  ShowChannelSettings();
  return true;
}

void HistogramMode::WriteHstFile() const {
  PerChannel<LevelPoints> points;
  for (const ToneChannel channel : kToneChannels) points[channel] = m_tone.channels[channel].points;
  SaveToneFile(m_tone, kHistogramFiles, FormatHistogramFile(points));
}

void HistogramMode::OnMarkersMoved(const LevelPoints& points) {
  // During a drag only the points and the fields follow. The curve waits for OnMarkerReleased.
  m_tone.Current().points = points;
  ShowPoints();
}

void HistogramMode::ShowPoints() const {
  for (const PointControls& controls : kPointControls) {
    m_tone.page.Item(controls.edit).SetText(std::to_string(m_tone.Current().points[controls.marker]));
  }
}

void HistogramMode::StartPicking(const PointControls& controls) const {
  if (m_tone.HasPreview()) {
    m_tone.dispatch.Frame().SetToolState(controls.tool);
  } else {
    // No tool is chosen without a preview, so the button must not stay pressed.
    m_tone.page.Item<ui::Button>(controls.pickButton).SetChecked(false);
  }
}
