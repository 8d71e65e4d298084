// The Main page's paper list and feeder controls. Each control writes its capability at once, and which of them can be
// used follows from the check marks alone.
#pragma once

#include "pages/feeder.h"
#include "pages/input_controls.h"
#include "ui/dialog.h"

class FeederOptions {
 public:
  FeederOptions(CDwelDispatch& dispatch, const ui::Dialog& page) : m_dispatch(dispatch), m_page(page) {}

  void Initialize();
  bool OnCommand(int id, int code);
  void PaintOrientationIcon(HDC dc) const;
  void OnClose() const;

 private:
  bool TakesSeveralImages() const { return m_imagesAsked != 1; }
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked) const;
  bool OnClick(int id);

  void FillPaperList() const;
  void OnPaperSelChange();
  void OnUseFeeder();
  void OnTwoSided();
  void OnAdjustOrientation() const;
  void OnFeederSettings() const;

  void ApplyPageCountMode();
  void UpdatePageLimit();
  void CommitPageCount() const;
  void SetPageCount(uint32_t pages) const;
  void WritePageCount(uint32_t pages) const;

  void UpdateControls() const;
  void ReturnToWholePage() const;

  CDwelDispatch& m_dispatch;
  const ui::Dialog& m_page;
  CNumEdit m_pageCount{m_dispatch};

  // The transfer count before the window took it over.
  uint32_t m_imagesAsked = kAllPages;
  PageRange m_pageRange;
};
