// The Adjust page. It turns the user's settings into a tone curve for each channel and hands those to the manager,
// which applies them to the preview and the scan. The page chooses the mode and the channel; the modes do the rest.
// Only Contrast/Brightness and Gamma are offered: the template hides the buttons of the other three.
#pragma once

#include "pages/deferred_error.h"
#include "tone/auto_mode.h"
#include "tone/curves_mode.h"
#include "tone/gamma_wnd.h"
#include "tone/histogram_mode.h"
#include "tone/slider_modes.h"
#include "ui/property_sheet.h"
#include "ui/resources.h"
#include "ui/tool_tip.h"

class CPageTone : public ui::PropertyPage {
 public:
  explicit CPageTone(CDwelDispatch& dispatch);

  // For the Main page, which hears of typed values and changes the image type.
  void CommitGammaText();
  void ReapplyToneMode();
  void ResetToneSettings();

  // For the frame and the view, around each preview.
  bool IsAutoTone() const { return m_tone.autoTone; }
  void ApplyAutoLevels(bool send) { m_auto.ApplyAutoLevels(send); }
  void RefreshToneHistogram();
  void ReloadToneBitmaps();

  // For the eyedroppers.
  void SetPickButtonCheck(ToolState tool, bool check);
  void PickBlackPoint(int level) { PickPoint(kBlackPointControls, level); }
  void PickMidPoint(int level) { PickPoint(kMidPointControls, level); }
  void PickWhitePoint(int level) { PickPoint(kWhitePointControls, level); }

  // For a window that offers Auto Tone; ours does not.
  void SwitchAutoTone(bool on);
  void OfferAutoTone();

 protected:
  bool OnInitDialog() override;
  bool OnKillActive() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  ToneMode& CurrentMode();
  void SetToneMode(int mode);
  void EnterAutoTone();
  void ChangeChannel(ToneChannel channel);
  void ShowChannelSettings();
  void SendAllToneCurves();
  uint32_t ImageType() const { return m_tone.dispatch.ReadBackCapability(XCAP_IMAGETYPE); }

  bool OnButton(int id);
  void OnScroll(int slider, int code);
  void PickPoint(const PointControls& controls, int level);

  ToneContext m_tone;
  BrightnessMode m_brightness{m_tone};
  GammaMode m_gamma{m_tone};
  AutoMode m_auto{m_tone};
  HistogramMode m_histogram{m_tone};
  CurvesMode m_curves{m_tone};

  CGammaWnd m_display{m_tone};
  ui::ToolTip m_tips;
  ui::ControlBitmaps m_bitmaps;
  ToneChannel m_channelBeforeAuto = CHANNEL_MASTER;
  DeferredError m_error{m_tone.dispatch, *this};
};
