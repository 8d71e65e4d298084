// The crop frame while it is dragged: it stays on the image and keeps a locked shape.
#pragma once

#include "logic/crop_rules.h"
#include "ui/rect_tracker.h"

class CCropTracker : public ui::RectTracker {
 public:
  // The image in client pixels.
  void SetBounds(const RECT& bounds) { m_bounds = bounds; }

  // Width / height; 0 while not locked.
  double Ratio() const { return m_ratio; }
  void SetRatio(double ratio) { m_ratio = ratio; }

 protected:
  RECT AdjustRect(ui::Grip grip, RECT rect) const override {
    return ConstrainDrag(RectTracker::AdjustRect(grip, rect), grip, m_bounds, m_ratio);
  }

 private:
  RECT m_bounds = {};
  double m_ratio = 0;
};
