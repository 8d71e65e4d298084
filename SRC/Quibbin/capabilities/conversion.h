// Between the manager's values (millimetres, dots per inch, tones from 0 to 100, percent) and TWAIN's.
#pragma once

#include "tarrock/iop_types.h"

// The application's ICAP_UNITS, and the resolutions that give a pixel its size.
struct Units {
  uint32_t unit = TWUN_INCHES;
  uint32_t xDpi = 1;
  uint32_t yDpi = 1;
};

// The straight line, or for gamma the two, that one capability's values follow.
class Conversion {
 public:
  Conversion(TW_UINT16 cap, const Units& units) : m_cap(cap), m_units(units) {}

  double ToTwain(double value) const;
  double ToManager(double value) const;

  // A step is a difference, and has no offset.
  double StepToTwain(double step) const { return ToTwain(step) - ToTwain(0); }
  double StepToManager(double step) const { return ToManager(step) - ToManager(0); }

  TW_FRAME ToTwain(const IopFrame& frame) const;
  IopFrame ToManager(const TW_FRAME& frame) const;

  // A resolution in pixels per pixel is 1, whatever it is in dots per inch.
  bool IsAlwaysOne() const;

 private:
  double LengthToTwain(double millimetres, uint32_t dpi) const;
  double LengthToManager(double length, uint32_t dpi) const;

  TW_UINT16 m_cap;
  Units m_units;
};

// What a value became when it was fitted to what the manager allows.
enum class Fit { Exact, Nearest, OutOfRange };

Fit FitToRange(int64_t& value, const IopRange& range);

// Puts the first edge that lies off the bed onto its border, and leaves the others as they are.
Fit FitToBed(IopFrame& frame, double width, double height);
