// What the Adjust page's modes share: the page's window, the settings of the four channels, and the way by which a
// curve reaches the manager. The settings outlive the window, which comes and goes with the image type.
#pragma once

#include <span>

#include "frame/dispatch.h"
#include "logic/tone_values.h"
#include "tone/tone_ids.h"
#include "ui/controls.h"

class C_ImageEnhanceInterface;

struct ChannelTone {
  // Slider positions.
  int brightness = 0;
  int contrast = 0;
  int gamma = kNeutralGammaPosition;

  LevelPoints points;
  ToneCurve curve = kIdentityCurve;
};

class ToneContext {
 public:
  ToneContext(CDwelDispatch& owner, const ui::WindowRef& window) : dispatch(owner), page(window) {}

  static const C_ImageEnhanceInterface& Formulas();

  ChannelTone& Current() { return channels[channel]; }
  void SelectChannel(ToneChannel selected);
  void RepaintDisplay() const { page.Item(IDC_CURVE_DISPLAY).Invalidate(false); }

  bool HasPreview() const;
  // False, with the histograms as they were, while there is no preview.
  bool ReadHistograms();

  void SendCurve(ToneChannel to, const ToneCurve& curve) const;
  void SendChannelCurve(ToneChannel to) const { SendCurve(to, channels[to].curve); }

  // Runs `send` for each channel in turn; the preview is redrawn for the last one only.
  template <typename Send>
  void SendInTurn(std::span<const ToneChannel> order, Send send) const {
    for (const ToneChannel next : order) {
      EnableRefresh(next == order.back());
      send(next);
    }
  }

  CDwelDispatch& dispatch;
  const ui::WindowRef& page;

  int mode = IDC_MODE_BRIGHTNESS;  // the id of its button
  ToneChannel channel = CHANNEL_MASTER;
  // The levels follow each new preview.
  bool autoTone = false;
  PerChannel<ChannelTone> channels;
  PerChannel<ToneHistogram> histograms{};
  unsigned long highestCount = 0;

 private:
  void EnableRefresh(bool enable) const;
};

// The manager applies the Master curve or the three colour curves, whichever it was given last.
inline constexpr std::array kMasterLast{CHANNEL_BLUE, CHANNEL_GREEN, CHANNEL_RED, CHANNEL_MASTER};
inline constexpr std::array kMasterOnly{CHANNEL_MASTER};
