// Numbers and lengths as the fields show them and as the user types them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logic/preview_units.h"

// The whole number at the start of the text; 0 when there is none or it is negative.
uint32_t LeadingNumber(std::string_view text);

// The whole number that only the rounding of a conversion kept the length from being, or else the length itself.
double Snapped(double length);

// The way one axis is written. A length in pixels counts pixels of the final scan.
struct LengthFormat {
  RulerUnits units;
  uint32_t dpi;
  char decimalSeparator;

  double TextToPreviewPixels(std::string_view text) const;
  std::string PreviewPixelsToText(double length) const;
  // What was typed, times the scale, with as many decimals as the unit has.
  std::string Reformat(std::string_view text, double scale = 1) const;
};
