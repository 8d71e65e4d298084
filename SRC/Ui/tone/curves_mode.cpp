// The presets, and the way from a preset or a file into the editor and on to the manager.
#include "tone/curves_mode.h"

#include "tone/auto_mode.h"
#include "tone/tone_files.h"
#include "tone/tone_layout.h"
#include "win/module.h"

namespace {

// Each list is sorted by x, as SetCurvePoints requires. This one lifts the dark levels: an input
// of 30 comes out as 103.
constexpr CurvePoint kUnderexposed[] = {{0, 0}, {30, 103}, {100, 195}, {255, 255}};
constexpr CurvePoint kOverexposed[] = {{0, 0}, {155, 131}, {255, 255}};
constexpr CurvePoint kLowContrast[] = {{0, 0}, {75, 40}, {175, 225}, {255, 255}};

struct Preset {
  int name;
  std::span<const CurvePoint> points;
};

// ApplyPresetCurve uses the selected row as an index into this array, so the list must keep the
// order in which InitControls adds the entries.
constexpr Preset kPresets[] = {
    {IDS_PRESET_NONE, kStraightLine},       {IDS_PRESET_UNDEREXPOSED, kUnderexposed},
    {IDS_PRESET_OVEREXPOSED, kOverexposed}, {IDS_PRESET_LOW_CONTRAST, kLowContrast},
    {IDS_PRESET_AUTOMATIC, kStraightLine},  // until there is a preview
    {IDS_PRESET_CUSTOM, kStraightLine},
};

void SelectPreset(const ui::ComboBox& list, int name) { list.Select(list.FindValue(name)); }

}  // namespace

void CurvesMode::InitControls() {
  for (const Preset& preset : kPresets) Presets().Add(win::LoadText(preset.name), preset.name);
  SelectPreset(Presets(), IDS_PRESET_NONE);
  m_editor.Create(CurveEditorSpec(m_tone.page));
  m_editor.Reset();
}

void CurvesMode::RestoreDefaults() {
  SelectPreset(Presets(), IDS_PRESET_NONE);
  ApplyPresetCurve();
}

void CurvesMode::ApplyPresetCurve() {
  const int selection = Presets().Selection();
  if (selection < 0 || selection >= std::ssize(kPresets)) return;
  const Preset& preset = kPresets[selection];
  // The histograms are read only for the automatic preset. If that fails, autoTone stays false and
  // the entry's straight line is applied instead.
  m_tone.autoTone = preset.name == IDS_PRESET_AUTOMATIC && m_tone.ReadHistograms();
  if (m_tone.autoTone) return ApplyAutomaticPreset();
  // A fixed preset changes the current channel alone, while the automatic one sets all of them.
  m_editor.SetCurvePoints(m_tone.channel, preset.points);
  m_editor.SendTable(m_tone.channel);
}

void CurvesMode::ApplyAutomaticPreset() {
  for (const ToneChannel channel : kToneChannels) {
    m_editor.SetCurvePoints(channel, AutoLevelPoints(m_tone.histograms[channel]));
  }
  SendTables(kToneChannels);
}

void CurvesMode::OnCurveEdited() {
  // Only the selection changes; ApplyPresetCurve is not called, because its straight line for this
  // entry would replace the points just edited or loaded.
  SelectPreset(Presets(), IDS_PRESET_CUSTOM);
  m_tone.autoTone = false;
}

void CurvesMode::LoadCurveFile() {
  const std::optional<std::string> text = LoadToneFile(m_tone, kCurveFiles);
  if (!text) return;
  const auto curves = ParseCurveFile(*text);
  // Parsing comes before the first SetCurvePoints, so an invalid file leaves every curve as it
  // was.
  if (!curves) return ShowToneMessage(m_tone, IDS_INVALID_FILE);

  // The editor takes the curves of all channels, but the current channel decides which tables are
  // sent: the master's or those of the colours.
  for (const ToneChannel channel : kToneChannels) m_editor.SetCurvePoints(channel, (*curves)[channel]);
  if (m_tone.channel == CHANNEL_MASTER) {
    SendTables(kMasterOnly);
  } else {
    SendTables(kColourChannels);
  }
  OnCurveEdited();
}

void CurvesMode::SaveCurveFile() const { SaveToneFile(m_tone, kCurveFiles, FormatCurveFile(m_editor.Points())); }

void CurvesMode::SendTables(std::span<const ToneChannel> order) {
  m_tone.SendInTurn(order, [this](ToneChannel channel) { m_editor.SendTable(channel); });
}
