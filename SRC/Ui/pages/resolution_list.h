// The Main page's Scan Resolution box: the named resolutions, the standard steps, "Custom...", and a typed number.
// It remembers the user's choice itself, because a preview leaves the manager at the preview's resolution.
#pragma once

#include "pages/input_controls.h"
#include "pages/resolution_store.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// From the list to its page, which answers with RunCustomDialog.
constexpr UINT UWM_CUSTOMRESOLUTIONS = WM_USER + 130;

class ResolutionList {
 public:
  ResolutionList(CDwelDispatch& dispatch, const ui::Dialog& page) : m_dispatch(dispatch), m_page(page) {}

  void Initialize();
  bool OnCommand(int id, int code);
  void RunCustomDialog();

  Resolution Chosen() const { return m_chosen; }
  void RefreshResolutionRange();
  int ApplyScanSettings(double outputScale) const;
  void ShowResolutionStatus() const;

 private:
  static constexpr uint32_t kInitialDpi = 72;

  ui::ComboBox Box() const;
  // Selects the default entry of the named resolutions, or else the one of that name.
  void FillResolutionList(const std::string& nameToSelect = {});
  void OnResolutionSelChange();
  void CommitTypedResolution();
  void TakeTypedNumber(uint32_t dpi);
  void Restore() const;
  void Choose(Resolution resolution);
  void WriteResolution() const;
  void StoreInProfile(const std::string& text) const;

  CDwelDispatch& m_dispatch;
  const ui::Dialog& m_page;
  CNumCombo m_digitsOnly{m_dispatch};

  ResolutionLimits m_limits;
  Resolution m_chosen = {kInitialDpi, kInitialDpi};
  // The entry that stands for the chosen resolution; none when that was typed.
  int m_lastGoodIndex = ui::kNoItem;
  bool m_edited = false;
};
