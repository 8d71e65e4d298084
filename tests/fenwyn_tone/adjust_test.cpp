// The Adjust page as users meet it: brightness, contrast and gamma, from the slider to the scanned pixels.
#include <cmath>
#include <numeric>

#include "adjust_fixture.h"

namespace {

class Adjust : public AdjustFixture {
 protected:
  // The index is divided by 256 but scaled by 255, so even gamma 1 is not the identity: entry 255
  // works out at about 254.0. That is why a reset in gamma mode is compared with Gamma(1) and one
  // in brightness mode with kIdentityCurve.
  static ToneCurve Gamma(double gamma) {
    return CurveOf([&](int i) { return std::pow(i / 256.0, gamma) * 255; });
  }

  // The mean level of the preview's pixels. The 0.0 start makes the sum a double; an empty picture
  // would give NaN, which no EXPECT_NEAR accepts.
  double PreviewLightness() {
    const sim::Image shown = PreviewPicture();
    return std::accumulate(shown.Pixels().begin(), shown.Pixels().end(), 0.0) / shown.Pixels().size();
  }
};

TEST_F(Adjust, BrightnessAndContrastReachDisplayPreviewAndScanUntilRestored) {
  OpenAdjust();
  Preview();
  const double neutral = PreviewLightness();

  // 70 is 20 steps above the neutral 50, and each step adds two levels, so 100 is shown as 140.
  Slide(IDC_BRIGHTNESS, 70);
  EXPECT_NEAR(ShownLevel(100), 140, 3);
  EXPECT_NEAR(PreviewLightness(), neutral + 37, 6);
  EXPECT_EQ(ScannedCurve(), CurveOf([](int i) { return i + 40; }));

  // Brightness is still at 70, so this covers both sliders together: at the lowest contrast every
  // input level ends at the same 135.
  Slide(IDC_CONTRAST, 0);
  EXPECT_NEAR(ShownLevel(200), 135, 3);
  EXPECT_EQ(ScannedCurve(), CurveOf([](int) { return 135; }));
  EXPECT_EQ(twain->Current(ICAP_CONTRAST), twain->Get(ICAP_CONTRAST).items.at(0));

  // One click has to undo both sliders. The contrast is checked through the curve, which is the
  // identity only if neither slider still counts.
  Click(IDC_TONE_DEFAULTS);
  EXPECT_EQ(SliderPosition(IDC_BRIGHTNESS), 50);
  EXPECT_NEAR(ShownLevel(100), 100, 3);
  EXPECT_NEAR(PreviewLightness(), neutral, 1);
  EXPECT_EQ(ScannedCurve(), kIdentityCurve);
}

TEST_F(Adjust, GammaIsTypedOrSlidAndEachModeKeepsItsSettings) {
  OpenAdjust();
  Preview();
  const double neutral = PreviewLightness();
  Click(IDC_MODE_GAMMA);
  EXPECT_EQ(TextOf(IDC_MODE_TITLE), "Gamma");
  EXPECT_FALSE(IsWindowVisible(Control(IDC_BRIGHTNESS)) || IsWindowVisible(Control(IDC_CHANNEL)));

  Type(IDC_GAMMA_EDIT, "2.5");
  // Positions 1050 for 2.5 and 1100 for 3.00 make 100 steps to a unit, which puts 1.00 at 900 if
  // that scale is straight. Below one the steps are finer: 400 stands for 0.5.
  EXPECT_EQ(SliderPosition(IDC_GAMMA), 1050);
  // 128 is half of 256, and 0.5 to the power 2.5, times 255, is about 45.
  EXPECT_NEAR(ShownLevel(128), 45, 3);
  EXPECT_LT(PreviewLightness(), neutral - 40);
  // Above the largest gamma of 10.00, below the smallest of 0.10, two separators, and nothing at
  // all. Each brings back the last accepted value, written with two decimals.
  for (const char* refused : {"10.5", "0.05", "1.2.3", ""}) {
    Type(IDC_GAMMA_EDIT, refused, VK_RETURN);
    EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "2.50") << refused;
  }
  EXPECT_EQ(ScannedCurve(), Gamma(2.5));

  Slide(IDC_GAMMA, 400);
  // The brightness sliders were never moved, so their mode gives the identity, while the 0.5 just
  // slid has to be waiting when gamma mode returns.
  Click(IDC_MODE_BRIGHTNESS);
  EXPECT_EQ(ScannedCurve(), kIdentityCurve);
  Click(IDC_MODE_GAMMA);
  EXPECT_EQ(ScannedCurve(), Gamma(0.5));
  Click(IDC_TONE_DEFAULTS);
  EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "1.00");
  EXPECT_EQ(ScannedCurve(), Gamma(1));
}

