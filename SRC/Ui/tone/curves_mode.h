// Special Tone Curves mode: preset curves, the free-hand editor and curve files. Its button is hidden.
#pragma once

#include "tone/curve_wnd.h"
#include "tone/tone_mode.h"

class CurvesMode : public ToneMode {
 public:
  explicit CurvesMode(ToneContext& tone) : ToneMode(tone), m_editor(tone) {}

  void InitControls() override;
  void ShowChannelSettings() override { m_editor.Invalidate(false); }
  void ComputeChannelCurve(ToneChannel channel) override { m_editor.SendTable(channel); }
  void RestoreDefaults() override;

  void ApplyPresetCurve();
  // The curve is the user's own from here on.
  void OnCurveEdited();
  void LoadCurveFile();
  void SaveCurveFile() const;

 private:
  ui::ComboBox Presets() const { return m_tone.page.Item<ui::ComboBox>(IDC_PRESET); }
  void ApplyAutomaticPreset();
  void SendTables(std::span<const ToneChannel> order);

  CCurveWnd m_editor;
};
