/*
 * Checks how typed lengths become preview pixels, at 150 to the inch, and which scan areas the
 * rules then accept. Text goes through LengthFormat in both directions, while ResizeArea, MoveArea
 * and FrameOnPage each give back a frame or nothing. Describe turns that answer into text, so a
 * table can list rectangles and refusals side by side.
 */
#include "logic/area_rules.h"

#include <gtest/gtest.h>

#include "logic/number_text.h"

namespace {

constexpr RealSize kLetter = {1275, 1650};
constexpr double kLetterRatio = kLetter.width / kLetter.height;
// A ratio of zero leaves width and height independent.
constexpr double kUnlocked = 0;
constexpr ScanArea kWholePage = {.size = kLetter, .page = kLetter};
// The size repeats what the selection's edges say, 900 - 300 by 750 - 450, and the two must agree.
constexpr ScanArea kSelected = {.selection = {300, 450, 900, 750}, .size = {600, 300}, .page = kLetter};

std::string Describe(const std::optional<AreaFrame>& frame) {
  if (!frame) return "refused";
  const RECT rect = WholePixels(*frame);
  return testing::PrintToString(std::vector{rect.left, rect.top, rect.right, rect.bottom});
}

TEST(LengthText, ConvertsEachUnitBothWays) {
  // Each row has to hold in both directions. At 350 dpi the text 353 stands for 353 * 150 / 350,
  // about 151.3 preview pixels, and must come back as 353.
  const struct {
    LengthFormat format;
    const char* text;
    double previewPixels;
  } cases[] = {
      {{RULER_INCH, 300, '.'}, "2.00", 300},
      {{RULER_INCH, 300, '.'}, "0.50", 75.5},
      {{RULER_INCH, 300, ','}, "8,50", 1275},
      {{RULER_CM, 300, '.'}, "27.94", 1650},
      {{RULER_CM, 300, '.'}, "1.27", 75.1},
      {{RULER_PIXEL, 300, '.'}, "2550", 1275},
      {{RULER_PIXEL, 350, '.'}, "353", 353 * 150.0 / 350},
  };
  for (const auto& [format, text, previewPixels] : cases) {
    EXPECT_DOUBLE_EQ(format.TextToPreviewPixels(text), previewPixels) << text;
    EXPECT_EQ(format.PreviewPixelsToText(previewPixels), text);
  }
  EXPECT_EQ((LengthFormat{RULER_CM, 300, '.'}).PreviewPixelsToText(0), "0.00");
  // A format that writes a comma still reads a point.
  EXPECT_DOUBLE_EQ((LengthFormat{RULER_CM, 300, ','}).TextToPreviewPixels("27.94"), 1650);
  EXPECT_EQ((LengthFormat{RULER_INCH, 300, ','}).Reformat("2.5"), "2,50");
}

TEST(AreaRules, ATypedLengthObeysThePageTheMinimumAndTheLock) {
  // Both sides must be at least 150 and end on the page: 300 + 976 passes 1275 and is refused. A
  // lock works out the other side, so 900 at ratio 2 gets a height of 450. Typing the full page
  // length is special: at ratio 0.5 a width of 1275 would need 2550, so the area is fitted to 825
  // by 1650, while 1200 is simply refused.
  const struct {
    ScanArea area;
    Axis typed;
    RealSize size;
    double ratio;
    const char* expected;
  } cases[] = {
      {kWholePage, Axis::X, {150, 1650}, kUnlocked, "{ 0, 0, 150, 1650 }"},
      {kWholePage, Axis::X, {149.5, 1650}, kUnlocked, "refused"},
      {kWholePage, Axis::X, {1275.9, 1650}, kUnlocked, "{ 0, 0, 1275, 1650 }"},
      {kWholePage, Axis::Y, {1275, 1651}, kUnlocked, "refused"},
      {kSelected, Axis::X, {976, 300}, kUnlocked, "refused"},
      {kSelected, Axis::X, {900, 300}, 2, "{ 300, 450, 1200, 900 }"},
      {kSelected, Axis::X, {200, 300}, 2, "refused"},
      {kSelected, Axis::Y, {600, 600}, 2, "refused"},
      {kWholePage, Axis::X, {600, 1650}, kLetterRatio, "{ 0, 0, 600, 776 }"},
      {kWholePage, Axis::X, {1275, 1650}, kLetterRatio, "{ 0, 0, 1275, 1650 }"},
      {kWholePage, Axis::X, {1275, 1650}, 0.5, "{ 0, 0, 825, 1650 }"},
      {kWholePage, Axis::X, {1200, 1650}, 0.5, "refused"},
      {kWholePage, Axis::Y, {1275, 1650}, 2, "{ 0, 0, 1275, 638 }"},
      {kWholePage, Axis::Y, {1275, 160}, kLetterRatio, "refused"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(Describe(ResizeArea(row.area, row.typed, row.size, row.ratio)), row.expected) << "row " << &row - cases;
  }
}

TEST(AreaRules, ATypedPositionMovesTheAreaOrIsRefused) {
  EXPECT_EQ(Describe(MoveArea(kSelected, Axis::X, 675, kUnlocked)), "{ 675, 450, 1275, 750 }");
  // The area is 600 wide, so 675 is the last start that still ends on the page.
  EXPECT_EQ(Describe(MoveArea(kSelected, Axis::X, 676, kUnlocked)), "refused");
  // The frames are compared directly, because whole pixels would hide a leftover half.
  EXPECT_EQ(MoveArea(kSelected, Axis::Y, 0.5, kUnlocked), (AreaFrame{300, 0, 900, 300}));
  EXPECT_EQ(Describe(MoveArea(kWholePage, Axis::Y, 150, kUnlocked)), "refused");
  // The lock first shrinks the page to 1275 by 637.5, which leaves room to move down, and the
  // bottom edge of 787.5 rounds to 788.
  EXPECT_EQ(Describe(MoveArea(kWholePage, Axis::Y, 150, 2)), "{ 0, 150, 1275, 788 }");
}

// The paper may come back from the driver a fraction short, and that is still no mark.
TEST(AreaRules, AFrameFromElsewhereIsMarkedOnThePage) {
  // Here "refused" means that nothing is marked, because the frame is the whole page. A frame that
  // reaches past the page is cut, one under 150 grows, and one lying below the page is brought
  // back into its corner.
  const struct {
    AreaFrame frame;
    const char* expected;
  } cases[] = {
      {{150, 150, 600, 750}, "{ 150, 150, 600, 750 }"},
      {{0, 0, 1275, 1650}, "refused"},
      {{1.4, 0, 1273.6, 1648.6}, "refused"},
      {{0, 0, 1275, 1500}, "{ 0, 0, 1275, 1500 }"},
      {{600, 900, 2550, 3300}, "{ 600, 900, 1275, 1650 }"},
      {{1200, 1700, 1300, 1800}, "{ 1125, 1500, 1275, 1650 }"},
      {{300, 300, 375, 375}, "{ 300, 300, 450, 450 }"},
  };
  for (const auto& [frame, expected] : cases) {
    EXPECT_EQ(Describe(FrameOnPage(frame, kLetter)), expected) << Describe(frame);
  }
}

}  // namespace
