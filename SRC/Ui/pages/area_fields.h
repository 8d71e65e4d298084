// The Main page's scan area: the four edits, the Units list and the Keep Proportion lock.
#pragma once

#include "logic/area_rules.h"
#include "logic/number_text.h"
#include "pages/input_controls.h"
#include "ui/dialog.h"
#include "ui/resources.h"

class AreaFields {
 public:
  AreaFields(CDwelDispatch& dispatch, const ui::Dialog& page) : m_dispatch(dispatch), m_page(page) {}

  void Initialize();
  // Marks the frame that a client had set when the window began to open, once the preview is there to show it.
  void TakeClientFrame();
  // Both are false for what is not theirs.
  bool OnCommand(int id, int code);
  bool Commit(int editId);

  ScanArea& Area() { return m_area; }
  const ScanArea& Area() const { return m_area; }
  RulerUnits Units() const { return m_units; }

  void SetSelection(RECT& selection);
  void ResetFrameToPage();
  void ResetAreaToPaper();
  void ComputePreviewSize();
  void UpdateFrameEdits() const;
  void SetKeepProportion(bool keep);

  void ReloadBitmaps();
  void ReleaseBitmaps() { m_bitmaps.Clear(); }

 private:
  void AttachEdits();
  void InitializeUnits();
  void OnUnitsSelChange();

  LengthFormat Format(Axis axis) const;
  double TypedLength(int editId, Axis axis) const;
  double LockedRatio() const;
  void Store(const std::optional<AreaFrame>& selection, int editId, Axis axis);
  void UpdateFrameEdits(Axis axis) const;
  void UpdateOutputSize() const;
  void SetPreviewSize(RealSize size);

  CDwelDispatch& m_dispatch;
  const ui::Dialog& m_page;
  CNumEdit m_startX{m_dispatch};
  CNumEdit m_startY{m_dispatch};
  CNumEdit m_width{m_dispatch};
  CNumEdit m_height{m_dispatch};
  ui::ControlBitmaps m_bitmaps;

  ScanArea m_area;
  // Opening the window puts the whole paper in the frame, so what a client chose has to be noted first.
  std::optional<IopFrame> m_clientFrame;
  RulerUnits m_units = RULER_INCH;
  bool m_keepProportion = false;
};
