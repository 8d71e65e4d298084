#include "logic/number_text.h"

#include <algorithm>
#include <cmath>

#include "win/text.h"

namespace {

constexpr int kDecimals = 2;
constexpr double kCentimetresPerInch = 2.54;

// In preview pixels. Below one inch a typed length gets a little more, so that it shows as typed once it is whole.
constexpr double kInchAllowance = 0.5;
constexpr double kCentimetreAllowance = 0.1;

// In the unit shown. Rounds nearly everything down, so that a length that is shown may also be typed.
constexpr double kDisplayBias = 0.004;

}  // namespace

uint32_t LeadingNumber(std::string_view text) {
  return static_cast<uint32_t>(std::clamp<double>(win::ParseDecimal(text), 0, UINT32_MAX));
}

bool IsDecimalSeparator(char character, char separator) { return character == separator || character == '.'; }

std::string WithDecimalPoint(std::string_view text, char separator) {
  std::string withPoint(text);
  std::ranges::replace(withPoint, separator, '.');
  return withPoint;
}

double Snapped(double length) {
  constexpr double kRoundingError = 1e-6;
  const double whole = std::round(length);
  return std::abs(length - whole) < kRoundingError ? whole : length;
}

double LengthFormat::TextToPreviewPixels(std::string_view text) const {
  if (units == RULER_PIXEL) return static_cast<double>(LeadingNumber(text)) * kPreviewDpi / dpi;

  const bool metric = units == RULER_CM;
  const double number = win::ParseDecimal(WithDecimalPoint(text, decimalSeparator));
  const double length = Snapped(number * kPreviewDpi / (metric ? kCentimetresPerInch : 1));
  return length < kPreviewDpi ? length + (metric ? kCentimetreAllowance : kInchAllowance) : length;
}

std::string LengthFormat::PreviewPixelsToText(double length) const {
  if (units == RULER_PIXEL) return std::to_string(static_cast<int>(Snapped(dpi * length / kPreviewDpi)));

  const double number = length / kPreviewDpi * (units == RULER_CM ? kCentimetresPerInch : 1);
  return win::FormatDecimal(std::max(number - kDisplayBias, 0.0), kDecimals, decimalSeparator);
}

std::string LengthFormat::Reformat(std::string_view text, double scale) const {
  if (units == RULER_PIXEL) return std::to_string(static_cast<uint32_t>(LeadingNumber(text) * scale));
  const double number = std::max(0.0, win::ParseDecimal(WithDecimalPoint(text, decimalSeparator)));
  return win::FormatDecimal(number * scale, kDecimals, decimalSeparator);
}
