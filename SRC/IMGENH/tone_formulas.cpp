// The tone-curve formulas and the application of their tables. Every entry is computed in double precision and
// truncated, so the preview, the scan and the scanner's own table agree to the level.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "salvent/image_enhance_interface.h"

namespace {

constexpr double kWhite = 255.0;

// Per unit of contrast: how far the black end moves up, the white end moves down, and the range between them shrinks.
constexpr double kShadowStep = 0.95;
constexpr double kHighlightStep = 1.6;
constexpr double kSpanStep = 2.55;
constexpr double kSlopeStep = 0.01;

template <typename Formula>
void FillCurve(unsigned char* out, Formula formula) {
  if (!out) return;
  for (int i = 0; i < ENH_CURVE_SIZE; ++i) {
    const double level = formula(i);
    out[i] = level > 0 ? static_cast<unsigned char>(std::min(level, kWhite)) : 0;
  }
}

}  // namespace

void C_ImageEnhanceInterface::CurveFromGamma(unsigned char* out, double gamma) const {
  FillCurve(out, [&](int i) { return std::pow(i / double{ENH_CURVE_SIZE}, gamma) * kWhite; });
}

void C_ImageEnhanceInterface::CurveFromContrast(unsigned char* out, double contrast) const {
  const double low = kShadowStep * contrast;
  if (contrast <= 0) {
    const double slope = kSlopeStep * contrast + 1.0;
    return FillCurve(out, [&](int i) { return i * slope - low; });
  }
  const double high = kWhite - kHighlightStep * contrast;
  const double span = kWhite - kSpanStep * contrast;
  FillCurve(out, [&](int i) { return i < low ? 0 : i < high ? (i - low) * kWhite / span : kWhite; });
}

void C_ImageEnhanceInterface::CurveFromBrightness(unsigned char* out, double brightness) const {
  FillCurve(out, [&](int i) { return i + brightness; });
}

void C_ImageEnhanceInterface::CurveFromBC(unsigned char* out, int brightness, int contrast) const {
  CurveFromContrast(out, contrast);
  FillCurve(out, [&](int i) { return static_cast<double>(out[i]) + brightness; });
}

void C_ImageEnhanceInterface::CurveFromBCG(unsigned char* out, int brightness, int contrast, double gamma) const {
  std::array<unsigned char, ENH_CURVE_SIZE> first, second;
  CurveFromGamma(first.data(), gamma);
  CurveFromBC(second.data(), brightness, contrast);
  FillCurve(out, [&](int i) { return second[first[i]]; });
}

void C_ImageEnhanceInterface::ApplyGrayLUT(unsigned long rows, unsigned long bytesPerRow, char* data,
                                           const unsigned char* lut) const {
  if (!data || !lut) return;
  for (unsigned char& level : std::span(reinterpret_cast<unsigned char*>(data), rows * bytesPerRow)) level = lut[level];
}

void C_ImageEnhanceInterface::ApplyRGBLUT(unsigned long rows, unsigned long bytesPerRow, char* data,
                                          const unsigned char* lut0, const unsigned char* lut1,
                                          const unsigned char* lut2) const {
  constexpr unsigned long kPixelBytes = 3;
  if (!data || !lut0 || !lut1 || !lut2) return;
  for (unsigned long row = 0; row < rows; ++row) {
    auto* pixel = reinterpret_cast<unsigned char*>(data) + row * bytesPerRow;
    for (unsigned long left = bytesPerRow / kPixelBytes; left > 0; --left, pixel += kPixelBytes) {
      pixel[0] = lut0[pixel[0]];
      pixel[1] = lut1[pixel[1]];
      pixel[2] = lut2[pixel[2]];
    }
  }
}
