// The strip under the curve area with the black, mid and white markers of Histogram mode. When an outer marker moves,
// the mid marker keeps its relative place between the two.
#pragma once

#include "logic/tone_values.h"
#include "ui/window.h"

class CHistCtrls : public ui::Window {
 public:
  class Listener {
   public:
    virtual void OnMarkersMoved(const LevelPoints& points) = 0;
    virtual void OnMarkerReleased() = 0;

   protected:
    ~Listener() = default;
  };

  // Half the width of a marker; the strip reaches that far beyond the curve area on each side.
  static constexpr int kOverhang = 9;

  explicit CHistCtrls(Listener& listener) : m_listener(listener) {}

  // The first does not tell the listener; the second does.
  void ShowMarkers(const LevelPoints& points);
  void MoveMarker(LevelMarker marker, int level);

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  void OnPaint() const;
  void Grab(int level);
  void Drag(int level);
  void Release();
  int ScaleWidth() const;
  int LevelAt(int x) const;

  Listener& m_listener;
  LevelPoints m_points;
  double m_midRatio = m_points.MidRatio();
  LevelMarker m_dragged = LevelMarker::Mid;  // while the strip has the capture
};
