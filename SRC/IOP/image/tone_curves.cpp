// From the capabilities' scale of 0 to 100 to the enhancement library's curves.
#include "image/tone_curves.h"

namespace {

// Builds tone tables from the capability settings and applies them to bands of pixels or to a
// 4-bit grey palette. The tone mode decides whether the master curve is computed from brightness,
// contrast and gamma or read as stored. The colour channels start as copies of the master and are
// read separately only for colour curves. Colour pixels go through the three channel tables, grey
// ones through the master.
constexpr uint32_t kNeutral = 50;

// Maps 0 to 100 onto -100 to 100, so 30 gives -40. The casts come first because an unsigned
// subtraction would wrap below 50.
int Signed(uint32_t setting) { return 2 * (static_cast<int>(setting) - static_cast<int>(kNeutral)); }

// Two straight lines: 0 gives 0.1, 50 gives 1 and 100 gives 10.
double Gamma(uint32_t setting) { return setting <= kNeutral ? setting * 0.018 + 0.1 : setting * 0.18 - 8; }

}  // namespace

ToneCurves ToneCurves::FromCapabilities(const ScanContext& context) {
  CapabilityStore& caps = context.caps;
  const ToneMode mode = caps.GetToneMode();
  ToneCurves curves;
  if (mode == ToneMode::BrightnessContrast || mode == ToneMode::Gamma) {
    const uint32_t brightness = caps.Find(ICAP_BRIGHTNESS).value_or(kNeutral);
    const uint32_t contrast = caps.Find(ICAP_CONTRAST).value_or(kNeutral);
    const uint32_t gamma = caps.Find(ICAP_GAMMA).value_or(kNeutral);
    context.enhance.CurveFromBCG(curves.master.data(), Signed(brightness), Signed(contrast), Gamma(gamma));
    caps.SetNoSyn(XCAP_TONECURVE_MASTER, curves.master);
    // With all three settings neutral, the curve is stored but not applied to bands.
    curves.inForce = brightness != kNeutral || contrast != kNeutral || gamma != kNeutral;
  } else {
    // A stored curve counts as in force without a check whether it changes anything.
    caps.GetCurrentCapabilitySetting(XCAP_TONECURVE_MASTER, &curves.master);
    curves.inForce = true;
  }

  // Must follow the master's final value and precede the channel reads, which overwrite these
  // copies.
  curves.red = curves.green = curves.blue = curves.master;
  if (mode == ToneMode::ColourCurves) {
    caps.GetCurrentCapabilitySetting(XCAP_TONECURVE_RED, &curves.red);
    caps.GetCurrentCapabilitySetting(XCAP_TONECURVE_GREEN, &curves.green);
    caps.GetCurrentCapabilitySetting(XCAP_TONECURVE_BLUE, &curves.blue);
  }
  return curves;
}

void ToneCurves::Invert() {
  for (IopLut* table : {&master, &red, &green, &blue}) {
    for (uint8_t& level : *table) level = kWhite - level;
  }
  // Even a neutral curve changes pixels once inverted, so it has to be applied from now on.
  inForce = true;
}

void ToneCurves::ApplyToneOnImageBand(const C_ImageEnhanceInterface& enhance, const Pixels& pixels) const {
  if (!inForce || pixels.bits < kBitsPerByte) return;
  // The packed length leaves out the padding at the end of each line.
  const uint32_t bytes = PackedBytes(pixels.width, pixels.bits);
  for (uint32_t y = 0; y < pixels.lines; ++y) {
    char* line = reinterpret_cast<char*>(pixels.Line(y));
    if (pixels.bits == kColourBits) {
      enhance.ApplyRGBLUT(1, bytes, line, red.data(), green.data(), blue.data());
    } else {
      enhance.ApplyGrayLUT(1, bytes, line, master.data());
    }
  }
}

void ToneCurves::Get4BitGrayTab(RGBQUAD* greys) const {
  for (uint32_t nibble = 0; nibble < kNibbleLevels; ++nibble) {
    // Spreads the 16 nibbles over the 256 levels of the master: nibble 8 takes entry 136. The
    // caller provides room for 16 entries.
    const uint8_t level = master[nibble * kNibbleToLevel];
    greys[nibble] = {level, level, level, 0};
  }
}
