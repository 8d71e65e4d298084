/*
 * Converts values between the manager's scales and TWAIN's, and fits values to what is allowed.
 * ToTwain and ToManager choose a formula by the capability; lengths and resolutions also depend on
 * the current unit. A unit that cannot be converted gives -1 instead of an error. FitToRange and
 * FitToBed correct their argument in place and tell the caller by their result whether they had
 * to.
 */
#include "capabilities/conversion.h"

#include <algorithm>

#include "common/paper_ini.h"

namespace {

constexpr double kMmPerCm = 10;
constexpr double kCmPerInch = 2.54;
constexpr double kPercent = 100;

// Brightness and contrast: 0 to 100 is -1000 to 1000.
constexpr double kNeutralTone = 50;
constexpr double kTwainPerTone = 20;

// Gamma: 0 to 50 is 0.1 to 1, and 50 to 100 is 1 to 10.
struct Line {
  double slope;
  double offset;
};
// The two lines meet in the middle: 50 * 0.018 + 0.1 and 50 * 0.18 - 8 are both 1. Changing one
// means adjusting the other, or gamma would jump there.
constexpr Line kLowGamma{0.018, 0.1};
constexpr Line kHighGamma{0.18, -8};
constexpr double kNeutralGamma = 1;

// The manager offers inches, centimetres and pixels only.
constexpr double kInUnknownUnit = -1;

bool IsResolution(TW_UINT16 cap) {
  return cap == ICAP_XRESOLUTION || cap == ICAP_YRESOLUTION || cap == ICAP_XNATIVERESOLUTION ||
         cap == ICAP_YNATIVERESOLUTION;
}

// Drops whatever is finer than the 1/65536 steps of a TW_FIX32.
double AtFix32Precision(double value) { return FromFix32(ToFix32(value)); }

}  // namespace

bool Conversion::IsAlwaysOne() const { return IsResolution(m_cap) && m_units.unit == TWUN_PIXELS; }

double Conversion::LengthToTwain(double millimetres, uint32_t dpi) const {
  if (m_units.unit == TWUN_INCHES) return millimetres / kMmPerInch;
  if (m_units.unit == TWUN_CENTIMETERS) return millimetres / kMmPerCm;
  // At 300 dpi, 25.4 mm become 300 pixels.
  return m_units.unit == TWUN_PIXELS ? millimetres * dpi / kMmPerInch : kInUnknownUnit;
}

double Conversion::LengthToManager(double length, uint32_t dpi) const {
  if (m_units.unit == TWUN_INCHES) return length * kMmPerInch;
  if (m_units.unit == TWUN_CENTIMETERS) return length * kMmPerCm;
  return m_units.unit == TWUN_PIXELS ? PixelsToMm(length, dpi) : kInUnknownUnit;
}

double Conversion::ToTwain(double value) const {
  if (IsResolution(m_cap)) {
    if (m_units.unit == TWUN_INCHES) return value;
    // Dots per centimetre are fewer than dots per inch: 300 becomes about 118.1.
    if (m_units.unit == TWUN_CENTIMETERS) return value / kCmPerInch;
    return IsAlwaysOne() ? 1 : kInUnknownUnit;
  }
  switch (m_cap) {
    case ICAP_PHYSICALWIDTH:
      return LengthToTwain(value, m_units.xDpi);
    case ICAP_PHYSICALHEIGHT:
      return LengthToTwain(value, m_units.yDpi);
    case ICAP_BRIGHTNESS:
    case ICAP_CONTRAST:
      // A tone of 75 becomes 500, and 50 becomes 0.
      return (value - kNeutralTone) * kTwainPerTone;
    case ICAP_GAMMA: {
      // A value of 25 gives 0.55 on the lower line, and 75 gives 5.5 on the upper one.
      const Line& line = value <= kNeutralTone ? kLowGamma : kHighGamma;
      return value * line.slope + line.offset;
    }
    case ICAP_XSCALING:
    case ICAP_YSCALING:
      return value / kPercent;
    default:
      return value;
  }
}

// The physical size is missing here, because no application may set it.
double Conversion::ToManager(double value) const {
  if (IsResolution(m_cap)) {
    if (m_units.unit == TWUN_INCHES) return value;
    // Pixels give -1 here, although ToTwain answers 1 for them: a resolution in pixels per pixel
    // says nothing about dpi.
    return m_units.unit == TWUN_CENTIMETERS ? value * kCmPerInch : kInUnknownUnit;
  }
  switch (m_cap) {
    case ICAP_BRIGHTNESS:
    case ICAP_CONTRAST:
      return value / kTwainPerTone + kNeutralTone;
    case ICAP_GAMMA: {
      // The value is on TWAIN's scale here, so the lines part at 1 and not at 50. A gamma of 5.5
      // leads back to 75.
      const Line& line = value <= kNeutralGamma ? kLowGamma : kHighGamma;
      return (value - line.offset) / line.slope;
    }
    case ICAP_XSCALING:
    case ICAP_YSCALING:
      return value * kPercent;
    default:
      return value;
  }
}

TW_FRAME Conversion::ToTwain(const IopFrame& frame) const {
  // Left and right edges go with the horizontal resolution, top and bottom with the vertical one,
  // which matters only for pixels.
  const auto edge = [this](double millimetres, uint32_t dpi) { return ToFix32(LengthToTwain(millimetres, dpi)); };
  return {edge(frame.left, m_units.xDpi), edge(frame.top, m_units.yDpi), edge(frame.right, m_units.xDpi),
          edge(frame.bottom, m_units.yDpi)};
}

IopFrame Conversion::ToManager(const TW_FRAME& frame) const {
  const auto edge = [this](TW_FIX32 length, uint32_t dpi) { return LengthToManager(FromFix32(length), dpi); };
  return {edge(frame.Left, m_units.xDpi), edge(frame.Top, m_units.yDpi), edge(frame.Right, m_units.xDpi),
          edge(frame.Bottom, m_units.yDpi)};
}

Fit FitToRange(int64_t& value, const IopRange& range) {
  if (value < range.minimum || value > range.maximum) {
    value = value < range.minimum ? range.minimum : range.maximum;
    return Fit::OutOfRange;
  }
  // A step of 0 counts as 1, which also keeps the remainder below from dividing by zero.
  const int64_t step = std::max(range.step, 1u);
  const int64_t above = value - range.minimum;
  if (above % step == 0) return Fit::Exact;
  // Steps are counted from the minimum, not from zero. With a minimum of 100 and a step of 50, 130
  // becomes 150 and 120 becomes 100.
  value = (above + step / 2) / step * step + range.minimum;
  return Fit::Nearest;
}

Fit FitToBed(IopFrame& frame, double width, double height) {
  // The first member of each pair is a reference, so assigning to an edge in the loop changes the
  // frame itself.
  const std::pair<double&, double> edges[] = {
      {frame.left, width}, {frame.right, width}, {frame.top, height}, {frame.bottom, height}};
  for (const auto& [edge, limit] : edges) {
    // No finer than the application could say it, or the size that it has just read would not fit.
    const double said = AtFix32Precision(edge);
    if (said >= 0 && said <= AtFix32Precision(limit)) continue;
    edge = said < 0 ? 0 : limit;
    return Fit::OutOfRange;
  }
  return Fit::Exact;
}
