// The display over the Adjust page's curve area: the page's curves and, in Histogram mode, the preview's histogram
// behind them. It keeps nothing of its own.
#pragma once

#include "tone/tone_context.h"
#include "ui/window.h"

class CGammaWnd : public ui::Window {
 public:
  explicit CGammaWnd(const ToneContext& tone) : m_tone(tone) {}

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  void OnPaint() const;
  void DrawHistogram(HDC dc, SIZE size) const;

  const ToneContext& m_tone;
};
