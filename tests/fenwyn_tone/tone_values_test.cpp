// The Adjust page's arithmetic and file formats, without a window.
#include "logic/tone_values.h"

#include <gtest/gtest.h>

#include "logic/tone_formats.h"

namespace {

// The first case gives its points out of order; halfway between them lies 127.5, which is cut to
// 127. The third reaches 255 at 223, well before its last point, and has to stay there. A single
// point makes the whole curve level.
TEST(CurveSpline, PassesThroughItsPointsAndIsLevelOutsideThem) {
  const struct {
    CurvePoints points;
    CurvePoints levels;
  } cases[] = {
      {{{230, 255}, {20, 0}}, {{0, 0}, {20, 0}, {125, 127}, {230, 255}, {255, 255}}},
      {{{0, 0}, {30, 103}, {100, 195}, {255, 255}}, {{30, 103}, {100, 195}}},
      {{{0, 0}, {75, 40}, {175, 225}, {255, 255}}, {{222, 254}, {223, 255}, {240, 255}}},
      {{{10, 50}}, {{0, 50}, {255, 50}}},
  };
  for (const auto& [points, levels] : cases) {
    const ToneCurve curve = CCurveSpline::BuildCurveLut(points);
    for (const auto [x, y] : levels) EXPECT_EQ(curve[x], y) << points.size() << " points, at " << x;
  }
}

// A level below zero is dropped, and of two points at the same x the first counts. No points at
// all give the identity.
TEST(CurveSpline, LeavesOutWhatItCannotUse) {
  const CurvePoints cases[] = {
      {{0, 0}, {128, 128}, {255, 255}}, {{0, 0}, {90, -100}, {255, 255}}, {{0, 0}, {0, 200}, {255, 255}}, {}};
  for (const CurvePoints& points : cases) EXPECT_EQ(CCurveSpline::BuildCurveLut(points), kIdentityCurve);
}

// A margin of 9 levels is left alone and one of 10 is cut. Five pixels in a thousand at either end
// do not hold the range open, so 40 to 200 remains. The last range ends at 155, a level that no
// pixel has.
TEST(AutoLevels, CutOnlyMarginsThatAreWorthIt) {
  const struct {
    std::vector<std::pair<int, int>> counts;
    LevelRange range;
  } cases[] = {
      {{}, {0, 255}},
      {{{9, 500}, {246, 500}}, {0, 255}},
      {{{10, 500}, {245, 500}}, {10, 245}},
      {{{0, 5}, {40, 495}, {200, 495}, {255, 5}}, {40, 200}},
      {{{60, 3}, {120, 497}, {130, 498}, {250, 2}}, {60, 155}},
  };
  for (const auto& [counts, range] : cases) {
    ToneHistogram histogram{};
    for (const auto& [level, count] : counts) histogram[level] = count;
    EXPECT_EQ(ComputeAutoLevels(histogram), range) << range.black << " to " << range.white;
  }
}

TEST(ToneFormats, ACurveFileKeepsTheFirstFifteenPointsSorted) {
  // Four curves follow the header, each led by its number of points. Red is the second, with x
  // from 20 down to 1: the first fifteen read are 20 to 6, so 6 comes first once sorted. Blue
  // comes out right only if the five surplus points are read past.
  std::string text = "CRV 7\r\n1 5 5 20 ";
  for (int x = 20; x > 0; --x) text += std::to_string(x) + " 9 ";
  const auto curves = ParseCurveFile(text + "1 6 6 1 7 7");
  ASSERT_TRUE(curves);
  EXPECT_EQ((*curves)[CHANNEL_RED].size(), 15u);
  EXPECT_EQ((*curves)[CHANNEL_RED].front(), (CurvePoint{6, 9}));
  EXPECT_EQ((*curves)[CHANNEL_BLUE], (CurvePoints{{7, 7}}));
}

TEST(ToneFormats, AnAbsurdFileIsRefused) {
  const std::string curves = "CRV 1 1 0 0 1 0 0 1 0 0 ";
  EXPECT_TRUE(ParseCurveFile(curves + "1 0 0"));
  // These are missing or empty curves, counts that are negative, too large for the text or too
  // large for an int, levels outside 0 to 255, a repeated x, and letters.
  for (const char* blue : {"", "0", "-1 0 0", "2 0 0 255", "2147483647 0 0", "99999999999 0 0", "1 256 0", "1 0 -1",
                           "2 9 0 9 255", "1 x y"}) {
    EXPECT_FALSE(ParseCurveFile(curves + blue)) << blue;
  }

  const std::string points = "HST 1 0 128 255 0 128 300 0 128 255 ";
  // Red's third number, 300, is kept modulo 256 and becomes 44. Blue's 256 would become 0, no
  // higher than its first number, and is refused.
  EXPECT_EQ(ParseHistogramFile(points + "0 128 255").value()[CHANNEL_RED].white, 44);
  for (const char* blue : {"", "0 128", "0 0 255", "0 128 256"}) {
    EXPECT_FALSE(ParseHistogramFile(points + blue)) << blue;
  }
  // The very text that passed as a curve file above fails here.
  EXPECT_FALSE(ParseHistogramFile(curves + "1 0 0"));
}

}  // namespace
