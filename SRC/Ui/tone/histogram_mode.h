// Histogram mode: a curve through a black, a mid and a white point, which the user drags, types or picks from the
// preview. Its button is hidden.
#pragma once

#include "pages/input_controls.h"
#include "tone/hist_ctrls.h"
#include "tone/tone_mode.h"

// The controls and the eyedropper of one point.
struct PointControls {
  LevelMarker marker;
  int edit;
  int pickButton;
  ToolState tool;
};

constexpr PointControls kBlackPointControls{LevelMarker::Black, IDC_BLACK_EDIT, IDC_PICK_BLACK, TOOL_PICKBLACK};
constexpr PointControls kMidPointControls{LevelMarker::Mid, IDC_MID_EDIT, IDC_PICK_MID, TOOL_PICKMID};
constexpr PointControls kWhitePointControls{LevelMarker::White, IDC_WHITE_EDIT, IDC_PICK_WHITE, TOOL_PICKWHITE};
inline constexpr std::array kPointControls{kBlackPointControls, kMidPointControls, kWhitePointControls};

class HistogramMode : public ToneMode, private CHistCtrls::Listener {
 public:
  explicit HistogramMode(ToneContext& tone);

  void InitControls() override;
  void ShowChannelSettings() override;
  void ComputeChannelCurve(ToneChannel channel) override;
  void RestoreDefaults() override;

  // True when the command came from a point's edit or pick button.
  bool OnCommand(int id, int code);
  // False, with the point as it was, when the level is out of order with the other points.
  bool SetPoint(LevelMarker marker, int level);

  // True when the points have changed.
  bool ReadHstFile();
  void WriteHstFile() const;

 private:
  void OnMarkersMoved(const LevelPoints& points) override;
  void OnMarkerReleased() override { ComputeChannelCurve(m_tone.channel); }
  void ShowPoints() const;
  void StartPicking(const PointControls& controls) const;

  CHistCtrls m_strip;
  std::array<CNumEdit, kPointControls.size()> m_edits;
};
