// Numbers and lengths as the fields show them and as the user types them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logic/preview_units.h"

// The whole number at the start of the text; 0 when there is none or it is negative.
uint32_t LeadingNumber(std::string_view text);

// A decimal field takes a point for the decimal separator as well as the user's own separator, which is the one that
// it shows: a point has no other meaning in a number that may be typed, and pasted numbers often have one.
bool IsDecimalSeparator(char character, char separator);
// The text with a point for each of the user's separators.
std::string WithDecimalPoint(std::string_view text, char separator);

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
