// The Adjust page over a sheet whose columns run through every grey level, so that a scan shows the whole curve.
#pragma once

#include <algorithm>

#include "logic/tone_values.h"
#include "support/window_fixture.h"
#include "tone/tone_ids.h"

class AdjustFixture : public WindowFixture {
 protected:
  static constexpr int kDpi = 150;

  AdjustFixture() {
    constexpr uint32_t kGrey = 2;
    TestKey::Device().Set("Mode", kGrey);
    TestKey::Device().Set("Resolution", kDpi);
    TestKey::Device().Set("PaperSize", kStatementR);
    PlaceRamp(0, kMaxToneLevel);
  }

  void PlaceRamp(int darkest, int lightest) {
    sim::Image sheet(1275, 1275);
    for (int y = 0; y < sheet.Height(); ++y) {
      for (int x = 0; x < sheet.Width(); ++x) sheet.Row(y)[x] = std::clamp(x % kToneLevels, darkest, lightest);
    }
    scanner->PlaceOnFlatbed(sim::Original::FromImage(sheet, kDpi));
  }

  void OpenAdjust() {
    OpenWindow();
    SelectTab("Adjust");
  }

  ToneCurve ScannedCurve() {
    const sim::Image page = ScanPage();
    ToneCurve curve{};
    if (page.Width() >= kToneLevels) std::ranges::copy(page.Row(0).first(kToneLevels), curve.begin());
    return curve;
  }

  template <typename Formula>
  static ToneCurve CurveOf(Formula formula) {
    ToneCurve curve;
    for (int i = 0; i < kToneLevels; ++i) curve[i] = std::clamp(static_cast<int>(formula(i)), 0, kMaxToneLevel);
    return curve;
  }

  // The output level that the display draws for an input level, to within a pixel.
  int ShownLevel(int input) {
    const sim::Image shown = PictureOf(Control(IDC_CURVE_DISPLAY));
    for (int y = 0; y < shown.Height(); ++y) {
      if (shown.At((shown.Width() - 1) * input / kToneLevels, y) == sim::kBlack) {
        return (shown.Height() - 1 - y) * kMaxToneLevel / (shown.Height() - 1);
      }
    }
    return -1;
  }

  // A command from a control that the user cannot reach.
  void Command(int id) {
    SendMessageA(GetParent(Control(id)), WM_COMMAND, id, 0);
    Settle();
  }
};