TEST_F(Adjust, PastedGammaIsTakenOrPutBack) {
  OpenAdjust();
  Click(IDC_MODE_GAMMA);
  for (const PasteBy way : {PasteBy::ShiftInsert, PasteBy::ContextMenu}) {
    // Going back to 1.5 first makes the second way of pasting reach 3.00 by itself, instead of
    // finding what the first one left.
    Type(IDC_GAMMA_EDIT, "1.5");
    Paste(IDC_GAMMA_EDIT, "3.00", way);
    EXPECT_EQ(SliderPosition(IDC_GAMMA), 1100);
    EXPECT_NEAR(ShownLevel(128), 31, 3);
    Paste(IDC_GAMMA_EDIT, "steep", way);
    EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "3.00");
    EXPECT_EQ(ScannedCurve(), Gamma(3));
  }
}

TEST_F(Adjust, AnArrowKeyMovesGammaByAHundredthOnBothSidesOfOne) {
  OpenAdjust();
  Click(IDC_MODE_GAMMA);
  SetFocus(Control(IDC_GAMMA));
  // The steps build on one another: each text is the result of all the keys up to it. The left
  // arrow after Home must stay at 0.10.
  const std::pair<int, const char*> steps[] = {{VK_LEFT, "0.99"}, {VK_RIGHT, "1.00"}, {VK_RIGHT, "1.01"},
                                               {VK_LEFT, "1.00"}, {VK_HOME, "0.10"},  {VK_LEFT, "0.10"},
                                               {VK_END, "10.00"}};
  for (const auto& [key, text] : steps) {
    PressKey(key);
    EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), text);
  }
}

TEST_F(Adjust, GammaIsReadAndShownWithTheUsersSeparator) {
  SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ",");
  // The separator is a setting of the user's that outlasts the process, so it has to be put back
  // even when the test ends early.
  const win::OnExit restore([] { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, "."); });
  OpenAdjust();
  Click(IDC_MODE_GAMMA);
  EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "1,00");
  Type(IDC_GAMMA_EDIT, "1,5");
  EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "1,50");
  EXPECT_EQ(ScannedCurve(), Gamma(1.5));
  // A point is still understood where the user's separator is a comma, but the text comes back
  // with the comma. Both in one number are refused.
  Type(IDC_GAMMA_EDIT, "2.5");
  EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "2,50");
  EXPECT_EQ(SliderPosition(IDC_GAMMA), 1050);
  Type(IDC_GAMMA_EDIT, "1.2,3");
  EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), "2,50");
}

TEST_F(Adjust, ComesAndGoesWithTheImageTypeAndStartsAfresh) {
  OpenAdjust();
  Slide(IDC_BRIGHTNESS, 90);
  SelectTab("Main");
  Choose(kImageType, "Black and White");
  EXPECT_EQ(std::ranges::count(Tabs(), "Adjust"), 0);

  Choose(kImageType, "256-Level Grayscale");
  EXPECT_EQ(Tabs().at(1), "Adjust");
  SelectTab("Adjust");
  EXPECT_EQ(SliderPosition(IDC_BRIGHTNESS), 50);
  EXPECT_NEAR(ShownLevel(100), 100, 3);
  EXPECT_EQ(ScannedCurve(), Gamma(1));

  CloseWindow();
  OpenAdjust();
  EXPECT_EQ(SliderPosition(IDC_BRIGHTNESS), 50);
}

TEST_F(Adjust, KeepsItsModeFromOneGreyToAnother) {
  OpenAdjust();
  Click(IDC_MODE_GAMMA);
  Type(IDC_GAMMA_EDIT, "2.5");
  // The mode survives both changes, but the typed gamma only the first. The order matters: the
  // 16-level type resets gamma to 1.00, so it has to come last.
  for (const auto& [type, gamma] : {std::pair{"256-Level Grayscale", "2.50"}, {"16-Level Grayscale", "1.00"}}) {
    SelectTab("Main");
    Choose(kImageType, type);
    SelectTab("Adjust");
    EXPECT_EQ(TextOf(IDC_MODE_TITLE), "Gamma") << type;
    EXPECT_EQ(TextOf(IDC_GAMMA_EDIT), gamma) << type;
  }
}

TEST_F(Adjust, ShowsTooltipsAndPromptsInASecondWindowToo) {
  for (int window = 0; window < 2; ++window) {
    OpenAdjust();
    EXPECT_EQ(HoverOver(IDC_CONTRAST), "Contrast Control");
    EXPECT_EQ(StatusText(0), "Adjusts the image contrast.");
    CloseWindow();
  }
}

}  // namespace
