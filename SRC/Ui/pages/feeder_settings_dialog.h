// Feeder Settings: which way the original lies in the feeder and, when it has two sides, where it is bound.
#pragma once

#include "pages/feeder.h"
#include "ui/dialog.h"
#include "ui/resources.h"

class CFeederSettingsDlg : public ui::Dialog {
 public:
  explicit CFeederSettingsDlg(CDwelDispatch& dispatch);

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;

 private:
  uint32_t CheckedOrientation() const;
  void InitializeBinding();
  void OnOrientationClick();
  void StoreFeederSettings() const;
  void PaintOrientations(HDC dc) const;
  void PaintBindings(HDC dc) const;

  CDwelDispatch& m_dispatch;
  const Feeder m_feeder;
  const bool m_longEdgeFirst;
  const bool m_twoSided;
  // Bottom or Top is chosen.
  bool m_portrait = true;
  ui::ControlBitmaps m_bitmaps;
};
