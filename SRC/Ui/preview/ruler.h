// One of the two rulers beside the preview, with a thin line that follows the mouse.
#pragma once

#include <utility>

#include "logic/ruler_scale.h"
#include "ui/window.h"
#include "win/handles.h"

class CRulerWnd : public ui::Window {
 public:
  static constexpr int kThickness = 24;

  enum class Orientation { Horizontal, Vertical };

  // Both rulers thin their labels out as the vertical one needs to, so that they read alike.
  CRulerWnd(Orientation orientation, const CRulerWnd& vertical) : m_orientation(orientation), m_vertical(vertical) {}

  RulerUnits Units() const { return m_scale.units; }
  int Resolution() const { return m_scale.resolution; }

  void SetUnits(RulerUnits units);
  void SetZoom(double zoom);
  void SetResolution(int dpi);
  void SetPixelsPerInch(double pixels);
  void SetScrollOffset(int position);
  // The mouse position in the preview's client area.
  void SetMarker(POINT point);

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  template <class T>
  void Change(T& setting, T value) {
    if (std::exchange(setting, value) != value) Invalidate(false);
  }

  bool IsVertical() const { return m_orientation == Orientation::Vertical; }
  // A point by its distance along the ruler and across it.
  POINT At(int along, int across) const;
  int Length() const;
  void OnPaint();
  void DrawTick(HDC dc, const RulerTick& tick) const;
  void ToggleMarker(HDC dc) const;

  const Orientation m_orientation;
  const CRulerWnd& m_vertical;
  RulerScale m_scale;
  POINT m_marker = {};
  win::Font m_font;
};
